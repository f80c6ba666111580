// Before any skin file is touched: finds a running messenger and offers to
// end it.
#pragma once

#include <functional>

#include "platform/process.h"
#include "platform/wide.h"
#include "report/questioner.h"
#include "report/reporter.h"

// True: the ad removal may go on. False: it must stop (the answer was to
// stop, or the process list could not be read from its start). A running
// messenger is asked about through `questioner`.
// `answeredEnd`, when given, tells whether the answer was to end it.
// `beforeGoingOn`, when given, runs once the answer is given (or no
// messenger runs) and before the messenger is ended; false from it stops
// the guard there, nothing ended.
bool MessengerGuard(Reporter& reporter, Questioner& questioner, bool* answeredEnd = nullptr,
                    const std::function<bool()>& beforeGoingOn = {});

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

// The guard for a run without questions (the command line): says the same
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
UnattendedGuard MessengerGuardUnattended(Reporter& reporter, bool endRunning);

// The image name contains the messenger's, in any ASCII letter case.
bool ImageNameMatches(platform::WideView exeFile);

