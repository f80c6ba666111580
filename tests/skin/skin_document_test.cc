#include "skin/skin_document.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

namespace {

using test_support::SkinFileBytes;
using test_support::TempFolder;
using test_support::Utf16LeBytes;

constexpr std::size_t NotFound = SkinDocument::NotFound;

// ---- Edits on the text alone ----------------------------------------------

TEST(SkinDocumentTest, NotFoundHasAllBitsSet) {
  EXPECT_EQ(NotFound, ~std::size_t{0});
}

struct FindCase {
  std::u16string text;
  std::u16string pattern;
  std::size_t start;
  std::size_t found;
};

TEST(SkinDocumentTest, FindTable) {
  const std::vector<FindCase> cases = {
      {u"abcxy", u"xy", 0, 3},
      {u"abcxy", u"xy", 3, 3},
      {u"abcxy", u"xy", 4, NotFound},   // one unit longer than what remains
      {u"abcxy", u"y", 4, 4},           // the last unit
      {u"abcxy", u"y", 5, NotFound},    // start at the end
      {u"abcxy", u"y", 6, NotFound},    // start past the end
      {u"abab", u"ab", 1, 2},           // the first at or after the start
      {u"abab", u"ab", 0, 0},
      {u"abc", u"ABC", 0, NotFound},    // letter case counts
      {u"abc", u"abcd", 0, NotFound},
      {u"", u"a", 0, NotFound},
      {u"가나다", u"나다", 0, 1},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(SkinDocument(c.text).Find(c.pattern, c.start), c.found)
        << "pattern at " << c.start;
  }
}

TEST(SkinDocumentTest, FindFromNotFoundFindsNothing) {
  for (const char16_t* text : {u"", u"a", u"abc"}) {
    for (const char16_t* pattern : {u"a", u"abc", u"c"}) {
      EXPECT_EQ(SkinDocument(text).Find(pattern, NotFound), NotFound);
    }
  }
}

TEST(SkinDocumentTest, FindNoCaseTable) {
  const std::vector<FindCase> cases = {
      {u"<ELEMENT name=\"x\"", u"<element name=\"x\"", 0, 0},
      {u"ab<EleMent Name=\"X\"", u"<element name=\"x\"", 0, 2},
      {u"xxAbC", u"aBc", 0, 2},
      {u"abc abc", u"ABC", 0, 0},      // the first match
      {u"a-b", u"A_B", 0, NotFound},   // only letters fold
      {u"ab", u"abc", 0, NotFound},
      {u"", u"a", 0, NotFound},
      {u"가ABC", u"가abc", 0, 0},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(SkinDocument(c.text).FindNoCase(c.pattern), c.found);
  }
}

struct EditCase {
  const char* name;
  void (*edit)(SkinDocument&);
  std::u16string before;
  std::u16string after;
};

TEST(SkinDocumentTest, InsertReplaceEraseTable) {
  const std::vector<EditCase> cases = {
      {"insert at start", [](SkinDocument& d) { d.Insert(0, u"X"); }, u"abc", u"Xabc"},
      {"insert inside", [](SkinDocument& d) { d.Insert(1, u"XY"); }, u"abc", u"aXYbc"},
      {"insert at end appends", [](SkinDocument& d) { d.Insert(3, u"X"); }, u"abc", u"abcX"},
      {"insert past end", [](SkinDocument& d) { d.Insert(4, u"X"); }, u"abc", u"abc"},
      {"insert at NotFound", [](SkinDocument& d) { d.Insert(NotFound, u"X"); }, u"abc", u"abc"},
      {"replace inside", [](SkinDocument& d) { d.Replace(1, 1, u"XYZ"); }, u"abc", u"aXYZc"},
      {"replace more than remains", [](SkinDocument& d) { d.Replace(1, 10, u"X"); }, u"abc", u"aX"},
      {"replace at end", [](SkinDocument& d) { d.Replace(3, 2, u"X"); }, u"abc", u"abcX"},
      {"replace nothing", [](SkinDocument& d) { d.Replace(1, 0, u"X"); }, u"abc", u"aXbc"},
      {"replace past end", [](SkinDocument& d) { d.Replace(4, 1, u"X"); }, u"abc", u"abc"},
      {"erase inside", [](SkinDocument& d) { d.Erase(1, 2); }, u"abcd", u"ad"},
      {"erase 2 before the last unit", [](SkinDocument& d) { d.Erase(3, 2); }, u"abcd", u"abc"},
      {"erase at end", [](SkinDocument& d) { d.Erase(4, 1); }, u"abcd", u"abcd"},
      {"erase past end", [](SkinDocument& d) { d.Erase(5, 1); }, u"abcd", u"abcd"},
      {"overwrite inside", [](SkinDocument& d) { d.Overwrite(1, u"XY"); }, u"abcd", u"aXYd"},
      {"overwrite cut at the end", [](SkinDocument& d) { d.Overwrite(2, u"XYZ"); }, u"abcd",
       u"abXY"},
      {"overwrite at end", [](SkinDocument& d) { d.Overwrite(4, u"X"); }, u"abcd", u"abcd"},
      {"overwrite past end", [](SkinDocument& d) { d.Overwrite(5, u"X"); }, u"abcd", u"abcd"},
  };
  for (const EditCase& c : cases) {
    SkinDocument document(c.before);
    c.edit(document);
    EXPECT_EQ(document.Text(), c.after) << c.name;
  }
}

struct ReplaceAllCase {
  std::u16string text;
  std::u16string pattern;
  std::u16string replacement;
  std::u16string after;
  std::size_t count;
};

TEST(SkinDocumentTest, ReplaceAllTable) {
  const std::vector<ReplaceAllCase> cases = {
      // The replacement holds the pattern: one pass, never rescanned.
      {u"xy xy", u"xy", u"xyxy", u"xyxy xyxy", 2},
      // Overlapping occurrences: only the left one.
      {u"aaa", u"aa", u"b", u"ba", 1},
      {u"aaaa", u"aa", u"b", u"bb", 2},
      // A replacement that forms the pattern with what follows is not rescanned.
      {u"aab", u"ab", u"a", u"aa", 1},
      {u"abc", u"x", u"y", u"abc", 0},
      {u"", u"x", u"y", u"", 0},
      {u"xax", u"x", u"", u"a", 2},
      {u"-62-62", u"62", u"00", u"-00-00", 2},
      {u"ab", u"ab", u"cd", u"cd", 1},
      {u"AB ab", u"ab", u"x", u"AB x", 1},
  };
  for (const ReplaceAllCase& c : cases) {
    SkinDocument document(c.text);
    EXPECT_EQ(document.ReplaceAll(c.pattern, c.replacement), c.count);
    EXPECT_EQ(document.Text(), c.after);
  }
}

// Replacements are written into the text while it is searched: one taken
// from the text itself must still be what it was when the call began.
TEST(SkinDocumentTest, ReplaceAllTakesTheReplacementAsItWasGiven) {
  struct Case {
    std::u16string text;
    std::u16string pattern;
    std::size_t from, length;  // where in the text the replacement lies
    std::u16string after;
  };
  const std::vector<Case> cases = {
      {u"abxab", u"ab", 1, 2, u"bxxbx"},     // same length
      {u"abcxabc", u"abc", 1, 2, u"bcxbc"},  // shorter
      {u"abxab", u"ab", 1, 3, u"bxaxbxa"},   // longer
  };
  for (const Case& c : cases) {
    SkinDocument document(c.text);
    const std::u16string_view replacement =
        std::u16string_view(document.Text()).substr(c.from, c.length);
    EXPECT_EQ(document.ReplaceAll(c.pattern, replacement), 2u);
    EXPECT_EQ(document.Text(), c.after);
  }
}

// The searches go through the text eight units at a time on two units of the
// pattern; compare them with plain searches on texts full of near misses, as
// long as a few blocks, including units that share a low byte (U+0161 and
// 'a', U+0141 and 'A') or differ from a letter in its case bit only ('A').
TEST(SkinDocumentTest, SearchesAgreeWithPlainSearch) {
  constexpr char16_t kAlphabet[] = {u'a', u'A', u'b', u'\u0161', u'\u0141', u'<', u'\uAC00'};
  std::mt19937 random(20240229);
  auto pick = [&](std::size_t length) {
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i) text += kAlphabet[random() % std::size(kAlphabet)];
    return text;
  };
  auto fold = [](std::u16string text) {
    for (char16_t& c : text) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::u16string text = pick(random() % (round % 4 == 0 ? 100 : 40));
    std::u16string pattern = pick(1 + random() % 4);
    if (!text.empty() && random() % 2 == 0) {
      const std::size_t at = random() % text.size();
      pattern = text.substr(at, 1 + random() % (round % 3 == 0 ? 20 : 4));
    }
    const std::size_t start = random() % (text.size() + 2);
    const SkinDocument document(text);

    const std::size_t plain = start >= text.size() ? NotFound : text.find(pattern, start);
    ASSERT_EQ(document.Find(pattern, start), plain);
    ASSERT_EQ(document.FindNoCase(pattern), fold(text).find(fold(pattern)));

    // Replace-all the long way: find in the work text, resume after the
    // inserted replacement.
    const std::u16string replacement = pick(random() % 4);
    std::u16string work = text;
    std::size_t count = 0;
    for (std::size_t at = work.find(pattern); at != std::u16string::npos;
         at = work.find(pattern, at + replacement.size())) {
      work.replace(at, pattern.size(), replacement);
      ++count;
    }
    SkinDocument replaced(text);
    ASSERT_EQ(replaced.ReplaceAll(pattern, replacement), count);
    ASSERT_EQ(replaced.Text(), work);
  }
}

