/*
 * Takes the lock by holding an flock on an open folder descriptor. Take opens the folder, polls
 * until the lock is granted or the deadline passes, and keeps the descriptor in fd_ until Release.
 * ProcessLockName builds a comparable name from the resolved path, but Take locks the folder
 * itself and does not use that name.
 */
#include "platform/process_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/lock_name.h"
#include "platform/path_posix.h"

namespace platform {

namespace {

// flock has no timeout of its own, so Take tries without blocking and sleeps this long between
// tries.
constexpr long kRetryMs = 20;

// The folder that carries the lock: the installation itself, or the log's.
std::string LockedFolder(LockKind kind, WideView path) {
  const std::string native = posix::NativePath(path);
  return kind == LockKind::Installation ? native : posix::ParentOf(native);
}

// Callers see the same kind of error code on both systems, not a raw errno.
unsigned ErrorCodeOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
      return kErrorAccessDenied;
    default:
      return kErrorWriteFault;
  }
}

}  // namespace

WideString ProcessLockName(LockKind kind, WideView path) {
  char resolved[PATH_MAX];
  if (::realpath(LockedFolder(kind, path).c_str(), resolved) == nullptr) return {};
  std::string full = resolved;
  // Only the folder goes through realpath, so a log that does not exist yet still gets a name.
  if (kind == LockKind::LogFile) full += "/" + posix::LastComponentOf(posix::NativePath(path));
  return LockObjectName(kind == LockKind::Installation ? u"install" : u"log",
                        posix::Utf8ToUtf16(full));
}

ProcessLock::ProcessLock(LockKind kind, WideView path) : kind_(kind), path_(path) {}

LockTake ProcessLock::Take(unsigned waitMilliseconds) {
  // Takes do not nest: one Release undoes any number of them.
  if (held_) return LockTake::Taken;
  // Its own open file description: a second lock of this process on the
  // same folder waits as another process's would. Not inherited by a child.
  posix::UniqueFd folder(
      ::open(LockedFolder(kind_, path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) {
    error_ = ErrorCodeOf(errno);
    return LockTake::Failed;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  for (;;) {
    if (::flock(folder.Get(), LOCK_EX | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      error_ = ErrorCodeOf(errno);
      return LockTake::Failed;
    }
    // Checked after a failed try, so a wait of 0 still tries once. On returning Busy or Failed,
    // the descriptor is closed by UniqueFd.
    if (std::chrono::steady_clock::now() >= deadline) return LockTake::Busy;
    const timespec pause{0, kRetryMs * 1000000L};
    ::nanosleep(&pause, nullptr);
  }
  // From here the member owns the descriptor; closing it would drop the lock.
  fd_ = folder.Release();
  held_ = true;
  return LockTake::Taken;
}

void ProcessLock::Release() {
  // Makes a second call, such as the destructor's after an explicit Release, do nothing.
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
  held_ = false;
}

unsigned LockWaitMilliseconds(unsigned usual) {
  const char* value = std::getenv("TOLVEKNOAD_TEST_LOCK_WAIT_MS");
  if (value == nullptr || *value == '\0') return usual;
  char* end = nullptr;
  const unsigned long parsed = std::strtoul(value, &end, 10);
  // "250" gives 250; "250ms" stops at the m and gives the usual wait.
  return *end == '\0' ? static_cast<unsigned>(parsed) : usual;
}

}  // namespace platform
