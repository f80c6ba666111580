/*
 * Checks two text helpers on literal paths, with no file touched: one swaps a path's extension,
 * the other makes a folder path end in a backslash.
 */
#include "settings/path_text.h"

#include <gtest/gtest.h>

TEST(PathTextTest, IniPathFromExecutablePath) {
  struct Case {
    WideString exe;
    WideString ini;
  };
  // Only a dot after the last separator starts an extension, so My.Tools stays whole, and only the
  // last one is cut: a.b.exe becomes a.b.INI.
  const Case cases[] = {
      {u"C:\\Tools\\TolvekNoAD.exe", u"C:\\Tools\\TolvekNoAD.INI"},
      {u"C:\\Tools\\Renamed.EXE", u"C:\\Tools\\Renamed.INI"},
      {u"C:\\My.Tools\\TolvekNoAD", u"C:\\My.Tools\\TolvekNoAD.INI"},
      {u"/opt/tool/TolvekNoAD", u"/opt/tool/TolvekNoAD.INI"},
      {u"C:\\Tools\\a.b.exe", u"C:\\Tools\\a.b.INI"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceExtension(c.exe, u".INI"), c.ini);
  }
}

TEST(PathTextTest, FolderGetsOneFinalBackslash) {
  EXPECT_EQ(WithFinalBackslash(u"C:\\Program Files\\Tolvek"), u"C:\\Program Files\\Tolvek\\");
  EXPECT_EQ(WithFinalBackslash(u"C:\\Program Files\\Tolvek\\"), u"C:\\Program Files\\Tolvek\\");
  EXPECT_EQ(WithFinalBackslash(u"5"), u"5\\");
  EXPECT_EQ(WithFinalBackslash(u""), u"\\");
}
