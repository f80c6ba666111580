// Ad removal and restore from end to end under Wine: the guard against a
// running stand-in messenger, the switches, the backup and the edits.
#include <gtest/gtest.h>

#include <map>

#include "wine_harness.h"

namespace e2e {
namespace {

// One test writes here. The value names match the ini keys in Switches, so a single run can set
// the two sources against each other.
constexpr const char* kSwitchKey = "HKCU\\Software\\Quorvane\\Common\\4.0\\TolvekNoAD";

// Builds the ini text in parameter order and writes each value as given. An empty string still
// yields a line: "" for quickLaunch gives "MainView_QuickLaunch=", while "-" gives no such line at
// all.
std::string Switches(const std::string& mainAd, const std::string& blank,
                     const std::string& infoPanel, const std::string& quickLaunch,
                     const std::string& chat, const std::string& memo) {
  std::string ini = "[TolvekNoAD]\n";
  auto line = [&](const char* name, const std::string& value) {
    if (value != "-") ini += std::string(name) + "=" + value + "\n";  // "-": left out
  };
  line("MainView_AD", mainAd);
  line("MainView_Blank", blank);
  line("MainView_InfoPanel", infoPanel);
  line("MainView_QuickLaunch", quickLaunch);
  line("MainChat_AD", chat);
  line("MemoRead_AD", memo);
  return ini;
}

// The demo skins as one removal with every switch on leaves them, written
// out edit by edit.
std::string EditedChat() {
  std::string t = DemoSkinText("Chat_Window.xml");
  t = Replaced(t, "<control name=\"chat_extended_wnd\" />",
               "<control name=\"chat_extended_wnd\" /><button name=\"ad_ticker_control\" />");
  t = Replaced(t, "<td width=\"*\" height=\"29\">",
               "<td width=\"*\" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\"  "
               "height=\"29\">");
  t = Replaced(t, "<button name=\"ad_banner\" src_image_path=\"chat_ad.bmp\" link=\"ad\" />",
               "<!--<button name=\"ad_banner\" src_image_path=\"chat_ad.bmp\" link=\"ad\" />-->");
  return t;
}
// Works in two stages: plain replacements first, then a search for the end tag, because "</mode>"
// alone would not say which mode is meant.
std::string EditedMemo() {
  std::string t = DemoSkinText("Memo_Read_View.xml");
  t = Replaced(t, "height_offset=\"+62\"", "height_offset=\"+00\"");
  t = Replaced(t, "<mode name=\"image_ticker_mode\">", "<!--<mode name=\"image_ticker_mode\">");
  // Searching from the mode's name skips the end tag of any mode before it. The position is taken
  // after the "<!--" went in, since that insertion shifts the text behind it.
  std::size_t mode = t.find("image_ticker_mode");
  std::size_t end = t.find("</mode>", mode);
  // 7 is the length of "</mode>". If the tag were not found, end would be npos and replace would
  // throw std::out_of_range, which fails the test.
  t.replace(end, 7, "</mode>-->");
  return t;
}
// Heights and offsets become zero with sign and digit count kept, "-62" to "-00" and "18" to "00",
// so the text keeps its length.
std::string EditedMain() {
  std::string t = DemoSkinText("Main_View.xml");
  t = Replaced(t, "\"image_ticker_tr\" height_offset=\"-62\"", "\"image_ticker_tr\" height_offset=\"-00\"");
  t = Replaced(t, "<tr name=\"image_ticker_tr\" height=\"62\">", "<tr name=\"image_ticker_tr\" height=\"00\">");
  t = Replaced(t, "<tr name=\"main_bottom_tr\" height=\"18\">", "<tr name=\"main_bottom_tr\" height=\"00\">");
  t = Replaced(t, "\"info_message_panel\" height_offset=\"-21\"", "\"info_message_panel\" height_offset=\"-00\"");
  t = Replaced(t, "<tr name=\"info_message_panel\" height=\"21\">", "<tr name=\"info_message_panel\" height=\"00\">");
  return t;
}

// Each test starts from a new workspace with all six switches at 1 and the registry naming the
// installation. The string helpers are pieces of the transcript, to be joined in the order the
// tool prints them.
class RemovalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(Switches("1", "1", "1", "1", "1", "1"));
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
    // Must come before any run of the tool: these bytes are what backups and restored skins are
    // later compared with.
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }
  // The registry values lie outside the workspace folder, so they would otherwise outlast the
  // test.
  void TearDown() override { ClearMessengerRegistry(); }

