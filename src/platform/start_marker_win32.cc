/*
 * Creates the file named by an environment variable, or opens an existing one without emptying it.
 */
#include "platform/start_marker.h"

#include <windows.h>

#include <vector>

#include "platform/handle_win32.h"

namespace platform {

void TouchStartMarker() {
  const wchar_t* const kName = L"TOLVEKNOAD_TEST_START_MARKER";
  const DWORD needed = GetEnvironmentVariableW(kName, nullptr, 0);
  // The size counts the NUL: 0 means unset, 1 an empty value.
  if (needed <= 1) return;
  std::vector<wchar_t> path(needed, L'\0');
  // On success this call leaves the NUL out of its count, hence the + 1.
  if (GetEnvironmentVariableW(kName, path.data(), needed) + 1 != needed) return;
  const win32::UniqueFileHandle marker(CreateFileW(path.data(), GENERIC_WRITE,
                                                   FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace platform
