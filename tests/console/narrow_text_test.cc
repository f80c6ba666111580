#include "console/narrow_text.h"

#include <gtest/gtest.h>

TEST(NarrowTextTest, EmptyAndAsciiTexts) {
  NarrowText empty;
  EXPECT_EQ(empty.Narrow(), "");
  NarrowText ascii;
  ascii.SetWide(u"C:\\Msgr\\BIN\\TolvekMain.exe");
  EXPECT_EQ(ascii.Narrow(), "C:\\Msgr\\BIN\\TolvekMain.exe");
  EXPECT_EQ(ascii.Narrow(), "C:\\Msgr\\BIN\\TolvekMain.exe");  // served again
  // An empty text given later leaves the record as it was.
  ascii.SetWide(u"");
  EXPECT_EQ(ascii.Narrow(), "C:\\Msgr\\BIN\\TolvekMain.exe");
}
