// A test-only switch of the Linux build: it records every call of the posix
// layer that changes the disk, can end the process just before one of them
// as a kill would (_exit: nothing flushed, closed or removed), and can make
// one of them, or the reads of one file, fail as a failing disk would.
//
//   TOLVEKNOAD_DISK_LOG=FILE  appends one line per call, once it is made:
//                             its kind, a tab, the path (and a tab and the
//                             second path of a rename or link). A call that
//                             failed is logged as "<kind>-failed".
//   TOLVEKNOAD_STOP_AT=N      ends the process just before the Nth call
//                             (1-based); that call is not logged.
//   TOLVEKNOAD_STOP_IN=copy   only a copy started as administrator
//                             (TOLVEKNOAD_ELEVATED=1) counts and stops, as
//                             a copy that crashes; the first process is
//                             never stopped.
//   TOLVEKNOAD_STOP_MODE=half-write
//                             counts writes alone, and ends the process
//                             after writing the first half of the Nth one
//                             (logged); "before" or unset is the default.
//
//   TOLVEKNOAD_FAIL_CALL=KIND:N:ERROR[:TIMES]
//                             the Nth call of that kind (its log name,
//                             1-based) and the TIMES-1 calls of that kind
//                             after it (TIMES is 1 when left out) are not
//                             made and fail with ERROR, one of EIO, ENOSPC,
//                             EDQUOT, EACCES, EPERM, EROFS, EBUSY, or HELD:
//                               EACCES  a missing right: the folder of the
//                                       call's file (of a rename's or a
//                                       link's second path) refuses from
//                                       then on to create files in it too;
//                               HELD    a file another program holds open:
//                                       EACCES, as Windows refuses to
//                                       replace it, and nothing else is
//                                       refused.
//   TOLVEKNOAD_HELD_WAIT_MS=N the run's wait for held files, in all, in
//                             milliseconds (see HeldFileWaitMilliseconds).
//   TOLVEKNOAD_FAIL_READ=OFFSET:PATH
//                             reads of that file fail with EIO from byte
//                             OFFSET on, as at a bad sector.
//
// Read once, on the first call; unset, every hook is a test of one flag.
// Every call of the posix layer that creates, writes, copies, flushes,
// closes, renames, links or deletes a file, changes its attributes, or
// creates, removes or flushes a folder is made through DiskCall, so that
// what the log shows is the call itself.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::posix {

enum class DiskChange {
  Create,         // a new file opened for writing
  Write,          // bytes appended (DiskWrite)
  Copy,           // one copy_file_range call into a file
  Flush,          // fsync of a file
  Close,          // close of a file written to
  Rename,         // rename(path, other)
  Link,           // link(path, other)
  Delete,         // unlink
  SetAttributes,  // chmod or fchmod
  CreateFolder,   // mkdir
  RemoveFolder,   // rmdir
  FlushFolder,    // fsync of a folder, after a rename or link in it
};

// The exit code of a process the switch has ended.
inline constexpr int kStoppedExitCode = 86;

// Its name in the log: "create", "write", "copy", "flush", "close",
// "rename", "link", "delete", "set-attributes", "create-folder",
// "remove-folder", "flush-folder".
const char* DiskChangeName(DiskChange kind);

// True when any hook above is set: only then does a call go through the
// switch.
bool DiskSwitchActive();

// DiskCall's way through the switch: `call(context)` makes the call.
int SwitchedDiskCall(DiskChange kind, const std::string& path, const std::string& other,
                     int (*call)(void*), void* context);

// Makes one call that changes the disk: `call` makes it and gives 0 or the
// errno value. The switch may end the process before it, or fail it with
// the injected error instead of making it; the log line follows it. Paths
// are native ones. 0 or the errno value, which is also left in errno.
// Without a hook set this is the call itself, with nothing wrapped.
template <typename Call>
int DiskCall(DiskChange kind, const std::string& path, const std::string& other, Call&& call) {
  if (!DiskSwitchActive()) {
    const int error = call();
    errno = error;
    return error;
  }
  using Made = std::remove_reference_t<Call>;
  return SwitchedDiskCall(
      kind, path, other, [](void* made) { return (*static_cast<Made*>(made))(); },
      const_cast<void*>(static_cast<const void*>(&call)));
}
template <typename Call>
int DiskCall(DiskChange kind, const std::string& path, Call&& call) {
  static const std::string kNoOther;
  return DiskCall(kind, path, kNoOther, std::forward<Call>(call));
}

// Writes all of `bytes` to `fd`, the file `path`, as one call: WriteAll.
int DiskWrite(int fd, const std::string& path, std::string_view bytes);

// For a test in this process: the `nth` call of `kind` from now on fails
// with `error` (EACCES: a missing right, as above), and so do the
// `times`-1 calls of that kind after it; 0 takes the failure back, and the
// folders an earlier EACCES refused are open again.
void InjectDiskFailure(DiskChange kind, std::uint64_t nth, int error, std::uint64_t times = 1);

// The same for a file another program holds open (HELD above).
void InjectHeldFile(DiskChange kind, std::uint64_t nth, std::uint64_t times = 1);

// TOLVEKNOAD_HELD_WAIT_MS, when it is a plain decimal number.
std::optional<std::uint64_t> HeldWaitOverride();

// For a test in this process: reads of the file at `path` fail with EIO
// from byte `offset` on; an empty path takes the failure back.
void InjectReadFailure(const std::string& path, std::uint64_t offset);

// Where reads of the file with this device and inode fail, if they do.
std::optional<std::uint64_t> ReadFailureOffset(dev_t device, ino_t inode);

// For a test in this process: the bytes read through InputFile from the
// file now at `path` (that file, by its device and inode, whatever name it
// gets later) are counted from zero on; an empty path ends the count.
void CountReadsOf(const std::string& path);
std::uint64_t CountedReadBytes();
// Whether reads of the file with this device and inode are counted, and
// the count's step.
bool ReadsCounted(dev_t device, ino_t inode);
void CountRead(std::uint64_t bytes);

}  // namespace platform::posix
