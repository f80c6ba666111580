#include "platform/windows_arguments.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/handle_win32.h"
#include "platform/wide_win32.h"
#include "platform/windows_argument_lists.h"

namespace {

using platform::WideString;

// The arguments after the program's name as the system splits the line.
std::vector<WideString> SystemSplit(const std::wstring& line) {
  int count = 0;
  const platform::win32::UniqueLocal<wchar_t**> block(CommandLineToArgvW(line.c_str(), &count));
  EXPECT_TRUE(block.Valid());
  std::vector<WideString> split;
  for (int i = 1; block.Valid() && i < count; ++i) {
    split.push_back(platform::win32::FromWide(block.Get()[i], wcslen(block.Get()[i])));
  }
  return split;
}

std::vector<WideString> OurSplit(const std::wstring& line) {
  return platform::SplitWindowsCommandLine(platform::win32::FromWide(line.c_str(), line.size()));
}

// The line with its blanks, tabs and quotes visible, for a failure's message.
std::string Shown(const std::wstring& line) {
  std::string shown;
  for (const wchar_t c : line) {
    if (c == L'\t') {
      shown += "<TAB>";
    } else {
      shown += c < 0x80 ? static_cast<char>(c) : '?';
    }
  }
  return "[" + shown + "]";
}

// The system's own splitter takes the joined line apart again.
TEST(WindowsArgumentsWin32Test, CommandLineToArgvWGivesBackTheArguments) {
  for (const auto& arguments : platform::testing::RoundTripArgumentLists()) {
    const std::wstring line =
        L"C:\\TolvekNoAD.exe " + platform::win32::ToWide(platform::JoinWindowsArguments(arguments));
    EXPECT_EQ(SystemSplit(line), arguments) << Shown(line);
    EXPECT_EQ(OurSplit(line), arguments) << Shown(line);
  }
}

TEST(WindowsArgumentsWin32Test, SplitsTrickyLinesAsCommandLineToArgvW) {
  const wchar_t* const lines[] = {
      L"",
      L"p",
      L" leading blank",
      L"\tleading tab",
      L"\"C:\\Program Files\\x.exe\" /status /path \"C:\\톨벡 메신저\\\\\"",
      L"\"C:\\a b\\x.exe\"joined \"",
      L"\"unclosed program name",
      L"C:\\x\\\"quoted\\\" name arg",
      L"p \"\" \"\"\t\"\"",
      L"p \"\"\"\" \"\"\"\"\"\" \"\"\"\"\"\"\"",
      L"p a\"\"b \"a\"\"b\" \"a \"\" b\"",
      L"p \\\"\" \"\\\"\" \\\\\"\"",
      L"p a\\b a\\\\b a\\\\\\\"b a\\\\\\\\\"b c\"",
      L"p \"trailing\\\\\" trailing\\ trailing\\\\",
      L"p end\\",
      L"p \"open at the end",
      L"p \"open then backslash\\",
      L"p 톨벡\t\"메 신저\"  \"\t\"",
      L"p   many   blanks\t\t and\ttabs   ",
  };
  for (const wchar_t* line : lines) {
    EXPECT_EQ(OurSplit(line), SystemSplit(line)) << Shown(line);
  }
}

TEST(WindowsArgumentsWin32Test, SplitsRandomLinesAsCommandLineToArgvW) {
  static constexpr wchar_t kAlphabet[] = {L'a', L' ', L'\t', L'"', L'\\'};
  std::mt19937 generator(20261222);
  for (int i = 0; i < 4000; ++i) {
    // Half with an ordinary program name, so that most of the line is
    // arguments; half random from the first unit, the name included.
    std::wstring line = i % 2 == 0 ? L"p " : L"";
    const std::uint32_t length = generator() % 17;
    for (std::uint32_t j = 0; j < length; ++j) line += kAlphabet[generator() % 5];
    ASSERT_EQ(OurSplit(line), SystemSplit(line)) << Shown(line);
  }
}

}  // namespace
