// The guard against real processes: a stand-in messenger is /bin/sleep
// started under the image name TolvekMain.exe.
#include "process/messenger_guard.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/console_questioner.h"
#include "app/console_reporter.h"
#include "app/messages.h"
#include "platform/process.h"
#include "process/messages.h"
#include "support/console_recorder.h"
#include "support/input_of.h"
#include "support/messenger_elsewhere.h"
#include "support/stand_in_messenger.h"

namespace {

using test_support::AppearsInProcessList;
using test_support::MatchingProcesses;
using test_support::OtherMessenger;
using test_support::StandInMessenger;

using test_support::InputOf;

const std::u16string kCheckingOnly = guard_text::kChecking;
const std::u16string kQuestion = std::u16string(guard_text::kChecking) + guard_text::kRunning +
                                 app_text::kGuardChoiceTerminate + app_text::kGuardChoiceQuit +
                                 app_text::kGuardChoicePrompt;

struct AnswerCase {
  const char* name;
  std::string input;  // what follows the menu number on standard input
  bool result;
  bool ends;
  std::optional<std::string> nextLine;  // what the next read gets
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class MessengerGuardProcessTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(MessengerGuardProcessTest, AnswersAndEndsOrLeavesTheMessenger) {
  const AnswerCase& c = GetParam();
  StandInMessenger messenger;
  ASSERT_TRUE(AppearsInProcessList(messenger.Pid()));
  if (auto other = OtherMessenger({messenger.Pid()})) {
    FAIL() << test_support::kMessengerElsewhere << " (pid " << *other << ")";
  }

  ConsoleInput input = InputOf(c.input);
  ConsoleQuestioner asker(input);
  test_support::ConsoleRecorder console;
  EXPECT_EQ(MessengerGuard(ConsoleReporter(), asker), c.result);
  EXPECT_EQ(console.Text(), kQuestion);
  EXPECT_EQ(!messenger.Running(), c.ends);
  EXPECT_EQ(input.ReadLine(1000), c.nextLine);
}

const std::string kLongLineOfOne = "1" + std::string(199, 'x');
// The 2 lies past the 127 bytes kept, so the answer reads as no number.
const std::string kTwoPastTheKeptPart = std::string(127, ' ') + "2";

INSTANTIATE_TEST_SUITE_P(
    Answers, MessengerGuardProcessTest,
    ::testing::Values(
        AnswerCase{"One", "\n1\n", true, true, std::nullopt},
        AnswerCase{"OneWithMore", "\n1x\nnext\n", true, true, "next"},
        AnswerCase{"RestOfMenuLineDiscarded", " 2\n1\n", true, true, std::nullopt},
        AnswerCase{"Two", "\n2\n", false, false, std::nullopt},
        AnswerCase{"TwoAfterBlanks", "\n  2\r\n", false, false, std::nullopt},
        AnswerCase{"Twelve", "\n12\n", true, false, std::nullopt},
        AnswerCase{"NoNumber", "\nx\n", true, false, std::nullopt},
        AnswerCase{"EmptyLine", "\n\nnext\n", true, false, "next"},
        AnswerCase{"EndOfInputAtTheQuestion", "\n", true, false, std::nullopt},
        AnswerCase{"EndOfInputInTheMenuLine", "", true, false, std::nullopt},
        AnswerCase{"LongLineStartingWithOne", "\n" + kLongLineOfOne + "\nnext\n", true, true,
                   "next"},
        AnswerCase{"LongLineKeepsOnlyItsStart", "\n" + kTwoPastTheKeptPart + "\nnext\n", true,
                   false, "next"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessengerGuardProcessListTest, NoMessengerAsksNothing) {
  if (auto other = OtherMessenger({})) {
    FAIL() << test_support::kMessengerElsewhere << " (pid " << *other << ")";
  }
  ConsoleInput input = InputOf("\n2\n");
  ConsoleQuestioner asker(input);
  test_support::ConsoleRecorder console;
  EXPECT_TRUE(MessengerGuard(ConsoleReporter(), asker));
  EXPECT_EQ(console.Text(), kCheckingOnly);
  // Nothing of the input was taken.
  EXPECT_EQ(input.ReadLine(100), "");
  EXPECT_EQ(input.ReadLine(100), "2");
}

TEST(MessengerGuardProcessListTest, OnlyTheFirstOfTwoIsEnded) {
  StandInMessenger one;
  StandInMessenger two;
  ASSERT_TRUE(AppearsInProcessList(one.Pid()));
  ASSERT_TRUE(AppearsInProcessList(two.Pid()));
  if (auto other = OtherMessenger({one.Pid(), two.Pid()})) {
    FAIL() << test_support::kMessengerElsewhere << " (pid " << *other << ")";
  }
  const std::vector<std::uint32_t> order = MatchingProcesses();
  ASSERT_EQ(order.size(), 2u);

  ConsoleInput input = InputOf("\n1\n");
  ConsoleQuestioner asker(input);
  test_support::ConsoleRecorder console;
  EXPECT_TRUE(MessengerGuard(ConsoleReporter(), asker));
  StandInMessenger& first = order[0] == static_cast<std::uint32_t>(one.Pid()) ? one : two;
  StandInMessenger& second = &first == &one ? two : one;
  EXPECT_FALSE(first.Running());
  EXPECT_TRUE(second.Running());
}

}  // namespace

// What runs between the answer and the end of the messenger (the menu's
// removal takes the installation's lock there): called once the answer is
// read, with the messenger still running; false from it stops the guard
// with nothing ended.
TEST(MessengerGuardProcessListTest, TheStepBeforeGoingOnRunsAfterTheAnswerAndBeforeTheEnd) {
  struct Case {
    const char* name;
    std::string input;
    bool goOn;        // what the step answers
    bool called;
    bool result;
    bool ends;
  };
  const Case cases[] = {
      {"one, step agrees", "\n1\n", true, true, true, true},
      {"one, step refuses", "\n1\n", false, true, false, false},
      {"two", "\n2\n", true, false, false, false},
      {"no number, step refuses", "\nx\n", false, true, false, false},
  };
  for (const Case& c : cases) {
    StandInMessenger messenger;
    ASSERT_TRUE(AppearsInProcessList(messenger.Pid()));
    if (auto other = OtherMessenger({messenger.Pid()})) GTEST_SKIP() << "pid " << *other;
    ConsoleInput input = InputOf(c.input);
    ConsoleQuestioner asker(input);
    test_support::ConsoleRecorder console;
    int calls = 0;
    bool runningAtTheStep = false;
    std::u16string saidAtTheStep;
    bool answeredEnd = false;
    const bool result = MessengerGuard(ConsoleReporter(), asker, &answeredEnd, [&] {
      ++calls;
      runningAtTheStep = messenger.Running();
      saidAtTheStep = console.Text();
      return c.goOn;
    });
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(calls, c.called ? 1 : 0) << c.name;
    if (c.called) {
      EXPECT_TRUE(runningAtTheStep) << c.name << ": ended before the step";
      EXPECT_EQ(saidAtTheStep, kQuestion) << c.name << ": the step came before the question";
    }
    EXPECT_EQ(!messenger.Running(), c.ends) << c.name;
    EXPECT_EQ(answeredEnd, c.ends) << c.name;
  }

  // No messenger: the step still runs, once, before the guard lets go.
  if (auto other = OtherMessenger({})) GTEST_SKIP() << "pid " << *other;
  ConsoleInput input = InputOf("\n");
  ConsoleQuestioner asker(input);
  int calls = 0;
  EXPECT_FALSE(MessengerGuard(ConsoleReporter(), asker, nullptr, [&calls] { return ++calls, false; }));
  EXPECT_EQ(calls, 1);
}
