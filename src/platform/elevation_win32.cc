#include "platform/elevation.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "platform/handle_win32.h"
#include "platform/module.h"
#include "platform/system_library_win32.h"
#include "platform/wide_win32.h"
#include "platform/windows_arguments.h"

namespace platform {

namespace {

// Room for the longest path Windows knows.
constexpr unsigned kLongestPath = 32768;

ElevatedRun FailedWith(DWORD error) {
  ElevatedRun run;
  run.result = ElevatedRun::Result::Failed;
  run.error = error != ERROR_SUCCESS ? static_cast<unsigned>(error) : kErrorAccessDenied;
  return run;
}

std::wstring CurrentFolder() {
  std::wstring folder(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0) return std::wstring();
    if (length < folder.size()) {
      folder.resize(length);
      return folder;
    }
    folder.resize(length);  // the size needed, its NUL included
  }
}

}  // namespace

bool ProcessIsElevated() {
  // Wine gives every process an elevated token, whoever runs it: the tests
  // of a normal user's run under Wine say so here. Windows never sets it.
  static const bool testedAsNormalUser = [] {
    wchar_t value[4] = {};
    return GetEnvironmentVariableW(L"TOLVEKNOAD_TEST_NOT_ELEVATED", value, 4) == 1 &&
           value[0] == L'1';
  }();
  if (testedAsNormalUser) return false;
  win32::UniqueHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Put())) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  if (!GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof elevation, &size)) {
    return false;
  }
  return elevation.TokenIsElevated != 0;
}

ElevatedRun RunSelfElevated(const std::vector<WideString>& arguments) {
  const WideString executable = OwnExecutablePath(kLongestPath);
  if (executable.empty()) return FailedWith(GetLastError());
  const std::wstring file = win32::ToWide(executable);
  const std::wstring parameters = win32::ToWide(JoinWindowsArguments(arguments));
  // An elevated program otherwise starts in the system folder.
  const std::wstring folder = CurrentFolder();

  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // No SEE_MASK_FLAG_NO_UI: the consent prompt is the point.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  info.lpVerb = L"runas";
  info.lpFile = file.c_str();
  info.lpParameters = parameters.c_str();
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  // The copy shows nothing: the first process shows its lines.
  info.nShow = SW_HIDE;
  // The shell only for a relaunch, which few runs make: imported, it would
  // be loaded at every start. It stays loaded until the copy has ended.
  const win32::SystemLibrary shell(L"shell32.dll");
  const auto shellExecute = shell.Function<decltype(ShellExecuteExW)>("ShellExecuteExW");
  if (shellExecute == nullptr) return FailedWith(shell.Loaded() ? GetLastError() : shell.Error());
  if (!shellExecute(&info)) {
    const DWORD error = GetLastError();
    if (error == ERROR_CANCELLED) {
      ElevatedRun run;
      run.result = ElevatedRun::Result::Cancelled;
      run.error = kErrorCancelled;
      return run;
    }
    return FailedWith(error);
  }
  const win32::UniqueHandle process(info.hProcess);
  if (!process.Valid()) return FailedWith(ERROR_INVALID_HANDLE);
  if (WaitForSingleObject(process.Get(), INFINITE) != WAIT_OBJECT_0) {
    return FailedWith(GetLastError());
  }
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process.Get(), &exitCode)) return FailedWith(GetLastError());
  ElevatedRun run;
  run.result = ElevatedRun::Result::Finished;
  run.exitCode = static_cast<unsigned>(exitCode);
  return run;
}

}  // namespace platform
