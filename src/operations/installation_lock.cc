/*
 * Keeps runs on one installation folder apart through a process lock that the object owns once
 * taken. A take tries at once, then waits for a limited time, and says a line whenever it cannot
 * simply go ahead.
 */
#include "operations/installation_lock.h"

#include <cstdint>
#include <memory>

#include "operations/messages.h"
#include "platform/process_lock.h"

RunLockTake InstallationLock::Take(Reporter& reporter, platform::WideView folder) {
  // Let go first, so that a failed take leaves nothing held.
  Release();
  auto lock = std::make_unique<platform::ProcessLock>(platform::LockKind::Installation, folder);
  platform::LockTake take = lock->Take(0);
  if (take == platform::LockTake::Busy) {
    Say(reporter, LineMeaning::Notice, operation_text::kAnotherRunWaiting);
    take = lock->Take(platform::LockWaitMilliseconds(kRunLockWaitMs));
  }
  switch (take) {
    case platform::LockTake::Taken:
    // A run that ended holding it was cut off: the clean-up of its
    // leftovers is part of every removal and restore.
    case platform::LockTake::Abandoned:
      // Ownership moves to the member only here; on the other paths the local lock ends with the
      // function.
      held_ = std::move(lock);
      return RunLockTake::Taken;
    case platform::LockTake::Busy:
      Say(reporter, LineMeaning::Failure, operation_text::kAnotherRunStillWorking);
      return RunLockTake::AnotherRun;
    case platform::LockTake::Failed:
      break;
  }
  SayFailure(reporter, lock->Error(), operation_text::kInstallLockFailed);
  return RunLockTake::Failed;
}

void SayWhenAnotherRunWorks(Reporter& reporter, platform::WideView folder) {
  // A take that succeeds is let go when this local object ends.
  platform::ProcessLock lock(platform::LockKind::Installation, folder);
  if (lock.Take(0) == platform::LockTake::Busy) {
    Say(reporter, LineMeaning::Notice, operation_text::kAnotherRunWorking);
  }
}
