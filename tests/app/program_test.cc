#include "app/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/console_output.h"
#include "operations/framework.h"
#include "platform/module.h"

namespace {

platform::WideString printed;
void Record(platform::WideView text) { printed += text; }

TEST(ProgramTest, FrameworkFailureEndsWithItsMessageAndCode1) {
  printed.clear();
  ConsoleSink old = SetConsoleSink(&Record);
  int code = RunProgram(nullptr, u"TolvekNoAD.exe");
  SetConsoleSink(old);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(printed, u"Fatal Error: MFC initialization failed\n");
}

TEST(ProgramTest, FrameworkAttachesModuleAndCommandLine) {
  int module = 0;
  ASSERT_TRUE(AfxWinInit(&module, nullptr, u"TolvekNoAD.exe /x", 0));
  EXPECT_EQ(theApp.moduleHandle, &module);
  EXPECT_EQ(theApp.commandLine, u"TolvekNoAD.exe /x");
}

// What a run prints, through the recorder, and its exit code.
struct Printed {
  int code;
  platform::WideString text;
};

template <class Runner>
Printed RunRecorded(Runner run) {
  printed.clear();
  ConsoleSink old = SetConsoleSink(&Record);
  const int code = run();
  SetConsoleSink(old);
  return {code, printed};
}

// /quiet holds everything back: nothing at exit code 0, and otherwise the
// very lines the same run without it prints. The windowless program always
// holds back, and shows the usage when there are no arguments.
TEST(ProgramTest, HeldBackOutputShowsOnlyWhenTheExitCodeIsNotZero) {
  int module = 0;
  using Args = std::vector<platform::WideString>;
  const Printed help = RunRecorded([&] { return RunProgram(&module, u"x", Args{u"/?"}); });
  const Printed bad = RunRecorded([&] { return RunProgram(&module, u"x", Args{u"/bogus"}); });
  ASSERT_EQ(help.code, 0);
  ASSERT_EQ(bad.code, 2);
  ASSERT_FALSE(help.text.empty());
  // Both programs name their own file, here the test program's.
  const platform::WideString self = platform::OwnExecutablePath(32768);
  const platform::WideString name = self.substr(self.find_last_of(u"\\/") + 1);
  ASSERT_EQ(help.text.substr(0, 7 + name.size()), u"사용법 : " + name + u" ");
  // An argument error says where the usage is instead of showing it.
  ASSERT_EQ(bad.text, u"알 수 없는 옵션입니다 : /bogus\n사용법은 " + name + u" /? 로 볼 수 있습니다.\n");
  // The windowless program's usage: without arguments it is the window.
  const platform::WideString menuLine = u"인수 없이 실행하면 메뉴를 보여줍니다.\n";
  platform::WideString windowlessHelp = help.text;
  const std::size_t menuAt = windowlessHelp.find(menuLine);
  ASSERT_NE(menuAt, platform::WideString::npos);
  windowlessHelp.replace(menuAt, menuLine.size(), u"인수 없이 실행하면 창을 엽니다.\n");

  struct Case {
    const char* name;
    std::function<int()> run;
    Printed expected;
  };
  const std::vector<Case> cases = {
      {"quiet help", [&] { return RunProgram(&module, u"x", Args{u"/quiet", u"/?"}); }, {0, u""}},
      {"quiet, bad argument after it",
       [&] { return RunProgram(&module, u"x", Args{u"/quiet", u"/bogus"}); },
       {2, bad.text}},
      {"quiet, framework failure", [&] { return RunProgram(nullptr, u"x", Args{u"-QUIET", u"/?"}); },
       {1, u"Fatal Error: MFC initialization failed\n"}},
      {"windowless help", [&] { return RunWindowlessProgram(&module, u"x", Args{u"/?"}); },
       {0, u""}},
      {"windowless, no arguments", [&] { return RunWindowlessProgram(&module, u"x", Args{}); },
       {2, name + u" 는 창을 열 수 없어 명령줄의 작업 하나만 합니다. 작업을 골라주세요.\n\n" +
               windowlessHelp}},
      {"windowless, bad argument",
       [&] { return RunWindowlessProgram(&module, u"x", Args{u"/bogus"}); }, bad},
  };
  for (const Case& c : cases) {
    const Printed got = RunRecorded(c.run);
    EXPECT_EQ(got.code, c.expected.code) << c.name;
    EXPECT_EQ(got.text, c.expected.text) << c.name;
  }
  // Nothing is left held back for whatever prints next.
  EXPECT_EQ(RunRecorded([] {
              Print(u"after");
              return 0;
            }).text,
            u"after");
}

}  // namespace
