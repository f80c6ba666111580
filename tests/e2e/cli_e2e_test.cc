// The command-line mode from end to end under Wine: one operation per run,
// its exit code, the report of /status, a dry run that touches nothing, and
// the running-messenger rules without a question to ask.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

constexpr const char* kSwitchKey = "HKCU\\Software\\Quorvane\\Common\\4.0\\TolvekNoAD";



// Plans compares its state argument with this text by content, so it has to read the same as
// kAdFree, which the tests pass in. If the two drifted apart, Status(kAdFree, true) would expect
// the plans of an updated messenger.
constexpr const char* kAdFreeState = "광고 제거됨 - 이 도구로 수정되어 있습니다";

class CliTest : public ::testing::Test {
 protected:
  // The registry outlives a single run, so it is cleared before the folder is registered, or a
  // value left behind could decide what the tool finds. The skins are read before the tool has run
  // once, which makes them the reference for ExpectOriginals and ExpectEdited.
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }
  // gtest runs this after a failed ASSERT too, so the folder registered in SetUp does not leak
  // into the next test.
  void TearDown() override { ClearMessengerRegistry(); }

  std::string Path() const { return w.InstallWinPath(); }
  // The rest is appended straight to Path(), which therefore has to end in a backslash.
  // WinPath(w.install) has none, which is why the tests add one wherever they build on that form.
  std::string SkinPath(const std::string& name) const {
    return Path() + "SKINS\\DEFSKIN\\" + name;
  }
  std::string IniPath() const { return WinPath(w.tool) + "\\TolvekNoAD.INI"; }

  std::string Checking() const { return Ansi("\t톨벡 실행 여부 확인 중... \n"); }
  std::string Running() const { return Ansi("\t톨벡이 실행중 입니다. \n\n"); }
  // A removal works through the chat window, the memo window and then the main window, while its
  // summary and /status list the main window first. The whole text is joined before Ansi converts
  // it, paths included.
  std::string MenuRemoval() const {
    return Ansi("\t백업 파일을 생성합니다... \n\n" +
                ("\n\n\t대화창 광고 수정 시작\n\t대화창 파일 : " + SkinPath("Chat_Window.xml") +
                 " 열기\n") +
                ("\n\n\t쪽지읽기창 광고 수정\n\t쪽지읽기창 파일 : " +
                 SkinPath("Memo_Read_View.xml") + " 열기\n") +
                ("\n\n\t주 화면 광고 수정\n\t주 화면 파일 : " + SkinPath("Main_View.xml") +
                 " 열기\n"));
  }
  std::string NothingToDo() const {
    return Ansi("\t스킨 파일에 이미 광고가 제거되어 있습니다. 바꿀 것이 없어 아무것도 하지 "
                "않았습니다.\n");
  }
  std::string UnknownLayout(const std::string& skin) const {
    return Ansi("\t" + SkinPath(skin) +
                " 파일은 톨벡의 새 버전에서 바뀌어 이 도구가 모르는 형식입니다. 이 파일의 광고는 "
                "그대로 남습니다. 광고 제거기의 새 버전이 필요합니다.\n");
  }
  // The removal's block: its lines per file, no line for the whole.
  static std::string Summary(const std::string& main, const std::string& chat,
                             const std::string& memo) {
    return ResultBlock(main, chat, memo, "");
  }
  std::string RestoreHeading() const { return Ansi("\t백업 파일을 확인 후 복원합니다... \n\n"); }

  // One block of /status; `compared` is the comparison line's text, empty
  // when there is none.
  // Without `plans` the block stops before its plan lines, so that it can be
  // looked for as the start of one.
  std::string StatusBlock(const std::string& label, const std::string& skin,
                          const std::string& state, bool backup,
                          const std::string& compared = "", const std::string& plans = "") const {
    // The block is put together in the order the tool prints it: file, state, backup, comparison,
    // plans. Plans already ends in a line break, so the one added after it becomes the blank line
    // between blocks. A block without plans has no such blank line and can match as a prefix.
    std::string block = "\t" + label + " : " + SkinPath(skin) + "\n\t\t파일 : 있음\n\t\t상태 : " +
                        state + "\n\t\t백업 : " + (backup ? "있음" : "없음") + "\n";
    if (!compared.empty()) block += "\t\t백업과 비교 : " + compared + "\n";
    if (!plans.empty()) block += plans + "\n";
    return Ansi(block);
  }
  // What a removal and a restore would do, as the block's last two lines.
  static std::string Plans(const std::string& state, bool backups, const std::string& compared) {
    // These defaults stand when there is no backup, whatever the state is.
    std::string removal = "원본을 백업한 뒤 수정합니다";
    std::string restore = "되돌릴 백업이 없습니다";
    // The state is tested before the comparison, because an ad-free file has no comparison line
    // and arrives here with compared empty. With backups, kAdFree takes this branch, kOriginal
    // with "같음" the next one, and kOriginal with a text of difference the last.
    if (backups && state == kAdFreeState) {
      removal = "백업을 그대로 둡니다";
      restore = "백업을 되돌립니다";
    } else if (backups && compared == "같음") {
      removal = "백업을 그대로 둡니다";
      restore = "광고가 그대로 있어 같은 내용의 백업을 지웁니다";
    } else if (backups) {
      removal = "톨벡이 업데이트되어 백업을 새로 만듭니다";
      restore = "광고가 그대로 있어 바꾸지 않습니다 (백업은 톨벡이 업데이트되기 전의 파일입니다)";
    }
    return "\t\t제거할 때 : " + removal + "\n\t\t복원할 때 : " + restore + "\n";
  }
  std::string StatusTail(const std::string& running, const std::string& source) const {
    // The six switches are expected as 1 and as coming from the settings file, so this fits runs
    // with kAllOn and no switch in the registry. A test that mixes the sources has to spell out
    // its own tail.
    std::string tail = "\t톨벡 실행 여부 : " + running + "\n\t톨벡 설치 경로 : " + Path() + " (" +
                       source + ")\n\t설정 파일 : " + IniPath() + " (있음)\n\t설정값 :\n";
    for (const char* name : {"MainView_AD", "MainView_Blank", "MainView_InfoPanel",
                             "MainView_QuickLaunch", "MainChat_AD", "MemoRead_AD"}) {
      tail += std::string("\t\t") + name + " = 1 (설정 파일)\n";
    }
    // LogLine returns text that Ansi has already converted, so it is joined on afterwards. Inside
    // the call it would be converted twice.
    return Ansi(tail) + LogLine();
  }
  // The log file, then the logon entry (none in these tests).
  static std::string LogLine() {
    // The last line holds only while no Run entry is left in the Wine prefix. AutostartTest
    // deletes its entry in its TearDown, and the tests here register none.
    return Ansi("\t기록 파일 : " + LogWinPath() + "\n\t로그온할 때 광고 제거 : 등록 안 됨\n");
  }
  std::string Status(const std::string& state, bool backups, const std::string& compared = "",
                     const std::string& running = "실행 중이 아님") const {
    // One state, one comparison and one set of plans serve all three files, so Status describes
    // only an installation whose skins are all in the same condition. Mixed conditions are checked
    // with single StatusBlock calls.
    const std::string plans = Plans(state, backups, compared);
    return StatusBlock("주 화면 파일", "Main_View.xml", state, backups, compared, plans) +
           StatusBlock("대화창 파일", "Chat_Window.xml", state, backups, compared, plans) +
           StatusBlock("쪽지읽기창 파일", "Memo_Read_View.xml", state, backups, compared, plans) +
           StatusTail(running, "레지스트리");
  }

  void ExpectOriginals() {
    for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
  }
  void ExpectEdited() {
    // The two checks together prove the order of the work. A backup taken after the edit would
    // equal the edited skin and fail the second check, and a skin that was never edited would fail
    // the first.
    for (const char* skin : kSkins) {
      EXPECT_NE(ReadBytes(w.Skin(skin)), original[skin]) << skin;
      EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
    }
  }

  Workspace w;
  // Keyed by skin file name and filled in SetUp. Reading it with operator[] inserts an empty
  // string for a name that is not there, so a misspelt name shows up as a content mismatch and not
  // as a lookup error.
  std::map<std::string, std::string> original;
};

