#include "platform/windows_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows_argument_lists.h"

namespace platform {
namespace {

// The splitting rules of CommandLineToArgvW for the arguments after the
// program's name, written out independently: 2n backslashes and a quote
// give n backslashes and open or close quoting, 2n+1 give n and a literal
// quote, other backslashes stay; blanks and tabs outside quotes separate.
std::vector<WideString> SplitAsWindows(WideView line) {
  std::vector<WideString> arguments;
  WideString current;
  bool inArgument = false;
  bool quoted = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char16_t c = line[i];
    if (!quoted && (c == u' ' || c == u'\t')) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
      ++i;
      continue;
    }
    inArgument = true;
    if (c == u'\\') {
      std::size_t count = 0;
      while (i < line.size() && line[i] == u'\\') ++count, ++i;
      if (i < line.size() && line[i] == u'"') {
        current.append(count / 2, u'\\');
        if (count % 2 == 1) {
          current += u'"';
          ++i;
        }
      } else {
        current.append(count, u'\\');
      }
      continue;
    }
    if (c == u'"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    current += c;
    ++i;
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

std::string Label(WideView text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(WindowsArgumentsTest, QuotesOnlyWhatNeedsItAndEscapesAsTheSplitterExpects) {
  struct Case {
    const char16_t* argument;
    const char16_t* quoted;
  };
  const Case cases[] = {
      {u"/remove", u"/remove"},
      {u"C:\\Tolvek\\", u"C:\\Tolvek\\"},  // no blank: the final backslash stays single
      {u"", u"\"\""},
      {u"C:\\Program Files\\톨벡 메신저\\",
       u"\"C:\\Program Files\\톨벡 메신저\\\\\""},
      {u"a\tb", u"\"a\tb\""},
      {u"say \"hi\"", u"\"say \\\"hi\\\"\""},
      {u"a\"b", u"\"a\\\"b\""},
      {u"a\\\"b", u"\"a\\\\\\\"b\""},
      {u"a\\\\b c", u"\"a\\\\b c\""},  // backslashes not before a quote stay as they are
      {u"end\\\\ ", u"\"end\\\\ \""},
      {u"x \\\\", u"\"x \\\\\\\\\""},
      {u"\"", u"\"\\\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuoteWindowsArgument(c.argument), WideString(c.quoted)) << Label(c.argument);
  }
}

TEST(WindowsArgumentsTest, JoinedArgumentsSplitBackIntoTheSame) {
  for (const auto& arguments : testing::RoundTripArgumentLists()) {
    const WideString line = JoinWindowsArguments(arguments);
    EXPECT_EQ(SplitAsWindows(line), arguments) << Label(line);
  }
  EXPECT_EQ(JoinWindowsArguments({u"/path", u"C:\\A B\\"}), u"/path \"C:\\A B\\\\\"");
}

}  // namespace
}  // namespace platform
