// The banner, the menu, the folder prompt and start-up, under Wine.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "wine_harness.h"

namespace e2e {
namespace {

// Runs the built tool with a whole dialogue given as its input, then compares the bytes it prints,
// and in some tests the files it leaves, with what is expected. The INI file and the registry are
// arranged before the run, because the first menu already shows the folder they name. Expected
// output is joined in order from MenuScreen, FolderPrompt and single lines, so one redraw too many
// or too few fails a test. This INI text turns the switches on but names no folder, so the menu's
// folder stays empty until the registry, a [Root] entry or the prompt supplies one.
const std::string kSwitchesIni =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n";

// Already converted by Ansi, so it can be joined directly to the tool's output bytes. It ends
// without a line break because the answer is typed on the same line. Input that comes from a pipe
// is not echoed, so the next expected text follows at once.
std::string FolderPrompt() {
  return Ansi("\t톨벡이 설치된 경로를 입력해주세요.\n"
              "\tTolvekMain.exe 가 포함된 폴더의 부모폴더를 입력해야합니다.\n"
              "\t경로 : ");
}

// The folder must end in a backslash, since BIN is appended directly. The result is not yet
// converted: a caller that compares it with raw output wraps it in Ansi, while one that passes it
// to MenuScreen hands it over as it is.
std::string NotFoundLine(const std::string& folderWithBackslash) {
  return "경로 " + folderWithBackslash + "BIN\\TolvekMain.exe 에 톨벡 파일이 존재하지 않습니다\n";
}

// Every path below `root`, folders ending in '/'.
std::set<std::string> Listing(const fs::path& root) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Names are relative to the root, so two listings compare directly. The '/' keeps a folder
    // distinct from a file of the same name. File contents play no part, so an edited skin leaves
    // the listing unchanged.
    names.insert(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
  }
  return names;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry is outside the workspace, so a folder left there by another test would show up
    // in this test's first menu. Clearing it again in TearDown keeps this test's value from
    // reaching the next one.
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kSwitchesIni);
  }
  void TearDown() override { ClearMessengerRegistry(); }
  Workspace w;
};