// kOriginal and kAdFree are states that /status reports, while kEdited is a verdict in a removal's
// summary. They are not interchangeable in the helpers above.
constexpr const char* kOriginal = "원본 - 광고가 그대로 있습니다";
constexpr const char* kAdFree = "광고 제거됨 - 이 도구로 수정되어 있습니다";
constexpr const char* kEdited = "광고를 제거했습니다";

TEST_F(CliTest, RemoveThenStatusThenRestore) {
  RunResult before = RunCli(w, {"/status"});
  EXPECT_EQ(before.exitCode, 0);
  // The output is compared whole, so an extra, missing or reordered line fails the test as much as
  // a wrong state does.
  EXPECT_EQ(before.out, Status(kOriginal, false));

  RunResult removal = RunCli(w, {"/remove"});
  EXPECT_EQ(removal.exitCode, 0);
  EXPECT_EQ(removal.out, Checking() + MenuRemoval() + Summary(kEdited, kEdited, kEdited));
  ExpectEdited();
  std::map<std::string, std::string> edited;
  for (const char* skin : kSkins) edited[skin] = ReadBytes(w.Skin(skin));

  // The upper case here and the dash of -remove below are deliberate: option names are matched in
  // any letter case and with either prefix.
  RunResult status = RunCli(w, {"/STATUS"});
  EXPECT_EQ(status.exitCode, 0);
  EXPECT_EQ(status.out, Status(kAdFree, true));

  // A second removal finds nothing to do: one line, not even a look for the
  // messenger, and every byte left alone.
  const auto files = Tree(w.install);
  RunResult again = RunCli(w, {"-remove"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.out, NothingToDo());
  EXPECT_EQ(Tree(w.install), files);
  // With nothing to edit, a dry run prints the same single line as the real removal, without the
  // preview heading or the blocks per file.
  EXPECT_EQ(RunCli(w, {"/remove", "/dry-run"}).out, NothingToDo());

  RunResult restore = RunCli(w, {"/restore", "/yes"});
  EXPECT_EQ(restore.exitCode, 0);
  // A restore's output begins with its heading. There is no Checking() line before it as in a
  // removal, and /yes is accepted without adding a line.
  EXPECT_EQ(restore.out, RestoreHeading() + ResultBlock(verdict::kRestored, verdict::kRestored,
                                                        verdict::kRestored, verdict::kAdsRestored));

  // With nothing to restore the block says so too.
  RunResult none = RunCli(w, {"/restore"});
  EXPECT_EQ(none.exitCode, 0);
  EXPECT_EQ(none.out, RestoreHeading() + ResultBlock(verdict::kNothingToRestore,
                                                     verdict::kNothingToRestore,
                                                     verdict::kNothingToRestore,
                                                     verdict::kNothingRestored));
  ExpectOriginals();
  // Restoring moves the backups back, and the emptied folder goes as well. The /status below
  // therefore has to match the very first one, with no backup for any file.
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));

  EXPECT_EQ(RunCli(w, {"/status"}).out, Status(kOriginal, false));
}

