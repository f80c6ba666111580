#include "app/result_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace {

TEST(ResultFileTest, WrittenAndReadBack) {
  const test_support::TempFolder folder;
  const std::u16string path = folder.WideBelow(u"result.txt");
  const RunResult written{7, u"결과 :\n\t주 화면 : 광고 제거됨\nexit=0\n"};
  ASSERT_EQ(WriteResultFile(path, written), 0u);
  // UTF-16LE with its mark, as an editor opens it.
  const std::optional<std::string> bytes = folder.Read(u"result.txt");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 4), std::string("\xFF\xFE" "e\0", 4));
  const std::optional<RunResult> read = ReadResultFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->exitCode, 7);
  EXPECT_EQ(read->lines, written.lines);
}

TEST(ResultFileTest, WhatIsNotAResult) {
  const test_support::TempFolder folder;
  EXPECT_FALSE(ReadResultFile(folder.WideBelow(u"none.txt")));
  folder.Write(u"odd.txt", std::string("\xFF\xFE" "e\0x", 5));
  EXPECT_FALSE(ReadResultFile(folder.WideBelow(u"odd.txt")));
  folder.Write(u"nomark.txt", std::string("e\0x\0", 4));
  EXPECT_FALSE(ReadResultFile(folder.WideBelow(u"nomark.txt")));

  const char16_t* const malformed[] = {
      u"", u"exit=\n", u"exit=1", u"exit=-1\n", u"exit=1x\n", u"Exit=1\n", u"exit=1234567890\n",
  };
  for (const char16_t* text : malformed) EXPECT_FALSE(ParseResultFile(text)) << std::u16string(text).size();
  const std::optional<RunResult> empty = ParseResultFile(u"exit=0\n");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->exitCode, 0);
  EXPECT_EQ(empty->lines, u"");
}

}  // namespace