  // Has to end with a backslash, because the callers append "SKINS\\..." directly.
  std::string Path() const { return w.InstallWinPath(); }
  std::string Checking() const { return Ansi("\t톨벡 실행 여부 확인 중... \n"); }
  std::string BackupHeading() const { return Ansi("\t백업 파일을 생성합니다... \n\n"); }
  std::string Chat() const {
    return Ansi("\n\n\t대화창 광고 수정 시작\n\t대화창 파일 : " + Path() +
                "SKINS\\DEFSKIN\\Chat_Window.xml 열기\n");
  }
  std::string Memo() const {
    return Ansi("\n\n\t쪽지읽기창 광고 수정\n\t쪽지읽기창 파일 : " + Path() +
                "SKINS\\DEFSKIN\\Memo_Read_View.xml 열기\n");
  }
  std::string Main() const {
    return Ansi("\n\n\t주 화면 광고 수정\n\t주 화면 파일 : " + Path() +
                "SKINS\\DEFSKIN\\Main_View.xml 열기\n");
  }
  // The block after a removal that edited all three files.
  static std::string AllEdited() {
    // The main window's verdict comes first in the block although that file is edited last. The
    // fourth argument is the verdict on the whole run.
    return ResultBlock(verdict::kEdited, verdict::kEdited, verdict::kEdited, verdict::kRemoved);
  }
  // Ends without a newline because the answer belongs on the same line. Piped input is not echoed,
  // so the next expected piece follows directly after the arrow.
  std::string GuardQuestion() const {
    return Ansi("\t톨벡이 실행중 입니다. \n\n"
                "\t톨벡을 종료하시겠습니까 -> 1\n"
                "\t광고 제거기 종료           -> 2\n"
                "\t선택해주세요               -> ");
  }

  // Also demands that there is no BackUP folder. It therefore fits a run that stopped early or a
  // finished restore, but not a removal that found nothing to change, which still leaves backups.
  void ExpectUntouched() {
    for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
    EXPECT_FALSE(std::filesystem::exists(w.install / "BackUP"));
  }
  // Holds for a removal with the chat, memo and main window edits switched on, starting from the
  // original skins.
  void ExpectEdited() {
    EXPECT_EQ(ReadBytes(w.Skin("Chat_Window.xml")), SkinBytes(EditedChat()));
    EXPECT_EQ(ReadBytes(w.Skin("Memo_Read_View.xml")), SkinBytes(EditedMemo()));
    EXPECT_EQ(ReadBytes(w.Skin("Main_View.xml")), SkinBytes(EditedMain()));
    for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
  }

  Workspace w;
  std::map<std::string, std::string> original;
};

TEST_F(RemovalTest, WholeTranscriptAndFilesOfARemoval) {
  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out,
            MenuScreen(Path()) + Checking() + BackupHeading() + Chat() + Memo() + Main() + AllEdited());
  ExpectEdited();
}

TEST_F(RemovalTest, SecondRemovalChangesNothingAndRestoreBringsTheOriginalsBack) {
  RunTool(w.tool, "1\n");
  std::map<std::string, std::string> first;
  for (const char* skin : kSkins) first[skin] = ReadBytes(w.Skin(skin));

  // This run reads skins that are already edited. If it renewed the backups from them, the
  // originals would be lost and the restore below would bring back edited files.
  RunResult second = RunTool(w.tool, "1\n");
  EXPECT_EQ(second.out, MenuScreen(Path()) + Checking() + BackupHeading() + Chat() + Memo() + Main() +
                            ResultBlock(verdict::kAlreadyAdFree, verdict::kAlreadyAdFree,
                                        verdict::kAlreadyAdFree, verdict::kNothingToChange));
  for (const char* skin : kSkins) {
    EXPECT_EQ(ReadBytes(w.Skin(skin)), first[skin]) << skin;
    EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
  }

  RunResult restore = RunTool(w.tool, "2\n");
  EXPECT_EQ(restore.exitCode, 0);
  EXPECT_EQ(restore.out, MenuScreen(Path()) + Ansi("\t백업 파일을 확인 후 복원합니다... \n\n") +
                             ResultBlock(verdict::kRestored, verdict::kRestored, verdict::kRestored,
                                         verdict::kAdsRestored));
  ExpectUntouched();
}

