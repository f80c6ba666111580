/*
 * Answers the read-only, delete and sharing calls through Win32, and builds the replacing copy
 * from two calls of files.h. The elevation, relaunch and leftover functions return fixed results.
 */
#include <windows.h>

#include "platform/files.h"
#include "platform/files_pending.h"
#include "platform/win32_handle.h"

namespace platform {
bool IsReadOnly(WideView path) {
  const DWORD a = GetFileAttributesW(win32::ToWide(path).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // for read-only.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_READONLY) != 0;
}
unsigned CopyFileReplace(WideView from, WideView to) {
  WideString temp = WideString(to) + u".new";
  if (unsigned e = CopyFileNoReplace(from, temp); e != 0) return e;
  return MoveFileReplace(temp, to);
}
std::vector<WideString> FindTemporaryLeftovers(WideView) { return {}; }
unsigned RemoveTemporaryLeftovers(WideView) { return 0; }
unsigned DeleteFileAt(WideView path) {
  return DeleteFileW(win32::ToWide(path).c_str()) ? 0 : static_cast<unsigned>(GetLastError());
}
bool ProcessIsElevated() { return false; }
}  // namespace platform
namespace platform {
ElevatedRun RunSelfElevated(const std::vector<WideString>&) { return {}; }
}
namespace platform {
bool IsHeldByAnotherProgram(WideView path) {
  // This open shares everything itself and must find an existing entry, so it creates nothing; the
  // handle closes on return.
  win32::UniqueHandle file(CreateFileW(win32::ToWide(path).c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  // Only a sharing violation counts: a missing file or denied access gives false.
  return !file.Valid() && GetLastError() == ERROR_SHARING_VIOLATION;
}
}
