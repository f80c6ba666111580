/*
 * Checks the quoting, joining and splitting of Windows command lines as plain text, without
 * calling the system's splitter. Quoting and splitting each have a table of exact results, and a
 * round trip between them joins shared argument lists and splits them again. The two directions
 * must agree on backslashes: they are escapes only in a run that ends at a quote, so quoting
 * doubles just those runs and splitting halves them.
 */
#include "platform/windows_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows_argument_lists.h"

namespace platform {
namespace {

// Makes a line printable for a failure message: units outside ASCII become '?', so Korean text
// shows only its length.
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
    // The splitter drops the first word as the program's name, so one is put in front; without it
    // the first argument would be lost. For the empty list the line is just that name and a blank,
    // and must give no arguments.
    EXPECT_EQ(SplitWindowsCommandLine(u"C:\\TolvekNoAD.exe " + line), arguments) << Label(line);
  }
  // A round trip would also pass if everything were quoted, so this pins the text itself: /path
  // stays bare, and the final backslash is doubled before the closing quote.
  EXPECT_EQ(JoinWindowsArguments({u"/path", u"C:\\A B\\"}), u"/path \"C:\\A B\\\\\"");
}

TEST(WindowsArgumentsTest, SplitsACommandLineAsCommandLineToArgvW) {
  struct Case {
    const char16_t* line;
    // What follows the program's name; the name itself is not returned.
    std::vector<WideString> arguments;
  };
  // In the name a backslash does not escape a quote, so C:\x\"y ends at the blank. In arguments,
  // three backslashes and a quote give one backslash and a literal quote. Of four quotes in a row,
  // the first opens, the next two give a literal quote and close, and the fourth opens again, so
  // the blank before x is kept.
  const Case cases[] = {
      {u"", {}},
      {u"prog", {}},
      {u"prog   ", {}},
      {u"prog a  b\t\tc ", {u"a", u"b", u"c"}},
      // The program's name: up to the next quote, or the first blank.
      {u"\"C:\\A B\\x.exe\" /status", {u"/status"}},
      {u"\"C:\\A B\\x.exe\"next one", {u"next", u"one"}},
      {u"\"C:\\unclosed name a", {}},
      {u"C:\\x\\\"y z", {u"z"}},
      {u"C:\\x\tz", {u"z"}},
      // Quoting.
      {u"p \"a b\" \"\tc\"", {u"a b", u"\tc"}},
      {u"p \"\" \"\"", {u"", u""}},
      {u"p a\"b c\"d", {u"ab cd"}},
      {u"p \"unclosed  ", {u"unclosed  "}},
      // Backslashes: literal unless a quote follows them.
      {u"p a\\\\b \\ end\\", {u"a\\\\b", u"\\", u"end\\"}},
      {u"p a\\\\\"b c\"", {u"a\\b c"}},
      {u"p a\\\"b", {u"a\"b"}},
      {u"p a\\\\\\\"b", {u"a\\\"b"}},
      {u"p \"a b\\\\\"", {u"a b\\"}},
      {u"p \"a\\\" b\"", {u"a\" b"}},
      // Runs of quotes: every third is a literal quote; "" inside quotes
      // gives one and closes them.
      {u"p a\"\"b", {u"ab"}},
      {u"p \"\"\"", {u"\""}},
      {u"p \"\"\"\" x", {u"\" x"}},
      {u"p \"a\"\"b\"", {u"a\"b"}},
      {u"p \"a \"\" b\"", {u"a \"", u"b"}},
      {u"p \\\"\" x", {u"\" x"}},
      {u"p 톨벡 \"메 신저\"", {u"톨벡", u"메 신저"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitWindowsCommandLine(c.line), c.arguments) << Label(c.line);
  }
}

}  // namespace
}  // namespace platform
