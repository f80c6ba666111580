/*
 * Feeds scripted bytes to a fresh ConsoleInput and checks three things: what each read reports,
 * what it yields and what it leaves unread. Most tests are tables whose rows pair an input with
 * its expected outcome. After the call under test, Rest drains the remaining lines, so a read that
 * takes too much or too little shows up even when its own result is right.
 */
#include "console/console_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A source that hands out its text a few bytes at a time, so that every
// read also crosses buffer refills.
ConsoleInput::Source FromText(std::string text, std::size_t chunk = 3) {
  // Shared, so that copies of the returned source continue from one position instead of each
  // replaying the text.
  auto remaining = std::make_shared<std::string>(std::move(text));
  return [remaining, chunk](char* buffer, std::size_t size) -> long {
    // Becomes 0 once the text is used up, which stands for the end of input. With chunk 3,
    // "abc\n3\n" arrives as "abc", "\n3\n", then nothing.
    std::size_t n = std::min({size, chunk, remaining->size()});
    remaining->copy(buffer, n);
    remaining->erase(0, n);
    return static_cast<long>(n);
  };
}

std::string Rest(ConsoleInput& input) {
  std::string rest;
  // The limit is far above any row's length, so no line is cut. An empty line still counts:
  // "\nnext\n" gives "|next|".
  for (auto line = input.ReadLine(1 << 20); line; line = input.ReadLine(1 << 20)) {
    rest += *line + "|";
  }
  return rest;
}

TEST(ConsoleInputTest, MenuNumberReads) {
  using R = ConsoleInput::NumberRead;
  struct Case {
    std::string input;
    R result;
    std::uint32_t value;   // when Ok
    std::string unread;    // lines left, each ended by '|'
  };
  // A minus sign wraps modulo 2^32, so -4294967295 reads as 1. A number that is too large fails
  // with its digits consumed, while "abc" fails with nothing consumed and "-x" loses only its
  // sign.
  const std::vector<Case> cases = {
      {"3\n", R::Ok, 3, "|"},
      {"  \t\n 2 rest\n", R::Ok, 2, " rest|"},
      {"-1\n", R::Ok, 4294967295u, "|"},
      {"4294967295\n", R::Ok, 4294967295u, "|"},
      {"-0\n", R::Ok, 0, "|"},
      {"+1\n", R::Ok, 1, "|"},
      {"-4294967295\n", R::Ok, 1, "|"},
      {"007x\n", R::Ok, 7, "x|"},
      {"1\r\n", R::Ok, 1, "|"},
      {"4294967296\nnext\n", R::Failed, 0, "|next|"},
      {"99999999999999999999999\n", R::Failed, 0, "|"},
      {"abc\n", R::Failed, 0, "abc|"},
      {"-x\n", R::Failed, 0, "x|"},
      {"+ 1\n", R::Failed, 0, " 1|"},
      {"", R::EndOfInput, 0, ""},
      {" \n\t ", R::EndOfInput, 0, ""},
  };
  for (const Case& c : cases) {
    ConsoleInput input(FromText(c.input));
    // A preset that no row expects, so an Ok that stores nothing is noticed.
    std::uint32_t value = 12345;
    EXPECT_EQ(input.ReadNumber(value), c.result) << c.input;
    if (c.result == R::Ok) {
      EXPECT_EQ(value, c.value) << c.input;
    }
    EXPECT_EQ(Rest(input), c.unread) << c.input;
  }
}

TEST(ConsoleInputTest, RecoveryDiscardsOneCharacterPerPass) {
  ConsoleInput input(FromText("abc\n3\n"));
  std::uint32_t value = 0;
  int failures = 0;
  // A failed read leaves the letter in place, so only the discard makes progress: a, b and c cost
  // one failure each, then 3 is read.
  while (input.ReadNumber(value) == ConsoleInput::NumberRead::Failed) {
    ++failures;
    ASSERT_TRUE(input.DiscardOneAfterBlanks());
  }
  EXPECT_EQ(failures, 3);
  EXPECT_EQ(value, 3u);

  ConsoleInput tooLarge(FromText("4294967296\n\n  z7\n"));
  // The failed read has already taken all the digits, so the discard below meets z and not a
  // digit.
  ASSERT_EQ(tooLarge.ReadNumber(value), ConsoleInput::NumberRead::Failed);
  ASSERT_TRUE(tooLarge.DiscardOneAfterBlanks());  // skips the line ends, drops z
  ASSERT_EQ(tooLarge.ReadNumber(value), ConsoleInput::NumberRead::Ok);
  EXPECT_EQ(value, 7u);

  ConsoleInput ended(FromText("x  \n"));
  ASSERT_EQ(ended.ReadNumber(value), ConsoleInput::NumberRead::Failed);
  EXPECT_TRUE(ended.DiscardOneAfterBlanks());
  // Only blanks remain after x, so there is nothing to drop and the input runs to its end.
  EXPECT_FALSE(ended.DiscardOneAfterBlanks());
  EXPECT_TRUE(ended.AtEnd());
}

