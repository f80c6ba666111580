#include "platform/module.h"

#include <windows.h>

#include <vector>

#include "platform/wide_win32.h"

namespace platform {

void* OwnModuleHandle() { return GetModuleHandleW(nullptr); }

WideString OwnCommandLine() {
  const wchar_t* line = GetCommandLineW();
  if (line == nullptr) return WideString();
  return win32::FromWide(line, wcslen(line));
}

WideString OwnExecutablePath(unsigned capacity) {
  if (capacity == 0) return WideString();
  // One spare NUL: a cut path is not terminated by every Windows version.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity) + 1, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), capacity);
  if (length == 0) return WideString();
  // A result of `capacity` means the path was cut; Windows keeps capacity - 1
  // characters then, and so do we everywhere.
  const std::size_t kept = length >= capacity ? capacity - 1 : length;
  return win32::FromWide(buffer.data(), kept);
}

}  // namespace platform
