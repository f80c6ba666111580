#include "app/command_line_questioner.h"

#include <gtest/gtest.h>

namespace {

struct OptionsCase {
  bool yes, force, elevate;
  GuardAnswer guard;
  Answer restoreAnyway, administrator;
};

// Each option answers its own question only; without it nobody is there to
// say yes, and a running messenger stops the run.
TEST(CommandLineQuestionerTest, EachOptionAnswersItsOwnQuestion) {
  const OptionsCase cases[] = {
      {false, false, false, GuardAnswer::Stop, Answer::NoOneToAsk, Answer::NoOneToAsk},
      {true, false, false, GuardAnswer::EndMessenger, Answer::NoOneToAsk, Answer::NoOneToAsk},
      {false, true, false, GuardAnswer::Stop, Answer::Yes, Answer::NoOneToAsk},
      {false, false, true, GuardAnswer::Stop, Answer::NoOneToAsk, Answer::Yes},
      {true, true, true, GuardAnswer::EndMessenger, Answer::Yes, Answer::Yes},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.yes << c.force << c.elevate);
    CommandLineQuestioner answers(c.yes, c.force, c.elevate);
    EXPECT_EQ(answers.AskMessengerRunning(), c.guard);
    EXPECT_EQ(answers.AskRestoreAnyway(), c.restoreAnyway);
    EXPECT_EQ(answers.AskAdministrator(), c.administrator);
  }
}

}  // namespace
