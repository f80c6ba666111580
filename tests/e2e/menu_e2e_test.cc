// The banner, the menu, the folder prompt and start-up, under Wine.
#include <gtest/gtest.h>

#include "wine_harness.h"

namespace e2e {
namespace {

constexpr const char* kMessengerKey = "HKCU\\Software\\Quorvane\\Common\\4.0";

const std::string kSwitchesIni =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n";

std::string FolderPrompt() {
  return Ansi("\t톨벡이 설치된 경로를 입력해주세요.\n"
              "\tTolvekMain.exe 가 포함된 폴더의 부모폴더를 입력해야합니다.\n"
              "\t경로 : ");
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  EXPECT_EQ(r.out, Ansi("\t\t광고제거기 설정파일이 없거나 읽을 수 없습니다.\n"
                        "\t\t설정파일이 실행파일과 같은 폴더에 위치하는지 확인해주세요.\n"
                        "\t\t설정파일에 설정이 올바르게 되어있는지 확인해주세요.\n") +
                       MenuScreen(""));
}

TEST_F(MenuTest, RenamedExecutableReadsTheIniOfItsNewName) {
  std::filesystem::rename(w.tool / "TolvekNoAD.exe", w.tool / "Other.exe");
  w.RemoveIni();
  WriteBytes(w.tool / "Other.INI", Ansi("[Root]\nTolvek Path=C:\\FromOther\n"));
  RunResult r = RunProcess({TOLVEK_WINE, "Other.exe"}, w.tool, "3\n", 60);
  EXPECT_EQ(r.out, MenuScreen("C:\\FromOther\\"));
}

TEST_F(MenuTest, FolderPromptRejectsThenAcceptsAndTheMenuShowsIt) {
  const std::string wrong = WinPath(w.root / "nowhere");
  const std::string right = WinPath(w.install);
  RunResult r = RunTool(w.tool, "0\n" + wrong + "\n" + right + "\n3\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, MenuScreen("") + FolderPrompt() +
                       Ansi("경로 " + wrong + "\\BIN\\TolvekMain.exe 에 톨벡 파일이 존재하지 않습니다\n") +
                       FolderPrompt() + MenuScreen(right + "\\"));
}

TEST_F(MenuTest, FolderOnTheMenuLineIsTakenWithoutWaiting) {
  RunResult r = RunTool(w.tool, "0 " + WinPath(w.install) + "\n3\n");
  EXPECT_EQ(r.out, MenuScreen("") + FolderPrompt() + MenuScreen(w.InstallWinPath()));
}

TEST_F(MenuTest, FolderWithKoreanCharactersCanBeTyped) {
  const auto korean = w.root / "메신저";
  std::filesystem::create_directories(korean / "BIN");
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

}  // namespace
}  // namespace e2e
