/*
 * Pins the naming scheme for temporary files: a target's name followed by a process number, a
 * counter and ".tmp". The first test feeds a built suffix back to the matcher, so builder and
 * matcher cannot drift apart. The second runs a table of near misses through the matcher, and the
 * last finds where the name begins in a path.
 */
#include "platform/temporary_name.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TemporaryNameTest, SuffixCarriesTheProcessAndTheCounter) {
  EXPECT_EQ(TemporarySuffix(123, 1), u".123-1.tmp");
  // The largest 32-bit number must print unsigned, and a counter of 0 is still written out.
  EXPECT_EQ(TemporarySuffix(4294967295ul, 0), u".4294967295-0.tmp");
  EXPECT_TRUE(IsTemporaryNameOf(u"Main_View.xml" + TemporarySuffix(8812, 17), u"Main_View.xml",
                                false));
}

// Only the exact scheme for this target: a backup, the skin itself, a
// longer target's name or a look-alike suffix are somebody else's.
TEST(TemporaryNameTest, OnlyTheExactSchemeForTheTargetMatches) {
  struct Case {
    const char16_t* name;
    bool matches;
    // The result with the third argument true, which ignores case in the target's name and in
    // ".tmp" alike; just the upper-case row differs.
    bool matchesFolded;
  };
  const Case cases[] = {
      {u"Main_View.xml.123-1.tmp", true, true},
      {u"Main_View.xml.0-0.tmp", true, true},
      {u"Main_View.xml.99999-123456.tmp", true, true},
      {u"MAIN_VIEW.XML.123-1.TMP", false, true},
      {u"Main_View.xml", false, false},
      {u"Main_View.xml.tmp", false, false},
      {u"Main_View.xml.123.tmp", false, false},
      {u"Main_View.xml.-1.tmp", false, false},
      {u"Main_View.xml.123-.tmp", false, false},
      {u"Main_View.xml.12a-1.tmp", false, false},
      {u"Main_View.xml.123-1.tmp.bak", false, false},
      {u"Main_View.xml.123-1.tm", false, false},
      {u"Main_View.xml.123-1-2.tmp", false, false},
      {u"Main_View.xml 123-1.tmp", false, false},
      {u"Main_View.xml.bak.123-1.tmp", false, false},
      {u"Main_View.xmlx.123-1.tmp", false, false},
      {u"ain_View.xml.123-1.tmp", false, false},
      {u"Chat_Window.xml.123-1.tmp", false, false},
      {u"Main_View.xml.١٢٣-1.tmp", false, false},  // digits, but not ASCII ones
      {u"", false, false},
  };
  for (const Case& c : cases) {
    const WideString name = c.name;
    // Keeps the low byte of each unit, for messages alone: the row with non-ASCII digits shows as
    // "abc-1".
    const std::string label(name.begin(), name.end());
    EXPECT_EQ(IsTemporaryNameOf(name, u"Main_View.xml", false), c.matches) << label;
    EXPECT_EQ(IsTemporaryNameOf(name, u"Main_View.xml", true), c.matchesFolded) << label;
  }
  // An empty target matches nothing, although this name is exactly an empty name plus a
  // well-formed suffix.
  EXPECT_FALSE(IsTemporaryNameOf(u".1-1.tmp", u"", false));
}

TEST(TemporaryNameTest, NameStartsAfterTheLastSeparatorOrTheDrive) {
  struct Case {
    const char16_t* path;
    // Index of the name's first unit: 3 + 7 + 7 = 17 in the first row. For "C:\" it equals the
    // length, so the name is empty.
    std::size_t start;
  };
  const Case cases[] = {
      {u"C:\\Tolvek\\BackUP\\Main_View.xml", 17},
      {u"/tmp/x/Main_View.xml", 7},
      {u"C:\\Tolvek/BackUP\\x", 17},
      {u"Main_View.xml", 0},
      {u"C:Main_View.xml", 2},
      {u"C:\\", 3},
      {u"", 0},
  };
  for (const Case& c : cases) {
    const WideString path = c.path;
    EXPECT_EQ(NameStartOf(path), c.start) << std::string(path.begin(), path.end());
  }
}

}  // namespace
}  // namespace platform
