#include "app/program.h"

#include <gtest/gtest.h>

#include "console/console_output.h"
#include "app/framework.h"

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

}  // namespace
