// Two runs of the Linux build on one installation at once, as the logon
// run and a run by hand meet: one waits for the other, so that every skin
// file stays its original or this tool's edit of the backup beside it, and
// neither run ends with 5 or 7. A lock held by another process makes a
// run wait, say so, and end with 9 when it is not let go in time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/path_posix.h"
#include "platform/process_lock.h"
#include "support/native_tool.h"
#include "support/run_text.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

extern char** environ;

namespace {

using test_support::Occurrences;

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kSkins = {"Main_View.xml", "Chat_Window.xml",
                                               "Memo_Read_View.xml"};
const std::string kWaitLine =
    "\t다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 끝나기를 기다립니다...\n";
const std::string kStoppedLine =
    "\t다른 광고 제거기의 작업이 끝나지 않아 아무것도 바꾸지 않고 멈췄습니다. 잠시 뒤에 다시 "
    "실행해주세요.\n";
const std::string kRestoreAnywayQuestion = "복원하지 않은 파일을 그래도 백업으로 되돌리시겠습니까";
const std::string kWorkingLine =
    "\t다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 아래 내용은 그 작업이 끝나면 "
    "달라질 수 있습니다.\n";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<std::string> ReadIfThere(const fs::path& path) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  return ReadFile(path);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The demo skin as the messenger keeps it; the main window grown by rows of
// an ordinary table to about `grownTo` bytes, so that its backup and its
// save take a while.
std::string DemoSkin(const char* name, std::size_t grownTo = 0) {
  std::string text = ReadFile(fs::path(TOLVEK_SOURCE_DIR) / "demo/SKINS/DEFSKIN" / name);
  const std::string table = "<table name=\"main_table\">\n";
  std::string rows;
  for (std::size_t n = 0; rows.size() * 2 < grownTo; ++n) {
    const std::string row = "pad_" + std::to_string(n);
    rows += "    <tr name=\"" + row + "_tr\" height=\"24\">\n      <td width=\"*\"><text name=\"" +
            row + "\" value=\"x\"/></td>\n    </tr>\n";
  }
  if (!rows.empty()) text.insert(text.find(table) + table.size(), rows);
  return test_support::SkinFileBytes(platform::posix::Utf8ToUtf16(text));
}

constexpr const char* kUnshare = "/usr/bin/unshare";

bool PrivateProcessesWork() {
  static const bool work = [] {
    if (::geteuid() != 0 || ::access(kUnshare, X_OK) != 0) return false;
    const std::string command = std::string(kUnshare) + " --pid --fork --mount-proc true";
    return std::system(command.c_str()) == 0;
  }();
  return work;
}

struct Started {
  pid_t pid = -1;
  fs::path output;
};
struct Ended {
  int exitCode = -1;
  std::string out;
};

class TwoRunsAtOnceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(tool_);
    fs::copy_file(TOLVEK_NATIVE_EXE, tool_ / "TolvekNoAD");
    WriteFile(tool_ / "TolvekNoAD.INI",
              "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
              "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n");
    WriteFile(registry_, "");
  }

  void Lay(std::size_t mainViewBytes = 0) const {
    fs::remove_all(install_);
    WriteFile(install_ / "BIN/TolvekMain.exe", "placeholder\r\n");
    for (const char* skin : kSkins) {
      WriteFile(Skin(skin), DemoSkin(skin, skin == kSkins[0] ? mainViewBytes : 0));
    }
  }
  fs::path Skin(const char* name) const { return install_ / "SKINS/DEFSKIN" / name; }
  fs::path Backup(const char* name) const { return install_ / "BackUP" / name; }

  std::map<std::string, std::string> Tree() const {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(install_)) {
      const std::string name = fs::relative(entry.path(), install_).string();
      tree[name] = entry.is_directory() ? std::string("/") : ReadFile(entry.path());
    }
    return tree;
  }

  std::set<std::string> Leftovers() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(install_)) {
      if (entry.path().extension() == ".tmp") names.insert(entry.path().string());
    }
    return names;
  }

  // `input`, when given, is the run's standard input; without arguments the
  // run is the menu, on the installation the registry names.
  Started Start(const std::vector<std::string>& arguments, int lockWaitMs, int input = -1) {
    Started run;
    run.output = base_.Path() / ("output-" + std::to_string(++runs_) + ".txt");
    // In a process namespace of its own, where it can be made: a stand-in
    // messenger of some other test on this machine is then out of sight of
    // the guard. The lock, a lock of the folder, is seen across them.
    std::vector<std::string> args;
    if (PrivateProcessesWork()) args = {kUnshare, "--pid", "--fork", "--mount-proc"};
    args.push_back((tool_ / "TolvekNoAD").string());
    args.insert(args.end(), arguments.begin(), arguments.end());
    if (!arguments.empty()) args.insert(args.end(), {"/path", install_.string()});
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "TOLVEKNOAD_", 11) != 0) env.emplace_back(*e);
    }
    env.push_back("TOLVEKNOAD_REGISTRY=" + registry_.string());
    env.push_back("TOLVEKNOAD_TEST_LOCK_WAIT_MS=" + std::to_string(lockWaitMs));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0) {
      posix_spawn_file_actions_adddup2(&actions, input, 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, run.output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, tool_.c_str());
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
      run.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
  }

  static Ended Wait(const Started& run) {
    Ended ended;
    int status = 0;
    if (run.pid > 0 && waitpid(run.pid, &status, 0) == run.pid && WIFEXITED(status)) {
      ended.exitCode = WEXITSTATUS(status);
    }
    ended.out = ReadFile(run.output);
    return ended;
  }

  // Waits up to `seconds` for `part` in what the run printed so far.
  static bool Printed(const Started& run, const std::string& part, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (ReadFile(run.output).find(part) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  Ended RunNow(const std::vector<std::string>& arguments, int lockWaitMs = 30000) {
    return Wait(Start(arguments, lockWaitMs));
  }

  test_support::TempFolder base_;
  fs::path tool_ = base_.Path() / "tool";
  fs::path install_ = base_.Path() / "Tolvek";
  fs::path registry_ = base_.Path() / "empty.reg";
  int runs_ = 0;

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
  }
};

