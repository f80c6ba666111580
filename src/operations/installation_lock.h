// One run at a time per installation: a removal or a restore holds the
// installation folder's lock from before it judges or ends anything to its
// last write, and lets go before any wait for Enter, any console of its
// own and any copy of itself started as administrator (the copy takes it
// again). The lock is an object of the run that holds it.
#pragma once

#include <memory>

#include "platform/process_lock.h"
#include "platform/wide.h"
#include "report/reporter.h"

enum class RunLockTake {
  Taken,
  AnotherRun,  // still held after the wait: its lines were said
  Failed,      // no lock could be made: its line was said
};

// Held from a take that succeeded until Release or its end.
class InstallationLock {
 public:
  InstallationLock() = default;
  InstallationLock(const InstallationLock&) = delete;
  InstallationLock& operator=(const InstallationLock&) = delete;

  // The lock of the installation `folder`: at once, or after saying once
  // that another run is working there and waiting for it up to
  // kRunLockWaitMs. A lock held already is let go first.
  RunLockTake Take(Reporter& reporter, platform::WideView folder);
  void Release() { held_.reset(); }
  bool Held() const { return held_ != nullptr; }

 private:
  std::unique_ptr<platform::ProcessLock> held_;
};

// For the runs that take no lock (/status, the dry run): the line that
// another run is working on the installation `folder`, when one holds its
// lock now.
void SayWhenAnotherRunWorks(Reporter& reporter, platform::WideView folder);

inline constexpr unsigned kRunLockWaitMs = 30000;
