#include "platform/append_file.h"

#include <windows.h>

#include "platform/handle_win32.h"
#include "platform/wide_win32.h"

namespace platform {

unsigned AppendToFile(WideView path, std::string_view bytes) {
  // FILE_APPEND_DATA alone: every write lands at the current end, even when
  // another process appended since this one opened the file.
  win32::UniqueFileHandle file(CreateFileW(win32::ToWide(path).c_str(), FILE_APPEND_DATA,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : kErrorWriteFault;
  }
  if (bytes.empty()) return kErrorSuccess;
  if (bytes.size() > 0x7FFFFFFF) return kErrorWriteFault;
  DWORD written = 0;
  if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    const DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : kErrorWriteFault;
  }
  if (written != bytes.size()) return kErrorWriteFault;
  return file.Close() ? kErrorSuccess : kErrorWriteFault;
}

}  // namespace platform
