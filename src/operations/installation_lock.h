// One run at a time per installation: a removal or a restore holds the
// installation folder's lock from before it judges or ends anything to its
// last write, and lets go before any wait for Enter, any console of its
// own and any copy of itself started as administrator (the copy takes it
// again). The lock belongs to the process: one at a time is held.
#pragma once

#include "report/reporter.h"

enum class RunLockTake {
  Taken,
  AnotherRun,  // still held after the wait: its lines were said
  Failed,      // no lock could be made: its line was said
};

// Takes the lock of the installation folder in effect: at once, or after
// saying once that another run is working there and waiting for it up to
// kRunLockWaitMs.
RunLockTake TakeInstallationLock(Reporter& reporter);

// Lets go of the lock, when held.
void ReleaseRunLock();

// Held by this run until the end of the scope.
struct RunLockScope {
  RunLockScope() = default;
  RunLockScope(const RunLockScope&) = delete;
  RunLockScope& operator=(const RunLockScope&) = delete;
  ~RunLockScope() { ReleaseRunLock(); }
};

// For the runs that take no lock (/status, the dry run): the line that
// another run is working, when one holds the lock now.
void SayWhenAnotherRunWorks(Reporter& reporter);

inline constexpr unsigned kRunLockWaitMs = 30000;