// Millions of matches: a replace-all that shifted the tail for each match
// would not finish within the test's time limit.
TEST(SkinDocumentTest, ReplaceAllOnManyMatchesIsOnePass) {
  constexpr std::size_t kUnits = 8u << 20;
  SkinDocument document(std::u16string(kUnits, u'a'));
  EXPECT_EQ(document.ReplaceAll(u"a", u"bc"), kUnits);
  ASSERT_EQ(document.Text().size(), 2 * kUnits);
  EXPECT_EQ(document.Text().find_first_not_of(u"bc"), std::u16string::npos);
  EXPECT_EQ(document.Text().substr(0, 4), u"bcbc");
}

// ---- Loading and saving real files ----------------------------------------

class SkinDocumentFileTest : public testing::Test {
 protected:
  std::u16string Path(std::u16string_view name) const { return folder_.WideBelow(name); }

  SkinDocument Load(std::u16string_view name) {
    SkinDocument document;
    EXPECT_TRUE(document.Open(Path(name)));
    document.ReadAll();
    return document;
  }

  TempFolder folder_;
};

TEST_F(SkinDocumentFileTest, OpenFailsForMissingFolderAndBigEndianMark) {
  folder_.MakeFolder(u"sub");
  folder_.Write(u"be.xml", std::string("\xFE\xFF\x00\x41", 4));
  for (const char16_t* name : {u"missing.xml", u"sub", u"be.xml"}) {
    SkinDocument document;
    EXPECT_FALSE(document.Open(Path(name)));
    EXPECT_TRUE(document.Text().empty());
  }
  EXPECT_EQ(folder_.Read(u"be.xml"), std::string("\xFE\xFF\x00\x41", 4));
}

