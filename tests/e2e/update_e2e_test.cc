// The messenger updates itself between runs: the backups follow its new
// files, an edited file never becomes a backup, and a restore never moves
// an older backup over a newer messenger.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

class UpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
    for (const char* skin : kSkins) {
      original[skin] = ReadBytes(w.Skin(skin));
      // What the messenger's next version writes: its ads still there.
      updated[skin] = SkinBytes("<!-- version 2 -->\n" + DemoSkinText(skin));
    }
  }
  void TearDown() override { ClearMessengerRegistry(); }

  RunResult Cli(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {TOLVEK_WINE, "TolvekNoAD.exe"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunResult r = RunProcess(argv, w.tool, "", 60);
    EXPECT_FALSE(r.timedOut);
    return r;
  }

  void Update() {
    for (const char* skin : kSkins) WriteBytes(w.Skin(skin), updated[skin]);
  }
  void ExpectSkins(std::map<std::string, std::string>& bytes) {
    for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), bytes[skin]) << skin;
  }

  Workspace w;
  std::map<std::string, std::string> original;
  std::map<std::string, std::string> updated;
};

TEST_F(UpdateTest, RemoveUpdateRemoveRestoreGivesTheUpdatedOriginals) {
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  Update();
  const RunResult second = Cli({"/remove"});
  EXPECT_EQ(second.exitCode, 0);
  for (const char* skin : kSkins) {
    EXPECT_NE(second.out.find(Ansi("\t" + w.InstallWinPath() + "SKINS\\DEFSKIN\\" + skin +
                                   " 파일의 백업을 새로 만들었습니다. 백업한 뒤에 톨벡이 "
                                   "업데이트되었습니다.\n")),
              std::string::npos)
        << skin << "\n" << second.out;
    EXPECT_EQ(ReadBytes(w.Backup(skin)), updated[skin]) << skin;
    // The replaced backup is the one before, kept to be taken back by hand.
    EXPECT_EQ(ReadBytes(w.install / "BackUP/old" / skin), original[skin]) << skin;
  }
  EXPECT_EQ(Cli({"/restore"}).exitCode, 0);
  ExpectSkins(updated);
  // A restore never empties BackUP\old, and BackUP stays while it holds it.
  std::map<std::string, std::string> kept = {{"old/", ""}};
  for (const char* skin : kSkins) kept[std::string("old/") + skin] = original[skin];
  EXPECT_EQ(Tree(w.install / "BackUP"), kept);
}

TEST_F(UpdateTest, BackupsLostByHandAreNotRemadeFromEditedFiles) {
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  std::map<std::string, std::string> edited;
  for (const char* skin : kSkins) edited[skin] = ReadBytes(w.Skin(skin));
  fs::remove_all(w.install / "BackUP");
  // With nothing else to do the run only says the skins are ad-free.
  const RunResult idle = Cli({"/remove"});
  EXPECT_EQ(idle.exitCode, 0) << idle.out;
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));

  // The main window put back by hand gives the removal work: its original is
  // kept, the two edited files are not taken for theirs.
  WriteBytes(w.Skin("Main_View.xml"), original["Main_View.xml"]);
  const RunResult r = Cli({"/remove"});
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(ReadBytes(w.Backup("Main_View.xml")), original["Main_View.xml"]);
  EXPECT_EQ(ReadBytes(w.Skin("Main_View.xml")), edited["Main_View.xml"]);
  for (const char* skin : {"Chat_Window.xml", "Memo_Read_View.xml"}) {
    EXPECT_FALSE(fs::exists(w.Backup(skin))) << skin;
    EXPECT_NE(r.out.find(Ansi("\t" + w.InstallWinPath() + "SKINS\\DEFSKIN\\" + skin +
                              " 파일은 이미 광고가 제거되어 있지만 원본 백업이 없어 그대로 둡니다.\n")),
              std::string::npos)
        << skin;
  }
  ExpectSkins(edited);
}

