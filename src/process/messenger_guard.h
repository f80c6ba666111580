// Before any skin file is touched: finds a running messenger and offers to
// end it.
#pragma once

#include <string_view>

#include "app/console_input.h"
#include "platform/wide.h"

// True: the ad removal may go on. False: it must stop (the user chose to
// quit, or the process list could not be read from its start). The answer
// is one line of StandardInput(), after the rest of the menu line.
bool MessengerGuard();
bool MessengerGuard(ConsoleInput& input);

// The image name contains the messenger's, in any ASCII letter case.
bool ImageNameMatches(platform::WideView exeFile);

// The answer as atoi reads it: leading blanks, one optional sign, decimal
// digits up to the first other byte; 0 without digits. Out-of-range numbers
// stop at INT_MAX or INT_MIN instead of wrapping round to a valid choice.
int AnswerNumber(std::string_view answer);