TEST_F(SkinDocumentFileTest, LoadsWholeFileAcrossBlockSizes) {
  // 1023 and 1024 units: one read block and two in the classic loader; the
  // third puts a CR LF across that boundary; the last crosses 1 MiB.
  struct Case {
    std::u16string text;
    std::u16string expected;
  };
  std::u16string straddle(1022, u'x');
  straddle += u"\r\nend";
  std::u16string big;
  while (big.size() < (700u << 10)) big += u"<row id=\"가\"/>\r\n";
  std::u16string bigExpected = big;
  std::size_t at = 0;
  while ((at = bigExpected.find(u"\r\n", at)) != std::u16string::npos) bigExpected.erase(at, 1);
  const std::vector<Case> cases = {
      {std::u16string(1023, u'a'), std::u16string(1023, u'a')},
      {std::u16string(1024, u'b'), std::u16string(1024, u'b')},
      {straddle, std::u16string(1022, u'x') + u"\nend"},
      {big, bigExpected},
  };
  for (const Case& c : cases) {
    folder_.Write(u"a.xml", "\xFF\xFE" + Utf16LeBytes(c.text));
    SkinDocument document = Load(u"a.xml");
    EXPECT_EQ(document.Text().size(), c.expected.size());
    EXPECT_TRUE(document.Text() == c.expected);  // too long to print
    EXPECT_EQ(document.ReadProblem(), SkinReadProblem::None);
  }
}