// What the earlier versions of this tool left: three plain copies, never
// renewed.
TEST_F(UpdateTest, PlainCopiesOfAnEarlierVersionStillRestore) {
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  RunResult menu = RunTool(w.tool, "2\n");
  EXPECT_EQ(menu.exitCode, 0);
  ExpectSkins(original);
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(UpdateTest, OldCopiesWithUpdatedEditedSkinsAreRefusedUnlessForced) {
  // The earlier flow: the backups hold the old originals, the skins are the
  // messenger's new files with this tool's edits made on top.
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  std::map<std::string, std::string> oldBackups;
  for (const char* skin : kSkins) oldBackups[skin] = ReadBytes(w.Backup(skin));
  fs::path kept = w.root / "kept";
  fs::rename(w.install / "BackUP", kept);
  Update();
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  fs::remove_all(w.install / "BackUP");
  fs::rename(kept, w.install / "BackUP");
  std::map<std::string, std::string> editedUpdate;
  for (const char* skin : kSkins) editedUpdate[skin] = ReadBytes(w.Skin(skin));

  const RunResult refused = Cli({"/restore"});
  EXPECT_EQ(refused.exitCode, 5);
  EXPECT_NE(refused.out.find(Ansi("톨벡을 복구하거나 다시 설치해주세요.")), std::string::npos)
      << refused.out;
  ExpectSkins(editedUpdate);
  for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Backup(skin)), oldBackups[skin]) << skin;

  const std::string refusedBlock =
      ResultBlock(verdict::kRefused, verdict::kRefused, verdict::kRefused, verdict::kSomeLeft);
  ASSERT_GE(refused.out.size(), refusedBlock.size());
  EXPECT_EQ(refused.out.substr(refused.out.size() - refusedBlock.size()), refusedBlock);

  // In the menu the question comes once after the refusal lines; 2 leaves
  // everything.
  std::string refusals;
  std::string movedAnyway;
  for (const char* skin : kSkins) {
    const std::string path = w.InstallWinPath() + "SKINS\\DEFSKIN\\" + skin;
    refusals += Ansi("\t" + path +
                     " 파일은 이 백업을 수정한 파일이 아닙니다 (백업한 뒤에 톨벡이 업데이트된 것 "
                     "같습니다). 복원하지 않았습니다. 톨벡을 복구하거나 다시 설치해주세요.\n");
    movedAnyway += Ansi("\t" + path +
                        " 파일은 이 백업을 수정한 파일이 아니지만 그래도 백업으로 되돌렸습니다.\n");
  }
  const std::string question = Ansi(
      "\n\t복원하지 않은 파일을 그래도 백업으로 되돌리시겠습니까 -> 1\n"
      "\t그대로 두기                                -> 2\n"
      "\t선택해주세요               -> ");
  const std::string heading = Ansi("\t백업 파일을 확인 후 복원합니다... \n\n");
  const std::string anywayBlock = ResultBlock(verdict::kRestoredAnyway, verdict::kRestoredAnyway,
                                              verdict::kRestoredAnyway, verdict::kAdsRestored);
  RunResult menuNo = RunTool(w.tool, "2\n2\n");
  EXPECT_EQ(menuNo.exitCode, 0);
  EXPECT_EQ(menuNo.out,
            MenuScreen(w.InstallWinPath()) + heading + refusals + question + refusedBlock);
  ExpectSkins(editedUpdate);

  // /force says of each file that it was moved back anyway, and nothing of
  // a refusal.
  const RunResult forced = Cli({"/restore", "/force"});
  EXPECT_EQ(forced.exitCode, 0);
  EXPECT_EQ(forced.out, heading + movedAnyway + anywayBlock);
  ExpectSkins(original);
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));

  // A yes in the menu keeps the refusal lines the question refers to, then
  // the same line per file.
  for (const char* skin : kSkins) {
    WriteBytes(w.Skin(skin), editedUpdate[skin]);
    WriteBytes(w.Backup(skin), oldBackups[skin]);
  }
  RunResult menuYes = RunTool(w.tool, "2\n1\n");
  EXPECT_EQ(menuYes.exitCode, 0);
  EXPECT_EQ(menuYes.out, MenuScreen(w.InstallWinPath()) + heading + refusals + question +
                             movedAnyway + anywayBlock);
  ExpectSkins(original);
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(UpdateTest, TheLogNamesEachSkinFileOfEveryRemovalAndRestore) {
  fs::remove(LogFile());
  ASSERT_EQ(Cli({"/remove"}).exitCode, 0);
  Update();
  ASSERT_EQ(Cli({"/remove", "/quiet"}).exitCode, 0);
  ASSERT_EQ(Cli({"/status"}).exitCode, 0);  // a report writes nothing there
  ASSERT_EQ(Cli({"/restore"}).exitCode, 0);

  const std::string log = ReadBytes(LogFile());
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(Occurrences(log, "\r\n"), Occurrences(log, "\n"));
  for (const char* skin : kSkins) {
    const std::string path = w.InstallWinPath() + "SKINS\\DEFSKIN\\" + skin + "\t";
    EXPECT_EQ(Occurrences(log, "\t광고 제거\t" + path + "백업을 만들었습니다\r\n"), 1u) << skin << log;
    EXPECT_EQ(Occurrences(log, "\t광고 제거\t" + path + "광고를 제거했습니다\r\n"), 2u) << skin;
    EXPECT_EQ(Occurrences(log, "\t광고 제거\t" + path +
                             "톨벡 업데이트 뒤의 파일로 백업을 새로 만들었습니다\r\n"),
              1u)
        << skin;
    EXPECT_EQ(Occurrences(log, "\t광고 복원\t" + path + "백업에서 복원했습니다\r\n"), 1u) << skin;
  }
}

}  // namespace
}  // namespace e2e
