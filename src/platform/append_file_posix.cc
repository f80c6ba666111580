/*
 * Appends bytes to a file through POSIX calls and translates errno values into the platform's
 * error codes, with a write fault for those not listed.
 */
#include "platform/append_file.h"

#include <errno.h>
#include <fcntl.h>

#include "platform/path_posix.h"

namespace platform {

namespace {

unsigned ErrorCodeOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return kErrorAccessDenied;
    case ENOSPC:
      return kErrorDiskFull;
    case ENAMETOOLONG:
      return kErrorFilenameTooLong;
    default:
      return kErrorWriteFault;
  }
}

}  // namespace

unsigned AppendToFile(WideView path, std::string_view bytes) {
  // O_APPEND puts each write at the file's current end, even when another process has made it
  // longer since the opening.
  posix::UniqueFd file(
      ::open(posix::NativePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (!file.Valid()) return ErrorCodeOf(errno);
  if (const int error = posix::WriteAll(file.Get(), bytes); error != 0) return ErrorCodeOf(error);
  // Closing is checked as well, because some file systems report a failed write only then.
  if (const int error = file.Close(); error != 0) return ErrorCodeOf(error);
  return kErrorSuccess;
}

}  // namespace platform