TEST_F(RemovalTest, SwitchesDecideWhichEditsRun) {
  // All off: validation passes, only the main window recipe runs and leaves
  // its text as it was.
  w.WriteIni(Switches("0", "0", "0", "0", "0", "0"));
  RunResult r = RunTool(w.tool, "1\n");
  // The chat and memo headings are missing because their switches are off. The main window's
  // heading still appears, yet its verdict is also the switched-off one.
  EXPECT_EQ(r.out, MenuScreen(Path()) + Checking() + BackupHeading() + Main() +
                       ResultBlock(verdict::kSwitchedOff, verdict::kSwitchedOff,
                                   verdict::kSwitchedOff, verdict::kNothingToChange));
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
  for (const char* skin : kSkins) EXPECT_TRUE(std::filesystem::exists(w.Backup(skin))) << skin;
}

TEST_F(RemovalTest, RegistrySwitchesWinOverTheIniFile) {
  // "word" is no valid switch value, so the run can succeed only if the registry's MemoRead_AD
  // takes its place.
  w.WriteIni(Switches("0", "0", "0", "0", "0", "word"));
  SetRegistryValue(kSwitchKey, "MainView_AD", "REG_DWORD", "1");
  SetRegistryValue(kSwitchKey, "MainView_Blank", "REG_DWORD", "1");
  // A string "1" has to count the same as the DWORD values around it. MainView_QuickLaunch gets no
  // registry value and stays at the ini's 0, and the result is still the fully edited one.
  SetRegistryValue(kSwitchKey, "MainView_InfoPanel", "REG_SZ", "1");
  SetRegistryValue(kSwitchKey, "MainChat_AD", "REG_DWORD", "1");
  SetRegistryValue(kSwitchKey, "MemoRead_AD", "REG_DWORD", "1");
  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.out,
            MenuScreen(Path()) + Checking() + BackupHeading() + Chat() + Memo() + Main() + AllEdited());
  ExpectEdited();
}

TEST_F(RemovalTest, MissingSwitchStopsBeforeAnyFileIsTouched) {
  const std::string fiveLines = Ansi(
      "\t일부 설정값이 존재하지 않거나, 정상적인 값이 아닙니다.\n"
      "\t설정 파일을 확인해주세요.\n"
      "\t\t광고제거기 설정파일이 없거나 읽을 수 없습니다.\n"
      "\t\t설정파일이 실행파일과 같은 폴더에 위치하는지 확인해주세요.\n"
      "\t\t설정파일에 설정이 올바르게 되어있는지 확인해주세요.\n");
  // Five switches are valid and one line is absent. That alone must end the run before the backup
  // heading is printed.
  w.WriteIni(Switches("1", "1", "1", "-", "1", "1"));
  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.out, MenuScreen(Path()) + Checking() + fiveLines);
  ExpectUntouched();

  w.WriteIni(Switches("1", "1", "1", "", "1", "1"));  // empty counts as missing
  r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.out, MenuScreen(Path()) + Checking() + fiveLines);
  ExpectUntouched();
}

TEST_F(RemovalTest, RunningMessengerEndedOnAnswer1) {
  StandInMessenger messenger(w.root / "running");
  // The menu has to take "1 ignored" as 1 and drop the rest of that line. Otherwise the leftover
  // word would be read as the answer to the guard question.
  RunResult r = RunTool(w.tool, "1 ignored\n1\n");
  EXPECT_TRUE(messenger.EndsWithin(5000));
  EXPECT_EQ(r.out, MenuScreen(Path()) + Checking() + GuardQuestion() + BackupHeading() + Chat() +
                       Memo() + Main() + AllEdited());
  ExpectEdited();
}

TEST_F(RemovalTest, AnswerTwoStopsWithNothingTouched) {
  StandInMessenger messenger(w.root / "running");
  // The blank before the 2 is deliberate: leading space must not turn the answer into one of those
  // that let the removal go on.
  RunResult r = RunTool(w.tool, "1\n 2\n");
  EXPECT_EQ(r.out, MenuScreen(Path()) + Checking() + GuardQuestion() +
                       Ansi("\t\t톨벡을 종료하는데 실패하였습니다.\n"
                            "\t\t톨벡을 직접 종료하신 후 재실행하여 주세요.\n"));
  EXPECT_TRUE(messenger.Running());
  ExpectUntouched();
}

TEST_F(RemovalTest, OtherAnswersGoOnWithTheMessengerRunning) {
  // None of these may pass for 1 or 2: "12" and the long run of ones begin with 1, "-1" contains
  // it, and 10000 digits overflow any integer type.
  const std::string answers[] = {"12\n", "x\n", "\n", "-1\n", std::string(10000, '1') + "\n"};
  for (const std::string& answer : answers) {
    // The rounds share one workspace. Without putting back the skins and dropping BackUP, the
    // second round would report the files as already ad-free.
    for (const char* skin : kSkins) WriteBytes(w.Skin(skin), original[skin]);
    std::filesystem::remove_all(w.install / "BackUP");
    StandInMessenger messenger(w.root / "running");
    RunResult r = RunTool(w.tool, "1\n" + answer);
    EXPECT_EQ(r.out, MenuScreen(Path()) + Checking() + GuardQuestion() + BackupHeading() + Chat() +
                         Memo() + Main() + AllEdited())
        << answer.substr(0, 10);
    // The message is cut to ten characters so that a failure on the longest answer stays readable.
    EXPECT_TRUE(messenger.Running()) << answer.substr(0, 10);
    ExpectEdited();
  }
}

