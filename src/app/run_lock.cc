#include "app/run_lock.h"

#include <cstdint>
#include <memory>

#include "app/messages.h"
#include "app/operation_log.h"
#include "console/console_output.h"
#include "platform/process_lock.h"
#include "settings/settings_store.h"

namespace {

std::unique_ptr<platform::ProcessLock>& Held() {
  static std::unique_ptr<platform::ProcessLock> lock;
  return lock;
}

}  // namespace

RunLockTake TakeRunLock(const char16_t* operation) {
  ReleaseRunLock();
  auto lock = std::make_unique<platform::ProcessLock>(platform::LockKind::Installation,
                                                      InstallPath());
  platform::LockTake take = lock->Take(0);
  if (take == platform::LockTake::Busy) {
    Print(app_text::kAnotherRunWaiting);
    take = lock->Take(platform::LockWaitMilliseconds(kRunLockWaitMs));
  }
  switch (take) {
    case platform::LockTake::Taken:
    // A run that ended holding it was cut off: the clean-up of its
    // leftovers is part of every removal and restore.
    case platform::LockTake::Abandoned:
      Held() = std::move(lock);
      return RunLockTake::Taken;
    case platform::LockTake::Busy:
      Print(app_text::kAnotherRunStillWorking);
      LogAnotherRunWorking(operation);
      return RunLockTake::AnotherRun;
    case platform::LockTake::Failed:
      break;
  }
  Printf(app_text::kInstallLockFailed, static_cast<std::int32_t>(lock->Error()));
  return RunLockTake::Failed;
}

void ReleaseRunLock() { Held().reset(); }

void SayWhenAnotherRunWorks() {
  if (Held()) return;
  platform::ProcessLock lock(platform::LockKind::Installation, InstallPath());
  if (lock.Take(0) == platform::LockTake::Busy) Print(app_text::kAnotherRunWorking);
}
