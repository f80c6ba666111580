#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// These pin the conversions in the Korean ANSI code page the program runs
// in; under any other code page there is nothing to compare with.
class TextWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (platform::AnsiCodePage() != 949) {
      GTEST_SKIP() << "ANSI code page " << platform::AnsiCodePage()
                   << ", not 949";
    }
  }
};

std::string ToAnsi(const char16_t* text) {
  const int needed = platform::WideToAnsi(text, nullptr, 0);
  if (needed <= 0) return "<failed>";
  std::string out(static_cast<std::size_t>(needed), '\0');
  if (platform::WideToAnsi(text, out.data(), needed) != needed) return "<short>";
  out.pop_back();  // the NUL
  return out;
}

TEST_F(TextWin32Test, WideToAnsiGivesCodePage949Bytes) {
  EXPECT_EQ(platform::WideToAnsi(u"한글", nullptr, 0), 5);
  EXPECT_EQ(ToAnsi(u"\t한글 AD\n"), "\t\xC7\xD1\xB1\xDB AD\n");
}

// A look-alike would print a different name than the one meant.
TEST_F(TextWin32Test, WideToAnsiUsesTheDefaultCharacterNotALookAlike) {
  EXPECT_EQ(ToAnsi(u"caf\u00E9 \u00C0"), "caf? ?");
}

TEST_F(TextWin32Test, WideToAnsiFailsWhenTheBufferIsShort) {
  char out[4] = {};
  EXPECT_EQ(platform::WideToAnsi(u"한글", out, sizeof out), 0);
}

struct DecodeCase {
  const char* label;
  std::string bytes;
  std::u16string text;
};

class DecodeConsoleInputTest
    : public TextWin32Test,
      public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodeConsoleInputTest, Decodes) {
  EXPECT_EQ(platform::DecodeConsoleInput(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeConsoleInputTest,
    ::testing::Values(
        DecodeCase{"Empty", "", u""},
        DecodeCase{"Korean", "C:\\\xC7\xD1\xB1\xDB\\", u"C:\\한글\\"},
        // A lead byte without a valid trail byte must not swallow the line
        // end that follows it.
        DecodeCase{"BadTrailByte", "\xB0\n", u"\uFFFD\n"},
        DecodeCase{"LeadByteAtTheEnd", "ab\xC7", u"ab\uFFFD"},
        DecodeCase{"BadInTheMiddle", "\xC7\xD1\xB0 \xB1\xDB",
                   u"한\uFFFD 글"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
