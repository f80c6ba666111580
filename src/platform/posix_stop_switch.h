// A test-only switch of the Linux build: it records every call of the posix
// layer that changes the disk, and can end the process just before one of
// them as a kill would (_exit: nothing flushed, closed or removed).
//
//   TOLVEKNOAD_DISK_LOG=FILE  appends one line per call, before the call:
//                             its kind, a tab, the path (and a tab and the
//                             second path of a rename or link).
//   TOLVEKNOAD_STOP_AT=N      ends the process just before the Nth call
//                             (1-based); that call is not logged.
//   TOLVEKNOAD_STOP_MODE=half-write
//                             counts writes alone, and ends the process
//                             after writing the first half of the Nth one
//                             (logged); "before" or unset is the default.
//
// Read once, on the first call; unset, every hook is a test of one flag.
// Every call of the posix layer that creates, writes, copies, flushes,
// renames, links or deletes a file, changes its attributes, or creates,
// removes or flushes a folder starts with a hook.
#pragma once

#include <string>
#include <string_view>

namespace platform::posix {

enum class DiskChange {
  Create,         // a new file opened for writing
  Write,          // bytes appended (BeforeDiskWrite)
  Copy,           // one copy_file_range call into a file
  Flush,          // fsync of a file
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

// Its name in the log: "create", "write", "copy", "flush", "rename",
// "link", "delete", "set-attributes", "create-folder", "remove-folder",
// "flush-folder".
const char* DiskChangeName(DiskChange kind);

// Just before a call that changes the disk; paths are native ones.
void BeforeDiskChange(DiskChange kind, const std::string& path,
                      const std::string& other = std::string());

// Just before `bytes` are written to `fd`, the file `path`.
void BeforeDiskWrite(int fd, const std::string& path, std::string_view bytes);

}  // namespace platform::posix
