#include "skin/skin_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/utf16_bytes.h"

namespace {

using test_support::Utf16LeBytes;

std::string Marked(std::u16string_view text) { return "\xFF\xFE" + Utf16LeBytes(text); }
std::string Utf8Marked(std::string_view text) { return "\xEF\xBB\xBF" + std::string(text); }

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string text;
  SkinReadProblem problem;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class SkinEncodingDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(SkinEncodingDecodeTest, GivesTheTextAndTheProblem) {
  const DecodeCase& c = GetParam();
  const DecodedSkin decoded = DecodeSkinBytes(c.bytes);
  EXPECT_TRUE(decoded.opens);
  EXPECT_EQ(decoded.text, c.text);
  EXPECT_EQ(decoded.problem, c.problem);

  // As a load hands the bytes over: in a text's storage with room to spare
  // after them, which must not be read as part of the file.
  std::u16string raw((c.bytes.size() + 1) / 2 + 3, u'Z');
  std::memcpy(raw.data(), c.bytes.data(), c.bytes.size());
  const DecodedSkin stored = DecodeSkinStorage(std::move(raw), c.bytes.size());
  EXPECT_TRUE(stored.opens);
  EXPECT_EQ(stored.text, c.text);
  EXPECT_EQ(stored.problem, c.problem);
}

using P = SkinReadProblem;

INSTANTIATE_TEST_SUITE_P(
    SkinEncoding, SkinEncodingDecodeTest,
    testing::Values(
        DecodeCase{"EmptyFile", "", u"", P::None},
        DecodeCase{"MarkAlone", "\xFF\xFE", u"", P::None},
        DecodeCase{"MarkSkipped", Marked(u"<a>가</a>"), u"<a>가</a>", P::None},
        // Only the first mark is a mark; a second one is text.
        DecodeCase{"SecondMarkIsText", Marked(u"\uFEFFa"), u"\uFEFFa", P::None},
        DecodeCase{"NoMarkIsUtf16", Utf16LeBytes(u"<a>가</a>"), u"<a>가</a>", P::None},
        // EF BB without BF is no UTF-8 mark: the bytes are two UTF-16 units.
        DecodeCase{"HalfUtf8MarkIsUtf16", std::string("\xEF\xBB\x41\x00", 4), u"\uBBEFA", P::None},
        DecodeCase{"Utf8MarkSkipped", Utf8Marked("a\xEA\xB0\x80" "b"), u"a가b", P::None},
        DecodeCase{"Utf8BeyondBmp", Utf8Marked("\xF0\x9F\x98\x80"), u"\U0001F600", P::None},
        DecodeCase{"CrLfBecomesLf", Marked(u"a\r\nb\r\n"), u"a\nb\n", P::None},
        DecodeCase{"CrLfWithoutMark", Utf16LeBytes(u"a\r\nb"), u"a\nb", P::None},
        DecodeCase{"Utf8CrLf", Utf8Marked("a\r\nb"), u"a\nb", P::None},
        DecodeCase{"LoneCrKept", Marked(u"a\rb"), u"a\rb", P::None},
        DecodeCase{"CrAtEndKept", Marked(u"a\r"), u"a\r", P::None},
        DecodeCase{"CrBeforeCrLf", Marked(u"a\r\r\nb"), u"a\r\nb", P::None},
        DecodeCase{"LfCrKept", Marked(u"a\n\rb"), u"a\n\rb", P::None},
        // U+0000 is kept as an ordinary unit, so nothing after it is lost.
        DecodeCase{"NulKept", Marked(std::u16string(u"a\0b", 3)), std::u16string(u"a\0b", 3),
                   P::None},
        DecodeCase{"LoneSurrogateKept", Marked(u"a\xD800" u"b"), u"a\xD800" u"b", P::None},
        // U+001A ends the text; the file is then more than its text.
        DecodeCase{"EndOfTextCuts", Marked(u"ab\x1A" u"cd"), u"ab", P::CutAtEndOfText},
        DecodeCase{"EndOfTextLast", Marked(u"ab\x1A"), u"ab", P::CutAtEndOfText},
        DecodeCase{"EndOfTextFirst", Marked(u"\x1A" u"ab"), u"", P::CutAtEndOfText},
        DecodeCase{"CrBeforeEndOfText", Marked(u"a\r\x1A" u"b"), u"a\r", P::CutAtEndOfText},
        DecodeCase{"Utf8EndOfText", Utf8Marked("a\x1A" "b"), u"a", P::CutAtEndOfText},
        // An odd last byte makes no unit: decoded without it, and flagged.
        DecodeCase{"OddByteCount", Marked(u"ab") + "x", u"ab", P::OddByteCount},
        DecodeCase{"OddWithoutMark", Utf16LeBytes(u"ab") + "x", u"ab", P::OddByteCount},
        DecodeCase{"SingleByte", "\xFE", u"", P::OddByteCount},
        DecodeCase{"MarkAndOneByte", "\xFF\xFE\x41", u"", P::OddByteCount},
        DecodeCase{"EndOfTextBeforeOddByte", Marked(u"a\x1A") + "x", u"a", P::CutAtEndOfText},
        // Bad UTF-8: each bad sequence a U+FFFD, and flagged.
        DecodeCase{"Utf8BadByte", Utf8Marked("a\xFF" "b"), u"a\uFFFDb", P::InvalidUtf8},
        DecodeCase{"Utf8StrayContinuation", Utf8Marked("\x80" "a"), u"\uFFFDa", P::InvalidUtf8},
        DecodeCase{"Utf8CutSequence", Utf8Marked("a\xEA\xB0"), u"a\uFFFD", P::InvalidUtf8},
        DecodeCase{"Utf8CutThenAscii", Utf8Marked("\xEA\xB0" "a"), u"\uFFFDa", P::InvalidUtf8},
        DecodeCase{"Utf8Overlong", Utf8Marked("\xC0\xAF"), u"\uFFFD\uFFFD", P::InvalidUtf8},
        DecodeCase{"Utf8OverlongThree", Utf8Marked("\xE0\x80\xAF"), u"\uFFFD\uFFFD\uFFFD",
                   P::InvalidUtf8},
        DecodeCase{"Utf8Surrogate", Utf8Marked("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD",
                   P::InvalidUtf8},
        DecodeCase{"Utf8AboveUnicode", Utf8Marked("\xF4\x90\x80\x80"),
                   u"\uFFFD\uFFFD\uFFFD\uFFFD", P::InvalidUtf8},
        DecodeCase{"Utf8LargestValid", Utf8Marked("\xF4\x8F\xBF\xBF"), u"\U0010FFFF", P::None},
        DecodeCase{"Utf8BadBeforeEndOfText", Utf8Marked("\xFF\x1A" "b"), u"\uFFFD",
                   P::InvalidUtf8}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(SkinEncodingTest, BigEndianMarkDoesNotOpen) {
  for (const std::string& bytes :
       {std::string("\xFE\xFF"), std::string("\xFE\xFF\x00\x41", 4), std::string("\xFE\xFF\xFF\xFE")}) {
    const DecodedSkin decoded = DecodeSkinBytes(bytes);
    EXPECT_FALSE(decoded.opens);
    EXPECT_TRUE(decoded.text.empty());
    EXPECT_TRUE(HasUnopenableMark(bytes));
  }
  EXPECT_FALSE(HasUnopenableMark("\xFE"));
  EXPECT_FALSE(HasUnopenableMark("\xFF\xFE"));
}

struct EncodeCase {
  const char* name;
  std::u16string text;
  std::string bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class SkinEncodingEncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(SkinEncodingEncodeTest, WritesTheBytes) {
  EXPECT_EQ(EncodeSkinText(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    SkinEncoding, SkinEncodingEncodeTest,
    testing::Values(
        EncodeCase{"EmptyIsMarkAlone", u"", std::string("\xFF\xFE")},
        EncodeCase{"LowByteFirst", u"A가", std::string("\xFF\xFE\x41\x00\x00\xAC", 6)},
        EncodeCase{"LfBecomesCrLf", u"a\nb\n",
                   std::string("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14)},
        EncodeCase{"LoneCrAsIs", u"a\rb", std::string("\xFF\xFE" "a\0\r\0b\0", 8)},
        EncodeCase{"EndOfTextAsIs", u"\x1A", std::string("\xFF\xFE\x1A\x00", 4)},
        EncodeCase{"NulAsIs", std::u16string(u"\0", 1), std::string("\xFF\xFE\x00\x00", 4)}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

// A file this tool could have written comes back byte for byte.
TEST(SkinEncodingTest, WrittenFormSurvivesRoundTrip) {
  for (const std::u16string& text :
       {std::u16string(u""), std::u16string(u"<a>\n\t<b/>\n</a>\n"), std::u16string(u"a\rb\r"),
        std::u16string(u"\r\r\n\n\r"), std::u16string(u"x\0y\n", 4), std::u16string(u"가\U0001F600")}) {
    const std::string bytes = EncodeSkinText(text);
    const DecodedSkin decoded = DecodeSkinBytes(bytes);
    EXPECT_EQ(decoded.text, text);
    EXPECT_EQ(decoded.problem, SkinReadProblem::None);
    EXPECT_EQ(EncodeSkinText(decoded.text), bytes);
  }
}

// A save writes the image a block at a time: the blocks must add up to it
// byte for byte wherever a line end or the mark falls against a block's end.
TEST(SkinEncodingTest, BlocksAddUpToTheWholeImage) {
  std::u16string mixed;
  for (int i = 0; i < 300; ++i) mixed += i % 3 == 0 ? u"\n" : i % 3 == 1 ? u"가" : u"\r";
  const std::u16string texts[] = {u"", u"\n", u"a", u"a\n\nb", u"\n\n\n\n\n", mixed};
  for (const std::u16string& text : texts) {
    const std::string whole = EncodeSkinText(text);
    for (const std::size_t blockBytes : {4, 5, 6, 7, 8, 64, 1 << 20}) {
      SCOPED_TRACE(testing::Message() << text.size() << " units, blocks of " << blockBytes);
      SkinTextEncoder encoder(text, blockBytes);
      std::string joined;
      std::string_view block;
      std::vector<std::size_t> sizes;
      while (encoder.Next(block)) {
        joined += block;
        sizes.push_back(block.size());
      }
      EXPECT_EQ(joined, whole);
      ASSERT_FALSE(sizes.empty());
      EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), blockBytes);
      // A line end that does not fit waits for the next block, nothing else
      // leaves room.
      for (std::size_t k = 0; k + 1 < sizes.size(); ++k) EXPECT_GE(sizes[k] + 3, blockBytes);
      EXPECT_FALSE(encoder.Next(block));
    }
  }
}

// The line-end passes go eight units at a time: line ends, U+001A and units
// that share their low byte (U+010A, U+010D) at every place against a
// block's edge must come out as a unit-by-unit pass has them.
TEST(SkinEncodingTest, LineEndsAgreeWithAPlainPassAtEveryBlockOffset) {
  constexpr char16_t kUnits[] = {u'a', u'a', u'a', u'a', u'\n', u'\r', u'\x1A', u'\u010A', u'\u010D'};
  std::mt19937 random(20261222);
  for (int round = 0; round < 4000; ++round) {
    std::u16string units;
    const std::size_t length = random() % 60;
    // Few specials in most texts, so that whole blocks go without one.
    const std::size_t kinds = round % 2 == 0 ? 5 : std::size(kUnits);
    for (std::size_t i = 0; i < length; ++i) units += kUnits[random() % kinds];

    std::u16string expected;
    SkinReadProblem problem = SkinReadProblem::None;
    for (std::size_t i = 0; i < units.size(); ++i) {
      if (units[i] == u'\x1A') {
        problem = SkinReadProblem::CutAtEndOfText;
        break;
      }
      if (units[i] == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') continue;
      expected += units[i];
    }
    const DecodedSkin decoded = DecodeSkinBytes(Marked(units));
    ASSERT_EQ(decoded.text, expected) << round;
    ASSERT_EQ(decoded.problem, problem) << round;

    std::u16string written;
    for (char16_t unit : units) written += unit == u'\n' ? std::u16string(u"\r\n") : std::u16string(1, unit);
    ASSERT_EQ(EncodeSkinText(units), Marked(written)) << round;
  }
}

TEST(SkinEncodingTest, LfFileWithoutMarkGainsMarkAndCr) {
  const DecodedSkin decoded = DecodeSkinBytes(Utf16LeBytes(u"<a>\n<b/>\n</a>"));
  EXPECT_EQ(EncodeSkinText(decoded.text), test_support::SkinFileBytes(u"<a>\n<b/>\n</a>"));
}

}  // namespace