TEST_F(MenuTest, QuitShowsTheRegistryFolderWithABackslash) {
  SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
  RunResult r = RunTool(w.tool, "3\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, MenuScreen(w.InstallWinPath()));
}

TEST_F(MenuTest, RegistryFolderWithItsBackslashIsNotDoubled) {
  SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", w.InstallWinPath());
  RunResult r = RunTool(w.tool, "3\n");
  EXPECT_EQ(r.out, MenuScreen(w.InstallWinPath()));
}

TEST_F(MenuTest, RegistryNumberBecomesAFolderText) {
  // A value of another registry type is not ignored: the number 5 is turned into the text 5 and
  // then gets a backslash like any folder, without a check that it exists.
  SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_DWORD", "5");
  RunResult r = RunTool(w.tool, "3\n");
  EXPECT_EQ(r.out, MenuScreen("5\\"));
}

TEST_F(MenuTest, IniFolderGetsItsBackslashAsTheRegistryFolderDoes) {
  w.WriteIni("[Root]\nTolvek Path=" + WinPath(w.install) + "\n" + kSwitchesIni);
  RunResult r = RunTool(w.tool, "3\n");
  EXPECT_EQ(r.out, MenuScreen(w.InstallWinPath()));
}

TEST_F(MenuTest, MissingIniFileIsReportedBeforeTheMenu) {
  w.RemoveIni();
  RunResult r = RunTool(w.tool, "3\n");
  EXPECT_EQ(r.exitCode, 0);
  // The notice is printed once, ahead of the first menu, and the run goes on: the menu still
  // appears, with no folder, and 3 still ends it with exit code 0.
  EXPECT_EQ(r.out, Ansi("\t\t광고제거기 설정파일이 없거나 읽을 수 없습니다.\n"
                        "\t\t설정파일이 실행파일과 같은 폴더에 위치하는지 확인해주세요.\n"
                        "\t\t설정파일에 설정이 올바르게 되어있는지 확인해주세요.\n") +
                       MenuScreen(""));
}

TEST_F(MenuTest, RenamedExecutableReadsTheIniOfItsNewName) {
  std::filesystem::rename(w.tool / "TolvekNoAD.exe", w.tool / "Other.exe");
  // With the old INI gone, the folder on the menu can only come from Other.INI, which proves that
  // the name is derived from the executable's own.
  w.RemoveIni();
  WriteBytes(w.tool / "Other.INI", Ansi("[Root]\nTolvek Path=C:\\FromOther\n"));
  RunResult r = RunProcess({TOLVEK_WINE, "Other.exe"}, w.tool, "3\n", 60);
  EXPECT_EQ(r.out, MenuScreen("C:\\FromOther\\"));
}

TEST_F(MenuTest, FolderPromptRejectsThenAcceptsAndTheMenuShowsIt) {
  const std::string wrong = WinPath(w.root / "nowhere");
  const std::string right = WinPath(w.install);
  // The 0 opens the prompt, the first path misses, the second is accepted, and the 3 is then read
  // by the menu. A miss repeats the prompt without drawing the menu in between.
  RunResult r = RunTool(w.tool, "0\n" + wrong + "\n" + right + "\n3\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, MenuScreen("") + FolderPrompt() +
                       Ansi("경로 " + wrong + "\\BIN\\TolvekMain.exe 에 톨벡 파일이 존재하지 않습니다\n") +
                       FolderPrompt() + MenuScreen(right + "\\"));
}

TEST_F(MenuTest, FolderOnTheMenuLineIsTakenWithoutWaiting) {
  // The text after the 0 is itself the answer. The prompt is still printed, but no further line is
  // read for it, so the 3 reaches the menu instead of being taken as a folder.
  RunResult r = RunTool(w.tool, "0 " + WinPath(w.install) + "\n3\n");
  EXPECT_EQ(r.out, MenuScreen("") + FolderPrompt() + MenuScreen(w.InstallWinPath()));
}

TEST_F(MenuTest, FolderWithKoreanCharactersCanBeTyped) {
  const auto korean = w.root / "메신저";
  std::filesystem::create_directories(korean / "BIN");
  // A folder is accepted when BIN\TolvekMain.exe exists in it; one byte is enough, as the program
  // is not started here.
  WriteBytes(korean / "BIN/TolvekMain.exe", "x");
  // Typed as the console delivers it: code page 949 bytes.
  RunResult r = RunTool(w.tool, "0\n" + Ansi(WinPath(korean)) + "\n3\n");
  EXPECT_EQ(r.out, MenuScreen("") + FolderPrompt() + MenuScreen(WinPath(korean) + "\\"));
}

TEST_F(MenuTest, NumbersAboveThreeAndGarbageRedrawTheMenu) {
  struct Case {
    std::string input;
    int menus;  // how many times the menu is drawn before 3 ends the run
  };
  // Each count includes the first menu. The input -1 costs one redraw and must not be read as
  // choice 1. In "abc" each letter costs a redraw, so 1 + 3 = 4. 4294967295 still fits in 32
  // unsigned bits, while 4294967296 does not: that number, the empty line and the z cost one
  // redraw together, giving 2.
  const Case cases[] = {
      {"4\n3\n", 2},
      {"-1\n3\n", 2},
      {"4294967295\n3\n", 2},
      {"abc\n3\n", 4},
      {"4294967296\n\nz3\n", 2},
  };
  for (const Case& c : cases) {
    RunResult r = RunTool(w.tool, c.input);
    std::string expected;
    for (int i = 0; i < c.menus; ++i) expected += MenuScreen("");
    EXPECT_EQ(r.out, expected) << c.input;
    EXPECT_EQ(r.exitCode, 0) << c.input;
  }
}

TEST_F(MenuTest, EndOfInputEndsOnAFreshLine) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // When input runs out at the menu or the prompt, a line break is added and the exit code is
  // still 0. A 3 without its own line break is a normal quit, so nothing follows the menu. "abc"
  // draws 1 + 3 menus before the input ends.
  const Case cases[] = {
      {"", MenuScreen("") + "\r\n"},
      {"abc", MenuScreen("") + MenuScreen("") + MenuScreen("") + MenuScreen("") + "\r\n"},
      {"0\n", MenuScreen("") + FolderPrompt() + "\r\n"},
      {"3", MenuScreen("")},
  };
  for (const Case& c : cases) {
    RunResult r = RunTool(w.tool, c.input);
    EXPECT_EQ(r.exitCode, 0) << c.input;
    EXPECT_EQ(r.out, c.expected) << c.input;
  }
}

