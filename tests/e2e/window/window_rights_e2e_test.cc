// The window run by a user without administrator rights on an installation
// that belongs to root, as Program Files does to a normal user on Windows:
// the removal is refused, the window offers to start again as
// administrator, and no changes nothing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "window/control_ids.h"
#include "window/window_display.h"
#include "wine_harness.h"

// Checks the refused removal as another Linux user sees it. SetUp makes a Wine prefix for this
// test, gives the installation to root and registers its path inside that prefix; Open then starts
// the window through runuser, and the driver is sent the same way so that both share one Wine
// session. The test clicks, reads the question, answers no and compares the skins with the bytes
// saved before. AsUser builds the command line for all of these, so the prefix has to be set
// before anything is run.
extern char** environ;

namespace e2e {
namespace {

// Has to be the account that UnprivilegedWine::Prepare creates, and kHome that account's home
// folder.
constexpr const char* kUser = "tolvekuser";
constexpr const char* kHome = "/home/tolvekuser";

// The line a control of the window shows, as the driver's dump has it.
std::string Shown(int id, const std::string& text) {
  return "\n" + std::to_string(id) + "\t1\t0\t" + text + "\n";
}

const std::string kRightsNeeded =
    "이 폴더를 바꿀 권한이 없어 작업을 마치지 못했습니다. 관리자 권한으로 다시 실행해 주세요.";

class WindowRightsTest : public UnprivilegedWineTest {
 protected:
  void SetUp() override {
    UnprivilegedWineTest::SetUp();
    if (IsSkipped()) return;
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                  w.tool / "TolvekNoADw.exe");
    fs::copy_file(TOLVEK_WINDOW_DRIVER, w.tool / "WindowDriver.exe");
    UnprivilegedWine::PrepareWorkspace(w, UnprivilegedWine::Owner::Root);
    StartSession();
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
    ASSERT_EQ(RunAsUser({TOLVEK_WINE, "reg", "add", kMessengerKey, "/v", "Tolvek Path", "/t",
                         "REG_SZ", "/d", WinPath(w.install), "/f"},
                        60)
                  .exitCode,
              0);
  }

