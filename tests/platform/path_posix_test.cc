/*
 * Checks the conversions between UTF-8 and UTF-16, the turning of backslashes into slashes, and
 * the splitting of a path into parent and last component. The tests share no state; each passes
 * fixed texts and compares the results.
 */
#include "platform/path_posix.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::posix {
namespace {

TEST(PosixPath, Utf8DecodingReplacesEachBrokenSequence) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  // A sequence that starts well and is cut short becomes one U+FFFD: E2 82 before 'A' gives one.
  // Where the second byte is not allowed after the first, each byte is replaced on its own, so E0
  // 80 AF gives three.
  const Case cases[] = {
      {"TolvekNoAD.INI", u"TolvekNoAD.INI"},
      {"\xEC\x84\xA4\xEC\xA0\x95", u"\uC124\uC815"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},          // overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},  // overlong, three bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xE2\x82" "A", u"\uFFFDA"},           // cut short by an ASCII byte
      {"\xE2\x82", u"\uFFFD"},                // cut short by the end
      {"\x80" "a", u"\uFFFDa"},               // stray continuation byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.bytes), c.text) << ::testing::PrintToString(c.bytes);
  }
}

TEST(PosixPath, Utf16EncodingKeepsPairsAndReplacesLoneHalves) {
  EXPECT_EQ(Utf16ToUtf8(u"\uC124\U0001F600x"), "\xEC\x84\xA4\xF0\x9F\x98\x80x");
  // The literal is split because the hex escape would otherwise take the 'a' as a further digit.
  EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xD83D" u"a")), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xDE00')), "\xEF\xBF\xBD");
}

TEST(PosixPath, NativePathsUseSlashes) {
  EXPECT_EQ(NativePath(u"\\tmp\\Tolvek\\SKINS\\DEFSKIN\\Main_View.xml"),
            "/tmp/Tolvek/SKINS/DEFSKIN/Main_View.xml");
  EXPECT_EQ(NativePath(u"/tmp/\uD1A8\\x"), "/tmp/\xED\x86\xA8/x");
}

TEST(PosixPath, SplitsParentAndLastComponent) {
  struct Case {
    const char* path;
    const char* parent;
    const char* last;
  };
  // One trailing slash does not count as an empty component: /tmp/a/ splits into /tmp and a. A
  // bare name has the parent ".", and the root is its own parent with an empty last component.
  const Case cases[] = {
      {"/tmp/a/b.xml", "/tmp/a", "b.xml"},
      {"/tmp/a/", "/tmp", "a"},
      {"b.xml", ".", "b.xml"},
      {"/b.xml", "/", "b.xml"},
      {"/", "/", ""},
      {"", ".", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParentOf(c.path), c.parent) << c.path;
    EXPECT_EQ(LastComponentOf(c.path), c.last) << c.path;
  }
}

}  // namespace
}  // namespace platform::posix
