/*
 * Stores, deletes and reads named string values under one registry key of the current user, and
 * separately asks Windows for the temporary folder. Each registry function opens the key for
 * itself, with just the access right its task needs, and holds it in a UniqueKey. Writing and
 * deleting pass the Win32 status on, 0 for success, while reading turns every failure into
 * nullopt.
 */
#include "platform/run_entry.h"

#include <windows.h>

#include <vector>

#include "platform/handle_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

const std::wstring& RunKey() {
  static const std::wstring key = win32::ToWide(kRunKeyPath);
  return key;
}

}  // namespace

unsigned WriteRunEntry(WideView name, WideView command) {
  win32::UniqueKey key;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, RunKey().c_str(), 0, nullptr, 0,
                                   KEY_SET_VALUE, nullptr, key.Put(), nullptr);
  if (status != ERROR_SUCCESS) return static_cast<unsigned>(status);
  const std::wstring text = win32::ToWide(command);
  // The size is in bytes and counts the terminating NUL: a three-character command is stored as 8
  // bytes.
  status = RegSetValueExW(key.Get(), win32::ToWide(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  return static_cast<unsigned>(status);
}

unsigned DeleteRunEntry(WideView name) {
  win32::UniqueKey key;
  LSTATUS status =
      RegOpenKeyExW(HKEY_CURRENT_USER, RunKey().c_str(), 0, KEY_SET_VALUE, key.Put());
  if (status != ERROR_SUCCESS) return static_cast<unsigned>(status);
  return static_cast<unsigned>(RegDeleteValueW(key.Get(), win32::ToWide(name).c_str()));
}

std::optional<WideString> ReadRunEntry(WideView name) {
  win32::UniqueKey key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, RunKey().c_str(), 0, KEY_QUERY_VALUE, key.Put()) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::wstring value = win32::ToWide(name);
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExW(key.Get(), value.c_str(), nullptr, &type, nullptr, &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return std::nullopt;
  }
  // Registry strings may be stored without a NUL; the extra zeroed element then ends them. Ten
  // bytes of text get 5 + 1 elements.
  std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
  DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key.Get(), value.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(buffer.data()), &got) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return win32::FromWide(buffer.data(), wcslen(buffer.data()));
}

WideString TemporaryFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  // A result above the size passed in is the size needed, not a length, and the buffer then holds
  // no path.
  if (length == 0 || length > MAX_PATH + 1) return WideString();
  return win32::FromWide(buffer, length);
}

}  // namespace platform