TEST_F(CliTest, StatusTellsAnUpdatedSkinFromItsBackup) {
  ASSERT_EQ(RunCli(w, {"/remove"}).exitCode, 0);
  // An update of the messenger writes fresh, unedited skins over the edited
  // ones; the backups are from the version before.
  for (const char* skin : kSkins) {
    // The second space in the XML declaration changes the bytes but none of the places the tool
    // edits. The state must stay "original" while the comparison with the backup reports a
    // difference.
    WriteBytes(w.Skin(skin), SkinBytes(Replaced(DemoSkinText(skin), "<?xml version=\"1.0\"",
                                                "<?xml  version=\"1.0\"")));
  }
  const std::string differs = "다름 - 백업한 뒤에 톨벡이 업데이트된 것 같습니다";
  EXPECT_EQ(RunCli(w, {"/status"}).out, Status(kOriginal, true, differs));

  // The originals themselves, as after an update to the same version.
  for (const char* skin : kSkins) WriteBytes(w.Skin(skin), original[skin]);
  // Same state and same backups as before, but equal bytes now. This moves Plans from its last
  // branch to the one where a restore merely deletes the identical backup.
  EXPECT_EQ(RunCli(w, {"/status"}).out, Status(kOriginal, true, "같음"));

  // Half done: the main window's bottom row, and the chat skin without the
  // button the chain comments out.
  std::string main = DemoSkinText("Main_View.xml");
  // One of the main window's edits is made by hand, from 18 to 00, and the others are left undone.
  // That mixture is what has to be reported as partly edited.
  main = Replaced(main, "<tr name=\"main_bottom_tr\" height=\"18\">",
                  "<tr name=\"main_bottom_tr\" height=\"00\">");
  WriteBytes(w.Skin("Main_View.xml"), SkinBytes(main));
  WriteBytes(w.Skin("Chat_Window.xml"), SkinBytes("<window><td width=\"*\"/></window>\n"));
  const std::string out = RunCli(w, {"/status"}).out;
  // Both lookups leave out the plans, so each matches the beginning of a block. The main window's
  // stops after the backup line, and the chat window's goes on to include the comparison.
  EXPECT_NE(out.find(StatusBlock("주 화면 파일", "Main_View.xml",
                                 "일부만 수정됨 - 일부 항목은 이미 수정되었거나 찾을 수 없습니다",
                                 true)),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(StatusBlock("대화창 파일", "Chat_Window.xml",
                                 "알 수 없는 형식 - 수정할 곳을 찾지 못했습니다", true, "다름 - "
                                 "백업한 뒤에 톨벡이 업데이트된 것 같습니다")),
            std::string::npos)
      << out;
}