TEST_F(SkinDocumentFileTest, UnchangedRoundTrip) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::string written = SkinFileBytes(u"<a>\n\t<b x=\"가\"/>\r\n</a>\n");
  const std::vector<Case> cases = {
      {"written form stays byte for byte", written, written},
      {"empty file becomes the mark", "", "\xFF\xFE"},
      {"mark alone stays", "\xFF\xFE", "\xFF\xFE"},
      {"no mark and LF gain both", Utf16LeBytes(u"<a>\n</a>\n"), SkinFileBytes(u"<a>\n</a>\n")},
      {"UTF-8 becomes UTF-16", "\xEF\xBB\xBF<a>\xEA\xB0\x80\r\n</a>",
       SkinFileBytes(u"<a>가\n</a>")},
      {"NUL kept", SkinFileBytes(std::u16string(u"a\0b\n", 4)),
       SkinFileBytes(std::u16string(u"a\0b\n", 4))},
  };
  for (const Case& c : cases) {
    folder_.Write(u"a.xml", c.before);
    SkinDocument document = Load(u"a.xml");
    EXPECT_EQ(document.ReadProblem(), SkinReadProblem::None) << c.name;
    EXPECT_EQ(document.Save(Path(u"a.xml")), 0u) << c.name;
    EXPECT_EQ(folder_.Read(u"a.xml"), c.after) << c.name;
  }
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"a.xml"});
}

TEST_F(SkinDocumentFileTest, ProblemsAreReported) {
  struct Case {
    std::string bytes;
    SkinReadProblem problem;
  };
  const std::vector<Case> cases = {
      {"\xFF\xFE" + Utf16LeBytes(u"ab\x1A" u"cd"), SkinReadProblem::CutAtEndOfText},
      {"\xFF\xFE" + Utf16LeBytes(u"ab") + "c", SkinReadProblem::OddByteCount},
      // The odd byte after many read blocks.
      {"\xFF\xFE" + Utf16LeBytes(std::u16string(300000, u'a')) + "c",
       SkinReadProblem::OddByteCount},
      {"\xEF\xBB\xBF" "a\xFF", SkinReadProblem::InvalidUtf8},
  };
  for (const Case& c : cases) {
    folder_.Write(u"a.xml", c.bytes);
    EXPECT_EQ(Load(u"a.xml").ReadProblem(), c.problem);
  }
}

// A save goes out in blocks of about a megabyte; a text of several must
// arrive whole, line ends and all, and load back the same.
TEST_F(SkinDocumentFileTest, SaveOfATextOfManyBlocksWritesItWhole) {
  std::u16string text;
  for (int row = 0; text.size() < (3u << 20); ++row) {
    text += u"<tr name=\"row_" + std::u16string(1, static_cast<char16_t>(u'a' + row % 26)) +
            u"\" value=\"가\"/>" + (row % 7 == 0 ? u"\r" : u"\n");
  }
  SkinDocument document(text);
  ASSERT_EQ(document.Save(Path(u"big.xml")), 0u);
  const std::optional<std::string> saved = folder_.Read(u"big.xml");
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->size(), EncodeSkinText(text).size());
  EXPECT_TRUE(*saved == EncodeSkinText(text));  // too long to print
  EXPECT_TRUE(Load(u"big.xml").Text() == text);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"big.xml"});
}

TEST_F(SkinDocumentFileTest, SaveCreatesMissingFile) {
  SkinDocument document(u"x\ny");
  EXPECT_EQ(document.Save(Path(u"new.xml")), 0u);
  EXPECT_EQ(folder_.Read(u"new.xml"), SkinFileBytes(u"x\ny"));
}

TEST_F(SkinDocumentFileTest, FailedSaveReportsAndLeavesEverythingAsItWas) {
  folder_.MakeFolder(u"folder.xml");
  folder_.Write(u"plain", "keep");
  const SkinDocument document(u"text");
  // A folder where the file should be, a file where a folder should be, and
  // a folder that does not exist.
  for (const char16_t* name : {u"folder.xml", u"plain\\a.xml", u"missing\\a.xml"}) {
    EXPECT_NE(document.Save(Path(name)), 0u);
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Below(u"folder.xml")));
  EXPECT_EQ(folder_.Read(u"plain"), "keep");
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"folder.xml", "plain"}));
}

}  // namespace
