/*
 * Asks numbered questions by printing two choices and a prompt, then reading one line as a number.
 * The three questions share AskInGuardForm and differ only in the numbers they recognise. The end
 * of input turns into empty text and so into 0, which falls to each question's answer for anything
 * else, and no question is asked twice.
 */
#include "app/console_questioner.h"

#include <climits>
#include <cstddef>
#include <optional>
#include <string>

#include "app/messages.h"
#include "console/console_output.h"

namespace {

// The answer buffer holds 128 bytes with its terminator.
constexpr std::size_t kAnswerKeep = 127;
constexpr int kAnswerYes = 1;
constexpr int kAnswerQuit = 2;

// The same six bytes isspace accepts in the C locale, spelled out so that no locale setting
// changes them.
bool IsAtoiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int AnswerNumber(std::string_view answer) {
  std::size_t i = 0;
  while (i < answer.size() && IsAtoiBlank(answer[i])) ++i;
  bool negative = false;
  if (i < answer.size() && (answer[i] == '+' || answer[i] == '-')) negative = answer[i++] == '-';

  // Accumulated on the negative side, which holds one more value.
  long long value = 0;
  // "12" goes through 0, -1 and -12, and the sign is turned at the end.
  for (; i < answer.size() && answer[i] >= '0' && answer[i] <= '9'; ++i) {
    value = value * 10 - (answer[i] - '0');
    // Stopping at the first excess also keeps `value` far from overflowing. 4294967297, which
    // would wrap to 1 in 32 bits, ends as INT_MAX.
    if (value < INT_MIN) {
      value = INT_MIN;
      break;
    }
  }
  if (negative) return static_cast<int>(value);
  // 2147483648 without a sign arrives here as INT_MIN, whose positive counterpart does not fit an
  // int.
  return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
}

// The menu's number read left the rest of its line, at least its end: the
// first answer after a menu choice discards it.
int ConsoleQuestioner::AskInGuardForm(const char16_t* choiceYes, const char16_t* choiceNo) {
  Print(choiceYes);
  Print(choiceNo);
  Print(app_text::kGuardChoicePrompt);
  const std::optional<std::string> answer = input_.ReadAnswerLine(kAnswerKeep);
  return AnswerNumber(answer.value_or(std::string()));
}

GuardAnswer ConsoleQuestioner::AskMessengerRunning() {
  switch (AskInGuardForm(app_text::kGuardChoiceTerminate, app_text::kGuardChoiceQuit)) {
    case kAnswerYes:
      return GuardAnswer::EndMessenger;
    case kAnswerQuit:
      return GuardAnswer::Stop;
    default:
      return GuardAnswer::GoOnRunning;
  }
}

Answer ConsoleQuestioner::AskRestoreAnyway() {
  return AskInGuardForm(app_text::kRestoreAnywayQuestion, app_text::kRestoreAnywayNo) == kAnswerYes
             ? Answer::Yes
             : Answer::No;
}

Answer ConsoleQuestioner::AskAdministrator() {
  return AskInGuardForm(app_text::kRelaunchChoiceYes, app_text::kRelaunchChoiceNo) == kAnswerYes
             ? Answer::Yes
             : Answer::No;
}

Questioner& StandardQuestioner() {
  // Built at the first call and then shared by all callers.
  static ConsoleQuestioner questioner(StandardInput());
  return questioner;
}
