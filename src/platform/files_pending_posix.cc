/*
 * Answers the read-only, delete and elevation calls from the file system and the environment, and
 * builds the replacing copy from two calls of files.h. The remaining functions return fixed
 * results and touch nothing.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/files_pending.h"
#include "platform/posix_path.h"

namespace platform {
bool IsReadOnly(WideView path) {
  // 0222 covers the write bits of owner, group and others: 0444 is read-only, 0644 is not.
  struct stat st;
  return stat(posix::NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & 0222) == 0;
}
unsigned CopyFileReplace(WideView from, WideView to) {
  WideString temp = WideString(to) + u".new";
  // The copy goes to the side name first, so a failed copy never reaches `to`.
  if (unsigned e = CopyFileNoReplace(from, temp); e != 0) return e;
  return MoveFileReplace(temp, to);
}
std::vector<WideString> FindTemporaryLeftovers(WideView) { return {}; }
unsigned RemoveTemporaryLeftovers(WideView) { return 0; }
unsigned DeleteFileAt(WideView path) {
  if (unlink(posix::NativePath(path).c_str()) == 0) return 0;
  return errno == ENOENT ? kErrorFileNotFound : kErrorAccessDenied;
}
bool ProcessIsElevated() {
  const char* v = std::getenv("TOLVEKNOAD_ELEVATED");
  return v != nullptr && std::strcmp(v, "1") == 0;
}
}  // namespace platform
namespace platform {
// A default ElevatedRun says Failed, with error 0.
ElevatedRun RunSelfElevated(const std::vector<WideString>&) { return {}; }
}
namespace platform {
bool IsHeldByAnotherProgram(WideView) { return false; }
}