// The installation folder in the forms people have it: typed with blanks,
// quotes or as the path of BIN or of TolvekMain.exe; from the INI file
// without its backslash; wrong or unknown at choice 1 or 2; with /path.
class FolderTest : public MenuTest {
 protected:
  // The workspace's installation moved to a path with blanks and Korean
  // letters in it.
  fs::path MakeSpacedKoreanInstallation() {
    // The rename needs the parent folder to exist, so that is created first. Afterwards w.install
    // names a place that is gone, so tests must use the returned path.
    const fs::path folder = w.root / "Program Files" / "톨벡 메신저";
    fs::create_directories(folder.parent_path());
    fs::rename(w.install, folder);
    return folder;
  }
};

TEST_F(FolderTest, FolderWithBlanksAndKoreanLettersInEachFormItIsTyped) {
  const fs::path install = MakeSpacedKoreanInstallation();
  const std::string path = WinPath(install);  // UTF-8; typed as code page 949
  struct Case {
    const char* what;
    std::string typed;  // after the 0, up to the end of the line
  };
  // Every form must lead to the same folder on the menu. Quotes and the blanks around them are
  // dropped, a backslash before the closing quote does not escape it, and a trailing BIN or
  // BIN\TolvekMain.exe is cut off whatever its letter case.
  const Case cases[] = {
      {"bare, on the next line", "\n" + path},
      {"in quotes, on the next line", "\n\"" + path + "\""},
      {"bare, on the menu line", " " + path},
      {"in quotes, on the menu line", " \"" + path + "\""},
      {"blanks and tabs around the quotes", "\n \t\"" + path + "\\\"\t "},
      {"the path of TolvekMain.exe", "\n\"" + path + "\\BIN\\TolvekMain.exe\""},
      {"the path of TolvekMain.exe, other letter case", " " + path + "\\bin\\TOLVEKMAIN.EXE"},
      {"the path of BIN", "\n" + path + "\\BIN"},
      {"the path of BIN with its backslash", " \"" + path + "\\Bin\\\""},
  };
  for (const Case& c : cases) {
    RunResult r = RunTool(w.tool, "0" + Ansi(c.typed + "\n") + "3\n");
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, MenuScreen("") + FolderPrompt() + MenuScreen(path + "\\")) << c.what;
  }
}

TEST_F(FolderTest, TypedFolderWithBlanksIsTheOneTheRemovalWorksIn) {
  const fs::path install = MakeSpacedKoreanInstallation();
  // Taken after the installation has moved, so that the move itself does not count as something
  // the removal created.
  const std::set<std::string> before = Listing(w.root);
  RunResult r = RunTool(w.tool, Ansi("0 \"" + WinPath(install) + "\\BIN\"\n1\n"));
  EXPECT_EQ(r.exitCode, 0);
  const std::string expected = MenuScreen("") + FolderPrompt() + MenuScreen(WinPath(install) + "\\");
  // Only the beginning is compared, because the removal's own report follows the menu.
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  for (const char* skin : {"Main_View.xml", "Chat_Window.xml", "Memo_Read_View.xml"}) {
    EXPECT_TRUE(fs::exists(install / "BackUP" / skin)) << skin;
  }
  // Nothing but the backups is new: no folder at C:\Program or the like.
  std::set<std::string> after = Listing(w.root);
  for (const std::string& name : before) after.erase(name);
  EXPECT_EQ(after, (std::set<std::string>{"Program Files/톨벡 메신저/BackUP/",
                                          "Program Files/톨벡 메신저/BackUP/Chat_Window.xml",
                                          "Program Files/톨벡 메신저/BackUP/Main_View.xml",
                                          "Program Files/톨벡 메신저/BackUP/Memo_Read_View.xml"}));
}

