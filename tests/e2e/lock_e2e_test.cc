// Two runs on one installation under Wine: the logon run and one started by
// hand meet, and one waits for the other. A run that finds the
// installation's lock held says so once and waits; one that waits too long
// ends with 9 having changed nothing; the two started together never lose
// an original and never end with 5 or 7.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

const std::string kWaitLine =
    "\t다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 끝나기를 기다립니다...\n";
const std::string kStoppedLine =
    "\t다른 광고 제거기의 작업이 끝나지 않아 아무것도 바꾸지 않고 멈췄습니다. 잠시 뒤에 다시 "
    "실행해주세요.\n";
const std::string kWorkingLine =
    "\t다른 광고 제거기가 이 설치 폴더에서 작업 중입니다. 아래 내용은 그 작업이 끝나면 "
    "달라질 수 있습니다.\n";
// In the log, which is UTF-8.
const std::string kLogLine =
    "다른 광고 제거기가 이 설치 폴더에서 작업 중이어서 아무것도 바꾸지 않았습니다";

constexpr const char* kConsole = "TolvekNoAD.exe";
constexpr const char* kWindowless = "TolvekNoADw.exe";

std::string LogText() { return ReadIfThere(LogFile()).value_or(""); }

class LockE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    const fs::path built = fs::path(TOLVEK_WINDOWS_EXE).parent_path();
    fs::copy_file(built / kWindowless, w.tool / kWindowless);
    fs::copy_file(TOLVEK_LOCK_HOLDER, w.tool / "LockHolder.exe");
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
    fs::remove(LogFile());
  }
  void TearDown() override {
    ClearMessengerRegistry();
    if (!w.root.empty()) fs::remove_all(w.root);
  }

  // A silent 9 is an answer: only a run that left no start marker is tried
  // again.
  RunResult Run(const char* exe, const std::vector<std::string>& arguments,
                const std::string& input = "") const {
    std::vector<std::string> argv = {TOLVEK_WINE, exe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProcess(argv, w.tool, input, 90);
  }

  Workspace w;
};

