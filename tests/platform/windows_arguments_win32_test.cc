#include "platform/windows_arguments.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win32_handle.h"
#include "platform/windows_argument_lists.h"

namespace {

using platform::WideString;

struct LocalFreeDeleter {
  void operator()(wchar_t** block) const { LocalFree(block); }
};

// The system's own splitter takes the joined line apart again.
TEST(WindowsArgumentsWin32Test, CommandLineToArgvWGivesBackTheArguments) {
  for (const auto& arguments : platform::testing::RoundTripArgumentLists()) {
    const std::wstring line =
        L"C:\\TolvekNoAD.exe " + platform::win32::ToWide(platform::JoinWindowsArguments(arguments));
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreeDeleter> block(CommandLineToArgvW(line.c_str(), &count));
    ASSERT_TRUE(block);
    std::vector<WideString> split;
    for (int i = 1; i < count; ++i) {
      split.push_back(platform::win32::FromWide(block.get()[i], wcslen(block.get()[i])));
    }
    EXPECT_EQ(split, arguments) << std::string(line.begin(), line.end());
  }
}

}  // namespace
