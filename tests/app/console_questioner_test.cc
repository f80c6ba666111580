#include "app/console_questioner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "app/messages.h"
#include "support/console_recorder.h"

namespace {

struct AnswerCase {
  std::string answer;
  int number;
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << '"' << c.answer << '"'; }

class GuardAnswerNumberTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(GuardAnswerNumberTest, ReadsAsAtoi) {
  EXPECT_EQ(AnswerNumber(GetParam().answer), GetParam().number) << '"' << GetParam().answer << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GuardAnswerNumberTest,
    ::testing::Values(AnswerCase{"1", 1}, AnswerCase{"1x", 1}, AnswerCase{"1  ", 1},
                      AnswerCase{" 1", 1}, AnswerCase{"\t\v\f\r 1", 1}, AnswerCase{"01", 1},
                      AnswerCase{"+1", 1}, AnswerCase{"2", 2}, AnswerCase{" 2", 2},
                      AnswerCase{"12", 12}, AnswerCase{"3", 3}, AnswerCase{"-1", -1},
                      AnswerCase{"x", 0}, AnswerCase{"", 0}, AnswerCase{"+", 0},
                      AnswerCase{"- 1", 0}, AnswerCase{"+-1", 0}, AnswerCase{"x1", 0},
                      AnswerCase{"1 2", 1},
                      AnswerCase{"1" + std::string(199, '7'), INT_MAX},
                      AnswerCase{"1" + std::string(126, 'x'), 1},
                      AnswerCase{"2147483647", INT_MAX}, AnswerCase{"-2147483648", INT_MIN},
                      // Wrapping modulo 2^32 would make these a valid choice.
                      AnswerCase{"4294967297", INT_MAX}, AnswerCase{"4294967298", INT_MAX},
                      AnswerCase{"-4294967295", INT_MIN},
                      AnswerCase{"00000000000000000000000000001", 1}));

ConsoleInput InputOf(std::string text) {
  auto data = std::make_shared<std::string>(std::move(text));
  auto position = std::make_shared<std::size_t>(0);
  return ConsoleInput([data, position](char* buffer, std::size_t size) -> long {
    const std::size_t count = std::min(size, data->size() - *position);
    std::memcpy(buffer, data->data() + *position, count);
    *position += count;
    return static_cast<long>(count);
  });
}

// What follows the menu's number on standard input, and the answer it gives
// each question; every question prints its two choice lines and the prompt.
TEST(ConsoleQuestionerTest, AnswersEachQuestionAsTheNumberReads) {
  struct Case {
    const char* input;
    GuardAnswer guard;
    Answer yesOrNo;
  };
  const Case cases[] = {
      {"\n1\n", GuardAnswer::EndMessenger, Answer::Yes},
      {" rest of the menu line\n 1 \n", GuardAnswer::EndMessenger, Answer::Yes},
      {"\n2\n", GuardAnswer::Stop, Answer::No},
      {"\n3\n", GuardAnswer::GoOnRunning, Answer::No},
      {"\nx\n", GuardAnswer::GoOnRunning, Answer::No},
      {"", GuardAnswer::GoOnRunning, Answer::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    {
      ConsoleInput input = InputOf(c.input);
      ConsoleQuestioner questioner(input);
      test_support::ConsoleRecorder console;
      EXPECT_EQ(questioner.AskMessengerRunning(), c.guard);
      EXPECT_EQ(console.Text(), std::u16string(app_text::kGuardChoiceTerminate) +
                                    app_text::kGuardChoiceQuit + app_text::kGuardChoicePrompt);
    }
    {
      ConsoleInput input = InputOf(c.input);
      ConsoleQuestioner questioner(input);
      test_support::ConsoleRecorder console;
      EXPECT_EQ(questioner.AskRestoreAnyway(), c.yesOrNo);
      EXPECT_EQ(console.Text(), std::u16string(app_text::kRestoreAnywayQuestion) +
                                    app_text::kRestoreAnywayNo + app_text::kGuardChoicePrompt);
    }
    {
      ConsoleInput input = InputOf(c.input);
      ConsoleQuestioner questioner(input);
      test_support::ConsoleRecorder console;
      EXPECT_EQ(questioner.AskAdministrator(), c.yesOrNo);
      EXPECT_EQ(console.Text(), std::u16string(app_text::kRelaunchChoiceYes) +
                                    app_text::kRelaunchChoiceNo + app_text::kGuardChoicePrompt);
    }
  }
}

}  // namespace