TEST_F(CliTest, StatusNamesTheSourcesOfFolderAndSwitches) {
  // SetUp registered the folder, and a registered folder would keep the INI file's path from being
  // the source under test.
  ClearMessengerRegistry();
  // From the INI file, without the final backslash; the switches partly
  // from the registry, one missing.
  w.WriteIni(std::string(
                 "[Root]\nTolvek Path=" + WinPath(w.install) + "\n"
                 "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=0\nMainView_InfoPanel=1\n"
                 "MainChat_AD=1\nMemoRead_AD=1\n"));
  // The INI file says 0 for this switch and the registry says 1. The expected report shows 1 with
  // the registry as its source, so the registry wins where both have a value.
  SetRegistryValue(kSwitchKey, "MainView_Blank", "REG_DWORD", "1");
  RunResult r = RunCli(w, {"/status"});
  EXPECT_EQ(r.exitCode, 0);
  const std::string tail = Ansi(
      "\t톨벡 실행 여부 : 실행 중이 아님\n"
      "\t톨벡 설치 경로 : " + Path() + " (설정 파일)\n"
      "\t설정 파일 : " + IniPath() + " (있음)\n"
      "\t설정값 :\n"
      "\t\tMainView_AD = 1 (설정 파일)\n"
      "\t\tMainView_Blank = 1 (레지스트리)\n"
      "\t\tMainView_InfoPanel = 1 (설정 파일)\n"
      "\t\tMainView_QuickLaunch : 없음\n"
      "\t\tMainChat_AD = 1 (설정 파일)\n"
      "\t\tMemoRead_AD = 1 (설정 파일)\n") + LogLine();
  // Without this check, output shorter than the tail would wrap the unsigned subtraction below to
  // a huge offset, and substr would throw instead of giving a readable failure.
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  // The folder's paths are whole although the INI file gave no backslash.
  EXPECT_EQ(r.out.substr(0, StatusBlock("주 화면 파일", "Main_View.xml", kOriginal, false).size()),
            StatusBlock("주 화면 파일", "Main_View.xml", kOriginal, false));

  // A missing switch stops the removal with its five lines and exit code 4,
  // before the messenger is even looked for.
  RunResult removal = RunCli(w, {"/remove"});
  EXPECT_EQ(removal.exitCode, 4);
  EXPECT_EQ(removal.out,
            Ansi("\t일부 설정값이 존재하지 않거나, 정상적인 값이 아닙니다.\n"
                              "\t설정 파일을 확인해주세요.\n"
                              "\t\t광고제거기 설정파일이 없거나 읽을 수 없습니다.\n"
                              "\t\t설정파일이 실행파일과 같은 폴더에 위치하는지 확인해주세요.\n"
                              "\t\t설정파일에 설정이 올바르게 되어있는지 확인해주세요.\n"));
  ExpectOriginals();
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(CliTest, MissingSwitchesStopTheRemovalBeforeTheMessengerIsEnded) {
  StandInMessenger messenger(w.root / "running");
  const std::map<std::string, std::string> before = Tree(w.install);
  const std::string fiveLines = Ansi(
      "\t일부 설정값이 존재하지 않거나, 정상적인 값이 아닙니다.\n"
      "\t설정 파일을 확인해주세요.\n"
      "\t\t광고제거기 설정파일이 없거나 읽을 수 없습니다.\n"
      "\t\t설정파일이 실행파일과 같은 폴더에 위치하는지 확인해주세요.\n"
      "\t\t설정파일에 설정이 올바르게 되어있는지 확인해주세요.\n");
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"/remove /yes", {"/remove", "/yes"}},
      {"/remove /yes /restart", {"/remove", "/yes", "/restart"}},
  };
  for (bool iniMissing : {true, false}) {
    if (iniMissing) {
      w.RemoveIni();
    } else {
      w.WriteIni("[TolvekNoAD]\nMainView_AD=1\n");
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (iniMissing ? ", no INI file" : ", one switch only"));
      RunResult r = RunCli(w, c.arguments);
      EXPECT_EQ(r.exitCode, 4);
      EXPECT_EQ(r.out, fiveLines);
      EXPECT_TRUE(messenger.Running());
      EXPECT_EQ(Tree(w.install), before);
    }
  }
}

