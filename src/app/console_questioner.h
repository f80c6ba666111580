// The menu's questions on the console: each one's choice lines and prompt,
// answered by a line of standard input read as a number.
#pragma once

#include <string_view>

#include "console/console_input.h"
#include "report/questioner.h"

class ConsoleQuestioner final : public Questioner {
 public:
  explicit ConsoleQuestioner(ConsoleInput& input) : input_(input) {}

  // 1 ends the messenger, 2 stops; any other answer and the end of input go
  // on with it running.
  GuardAnswer AskMessengerRunning() override;
  // 1 is yes; anything else, and the end of input, no.
  Answer AskRestoreAnyway() override;
  Answer AskAdministrator() override;

 private:
  // The two choice lines, the guard's prompt, and the answer's number.
  int AskInGuardForm(const char16_t* choiceYes, const char16_t* choiceNo);

  ConsoleInput& input_;
};

// The questioner over the process's standard input.
Questioner& StandardQuestioner();

// The answer as atoi reads it: leading blanks, one optional sign, decimal
// digits up to the first other byte; 0 without digits. Out-of-range numbers
// stop at INT_MAX or INT_MIN instead of wrapping round to a valid choice.
int AnswerNumber(std::string_view answer);