  void TearDown() override {
    if (window > 0) {
      Driver({"close"});
      for (int i = 0; i < 200 && ::waitpid(window, nullptr, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    // Ends whatever the test left in the session, the desktop's keeper too.
    if (desktop > 0) RunQuietly({TOLVEK_WINESERVER, "-k"});
    for (pid_t* started : {&window, &desktop}) {
      if (*started > 0 && ::waitpid(*started, nullptr, WNOHANG) == 0) {
        ::kill(*started, SIGKILL);
        ::waitpid(*started, nullptr, 0);
      }
      *started = -1;
    }
  }

  // The user's prefix for windows, which the display's fixture made on the
  // display (the user's shared prefix has its session without one), gets a
  // session of this test's own: one left by a test that was stopped would
  // hold its windows. The desktop and its shell are kept from the start
  // by a program without pipes (see WindowDriver's desktop).
  void StartSession() {
    ASSERT_TRUE(fs::exists(prefix / "system.reg"))
        << "window_display_setup made no prefix for " << kUser << " in " << prefix
        << ": see its output";
    RunQuietly({TOLVEK_WINESERVER, "-k"});
    const fs::path ready = prefix / "desktop.ready";
    fs::remove(ready);
    Start({TOLVEK_WINE, (w.tool / "WindowDriver.exe").string(), "desktop", WinPath(ready)}, desktop);
    for (int i = 0; !fs::exists(ready); ++i) {
      ASSERT_LT(i, 1500) << "the desktop did not start";
      ASSERT_EQ(::waitpid(desktop, nullptr, WNOHANG), 0) << "the desktop's keeper ended";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // env -i drops whatever RunProcess put in the environment, so the variables listed here are all
  // that the command gets. As argv[0] is runuser and not Wine, RunProcess neither expects a start
  // marker nor retries these runs.
  std::vector<std::string> AsUser(const std::vector<std::string>& command) const {
    std::vector<std::string> argv = {"/usr/sbin/runuser", "-u", kUser, "--", "env", "-i",
                                     std::string("HOME=") + kHome,
                                     "PATH=/usr/local/bin:/usr/bin:/bin",
                                     "WINEPREFIX=" + prefix.string(), "WINEDEBUG=-all",
                                     "LANG=ko_KR.UTF-8", "LC_ALL=ko_KR.UTF-8",
                                     "DISPLAY=" + DisplayName(),
                                     // Wine's token is elevated for everyone.
                                     "TOLVEKNOAD_TEST_NOT_ELEVATED=1"};
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
  }

  RunResult RunAsUser(const std::vector<std::string>& command, int timeoutSeconds) {
    return RunProcess(AsUser(command), w.root, "", timeoutSeconds);
  }

  RunResult Driver(const std::vector<std::string>& arguments) {
    // The copy inside the workspace, which PrepareWorkspace has made readable for the user.
    std::vector<std::string> command = {TOLVEK_WINE, (w.tool / "WindowDriver.exe").string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunAsUser(command, 90);
  }

  // The whole display once the window has drawn itself.
  void Screenshot(const std::string& name) {
    SaveScreenshot(name, Driver({"drawn"}));
  }

  // Runs a command as the user away from the tests' pipes; its exit code.
  int RunQuietly(const std::vector<std::string>& command) {
    pid_t pid = -1;
    Start(command, pid);
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // A program of the tool's folder, started as the user away from the
  // tests' pipes.
  void Start(const std::vector<std::string>& command, pid_t& started) {
    std::vector<std::string> strings = AsUser(command);
    std::vector<char*> args;
    for (std::string& s : strings) args.push_back(s.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, w.tool.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&started, args[0], &actions, nullptr, args.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }

  // The window.
  void Open() { Start({TOLVEK_WINE, (w.tool / "TolvekNoADw.exe").string()}, window); }

  const fs::path prefix = TOLVEK_WINDOW_USER_PREFIX;
  Workspace w;
  std::map<std::string, std::string> original;
  pid_t window = -1;
  pid_t desktop = -1;
};

TEST_F(WindowRightsTest, TheAdministratorQuestionAppearsAndNoChangesNothing) {
  Open();
  ASSERT_EQ(Driver({"dump", "90"}).exitCode, 0) << "no window";
  ASSERT_EQ(Driver({"click", std::to_string(window::kRemoveId)}).exitCode, 0);
  const RunResult question = Driver({"answer", "none", "60"});
  ASSERT_EQ(question.exitCode, 0) << "no question";
  EXPECT_NE(question.out.find("관리자 권한으로 다시 실행할까요?"), std::string::npos) << question.out;
  Screenshot("TheAdministratorQuestionAppearsAndNoChangesNothing");
  ASSERT_EQ(Driver({"answer", "no", "60"}).exitCode, 0);
  const RunResult after = Driver({"dump", "60"});
  EXPECT_NE(after.out.find("관리자 권한으로 실행하지 않아 아무것도 바꾸지 않았습니다."), std::string::npos)
      << after.out;
  EXPECT_NE(after.out.find(Shown(window::kResultId, kRightsNeeded)), std::string::npos) << after.out;
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

// The same user on an installation of its own, with a skin file held open
// by another program (as a virus scanner holds it: read, write and delete
// shared): Wine refuses the replace with access denied all the same. The
// window's removal and restore wait for the holder and ask no
// administrator question.
class WindowHeldFileTest : public WindowRightsTest {
 protected:
  void SetUp() override {
    WindowRightsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    fs::copy_file(TOLVEK_FILE_HOLDER, w.tool / "FileHolder.exe");
    UnprivilegedWine::PrepareWorkspace(w, UnprivilegedWine::Owner::User);
    signals = w.root / "signals";
    fs::create_directories(signals);
    fs::permissions(signals, fs::perms::all);
    ready = signals / "ready";
  }
  void TearDown() override {
    LetGo();
    WindowRightsTest::TearDown();
  }

  // The chat window's file held from once this returns until LetGo.
  void HoldChat() {
    LetGo();
    fs::remove(ready);
    Start({TOLVEK_WINE, (w.tool / "FileHolder.exe").string(), WinPath(w.Skin("Chat_Window.xml")),
           WinPath(ready)},
          holder);
    for (int i = 0; !fs::exists(ready); ++i) {
      ASSERT_LT(i, 3000) << "the holder did not start";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // The holder closes the file and ends.
  void LetGo() {
    if (!ready.empty()) fs::remove(ready);
    for (int i = 0; holder > 0 && i < 1500 && ::waitpid(holder, nullptr, WNOHANG) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    holder = -1;
  }

  // Clicks the button and reads the window once its work is done; no
  // message box came meanwhile. With `letGo`, the holder lets go once the
  // window says that the work waits for it.
  std::string ClickAndRead(int id, bool letGo = false) {
    EXPECT_EQ(Driver({"click", std::to_string(id)}).exitCode, 0);
    if (letGo) {
      bool waits = false;
      for (int tries = 0; tries < 100 && !waits; ++tries) {
        waits = Driver({"peek"}).out.find(kWaiting) != std::string::npos;
      }
      EXPECT_TRUE(waits) << "the window did not say that it waits";
      LetGo();
    }
    const RunResult after = Driver({"dump", "90"});
    EXPECT_EQ(after.exitCode, 0) << "the window stayed busy";
    EXPECT_EQ(Driver({"answer", "none", "2"}).exitCode, 1) << "a question was asked";
    EXPECT_EQ(after.out.find("관리자 권한"), std::string::npos) << after.out;
    return after.out;
  }

  static constexpr const char* kWaiting = "파일을 놓아줄 때까지 잠시 기다립니다...";
  fs::path signals;
  fs::path ready;
  pid_t holder = -1;
};

TEST_F(WindowHeldFileTest, TheWorkWaitsForTheHolderAndNamesItWhenItDoesNotLetGo) {
  const std::string waiting = kWaiting;
  const std::string held = "Chat_Window.xml 파일을 사용하고 있어 바꾸지 못했습니다.";
  Open();
  ASSERT_EQ(Driver({"dump", "90"}).exitCode, 0) << "no window";

  // Let go within the wait: the removal is done.
  HoldChat();
  const std::string removed = ClickAndRead(window::kRemoveId, true);
  EXPECT_NE(removed.find(waiting), std::string::npos) << removed;
  EXPECT_EQ(removed.find(held), std::string::npos) << removed;
  EXPECT_NE(removed.find(Shown(window::kResultId, "완료: 파일 3개의 광고를 제거했습니다.")), std::string::npos)
      << removed;
  for (const char* skin : kSkins) {
    EXPECT_NE(ReadBytes(w.Skin(skin)), original[skin]) << skin << " was not edited";
    EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
  }
  const std::string edited = ReadBytes(w.Skin("Chat_Window.xml"));

  // Held past the wait: the restore names the file, which keeps its bytes.
  HoldChat();
  const std::string restored = ClickAndRead(window::kRestoreId);
  EXPECT_NE(restored.find(waiting), std::string::npos) << restored;
  EXPECT_NE(restored.find(held), std::string::npos) << restored;
  EXPECT_NE(restored.find(Shown(window::kResultId,
                                "일부 파일을 처리하지 못했습니다: 대화창 (다른 프로그램이 사용 중)")),
            std::string::npos)
      << restored;
  EXPECT_EQ(ReadBytes(w.Skin("Chat_Window.xml")), edited);
  EXPECT_EQ(ReadBytes(w.Backup("Chat_Window.xml")), original["Chat_Window.xml"]);
  EXPECT_EQ(ReadBytes(w.Skin("Main_View.xml")), original["Main_View.xml"]);
}

// Yes: an administrator's copy does the work, hidden (here it is refused
// again, as Wine gives it the same rights); the window says so, then shows
// the copy's lines once, and no other window opens.
TEST_F(WindowRightsTest, AfterYesTheWindowSaysAnAdministratorsCopyDoesItAndShowsItsLines) {
  Open();
  ASSERT_EQ(Driver({"dump", "90"}).exitCode, 0) << "no window";
  ASSERT_EQ(Driver({"click", std::to_string(window::kRemoveId)}).exitCode, 0);
  ASSERT_EQ(Driver({"answer", "yes", "60"}).exitCode, 0) << "no question";
  const RunResult after = Driver({"dump", "90"});
  EXPECT_NE(after.out.find("관리자 권한으로 실행한 사본이 작업을 계속합니다..."), std::string::npos)
      << after.out;
  EXPECT_EQ(after.out.find("새 창"), std::string::npos) << after.out;
  EXPECT_EQ(Occurrences(after.out, "에 쓰는 것을 거부했습니다. 관리자 권한이 필요합니다."), 2u)
      << "the first process's refusal and the copy's\n" << after.out;
  EXPECT_EQ(after.out.find("결과를 알리지 않고"), std::string::npos) << after.out;
  EXPECT_EQ(Driver({"count"}).out, "1\n") << "one window of the tool";
  EXPECT_NE(after.out.find(Shown(window::kResultId,
                                 "관리자 권한으로 실행했지만 이 폴더를 바꿀 권한이 없어 작업을 마치지 못했습니다.")),
            std::string::npos)
      << after.out;
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
}

}  // namespace
}  // namespace e2e