TEST_F(TwoRunsAtOnceTest, ALockHeldElsewhereMakesARunWaitAndEndWithNineUntouched) {
  Lay();
  const std::map<std::string, std::string> before = Tree();
  platform::ProcessLock held(platform::LockKind::Installation,
                             platform::posix::Utf8ToUtf16(install_.string()));
  ASSERT_EQ(held.Take(0), platform::LockTake::Taken);

  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"/remove", "/yes"}, {"/restore", "/yes"}}) {
    const auto start = std::chrono::steady_clock::now();
    const Ended r = RunNow(arguments, 400);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    EXPECT_EQ(r.exitCode, 9) << arguments[0] << "\n" << r.out;
    EXPECT_EQ(Occurrences(r.out, kWaitLine), 1u) << r.out;
    EXPECT_EQ(Occurrences(r.out, kStoppedLine), 1u) << r.out;
    EXPECT_EQ(Tree(), before) << arguments[0];
  }
  const Ended status = RunNow({"/status"});
  EXPECT_EQ(status.exitCode, 0) << status.out;
  EXPECT_EQ(Occurrences(status.out, kWorkingLine), 1u) << status.out;

  // Let go during the wait: the run goes on from there.
  const Started waiting = Start({"/remove", "/yes"}, 30000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  held.Release();
  const Ended r = Wait(waiting);
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Occurrences(r.out, kWaitLine), 1u) << r.out;
  for (const char* skin : kSkins) {
    EXPECT_EQ(ReadIfThere(Backup(skin)), before.at("SKINS/DEFSKIN/" + std::string(skin))) << skin;
    EXPECT_NE(ReadIfThere(Skin(skin)), ReadIfThere(Backup(skin))) << skin << " not edited";
  }
}

