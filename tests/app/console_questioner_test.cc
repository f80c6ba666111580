/*
 * Checks how typed answers become decisions, in two layers. AnswerNumber turns a line into an int,
 * and ConsoleQuestioner prints a question, reads a line from its ConsoleInput and maps the number
 * to a GuardAnswer or an Answer. Input that is no valid choice, including the end of input, never
 * counts as a yes.
 */
#include "app/console_questioner.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/messages.h"
#include "support/console_recorder.h"
#include "support/input_of.h"

namespace {

struct AnswerCase {
  std::string answer;
  int number;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// AnswerCase. Without it a failing parameter would be shown as raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << '"' << c.answer << '"'; }

class GuardAnswerNumberTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(GuardAnswerNumberTest, ReadsAsAtoi) {
  EXPECT_EQ(AnswerNumber(GetParam().answer), GetParam().number) << '"' << GetParam().answer << '"';
}

// Leading white space and one sign are skipped, then digits are read up to the first other
// character: "1 2" gives 1, "- 1" gives 0. Values out of range stop at the limits. 4294967297 is
// 2^32 + 1 and would wrap to 1, the choice that ends the messenger.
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

// What follows the menu's number on standard input, and the answer it gives
// each question; every question prints its two choice lines and the
// guard's prompt first.
TEST(ConsoleQuestionerTest, AnswersEachQuestionAsTheNumberReads) {
  // The text up to the first newline is the rest of the menu's line and is passed over; the answer
  // is the line after it.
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
  // Each question's lines, and its answer as the number of a GuardAnswer or
  // an Answer.
  struct Question {
    const char* name;
    std::u16string lines;
    // The lambdas capture nothing, so they convert to plain function pointers. Casting to int lets
    // two enum types share one column, and guard tells which expected value applies.
    int (*ask)(Questioner&);
    bool guard;
  };
  const Question questions[] = {
      {"guard",
       std::u16string(app_text::kGuardChoiceTerminate) + app_text::kGuardChoiceQuit,
       [](Questioner& q) { return static_cast<int>(q.AskMessengerRunning()); }, true},
      {"restore anyway",
       std::u16string(app_text::kRestoreAnywayQuestion) + app_text::kRestoreAnywayNo,
       [](Questioner& q) { return static_cast<int>(q.AskRestoreAnyway()); }, false},
      {"administrator",
       std::u16string(app_text::kRelaunchChoiceYes) + app_text::kRelaunchChoiceNo,
       [](Questioner& q) { return static_cast<int>(q.AskAdministrator()); }, false},
  };
  for (const Case& c : cases) {
    for (const Question& question : questions) {
      SCOPED_TRACE(testing::Message() << question.name << " " << c.input);
      // Asking consumes input, so each question gets a fresh copy.
      ConsoleInput input = test_support::InputOf(c.input);
      ConsoleQuestioner questioner(input);
      test_support::ConsoleRecorder console;
      EXPECT_EQ(question.ask(questioner),
                question.guard ? static_cast<int>(c.guard) : static_cast<int>(c.yesOrNo));
      // Compares the whole recorded text, so a missing, repeated or extra line fails too.
      EXPECT_EQ(console.Text(), question.lines + app_text::kGuardChoicePrompt);
    }
  }
}

}  // namespace
