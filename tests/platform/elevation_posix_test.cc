#include "platform/elevation.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/launch.h"
#include "platform/test_support_posix.h"

namespace platform {
namespace {

using posix::testing::ReadBytes;
using posix::testing::TempDir;

constexpr char kReportVariable[] = "TOLVEK_TEST_ELEVATION_REPORT";
constexpr int kChildExitCode = 42;

// The copy that RunSelfElevated starts: it writes whether it is elevated and
// the arguments it was given (NUL after each) to the report file the parent
// named, and ends with its own exit code. Run only on the parent's request.
TEST(ElevationChild, DISABLED_ReportsItself) {
  const char* report = std::getenv(kReportVariable);
  if (report == nullptr) GTEST_SKIP() << "started by RunSelfElevated only";
  std::string text = ProcessIsElevated() ? "elevated" : "not elevated";
  text += '\0';
  for (const WideString& argument : ProgramArguments()) {
    text += posix::Utf16ToUtf8(argument);
    text += '\0';
  }
  std::ofstream(report, std::ios::binary) << text;
  std::exit(kChildExitCode);
}

TEST(ElevationPosixTest, RunSelfElevatedStartsThisProgramElevatedWithTheArguments) {
  if (ProcessIsElevated()) GTEST_SKIP() << "TOLVEKNOAD_ELEVATED=1 is set already";
  TempDir dir;
  ASSERT_TRUE(dir.Ok());
  const std::string report = dir.File("report");
  const std::vector<WideString> arguments = {
      u"--gtest_filter=ElevationChild.DISABLED_ReportsItself", u"--gtest_also_run_disabled_tests",
      u"/path", u"/tmp/톨벡 메신저/", u"", u"a\"b\\"};
  ASSERT_EQ(setenv(kReportVariable, report.c_str(), 1), 0);
  const ElevatedRun run = RunSelfElevated(arguments);
  unsetenv(kReportVariable);

  EXPECT_EQ(run.result, ElevatedRun::Result::Finished);
  EXPECT_EQ(run.exitCode, static_cast<unsigned>(kChildExitCode));
  std::string expected = std::string("elevated") + '\0';
  for (const WideString& argument : arguments) {
    expected += posix::Utf16ToUtf8(argument);
    expected += '\0';
  }
  EXPECT_EQ(ReadBytes(report), expected);
}

}  // namespace
}  // namespace platform