// A run holds the installation's lock for the whole of its work: the
// menu's restore takes it before it judges anything and still holds it
// while it waits at its restore-anyway question, so that a removal started
// meanwhile waits, gives up with 9 and changes nothing, and /status says
// that another run is working.
TEST_F(TwoRunsAtOnceTest, TheMenusRestoreHoldsTheLockWhileItAsks) {
  Lay();
  ASSERT_EQ(RunNow({"/remove", "/yes"}).exitCode, 0);
  // A newer build's file as the chat window's backup: the edited skin is
  // not an edit of it, and the restore asks.
  std::string newer = ReadFile(fs::path(TOLVEK_SOURCE_DIR) / "demo/SKINS/DEFSKIN/Chat_Window.xml");
  newer.replace(newer.find("<window "), 8, "<window build=\"1101\" ");
  WriteFile(Backup("Chat_Window.xml"),
            test_support::SkinFileBytes(platform::posix::Utf8ToUtf16(newer)));
  const std::map<std::string, std::string> before = Tree();
  WriteFile(registry_, test_support::RegistryNamingInstallation(install_));

  int input[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  const Started menu = Start({}, 30000, input[0]);
  ::close(input[0]);
  ASSERT_EQ(::write(input[1], "2\n", 2), 2);
  const bool asked = Printed(menu, kRestoreAnywayQuestion, 30);
  if (asked) {
    const Ended removal = RunNow({"/remove", "/yes"}, 400);
    EXPECT_EQ(removal.exitCode, 9) << removal.out;
    EXPECT_EQ(Occurrences(removal.out, kWaitLine), 1u) << removal.out;
    EXPECT_EQ(Occurrences(removal.out, kStoppedLine), 1u) << removal.out;
    const Ended status = RunNow({"/status"});
    EXPECT_EQ(status.exitCode, 0) << status.out;
    EXPECT_EQ(Occurrences(status.out, kWorkingLine), 1u) << status.out;
    EXPECT_EQ(Tree(), before);
  }
  // Left as it is: the other two files go back.
  EXPECT_EQ(::write(input[1], "2\n", 2), 2);
  ::close(input[1]);
  const Ended ended = Wait(menu);
  ASSERT_TRUE(asked) << ended.out;
  EXPECT_EQ(ended.exitCode, 0) << ended.out;
  EXPECT_EQ(ReadIfThere(Skin("Chat_Window.xml")), before.at("SKINS/DEFSKIN/Chat_Window.xml"));
  EXPECT_EQ(ReadIfThere(Skin("Main_View.xml")), before.at("BackUP/Main_View.xml"));
  const Ended status = RunNow({"/status"});
  EXPECT_EQ(Occurrences(status.out, kWorkingLine), 0u) << status.out;
}

TEST_F(TwoRunsAtOnceTest, RunsStartedTogetherLoseNothing) {
  constexpr std::size_t kMainView = 8 << 20;
  Lay(kMainView);
  std::map<std::string, std::string> original, edited;
  for (const char* skin : kSkins) original[skin] = ReadFile(Skin(skin));
  ASSERT_EQ(RunNow({"/remove", "/yes"}).exitCode, 0);
  for (const char* skin : kSkins) edited[skin] = ReadFile(Skin(skin));

  std::mt19937 random(20261224);
  constexpr int kPairs = 24;
  for (int pair = 0; pair < kPairs; ++pair) {
    Lay(kMainView);
    const bool alreadyEdited = pair % 2 == 1;
    if (alreadyEdited) {
      ASSERT_EQ(RunNow({"/remove", "/yes"}).exitCode, 0);
    }
    const bool restore = (pair / 2) % 2 == 1;
    const std::string name = "pair " + std::to_string(pair) + (restore ? " (restore" : " (removal") +
                             (alreadyEdited ? ", edited)" : ", fresh)");
    const std::vector<std::string> first = {"/remove", "/yes", "/quiet"};
    const std::vector<std::string> second =
        restore ? std::vector<std::string>{"/restore", "/yes"}
                : std::vector<std::string>{"/remove", "/yes"};
    const bool firstFirst = random() % 2 == 0;
    const auto delay = std::chrono::microseconds(random() % 30000);
    Started a, b;
    if (firstFirst) {
      a = Start(first, 30000);
      std::this_thread::sleep_for(delay);
      b = Start(second, 30000);
    } else {
      b = Start(second, 30000);
      std::this_thread::sleep_for(delay);
      a = Start(first, 30000);
    }
    const Ended ea = Wait(a);
    const Ended eb = Wait(b);
    for (const Ended* e : {&ea, &eb}) {
      EXPECT_TRUE(e->exitCode == 0 || e->exitCode == 9) << name << ": " << e->exitCode << "\n"
                                                        << e->out;
      if (e->exitCode == 9) {
        EXPECT_NE(e->out.find(kStoppedLine), std::string::npos) << name;
      }
    }

    for (const char* skin : kSkins) {
      const std::optional<std::string> now = ReadIfThere(Skin(skin));
      const std::optional<std::string> backup = ReadIfThere(Backup(skin));
      ASSERT_TRUE(now) << name << ": " << skin << " is gone";
      EXPECT_TRUE(*now == original[skin] || *now == edited[skin]) << name << ": " << skin;
      if (*now == edited[skin]) {
        EXPECT_EQ(backup, original[skin]) << name << ": " << skin << " lost its original";
      }
      if (backup) {
        EXPECT_EQ(*backup, original[skin]) << name << ": " << skin << "'s backup";
      }
    }
    EXPECT_EQ(Leftovers(), std::set<std::string>()) << name;

    const Ended back = RunNow({"/restore", "/yes"});
    EXPECT_EQ(back.exitCode, 0) << name << "\n" << back.out;
    for (const char* skin : kSkins) {
      EXPECT_EQ(ReadIfThere(Skin(skin)), original[skin]) << name << ": " << skin;
    }
  }
}

}  // namespace
