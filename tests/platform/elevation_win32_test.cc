#include "platform/elevation.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/handle_win32.h"
#include "platform/launch.h"
#include "platform/test_support_win32.h"

namespace {

using platform::ElevatedRun;
using platform::WideString;
using win32_test::ReadBytes;
using win32_test::ScratchFolder;
using win32_test::U16;
using win32_test::WriteBytes;

constexpr wchar_t kReportVariable[] = L"TOLVEK_TEST_ELEVATION_REPORT";
constexpr int kChildExitCode = 42;

std::string Utf16Bytes(const WideString& text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// The copy that RunSelfElevated starts: it writes the arguments it was
// given (UTF-16, NUL after each) to the report file the parent named, and
// ends with its own exit code. Run only on the parent's request.
TEST(ElevationChild, DISABLED_ReportsItself) {
  wchar_t report[MAX_PATH + 1] = {};
  if (GetEnvironmentVariableW(kReportVariable, report, MAX_PATH) == 0) {
    GTEST_SKIP() << "started by RunSelfElevated only";
  }
  std::string text;
  for (const WideString& argument : platform::ProgramArguments()) {
    text += Utf16Bytes(argument + u'\0');
  }
  ASSERT_TRUE(WriteBytes(report, text));
  std::exit(kChildExitCode);
}

// Wine starts a "runas" program at once, without a prompt: the whole run,
// the quoting of the arguments and the exit code can be checked here.
TEST(ElevationWin32Test, RunSelfElevatedStartsThisProgramWithTheArguments) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.Ok());
  const std::wstring report = folder / L"report";
  const std::vector<WideString> arguments = {
      u"--gtest_filter=ElevationChild.DISABLED_ReportsItself", u"--gtest_also_run_disabled_tests",
      u"/path", u"C:\\Program Files\\톨벡 메신저\\", u"", u"a\"b\\", u"/yes"};
  ASSERT_TRUE(SetEnvironmentVariableW(kReportVariable, report.c_str()));
  const ElevatedRun run = platform::RunSelfElevated(arguments);
  SetEnvironmentVariableW(kReportVariable, nullptr);

  EXPECT_EQ(run.result, ElevatedRun::Result::Finished) << "error " << run.error;
  EXPECT_EQ(run.exitCode, static_cast<unsigned>(kChildExitCode));
  std::string expected;
  for (const WideString& argument : arguments) expected += Utf16Bytes(argument + u'\0');
  EXPECT_EQ(ReadBytes(report), expected);
}

// A split token says which half this is; a token without a split (no UAC)
// can be either.
TEST(ElevationWin32Test, ProcessIsElevatedAgreesWithTheTokenElevationType) {
  platform::win32::UniqueHandle token;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put()));
  TOKEN_ELEVATION_TYPE type{};
  DWORD size = 0;
  ASSERT_TRUE(GetTokenInformation(token.Get(), TokenElevationType, &type, sizeof type, &size));
  if (type == TokenElevationTypeDefault) GTEST_SKIP() << "no split token";
  EXPECT_EQ(platform::ProcessIsElevated(), type == TokenElevationTypeFull);
}

}  // namespace