TEST_F(CliTest, DryRunTouchesNoFileFolderOrProcess) {
  StandInMessenger messenger(w.root / "running");
  const std::map<std::string, std::string> before = Tree(w.install);
  const std::map<std::string, std::string> toolBefore = Tree(w.tool);

  auto block = [&](const std::string& label, const std::string& skin,
                   const std::vector<std::string>& edits) {
    std::string text = "\t" + label + " : " + SkinPath(skin) + "\n\t\t백업 : 없음 (새로 만듭니다)\n";
    for (const std::string& edit : edits) text += "\t\t" + edit + " : 수정됩니다\n";
    return text + "\n";
  };
  const std::string report = Ansi(
      "\n\t미리 보기 : 아무것도 바꾸지 않습니다.\n"
      "\t백업 폴더 : " + Path() + "BackUP (새로 만듭니다)\n" +
      block("주 화면 파일", "Main_View.xml",
            {"이미지 티커 요소 높이를 00 으로", "이미지 티커 줄 높이를 00 으로",
             "아래쪽 줄 높이를 00 으로", "알림 패널 요소 높이를 00 으로",
             "알림 패널 줄 높이를 00 으로"}) +
      block("대화창 파일", "Chat_Window.xml",
            {"광고 티커 버튼 추가", "광고 칸 배경 지정", "광고 버튼 주석 처리"}) +
      block("쪽지읽기창 파일", "Memo_Read_View.xml",
            {"광고 티커 높이를 00 으로", "이미지 티커 모드 주석 처리"}));

  // Without /yes the removal would stop at the running messenger.
  RunResult stop = RunCli(w, {"/dry-run", "/remove"});
  EXPECT_EQ(stop.exitCode, 3);
  EXPECT_EQ(stop.out,
            Checking() + Running() +
                Ansi("\t\t/yes 가 없어 제거는 여기서 멈춥니다. 톨벡을 종료하지 않습니다.\n") +
                report + Ansi("\t제거하면 : 톨벡이 종료되지 않아 아무것도 바꾸지 않고 멈춥니다.\n"));

  RunResult go = RunCli(w, {"/remove", "/Dry-Run", "/yes"});
  EXPECT_EQ(go.exitCode, 0);
  EXPECT_EQ(go.out, Checking() + Running() +
                        Ansi("\t\t/yes 가 있어 제거할 때 톨벡을 종료합니다.\n") + report +
                        Ansi("\t제거하면 : 파일 3개의 광고를 제거합니다.\n"));

  EXPECT_TRUE(messenger.Running());
  EXPECT_EQ(Tree(w.install), before);
  EXPECT_EQ(Tree(w.tool), toolBefore);
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(CliTest, DryRunFollowsTheSwitchesAndTheEditsAlreadyMade) {
  ASSERT_EQ(RunCli(w, {"/remove"}).exitCode, 0);
  w.WriteIni(
      "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=0\nMainView_InfoPanel=1\n"
      "MainView_QuickLaunch=1\nMainChat_AD=0\nMemoRead_AD=1\n");
  WriteBytes(w.Skin("Memo_Read_View.xml"), original["Memo_Read_View.xml"]);
  const std::map<std::string, std::string> before = Tree(w.install);

  RunResult r = RunCli(w, {"/remove", "/dry-run"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            Checking() +
                Ansi("\n\t미리 보기 : 아무것도 바꾸지 않습니다.\n"
                     "\t백업 폴더 : " + Path() + "BackUP (있음)\n"
                     "\t주 화면 파일 : " + SkinPath("Main_View.xml") + "\n"
                     "\t\t백업 : 있음 (그대로 둡니다)\n"
                     "\t\t이미지 티커 요소 높이를 00 으로 : 이미 수정되어 있습니다\n"
                     "\t\t이미지 티커 줄 높이를 00 으로 : 이미 수정되어 있습니다\n"
                     "\t\t아래쪽 줄 높이를 00 으로 : 설정에서 꺼져 있습니다\n"
                     "\t\t알림 패널 요소 높이를 00 으로 : 이미 수정되어 있습니다\n"
                     "\t\t알림 패널 줄 높이를 00 으로 : 이미 수정되어 있습니다\n"
                     "\n"
                     "\t대화창 파일 : " + SkinPath("Chat_Window.xml") + "\n"
                     "\t\t백업 : 있음 (그대로 둡니다)\n"
                     "\t\tMainChat_AD 설정이 꺼져 있어 수정하지 않습니다\n"
                     "\n"
                     "\t쪽지읽기창 파일 : " + SkinPath("Memo_Read_View.xml") + "\n"
                     "\t\t백업 : 있음 (그대로 둡니다)\n"
                     "\t\t광고 티커 높이를 00 으로 : 수정됩니다\n"
                     "\t\t이미지 티커 모드 주석 처리 : 수정됩니다\n"
                     "\n"
                     "\t제거하면 : 파일 1개의 광고를 제거합니다.\n"));
  EXPECT_EQ(Tree(w.install), before);
}

TEST_F(CliTest, RunningMessengerWithoutYesStopsWithNothingTouched) {
  StandInMessenger messenger(w.root / "running");
  const std::map<std::string, std::string> before = Tree(w.install);
  RunResult r = RunCli(w, {"/remove"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.out, Checking() + Running() +
                       Ansi("\t\t/yes 가 없어 실행 중인 톨벡을 종료하지 않았습니다.\n"
                            "\t\t톨벡을 직접 종료하신 후 재실행하여 주세요.\n"));
  EXPECT_TRUE(messenger.Running());
  EXPECT_EQ(Tree(w.install), before);
}

TEST_F(CliTest, YesEndsEveryRunningMessengerBeforeTheRemoval) {
  StandInMessenger messenger(w.root / "running");
  // A second instance from another folder shows that the tool does not stop after ending the first
  // one it finds, and that neither has to run from the installation.
  StandInMessenger second(w.root / "second");
  RunResult r = RunCli(w, {"/remove", "/YES"});
  EXPECT_TRUE(messenger.EndsWithin(5000));
  EXPECT_TRUE(second.EndsWithin(5000));
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, Checking() + Running() + MenuRemoval() + Summary(kEdited, kEdited, kEdited));
  ExpectEdited();
}

TEST_F(CliTest, PathOptionIsTestedAsMenuChoiceZeroTestsIt) {
  // This takes away the folder SetUp registered, and the INI file from kAllOn names none, so /path
  // is the one source left.
  ClearMessengerRegistry();

  // No folder from anywhere: nothing is made where the tool was started.
  const std::map<std::string, std::string> toolBefore = Tree(w.tool);
  // /status is tested apart from these two, because with no folder known it still prints a report
  // where they print a single line.
  for (const char* operation : {"/remove", "/restore"}) {
    RunResult r = RunCli(w, {operation});
    EXPECT_EQ(r.exitCode, 6) << operation;
    EXPECT_EQ(r.out, Ansi("톨벡 설치 경로를 알 수 없습니다. /path 로 지정해주세요.\n")) << operation;
  }
  RunResult status = RunCli(w, {"/status"});
  EXPECT_EQ(status.exitCode, 6);
  // The prefix length is taken from the converted text, since Korean characters can take a
  // different number of bytes after Ansi than in this source.
  EXPECT_EQ(status.out.substr(0, Ansi("\t톨벡 실행 여부 : 실행 중이 아님\n"
                                      "\t톨벡 설치 경로 : 알 수 없음\n").size()),
            Ansi("\t톨벡 실행 여부 : 실행 중이 아님\n\t톨벡 설치 경로 : 알 수 없음\n"));
  EXPECT_EQ(Tree(w.tool), toolBefore);

  // A folder without BIN\TolvekMain.exe ends the run after the menu's line.
  const std::string wrong = WinPath(w.root / "elsewhere");
  // Here /status is in the list: a folder that was given but is wrong ends all three operations
  // with the same line, whereas an unknown folder does not.
  for (const char* operation : {"/remove", "/restore", "/status"}) {
    RunResult r = RunCli(w, {operation, "/path", wrong});
    EXPECT_EQ(r.exitCode, 6) << operation;
    EXPECT_EQ(r.out,
              Ansi("경로 " + wrong + "\\BIN\\TolvekMain.exe 에 톨벡 파일이 존재하지 않습니다\n"))
        << operation;
  }
  // The folder named by /path must not come into being through the backup folder or anything else
  // the tool might make below it.
  EXPECT_FALSE(fs::exists(w.root / "elsewhere"));

  // The right one, with or without its backslash, in any case and with '-'.
  RunResult removal = RunCli(w, {"-PATH", WinPath(w.install), "-Remove"});
  EXPECT_EQ(removal.exitCode, 0);
  EXPECT_EQ(removal.out, Checking() + MenuRemoval() + Summary(kEdited, kEdited, kEdited));
  ExpectEdited();
  RunResult restore = RunCli(w, {"/Restore", "/Path", Path()});
  EXPECT_EQ(restore.exitCode, 0);
  ExpectOriginals();
}

TEST_F(CliTest, SummaryTellsEachFileWhatHappened) {
  // Chat: nothing of its recipe; memo: missing; main: its switches off.
  w.WriteIni(
      "[TolvekNoAD]\nMainView_AD=0\nMainView_Blank=0\nMainView_InfoPanel=0\n"
      "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n");
  WriteBytes(w.Skin("Chat_Window.xml"), SkinBytes("<window/>\n"));
  fs::remove(w.Skin("Memo_Read_View.xml"));
  RunResult r = RunCli(w, {"/remove"});
  EXPECT_EQ(r.exitCode, 5);
  // The file of an unknown layout is said once more after the summary.
  const std::string summary = Summary("설정에서 꺼져 있어 수정하지 않았습니다",
                                      "수정할 곳을 찾지 못했습니다 (알 수 없는 형식)",
                                      "실패 - 파일이 없습니다") +
                              UnknownLayout("Chat_Window.xml");
  ASSERT_GE(r.out.size(), summary.size());
  EXPECT_EQ(r.out.substr(r.out.size() - summary.size()), summary);
  EXPECT_EQ(ReadBytes(w.Skin("Main_View.xml")), original["Main_View.xml"]);
}

TEST_F(CliTest, FileThatCannotBeBackedUpOrRestoredGivesExitCode5) {
  // A file where the backup folder belongs: no backup can be made, so no
  // skin file is edited.
  WriteBytes(w.install / "BackUP", "not a folder");
  RunResult r = RunCli(w, {"/remove"});
  EXPECT_EQ(r.exitCode, 5);
  const std::string noBackup = "실패 - 백업이 없어 수정하지 않았습니다";
  const std::string summary = Summary(noBackup, noBackup, noBackup);
  ASSERT_GE(r.out.size(), summary.size());
  EXPECT_EQ(r.out.substr(r.out.size() - summary.size()), summary);
  ExpectOriginals();
  // The blocking file has to go before the next removal, which needs to create a folder of that
  // name.
  fs::remove(w.install / "BackUP");

  // A skin file the messenger holds cannot be replaced by its backup.
  ASSERT_EQ(RunCli(w, {"/remove"}).exitCode, 0);
  {
    StandInMessenger messenger(w.root / "running", w.Skin("Main_View.xml"));
    RunResult restore = RunCli(w, {"/restore"});
    EXPECT_EQ(restore.exitCode, 5);
    EXPECT_EQ(restore.out.substr(0, RestoreHeading().size()), RestoreHeading());
    EXPECT_NE(restore.out.find(Ansi(SkinPath("Main_View.xml"))), std::string::npos) << restore.out;
    // One file that cannot be moved does not stop the others: the main window fails, the chat and
    // memo windows are restored, and the closing verdict says that some were not.
    const std::string block = ResultBlock(verdict::kMoveFailed, verdict::kRestored,
                                          verdict::kRestored, verdict::kSomeNotRestored);
    ASSERT_GE(restore.out.size(), block.size());
    EXPECT_EQ(restore.out.substr(restore.out.size() - block.size()), block);
    // The backup of the failed file is still there and unchanged, so a later restore can try
    // again.
    EXPECT_EQ(ReadBytes(w.Backup("Main_View.xml")), original["Main_View.xml"]);
  }
  EXPECT_EQ(ReadBytes(w.Skin("Chat_Window.xml")), original["Chat_Window.xml"]);
  EXPECT_EQ(ReadBytes(w.Skin("Memo_Read_View.xml")), original["Memo_Read_View.xml"]);
}

TEST_F(CliTest, HelpAndBadArguments) {
  RunResult help = RunCli(w, {"/?"});
  EXPECT_EQ(help.exitCode, 0);
  const std::string usage = help.out;
  for (const char* option : {"/remove", "/dry-run", "/restore", "/status", "/path", "/yes", "/?",
                             "/help", "/force", "/elevate"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  ", "  5  ", "  6  ", "  7  "}) {
    EXPECT_NE(usage.find(std::string("\r\n") + code), std::string::npos) << code;
  }
  EXPECT_EQ(RunCli(w, {"-HELP"}).out, usage);
  EXPECT_EQ(RunCli(w, {"-?"}).out, usage);

  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"/remove", "/forse"}, "알 수 없는 옵션입니다 : /forse\n"},
      {{"remove"}, "알 수 없는 옵션입니다 : remove\n"},
      {{"/remove", "/path"}, "/path 다음에 톨벡 설치 경로를 적어주세요.\n"},
      {{"/path", "/remove"}, "/path 다음에 톨벡 설치 경로를 적어주세요.\n"},
      {{"/remove", "/restore"}, "작업은 하나만 고를 수 있습니다 : /restore\n"},
      {{"/status", "/dry-run"}, "/dry-run 은 /remove 와 함께만 쓸 수 있습니다.\n"},
      {{"/yes"}, "작업(/remove, /restore, /status, /autostart)을 하나 골라주세요.\n"},
      {{"/autostart"},
       "/autostart 다음에 on(로그온할 때마다 광고 제거) 또는 off(그 등록 지우기)를 적어주세요.\n"},
      {{"/autostart", "yes"}, "/autostart 다음에 on 또는 off 를 적어주세요 : yes\n"},
  };
  const std::map<std::string, std::string> before = Tree(w.install);
  for (const Case& c : cases) {
    RunResult r = RunCli(w, c.arguments);
    EXPECT_EQ(r.exitCode, 2) << c.line;
    // One line that points to the usage, not the usage itself.
    EXPECT_EQ(r.out, Ansi(c.line + "사용법은 TolvekNoAD.exe /? 로 볼 수 있습니다.\n")) << c.line;
  }
  EXPECT_EQ(Tree(w.install), before);
}

TEST_F(CliTest, AnUnknownLayoutGivesExitCode8) {
  // Ad-free main and memo windows, and a chat window without any of its
  // recipe's anchors: nothing to do, but the ads of that file stay.
  ASSERT_EQ(RunCli(w, {"/remove"}).exitCode, 0);
  WriteBytes(w.Skin("Chat_Window.xml"), SkinBytes("<window/>\n"));
  // The backup gets the same bytes as the skin. A backup that differs counts as one from before an
  // update, and a removal would then plan to make a new one instead of having nothing to do.
  WriteBytes(w.Backup("Chat_Window.xml"), SkinBytes("<window/>\n"));
  const auto before = Tree(w.install);
  RunResult r = RunCli(w, {"/remove"});
  EXPECT_EQ(r.exitCode, 8);
  // Not "ad-free already": that file's ads are still there.
  EXPECT_EQ(r.out, Ansi("\t이 도구가 바꿀 수 있는 것이 없어 아무것도 하지 않았습니다.\n") +
                       UnknownLayout("Chat_Window.xml"));
  EXPECT_EQ(Tree(w.install), before);
}

}  // namespace
}  // namespace e2e
