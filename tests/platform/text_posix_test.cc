#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/test_support_posix.h"

namespace platform {
namespace {

using posix::testing::ScopedLocale;

// Converts as a caller does: ask for the size, then convert into it.
std::string ToAnsi(const char16_t* text) {
  const int size = WideToAnsi(text, nullptr, 0);
  if (size <= 0) return "<failed>";
  std::string out(static_cast<std::size_t>(size), '#');
  if (WideToAnsi(text, out.data(), size) != size) return "<failed>";
  if (out.back() != '\0') return "<not terminated>";
  out.pop_back();
  return out;
}

TEST(TextUtf8Locale, SizesCountTheTerminatingNul) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.Ok());
  EXPECT_EQ(AnsiCodePage(), 65001u);

  const char16_t* korean = u"\uAC00\uB098";  // 3 bytes each in UTF-8
  EXPECT_EQ(WideToAnsi(korean, nullptr, 0), 7);
  EXPECT_EQ(WideToAnsi(u"", nullptr, 0), 1);

  char out[16];
  std::fill(std::begin(out), std::end(out), '#');
  // One byte short: nothing converted, as WideCharToMultiByte fails.
  EXPECT_EQ(WideToAnsi(korean, out, 6), 0);
  EXPECT_EQ(WideToAnsi(korean, out, 7), 7);
  EXPECT_EQ(std::string(out, 7), std::string("\xEA\xB0\x80\xEB\x82\x98\0", 7));
  EXPECT_EQ(out[7], '#');
  EXPECT_EQ(WideToAnsi(u"", out, 1), 1);
  EXPECT_EQ(out[0], '\0');

  EXPECT_EQ(WideToAnsi(nullptr, out, 16), 0);
  EXPECT_EQ(WideToAnsi(korean, out, -1), 0);
  EXPECT_EQ(ToAnsi(u"a\U0001F600b"), "a\xF0\x9F\x98\x80" "b");
}

TEST(TextUtf8Locale, DecodesInputAndReplacesBadBytes) {
  ScopedLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.Ok());
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"C:\\Tolvek\n", u"C:\\Tolvek\n"},
      {"\xED\x86\xA8\xEB\xB2\xA1", u"\uD1A8\uBCA1"},
      {"a\xFF" "b", u"a\uFFFD" "b"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xED\x95", u"\uFFFD"},  // cut off by the end of input
      {std::string("x\0y", 3), std::u16string(u"x\0y", 3)},
      {"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeConsoleInput(c.bytes), c.text) << c.bytes;
  }
}

TEST(TextAsciiLocale, UnrepresentableCharactersBecomeQuestionMarks) {
  // The C locale's set is ASCII: every other character is outside it.
  ScopedLocale locale("C");
  ASSERT_TRUE(locale.Ok());
  EXPECT_EQ(AnsiCodePage(), 20127u);
  struct Case {
    const char16_t* text;
    std::string ansi;
  };
  const Case cases[] = {
      {u"plain", "plain"},
      {u"\uAD11\uACE0 off", "?? off"},
      // No look-alikes: e-acute, an en dash, a no-break space.
      {u"caf\u00E9 \u2013\u00A0x", "caf? ??x"},
      // Windows gives one '?' per UTF-16 unit, so two for a pair.
      {u"a\U0001F600b", "a??b"},
      {u"a\xD800" u"b", "a?b"},
      {u"a\xDC00", "a?"},
      {u"a\xD800", "a?"},  // a half pair at the very end
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToAnsi(c.text), c.ansi);
  }
  EXPECT_EQ(DecodeConsoleInput("ok\x80\xFF"), u"ok\uFFFD\uFFFD");
}

}  // namespace
}  // namespace platform
