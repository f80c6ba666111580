#include "platform/known_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

#include "platform/scope_exit.h"
#include "platform/system_library_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "X:\..." or "\\server\..." (and "\\?\..."); not "\a", which hangs on the
// current drive, nor "X:a", relative to that drive's current folder.
bool IsFullPath(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) {
    const wchar_t drive = path[0];
    return (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
  }
  return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

std::wstring FromEnvironment() {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(),
                                                 static_cast<DWORD>(value.size()));
    if (length == 0) return std::wstring();
    if (length < value.size()) {
      value.resize(length);
      break;
    }
    value.resize(length);  // the size needed, its NUL included
  }
  if (!IsFullPath(value)) return std::wstring();
  // As the shell gives it: no final backslash, unless that is all of "X:\".
  while (value.size() > 3 && IsSeparator(value.back())) value.pop_back();
  return value;
}

// Only without the variable (a process started with an environment of its
// own making): the shell and COM's allocator, loaded for this one call, as
// importing them would cost every start far more than the call itself.
std::wstring FromShell() {
  const win32::SystemLibrary ole(L"ole32.dll");
  const win32::SystemLibrary shell(L"shell32.dll");
  const auto knownFolderPath =
      shell.Function<decltype(SHGetKnownFolderPath)>("SHGetKnownFolderPath");
  const auto taskMemFree = ole.Function<decltype(CoTaskMemFree)>("CoTaskMemFree");
  if (knownFolderPath == nullptr || taskMemFree == nullptr) return std::wstring();
  PWSTR text = nullptr;
  const HRESULT result = knownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &text);
  // Freed with the function taken from the library above, so no handle type
  // can name it.
  const ScopeExit freeText([&] { taskMemFree(text); });
  if (SUCCEEDED(result) && text != nullptr) return text;
  return std::wstring();
}

}  // namespace

WideString LocalAppDataFolder() {
  std::wstring folder = FromEnvironment();
  if (folder.empty()) folder = FromShell();
  return win32::FromWide(folder.c_str(), folder.size());
}

}  // namespace platform