TEST_F(FolderTest, EmptyAnswerAsksAgainWithoutTheNotFoundLine) {
  const std::string right = WinPath(w.install);
  const std::string wrong = WinPath(w.root / "nowhere");
  struct Case {
    const char* what;
    std::string input;
    std::string expected;
  };
  // Blanks after the 0 are not an answer, so the tool waits for the next line; the empty line
  // there gives the second prompt. A pair of quotes is an empty answer and asks again at once.
  // After a miss the line about the missing file appears once: prompt, miss, prompt, empty line,
  // prompt.
  const Case cases[] = {
      {"empty lines", "0\n\n \t \n" + right + "\n3\n",
       FolderPrompt() + FolderPrompt() + FolderPrompt()},
      {"blanks after the 0, then an empty line", "0  \t\n\n" + right + "\n3\n",
       FolderPrompt() + FolderPrompt()},
      {"a pair of quotes alone", "0 \"\"\n" + right + "\n3\n", FolderPrompt() + FolderPrompt()},
      {"after a miss", "0 " + wrong + "\n\n" + right + "\n3\n",
       FolderPrompt() + Ansi(NotFoundLine(wrong + "\\")) + FolderPrompt() + FolderPrompt()},
  };
  for (const Case& c : cases) {
    RunResult r = RunTool(w.tool, c.input);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    EXPECT_EQ(r.out, MenuScreen("") + c.expected + MenuScreen(right + "\\")) << c.what;
  }
}

TEST_F(FolderTest, IniFolderWithoutItsBackslashIsTheInstallationItself) {
  w.WriteIni("[Root]\nTolvek Path=" + WinPath(w.install) + "\n" + kSwitchesIni);
  const std::set<std::string> before = Listing(w.root);
  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.exitCode, 0);
  const std::string start = MenuScreen(w.InstallWinPath()) + Ansi("\t톨벡 실행 여부 확인 중... \n");
  EXPECT_EQ(r.out.substr(0, start.size()), start);
  // Every skin is named inside the folder.
  EXPECT_NE(r.out.find(Ansi(w.InstallWinPath() + "SKINS\\DEFSKIN\\Main_View.xml")),
            std::string::npos);
  // Joining the folder and SKINS without a separator would give a name such as TolvekSKINS, which
  // must not appear anywhere in the output.
  EXPECT_EQ(r.out.find(Ansi(WinPath(w.install) + "SKINS")), std::string::npos);

  std::set<std::string> after = Listing(w.root);
  for (const std::string& name : before) after.erase(name);
  EXPECT_EQ(after, (std::set<std::string>{"Tolvek/BackUP/", "Tolvek/BackUP/Chat_Window.xml",
                                          "Tolvek/BackUP/Main_View.xml",
                                          "Tolvek/BackUP/Memo_Read_View.xml"}));
  // The same slip with the backup folder would create TolvekBackUP beside the installation instead
  // of BackUP inside it.
  EXPECT_FALSE(fs::exists(w.root / "TolvekBackUP"));
}

