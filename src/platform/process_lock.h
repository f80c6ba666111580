// Locks that runs of this program take against each other: one per
// installation folder (a run that may change skin files) and one per log
// file (its rollover and byte-order mark). The system lets go of a lock
// when its process ends in any way, so a run cut off never leaves one
// behind, and nothing is written into the locked folder: a user who may
// not write there can still take it.
#pragma once

#include "platform/wide.h"

namespace platform {

enum class LockKind {
  Installation,  // `path` is the folder
  LogFile,       // `path` is the file; its folder must exist
};

enum class LockTake {
  Taken,
  Abandoned,  // taken from a run that ended holding it: taken all the same
  Busy,       // another run held it for the whole wait
  Failed,     // no lock could be made for the path; Error() says why
};

// Win32: a mutex in the Local\ namespace named from the folder's final path
// (case-folded), with a security descriptor that lets this user and the
// Administrators group wait on it and release it, opened with only those
// rights. Posix: flock on the folder. Taken and released on one thread.
class ProcessLock {
 public:
  ProcessLock(LockKind kind, WideView path);
  ProcessLock(const ProcessLock&) = delete;
  ProcessLock& operator=(const ProcessLock&) = delete;
  ~ProcessLock() { Release(); }

  // Waits up to `waitMilliseconds` (0: only a look) for the lock.
  LockTake Take(unsigned waitMilliseconds);
  void Release();
  bool Held() const { return held_; }
  unsigned Error() const { return error_; }

 private:
  LockKind kind_;
  WideString path_;
  [[maybe_unused]] void* handle_ = nullptr;  // win32
  [[maybe_unused]] int fd_ = -1;             // posix
  bool held_ = false;
  unsigned error_ = 0;
};

// The name two spellings of one path meet by (an 8.3 name, a junction,
// another letter case); empty when the path cannot be resolved.
WideString ProcessLockName(LockKind kind, WideView path);

// `usual`, or the milliseconds in TOLVEKNOAD_TEST_LOCK_WAIT_MS when that
// is set to a number, so that tests need not wait the full time.
unsigned LockWaitMilliseconds(unsigned usual);

}  // namespace platform
