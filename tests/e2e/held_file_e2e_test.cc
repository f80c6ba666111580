// Another program (a virus scanner, an indexer) holds a skin file open with
// read, write and delete sharing while a user without administrator rights
// removes the ads or restores: Wine then refuses to replace the file with
// access denied, as it refuses a missing right. The tool waits for the
// holder; when it lets go within the wait the run ends with 0, otherwise
// the held file is named and the run ends with 5. Never 7, never the
// administrator's copy.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

constexpr const char* kChat = "Chat_Window.xml";

class HeldFileTest : public UnprivilegedWineTest {
 protected:
  void SetUp() override {
    UnprivilegedWineTest::SetUp();
    if (IsSkipped()) return;
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    fs::copy_file(TOLVEK_FILE_HOLDER, w.tool / "FileHolder.exe");
    UnprivilegedWine::PrepareWorkspace(w, UnprivilegedWine::Owner::User);
    // The holder's ready file, which the user must be able to make.
    signals = w.root / "signals";
    fs::create_directories(signals);
    fs::permissions(signals, fs::perms::all);
    folder = w.InstallWinPath();
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }
  void TearDown() override {
    // A holder ends by itself; the workspace goes once it has.
    if (holder) holder->EndsWithin(30000);
    if (!w.root.empty()) fs::remove_all(w.root);
  }

  // The skin file held open for `milliseconds` from once this returns.
  void Hold(const char* skin, int milliseconds) {
    if (holder) {
      ASSERT_TRUE(holder->EndsWithin(30000)) << "the last holder did not end";
    }
    const fs::path ready = signals / "ready";
    fs::remove(ready);
    holder = UnprivilegedWine::Start(w.tool, "FileHolder.exe",
                                     {WinPath(w.Skin(skin)), WinPath(ready),
                                      std::to_string(milliseconds)});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(ready)) {
      ASSERT_TRUE(holder->Running()) << "the holder ended before it held the file";
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the holder did not start";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string HeldLine(const char* skin) const {
    return Ansi("\t다른 프로그램(백신, 검색 색인 등)이 " + folder + "SKINS\\DEFSKIN\\" + skin +
                " 파일을 사용하고 있어 바꾸지 못했습니다. 파일은 그대로 남아 있습니다. 그 "
                "프로그램이 끝난 뒤 다시 실행해주세요.\n");
  }

  // Said once per run, and only when the run met a held file.
  void ExpectWaitedOnce(const RunResult& r) const {
    const std::string waiting =
        Ansi("\t다른 프로그램이 파일을 사용하고 있습니다. 파일을 놓아줄 때까지 잠시 기다립니다...\n");
    EXPECT_EQ(Occurrences(r.out, waiting), 1u) << r.out;
  }

  static void ExpectNoRightsWord(const RunResult& r) {
    EXPECT_NE(r.exitCode, 7) << r.out;
    EXPECT_EQ(r.out.find(Ansi("관리자 권한")), std::string::npos) << r.out;
  }

  // A run that waited in vain for the chat window's file.
  void ExpectChatNamedAsHeld(const RunResult& r) const {
    EXPECT_EQ(r.exitCode, 5) << r.out;
    ExpectWaitedOnce(r);
    ExpectNoRightsWord(r);
    EXPECT_NE(r.out.find(HeldLine(kChat)), std::string::npos) << r.out;
  }

  Workspace w;
  fs::path signals;
  std::string folder;
  std::map<std::string, std::string> original;
  std::unique_ptr<WineProgram> holder;
};

// The holder lets go 4 s after it holds: late enough that a slow start of
// the tool under Wine still meets the file held, early enough to fall within
// the run's 5 s wait.
TEST_F(HeldFileTest, AHolderThatLetsGoWithinTheWaitCostsNothing) {
  Hold(kChat, 4000);
  const RunResult removal = UnprivilegedWine::Run(w.tool, {"/remove", "/path", folder});
  EXPECT_EQ(removal.exitCode, 0) << removal.out;
  ExpectWaitedOnce(removal);
  ExpectNoRightsWord(removal);
  EXPECT_EQ(removal.out.find(HeldLine(kChat)), std::string::npos) << removal.out;
  for (const char* skin : kSkins) {
    EXPECT_NE(ReadBytes(w.Skin(skin)), original[skin]) << skin << " was not edited";
    EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
  }

  Hold(kChat, 4000);
  const RunResult restore = UnprivilegedWine::Run(w.tool, {"/restore", "/path", folder});
  EXPECT_EQ(restore.exitCode, 0) << restore.out;
  ExpectWaitedOnce(restore);
  ExpectNoRightsWord(restore);
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
  EXPECT_EQ(OurTemporaryFiles(w.install), std::set<std::string>());
}