TEST(ConsoleInputTest, FolderAnswerOnTheMenuLineOrTheNext) {
  struct Case {
    std::string input;
    std::optional<std::string> answer;
    std::string unread;
  };
  const std::string korean = "D:\\\xb8\xde\xbd\xc5\xc0\xfa";  // D:\메신저 in CP949
  // Text after the number is the answer, leading blank included; if only blanks follow, the next
  // line is taken. An empty next line is an empty answer, whereas no next line gives nullopt.
  const std::vector<Case> cases = {
      {"0 D:\\Msgr\nnext\n", " D:\\Msgr", "next|"},
      {"0 C:\\Program Files\\Msgr\\\r\nnext\n", " C:\\Program Files\\Msgr\\", "next|"},
      {"0\nC:\\Program Files\\Msgr\nnext\n", "C:\\Program Files\\Msgr", "next|"},
      {"0 \t \r\n \"C:\\x\" \nnext\n", " \"C:\\x\" ", "next|"},
      {"0\n\nnext\n", "", "next|"},
      {"0\n" + korean + "\r\n", korean, ""},
      {"0 ", std::nullopt, ""},
      {"0\n", std::nullopt, ""},
      {"0", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ConsoleInput input(FromText(c.input));
    std::uint32_t value = 9;
    ASSERT_EQ(input.ReadNumber(value), ConsoleInput::NumberRead::Ok);
    EXPECT_EQ(input.ReadRestOfLineOrNext(std::string::npos), c.answer) << c.input;
    EXPECT_EQ(Rest(input), c.unread) << c.input;
  }
}

TEST(ConsoleInputTest, AnswerLineAfterTheMenuLine) {
  struct Case {
    std::string input;
    std::size_t keep;
    std::optional<std::string> answer;
    std::string unread;
  };
  // Of these 10001 characters 127 are kept; the rest of the line must be dropped too, or it would
  // be read as the next line.
  const std::string longLine = "1" + std::string(10000, 'x');
  const std::vector<Case> cases = {
      {"1 2\n1\nnext\n", 127, "1", "next|"},
      {"1\r\n2\r\nnext\r\n", 127, "2", "next|"},
      {"1\n" + longLine + "\nnext\n", 127, longLine.substr(0, 127), "next|"},
      {"1\n\n", 127, "", ""},
      {"1\nlast", 127, "last", ""},
      {"1\n", 127, std::nullopt, ""},
      {"1", 127, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    ConsoleInput input(FromText(c.input));
    std::uint32_t value = 0;
    ASSERT_EQ(input.ReadNumber(value), ConsoleInput::NumberRead::Ok);
    // Without this, "1 2\n1\n" would answer " 2" from the menu line instead of "1".
    input.DiscardRestOfLine();
    EXPECT_EQ(input.ReadLine(c.keep), c.answer) << c.input.substr(0, 20);
    EXPECT_EQ(Rest(input), c.unread) << c.input.substr(0, 20);
  }
}

TEST(ConsoleInputTest, ReadErrorCountsAsTheEnd) {
  // A negative count is a failed read, and each call below must report it just as it does the end
  // of input.
  ConsoleInput input([](char*, std::size_t) -> long { return -1; });
  std::uint32_t value = 0;
  EXPECT_EQ(input.ReadNumber(value), ConsoleInput::NumberRead::EndOfInput);
  EXPECT_EQ(input.ReadRestOfLineOrNext(10), std::nullopt);
  EXPECT_FALSE(input.DiscardRestOfLine());
  EXPECT_TRUE(input.AtEnd());
}

}  // namespace