TEST_F(LockE2eTest, ARunThatWaitsTooLongEndsWithNineAndChangesNothing) {
  const LockWait wait(1500);
  HeldLock held(w, w.InstallWinPath());
  ASSERT_TRUE(held.Held());
  const std::map<std::string, std::string> before = Tree(w.install);
  std::string upper = w.InstallWinPath();
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  struct Case {
    const char* name;
    const char* exe;
    std::vector<std::string> arguments;
    std::string input;  // for the menu
    int exitCode;
    bool printed;
  };
  const Case cases[] = {
      {"removal", kConsole, {"/remove", "/yes"}, "", 9, true},
      {"restore", kConsole, {"/restore", "/yes", "/force"}, "", 9, true},
      {"another letter case of the folder", kConsole, {"/remove", "/yes", "/path", upper}, "", 9,
       true},
      {"the logon entry", kWindowless, {"/remove", "/yes", "/restart", "/quiet", "/elevate"}, "",
       9, false},
      {"the menu's removal", kConsole, {}, "1\n", 0, true},
      {"the menu's restore", kConsole, {}, "2\n", 0, true},
  };
  std::size_t logged = 0;
  for (const Case& c : cases) {
    const RunResult r = Run(c.exe, c.arguments, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.out;
    if (c.printed) {
      EXPECT_EQ(Occurrences(r.out, Ansi(kWaitLine)), 1u) << c.name << "\n" << r.out;
      EXPECT_EQ(Occurrences(r.out, Ansi(kStoppedLine)), 1u) << c.name << "\n" << r.out;
    } else {
      EXPECT_EQ(r.out, "") << c.name << ": the logon run opens no console and prints nothing";
    }
    EXPECT_EQ(Tree(w.install), before) << c.name;
    EXPECT_EQ(Occurrences(LogText(), kLogLine), ++logged) << c.name << ": one line in the log";
  }

  // The runs that take no lock say that another one is working.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"/status"}, {"/remove", "/dry-run"}}) {
    const RunResult r = Run(kConsole, arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments[0] << "\n" << r.out;
    EXPECT_EQ(Occurrences(r.out, Ansi(kWorkingLine)), 1u) << arguments[0] << "\n" << r.out;
    EXPECT_EQ(r.out.find(Ansi(kWaitLine)), std::string::npos) << arguments[0];
  }
  EXPECT_EQ(Tree(w.install), before);

  held.Release();
  const RunResult status = Run(kConsole, {"/status"});
  EXPECT_EQ(status.out.find(Ansi(kWorkingLine)), std::string::npos) << status.out;
}

TEST_F(LockE2eTest, AWaitingRunGoesOnOnceTheOtherLetsGo) {
  const LockWait wait(60000);
  std::map<std::string, std::string> original;
  for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  HeldLock held(w, w.InstallWinPath());
  ASSERT_TRUE(held.Held());

  std::future<RunResult> removal =
      std::async(std::launch::async, [this] { return Run(kConsole, {"/remove", "/yes"}); });
  // Long enough for Wine to start it and for it to find the lock held.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  EXPECT_EQ(removal.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "the removal did not wait";
  held.Release();

  const RunResult r = removal.get();
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(Occurrences(r.out, Ansi(kWaitLine)), 1u) << r.out;
  EXPECT_EQ(r.out.find(Ansi(kStoppedLine)), std::string::npos) << r.out;
  for (const char* skin : kSkins) {
    EXPECT_NE(ReadBytes(w.Skin(skin)), original[skin]) << skin << " not edited";
    EXPECT_EQ(ReadIfThere(w.Backup(skin)), original[skin]) << skin;
  }
  EXPECT_EQ(Occurrences(LogText(), kLogLine), 0u);
}

// The logon entry and a run started by hand, together, many times: each
// skin file is always its original or this tool's edit of the backup
// beside it, each backup the original, nothing of ours is left, and a
// restore afterwards gives the originals byte for byte.
TEST_F(LockE2eTest, TheLogonRunAndARunByHandStartedTogetherLoseNothing) {
  const LockWait wait(60000);
  // Large enough that the backup copy and the save take a while.
  const std::string mainView = GrownMainView(8 << 20);
  const auto lay = [&] {
    fs::remove_all(w.install / "SKINS");
    fs::remove_all(w.install / "BackUP");
    WriteBytes(w.Skin("Main_View.xml"), mainView);
    for (const char* skin : {"Chat_Window.xml", "Memo_Read_View.xml"}) {
      WriteBytes(w.Skin(skin), SkinBytes(DemoSkinText(skin)));
    }
  };
  lay();
  std::map<std::string, std::string> original, edited;
  for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  ASSERT_EQ(Run(kConsole, {"/remove", "/yes"}).exitCode, 0);
  for (const char* skin : kSkins) edited[skin] = ReadBytes(w.Skin(skin));

  std::mt19937 random(20261224);
  constexpr int kPairs = 6;
  for (int pair = 0; pair < kPairs; ++pair) {
    // Every other pair meets an installation already edited.
    lay();
    const bool alreadyEdited = pair % 2 == 1;
    if (alreadyEdited) {
      ASSERT_EQ(Run(kConsole, {"/remove", "/yes"}).exitCode, 0);
    }
    fs::remove(LogFile());
    const bool restore = (pair / 2) % 2 == 1;
    const std::vector<std::string> byHand =
        restore ? std::vector<std::string>{"/restore", "/yes"}
                : std::vector<std::string>{"/remove", "/yes"};
    // Most runs take about a tenth of a second here: the two overlap.
    const auto delay = std::chrono::milliseconds(random() % 100);
    const bool logonFirst = random() % 2 == 0;
    const std::string name = "pair " + std::to_string(pair) + (restore ? " (restore" : " (removal") +
                             (alreadyEdited ? ", edited)" : ", fresh)");

    std::future<RunResult> logon = std::async(std::launch::async, [&] {
      if (!logonFirst) std::this_thread::sleep_for(delay);
      return Run(kWindowless, {"/remove", "/yes", "/restart", "/quiet", "/elevate"});
    });
    std::future<RunResult> hand = std::async(std::launch::async, [&] {
      if (logonFirst) std::this_thread::sleep_for(delay);
      return Run(kConsole, byHand);
    });
    const RunResult logonRun = logon.get();
    const RunResult handRun = hand.get();

    std::size_t stopped = 0;
    for (const RunResult* r : {&logonRun, &handRun}) {
      EXPECT_TRUE(r->exitCode == 0 || r->exitCode == 9)
          << name << ": exit code " << r->exitCode << "\n" << r->out;
      if (r->exitCode == 9) ++stopped;
    }
    if (handRun.exitCode == 9) {
      EXPECT_NE(handRun.out.find(Ansi(kStoppedLine)), std::string::npos) << name;
    }
    EXPECT_EQ(Occurrences(LogText(), kLogLine), stopped) << name;

    for (const char* skin : kSkins) {
      const std::optional<std::string> now = ReadIfThere(w.Skin(skin));
      const std::optional<std::string> backup = ReadIfThere(w.Backup(skin));
      ASSERT_TRUE(now) << name << ": " << skin << " is gone";
      EXPECT_TRUE(*now == original[skin] || *now == edited[skin]) << name << ": " << skin;
      if (*now == edited[skin]) {
        EXPECT_EQ(backup, original[skin]) << name << ": " << skin << " lost its original";
      }
      if (backup) {
        EXPECT_EQ(*backup, original[skin]) << name << ": " << skin << "'s backup";
      }
    }
    EXPECT_EQ(OurTemporaryFiles(w.install), std::set<std::string>()) << name;

    const RunResult back = Run(kConsole, {"/restore", "/yes"});
    EXPECT_EQ(back.exitCode, 0) << name << "\n" << back.out;
    for (const char* skin : kSkins) {
      EXPECT_EQ(ReadIfThere(w.Skin(skin)), original[skin]) << name << ": " << skin;
    }
    EXPECT_FALSE(fs::exists(w.install / "BackUP")) << name;
  }
}

}  // namespace
}  // namespace e2e