TEST_F(RemovalTest, EndOfInputAtTheQuestionGoesOn) {
  StandInMessenger messenger(w.root / "running");
  // The menu uses up the only line, so the guard question meets the end of input. That counts as
  // neither 1 nor 2, and the removal proceeds.
  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.out, MenuScreen(Path()) + Checking() + GuardQuestion() + BackupHeading() + Chat() +
                       Memo() + Main() + AllEdited());
  EXPECT_TRUE(messenger.Running());
}

TEST_F(RemovalTest, SkinHeldOpenByTheMessengerKeepsItsBytesAndIsReported) {
  StandInMessenger messenger(w.root / "running", w.Skin("Main_View.xml"));
  RunResult r = RunTool(w.tool, "1\n3\n");
  EXPECT_EQ(ReadBytes(w.Skin("Main_View.xml")), original["Main_View.xml"]);
  EXPECT_EQ(ReadBytes(w.Backup("Main_View.xml")), original["Main_View.xml"]);
  // The usual transcript, and one more line that names the file.
  const std::string usual = MenuScreen(Path()) + Checking() + GuardQuestion() + BackupHeading() +
                            Chat() + Memo() + Main();
  // Stops the test on a mismatch, because the substr below would throw if the output were shorter
  // than the usual part.
  ASSERT_EQ(r.out.substr(0, usual.size()), usual);
  const std::string extra = r.out.substr(usual.size());
  EXPECT_NE(extra.find(Ansi(w.InstallWinPath() + "SKINS\\DEFSKIN\\Main_View.xml")), std::string::npos)
      << extra;
  EXPECT_EQ(extra.substr(0, 1), "\t");
  const std::string block =
      ResultBlock(verdict::kSaveFailed, verdict::kEdited, verdict::kEdited, verdict::kSomeFailed);
  // The sizes are unsigned: with a shorter extra, the subtraction below would wrap to a huge
  // position and substr would throw.
  ASSERT_GE(extra.size(), block.size());
  EXPECT_EQ(extra.substr(extra.size() - block.size()), block);
  // One failed save must not hold back the edits of the other two files.
  EXPECT_EQ(ReadBytes(w.Skin("Chat_Window.xml")), SkinBytes(EditedChat()));
  EXPECT_EQ(ReadBytes(w.Skin("Memo_Read_View.xml")), SkinBytes(EditedMemo()));
  // A failed save must also clear up after itself, so an entry with another extension counts as a
  // leftover.
  for (const auto& entry : std::filesystem::directory_iterator(w.install / "SKINS/DEFSKIN")) {
    EXPECT_TRUE(entry.path().extension() == ".xml") << "left behind: " << entry.path();
  }
}

// Adds nothing to the fixture; it gives the restore tests a suite name of their own with the same
// setup.
class RestoreTest : public RemovalTest {};

TEST_F(RestoreTest, WithoutBackupsTheFolderComesAndGoes) {
  RunResult r = RunTool(w.tool, "2\n");
  EXPECT_EQ(r.out, MenuScreen(Path()) + Ansi("\t백업 파일을 확인 후 복원합니다... \n\n") +
                       ResultBlock(verdict::kNothingToRestore, verdict::kNothingToRestore,
                                   verdict::kNothingToRestore, verdict::kNothingRestored));
  ExpectUntouched();
}

TEST_F(RestoreTest, AFourthFileKeepsTheFolder) {
  RunTool(w.tool, "1\n");
  // A file the tool did not make. The restore takes its three backups away, but the folder has to
  // stay, since deleting it with its contents would destroy this file.
  WriteBytes(w.install / "BackUP/notes.txt", "mine");
  RunTool(w.tool, "2\n");
  for (const char* skin : kSkins) {
    EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
    EXPECT_FALSE(std::filesystem::exists(w.Backup(skin))) << skin;
  }
  EXPECT_EQ(ReadBytes(w.install / "BackUP/notes.txt"), "mine");
}

}  // namespace
}  // namespace e2e