TEST_F(FolderTest, ChoicesOneAndTwoOnAWrongFolderCreateNothingAndSayWhy) {
  fs::create_directories(w.root / "empty");
  struct Case {
    const char* what;
    std::string folder;  // in the registry; empty: no value
    std::string shown;   // on the menu
    std::string line;    // above the prompt
  };
  // Two levels are missing, so a tool that created folders on the way would add both to the
  // listing.
  const std::string nowhere = WinPath(w.root / "nowhere" / "deeper");
  const std::string empty = WinPath(w.root / "empty");
  const Case cases[] = {
      {"a folder that does not exist", nowhere, nowhere + "\\", NotFoundLine(nowhere + "\\")},
      {"a folder without BIN", empty, empty + "\\", NotFoundLine(empty + "\\")},
      {"no folder at all", "", "", "톨벡 설치 경로를 알 수 없습니다. /path 로 지정해주세요.\n"},
  };
  for (const Case& c : cases) {
    // Needed for each case: the last one sets no value and would otherwise still find the folder
    // of the case before it.
    ClearMessengerRegistry();
    if (!c.folder.empty()) SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", c.folder);
    for (const char* choice : {"1", "2"}) {
      SCOPED_TRACE(std::string(c.what) + ", choice " + choice);
      const std::set<std::string> before = Listing(w.root);
      // The line shows on the next drawing only: 4 draws the plain menu.
      RunResult r = RunTool(w.tool, std::string(choice) + "\n4\n3\n");
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.out, MenuScreen(c.shown) + MenuScreen(c.shown, c.line) +
                           MenuScreen(c.shown));
      EXPECT_EQ(Listing(w.root), before);
    }
  }
}

TEST_F(FolderTest, AfterAWrongFolderChoiceZeroSetsTheRightOneAtOnce) {
  const std::string wrong = WinPath(w.root / "nowhere");
  SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", wrong);
  // The first 2 only reports the wrong folder. The 0 replaces it within the same run, and the
  // second 2 then works in the right one, where no backups exist, so each verdict says there was
  // nothing to restore.
  RunResult r = RunTool(w.tool, "2\n0 " + WinPath(w.install) + "\n2\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, MenuScreen(wrong + "\\") +
                       MenuScreen(wrong + "\\", NotFoundLine(wrong + "\\")) +
                       FolderPrompt() + MenuScreen(w.InstallWinPath()) +
                       Ansi("\t백업 파일을 확인 후 복원합니다... \n\n") +
                       ResultBlock(verdict::kNothingToRestore, verdict::kNothingToRestore,
                                   verdict::kNothingToRestore, verdict::kNothingRestored));
  EXPECT_FALSE(fs::exists(w.root / "nowhere"));
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(FolderTest, PathOptionTakesTheBinFolderAndTheExecutable) {
  ClearMessengerRegistry();
  // The status line names both the folder and its source, so it shows that the path came from the
  // option and was cut back to the installation folder with its backslash.
  const std::string status = Ansi("\t톨벡 설치 경로 : " + w.InstallWinPath() + " (/path 옵션)\n");
  for (const std::string& given :
       {WinPath(w.install / "BIN"), WinPath(w.install / "BIN") + "\\",
        WinPath(w.install / "BIN" / "TolvekMain.exe"), WinPath(w.install) + "\\bin\\tolvekmain.exe"}) {
    RunResult r = RunProcess({TOLVEK_WINE, "TolvekNoAD.exe", "/status", "/path", given}, w.tool, "", 60);
    EXPECT_EQ(r.exitCode, 0) << given;
    EXPECT_NE(r.out.find(status), std::string::npos) << given << "\n" << r.out;
  }

  RunResult removal = RunProcess(
      {TOLVEK_WINE, "TolvekNoAD.exe", "/remove", "/path", WinPath(w.install / "BIN" / "TolvekMain.exe")},
      w.tool, "", 60);
  EXPECT_EQ(removal.exitCode, 0);
  for (const char* skin : {"Main_View.xml", "Chat_Window.xml", "Memo_Read_View.xml"}) {
    EXPECT_TRUE(fs::exists(w.install / "BackUP" / skin)) << skin;
  }
  // Had the given path been used as it stands, the backups would have landed under BIN.
  EXPECT_FALSE(fs::exists(w.install / "BIN" / "BackUP"));
}

}  // namespace
}  // namespace e2e
