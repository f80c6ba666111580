#include "platform/full_path.h"

#include <windows.h>

#include <string>

#include "platform/handle_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

// Both calls take a buffer and give the length written, or the size needed
// (its NUL included) when it was too small, or 0 on failure.
template <class Call>
WideString Grown(WideView path, Call call) {
  if (path.empty()) return WideString();
  const std::wstring given = win32::ToWide(path);
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = call(given.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return WideString();
    if (length < buffer.size()) return win32::FromWide(buffer.data(), length);
    buffer.resize(length);
  }
}

}  // namespace

WideString FullPathName(WideView path) {
  return Grown(path, [](const wchar_t* given, wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(given, size, buffer, nullptr);
  });
}

WideString LongPathName(WideView path) {
  WideString longer = Grown(path, [](const wchar_t* given, wchar_t* buffer, DWORD size) {
    return GetLongPathNameW(given, buffer, size);
  });
  return longer.empty() ? WideString(path) : longer;
}

}  // namespace platform

namespace platform {

WideString FinalPathName(WideView path) {
  const win32::UniqueFileHandle handle(
      CreateFileW(win32::ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle.Valid()) return WideString();
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle.Get(), final.data(),
                                                   static_cast<DWORD>(final.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return WideString();
    if (length < final.size()) {
      final.resize(length);
      break;
    }
    final.resize(length + 1);
  }
  constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
  constexpr std::wstring_view kLocal = L"\\\\?\\";
  if (final.starts_with(kUnc)) {
    final = L"\\\\" + final.substr(kUnc.size());
  } else if (final.starts_with(kLocal)) {
    final.erase(0, kLocal.size());
  }
  return win32::FromWide(final.data(), final.size());
}

}  // namespace platform
