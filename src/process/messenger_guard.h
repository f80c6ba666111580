// Before any skin file is touched: finds a running messenger and offers to
// end it.
#pragma once

#include <functional>
#include <string_view>

#include "console/console_input.h"
#include "platform/process.h"
#include "platform/wide.h"

// True: the ad removal may go on. False: it must stop (the user chose to
// quit, or the process list could not be read from its start). The answer
// is one line of StandardInput(), after the rest of the menu line.
// `answeredEnd`, when given, tells whether the user answered 1 (end it).
// `beforeGoingOn`, when given, runs once the answer is read (or no
// messenger runs) and before the messenger is ended; false from it stops
// the guard there, nothing ended.
bool MessengerGuard();
bool MessengerGuard(ConsoleInput& input, bool* answeredEnd = nullptr,
                    const std::function<bool()>& beforeGoingOn = {});

// A later question in the guard's form: the two choice lines, the guard's
// prompt, and an answer read as the guard reads its own (the rest of the
// menu line is discarded only before the first answer after a menu
// choice). True only for an answer that reads as 1.
bool AskInGuardForm(const char16_t* choiceYes, const char16_t* choiceNo);

// What a look through the process list found. Prints nothing.
enum class MessengerSearch {
  NoSnapshot,    // the process list could not be taken
  NoFirstEntry,  // the list could not be read from its start
  NotRunning,
  Running,
};
// With `match`, a running messenger's entry (the first in the list's order)
// is put there.
MessengerSearch FindRunningMessenger(platform::ProcessEntry* match = nullptr);

// The guard for a run without questions (the command line): prints the same
// checking and running lines as MessengerGuard, and ends a running
// messenger only when told to, every instance of it, waiting for each to be
// gone.
enum class UnattendedGuard {
  GoOn,            // not running (or no list to look in, as the menu goes on)
  Ended,           // it ran and has ended
  LeftRunning,     // it runs and was not to be ended
  EndFailed,       // it could not be ended, or had not ended in time
  ListUnreadable,  // the list could not be read from its start
};
UnattendedGuard MessengerGuardUnattended(bool endRunning);

// The image name contains the messenger's, in any ASCII letter case.
bool ImageNameMatches(platform::WideView exeFile);

// The answer as atoi reads it: leading blanks, one optional sign, decimal
// digits up to the first other byte; 0 without digits. Out-of-range numbers
// stop at INT_MAX or INT_MIN instead of wrapping round to a valid choice.
int AnswerNumber(std::string_view answer);
