// The console front end's side of the installation's lock: its lines
// printed, and a run that gave up waiting logged.
#pragma once

#include "operations/installation_lock.h"

// `operation` (log_text::kRemoval or kRestore) names the run in the log's
// line when it gives up.
RunLockTake TakeRunLock(const char16_t* operation);

// The log's line when `take` gave up waiting for another run.
void LogLockTake(RunLockTake take, const char16_t* operation);