TEST_F(HeldFileTest, AHolderThatDoesNotLetGoIsNamedAndEndsTheRunWith5) {
  // With /elevate too: a held file is no matter of rights, and no copy is
  // started for it.
  Hold(kChat, 12000);
  const RunResult removal = UnprivilegedWine::Run(w.tool, {"/remove", "/path", folder, "/elevate"});
  ExpectChatNamedAsHeld(removal);
  EXPECT_EQ(ReadBytes(w.Skin(kChat)), original[kChat]);
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
  EXPECT_NE(ReadBytes(w.Skin("Main_View.xml")), original["Main_View.xml"]);
  EXPECT_EQ(OurTemporaryFiles(w.install), std::set<std::string>());

  // Once it is let go, the next removal finishes the chat window.
  ASSERT_TRUE(holder->EndsWithin(30000));
  const RunResult again = UnprivilegedWine::Run(w.tool, {"/remove", "/path", folder});
  ASSERT_EQ(again.exitCode, 0) << again.out;
  const std::string edited = ReadBytes(w.Skin(kChat));
  ASSERT_NE(edited, original[kChat]);

  Hold(kChat, 12000);
  const RunResult restore = UnprivilegedWine::Run(w.tool, {"/restore", "/path", folder, "/elevate"});
  ExpectChatNamedAsHeld(restore);
  EXPECT_EQ(ReadBytes(w.Skin(kChat)), edited);
  EXPECT_EQ(ReadBytes(w.Backup(kChat)), original[kChat]);
  EXPECT_EQ(ReadBytes(w.Skin("Main_View.xml")), original["Main_View.xml"]);
  EXPECT_EQ(OurTemporaryFiles(w.install), std::set<std::string>());
}

// The windowless run at every logon, in the tests' own prefix: a file held
// past the wait, with nothing else failing, is said at the first logon and
// only logged at the next ones, as an unknown layout is.
TEST(HeldFileLogonTest, AFileHeldPastTheWaitIsSaidOnceByTheWindowlessRun) {
  ClearMessengerRegistry();
  Workspace w = Workspace::Create();
  w.WriteIni(kAllOn);
  fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                w.tool / "TolvekNoADw.exe");
  fs::copy_file(TOLVEK_FILE_HOLDER, w.tool / "FileHolder.exe");
  SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
  const fs::path notices = LayoutNoticesFile();
  fs::remove(notices);

  // The chat window's file held for a minute, in this prefix.
  const fs::path ready = w.root / "ready";
  const auto holdChat = [&] {
    fs::remove(ready);
    auto holder = std::make_unique<WineProgram>(
        std::vector<std::string>{"FileHolder.exe", WinPath(w.Skin(kChat)), WinPath(ready), "60000"},
        w.tool);
    for (int i = 0; !fs::exists(ready) && holder->Running() && i < 3000; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(fs::exists(ready)) << "the holder did not start";
    return holder;
  };
  std::unique_ptr<WineProgram> holder = holdChat();
  const std::vector<std::string> logon = {TOLVEK_WINE, "TolvekNoADw.exe", "/remove", "/yes", "/quiet"};
  const std::string held = Ansi(" 파일을 사용하고 있어 바꾸지 못했습니다.");
  const RunResult first = RunProcess(logon, w.tool, "", 60);
  EXPECT_EQ(first.exitCode, 5) << first.out;
  EXPECT_NE(first.out.find(held), std::string::npos) << first.out;
  const std::size_t logged = ReadIfThere(LogFile()).value_or("").size();
  const RunResult second = RunProcess(logon, w.tool, "", 60);
  EXPECT_EQ(second.exitCode, 5) << second.out;
  EXPECT_EQ(second.out, "");
  EXPECT_GT(ReadIfThere(LogFile()).value_or("").size(), logged) << "not logged";

  // Another failure beside the held file is said again: a skin file gone.
  holder->Kill();
  fs::remove(w.Skin("Main_View.xml"));
  holder = holdChat();
  const RunResult third = RunProcess(logon, w.tool, "", 60);
  EXPECT_EQ(third.exitCode, 5) << third.out;
  EXPECT_NE(third.out, "");
  holder->Kill();
  fs::remove(notices);
  ClearMessengerRegistry();
  fs::remove_all(w.root);
}

}  // namespace
}  // namespace e2e
