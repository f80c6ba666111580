// /quiet and the windowless TolvekNoADw.exe from end to end under Wine:
// nothing shown when all went well, everything when not, and the console
// program's exit codes. With its output on a pipe the windowless program
// writes there and opens no console of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

// The console program's output as the windowless one prints it: the same,
// but for the usage and the line that points to it naming its own file, and
// the window in place of the menu.
std::string AsWindowless(std::string text) {
  const std::pair<const char*, const char*> differences[] = {
      {"사용법 : TolvekNoAD.exe ", "사용법 : TolvekNoADw.exe "},
      {"사용법은 TolvekNoAD.exe /? ", "사용법은 TolvekNoADw.exe /? "},
      {"인수 없이 실행하면 메뉴를 보여줍니다.", "인수 없이 실행하면 창을 엽니다."},
  };
  for (const auto& [console, windowless] : differences) {
    if (const std::size_t at = text.find(Ansi(console)); at != std::string::npos) {
      text.replace(at, Ansi(console).size(), Ansi(windowless));
    }
  }
  return text;
}

class HeldOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
    fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                  w.tool / "TolvekNoADw.exe");
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }
  void TearDown() override { ClearMessengerRegistry(); }

  RunResult RunExe(const std::string& exe, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {TOLVEK_WINE, exe};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunResult r = RunProcess(argv, w.tool, "", 60);
    EXPECT_FALSE(r.timedOut) << exe << " did not end";
    return r;
  }

  void ExpectEdited(bool edited) {
    for (const char* skin : kSkins) {
      EXPECT_EQ(ReadBytes(w.Skin(skin)) != original[skin], edited) << skin;
    }
  }

  Workspace w;
  std::map<std::string, std::string> original;
};

TEST_F(HeldOutputTest, NothingShownAfterSuccess) {
  struct Step {
    std::string exe;
    std::vector<std::string> arguments;
    bool editedAfter;
  };
  const std::vector<Step> steps = {
      {"TolvekNoAD.exe", {"/quiet", "/remove"}, true},
      {"TolvekNoAD.exe", {"/status", "/QUIET"}, true},
      {"TolvekNoAD.exe", {"-quiet", "/restore"}, false},
      {"TolvekNoADw.exe", {"/remove", "/yes"}, true},
      {"TolvekNoADw.exe", {"/status"}, true},
      {"TolvekNoADw.exe", {"/remove", "/dry-run"}, true},
      {"TolvekNoADw.exe", {"/restore", "/path", WinPath(w.install)}, false},
      {"TolvekNoADw.exe", {"/?"}, false},
  };
  for (const Step& step : steps) {
    const RunResult r = RunExe(step.exe, step.arguments);
    EXPECT_EQ(r.exitCode, 0) << step.exe << " " << step.arguments[0] << "\n" << r.out;
    EXPECT_EQ(r.out, "") << step.exe << " " << step.arguments[0];
    ExpectEdited(step.editedAfter);
  }
}

// A failing run shows what the console program shows without /quiet, byte
// for byte, with its exit code.
TEST_F(HeldOutputTest, EverythingShownAfterFailure) {
  const std::string wrong = WinPath(w.root / "elsewhere");
  struct Case {
    std::vector<std::string> arguments;
    int code;
  };
  const std::vector<Case> cases = {
      {{"/remove", "/restore"}, 2},
      {{"/restore", "/path", wrong}, 6},
      {{"/status", "/path", wrong}, 6},
  };
  auto check = [&](const Case& c) {
    std::vector<std::string> quiet = c.arguments;
    quiet.push_back("/quiet");
    const RunResult plain = RunExe("TolvekNoAD.exe", c.arguments);
    const RunResult held = RunExe("TolvekNoAD.exe", quiet);
    const RunResult windowless = RunExe("TolvekNoADw.exe", c.arguments);
    EXPECT_EQ(plain.exitCode, c.code) << c.arguments[0] << " " << c.arguments[1];
    EXPECT_FALSE(plain.out.empty());
    EXPECT_EQ(held.exitCode, c.code);
    EXPECT_EQ(held.out, plain.out);
    EXPECT_EQ(windowless.exitCode, c.code);
    EXPECT_EQ(windowless.out, AsWindowless(plain.out));
  };
  for (const Case& c : cases) check(c);

  // A switch missing stops the removal before anything is touched.
  w.WriteIni("[TolvekNoAD]\nMainView_AD=1\n");
  check({{"/remove"}, 4});
  ExpectEdited(false);
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

// Without arguments the twin opens its window; with no desktop to open it
// on (no X display under Wine) it says how to call it, as before.
TEST_F(HeldOutputTest, WindowlessWithoutArgumentsNorDesktopShowsTheUsage) {
  ::unsetenv("DISPLAY");
  const RunResult usage = RunExe("TolvekNoAD.exe", {"/?"});
  const RunResult r = RunExe("TolvekNoADw.exe", {});
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_NE(usage.out.find(Ansi("사용법 : TolvekNoAD.exe ")), std::string::npos) << usage.out;
  EXPECT_EQ(r.out,
            Ansi("TolvekNoADw.exe 는 창을 열 수 없어 명령줄의 작업 하나만 합니다. 작업을 골라주세요.\n\n") +
                AsWindowless(usage.out));
  EXPECT_NE(r.out.find(Ansi("인수 없이 실행하면 창을 엽니다.")), std::string::npos) << r.out;
  ExpectEdited(false);
}

}  // namespace
}  // namespace e2e
