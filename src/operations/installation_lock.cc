/*
 * Takes, keeps and releases the lock that stands for work on one installation folder. The lock
 * lives in a single process-wide pointer, and a filled pointer means that this run holds it.
 * Taking tries at once, then waits after a notice; the status check only probes and keeps nothing.
 */
#include "operations/installation_lock.h"

#include <cstdint>
#include <memory>

#include "operations/messages.h"
#include "platform/process_lock.h"
#include "settings/settings_store.h"

namespace {

std::unique_ptr<platform::ProcessLock>& Held() {
  static std::unique_ptr<platform::ProcessLock> lock;
  return lock;
}

}  // namespace

RunLockTake TakeInstallationLock(Reporter& reporter) {
  // Any earlier lock goes first, so a take that fails leaves none held.
  ReleaseRunLock();
  auto lock = std::make_unique<platform::ProcessLock>(platform::LockKind::Installation,
                                                      InstallPath());
  // A wait of zero shows whether another run is busy, so the notice appears only when a real wait
  // follows.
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
      // Only a lock that was obtained is moved out; on the other paths it is destroyed on return.
      Held() = std::move(lock);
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

void ReleaseRunLock() { Held().reset(); }

void SayWhenAnotherRunWorks(Reporter& reporter) {
  // The probe is meant for other runs, so one that holds the lock itself skips it.
  if (Held()) return;
  platform::ProcessLock lock(platform::LockKind::Installation, InstallPath());
  if (lock.Take(0) == platform::LockTake::Busy) {
    Say(reporter, LineMeaning::Notice, operation_text::kAnotherRunWorking);
  }
}
