/*
 * Takes the lock as a named mutex, so that runs which reach one folder by different spellings meet
 * at the same object. ProcessLockName resolves and case-folds the path into the name; Take opens
 * or creates the mutex under it and then waits for ownership. One deadline covers both steps. The
 * handle stays in handle_ until Release, which has to run on the thread that took the lock,
 * because Windows ties a mutex to its owning thread.
 */
#include "platform/process_lock.h"

#include <windows.h>

#include <cwchar>
#include <string>
#include <utility>

#include "platform/handle_win32.h"
#include "platform/lock_name.h"
#include "platform/user_and_admins_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

// Used both for the access list of a new mutex and for the handle asked for. An existing mutex is
// opened with the access requested, so asking for more than its list grants would be refused.
constexpr DWORD kLockRights = SYNCHRONIZE | MUTEX_MODIFY_STATE;
// A mutex made by a user whom this run may not open (another user's
// elevated copy holding it): looked at again this often.
constexpr DWORD kRetryMs = 100;

// The folder as the file system spells it, in one letter case.
std::wstring FoldedFinalPath(const std::wstring& folder) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder. Reading attributes is
  // enough to ask for the path, and full sharing keeps this short open from getting in the way of
  // others.
  win32::UniqueFileHandle handle(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                             nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                             nullptr));
  if (!handle.Valid()) return {};
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle.Get(), path.data(),
                                                   static_cast<DWORD>(path.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    // On success the length leaves out the NUL and is below the buffer size; otherwise it is the
    // size needed. A result of 300 for the first 260 characters grows the buffer to 301 and asks
    // again.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(length + 1);
  }
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  if (!path.empty()) {
    // Source and target may be the same buffer for a plain case mapping. The invariant locale
    // gives every user the same name, whatever their language settings.
    const int folded = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(),
                                     static_cast<int>(path.size()), path.data(),
                                     static_cast<int>(path.size()), nullptr, nullptr, 0);
    // A partly folded path could yield a second name for the same folder, so a changed length
    // counts as failure.
    if (folded != static_cast<int>(path.size())) return {};
  }
  return path;
}

std::wstring FoldedName(const std::wstring& name) {
  std::wstring folded = name;
  if (!folded.empty()) {
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, name.c_str(),
                  static_cast<int>(name.size()), folded.data(), static_cast<int>(folded.size()),
                  nullptr, nullptr, 0);
  }
  return folded;
}

}  // namespace

WideString ProcessLockName(LockKind kind, WideView path) {
  std::wstring wide = win32::ToWide(path);
  while (wide.size() > 3 && (wide.back() == L'\\' || wide.back() == L'/')) wide.pop_back();
  if (kind == LockKind::Installation) {
    const std::wstring folder = FoldedFinalPath(wide);
    if (folder.empty()) return {};
    return LockObjectName(u"install", win32::FromWide(folder.data(), folder.size()));
  }
  // A log that is not there yet has no final path: its folder has.
  const std::size_t slash = wide.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  const std::wstring folder = FoldedFinalPath(wide.substr(0, slash));
  if (folder.empty()) return {};
  // For C:\Logs\run.log the folder resolves to \\?\C:\LOGS and the whole to \\?\C:\LOGS\RUN.LOG.
  // The last component is folded only as spelled, not resolved.
  const std::wstring file = folder + L'\\' + FoldedName(wide.substr(slash + 1));
  return LockObjectName(u"log", win32::FromWide(file.data(), file.size()));
}

ProcessLock::ProcessLock(LockKind kind, WideView path) : kind_(kind), path_(path) {}

LockTake ProcessLock::Take(unsigned waitMilliseconds) {
  if (held_) return LockTake::Taken;
  const WideString name = ProcessLockName(kind_, path_);
  if (name.empty()) {
    // An empty name can come about without a failed system call, as for a log path with no
    // separator; the fallback still gives Error() a reason.
    error_ = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_PATH_NOT_FOUND;
    return LockTake::Failed;
  }
  win32::UserAndAdmins security(kLockRights);
  if (security.Attributes() == nullptr) {
    error_ = security.Error();
    return LockTake::Failed;
  }
  const ULONGLONG deadline = GetTickCount64() + waitMilliseconds;
  const std::wstring wideName = win32::ToWide(name);
  HANDLE mutex = nullptr;
  for (;;) {
    // Flags of 0 ask for no ownership, so a mutex just created and one that already existed are
    // both acquired by the wait below.
    mutex = CreateMutexExW(security.Attributes(), wideName.c_str(), 0, kLockRights);
    if (mutex != nullptr) break;
    const DWORD error = GetLastError();
    if (error != ERROR_ACCESS_DENIED) {
      error_ = error != ERROR_SUCCESS ? error : ERROR_INVALID_HANDLE;
      return LockTake::Failed;
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return LockTake::Busy;
    // The last sleep is cut to the time left: with 30 ms to go it sleeps 30, not 100.
    Sleep(static_cast<DWORD>(deadline - now < kRetryMs ? deadline - now : kRetryMs));
  }
  win32::UniqueHandle owned(mutex);
  const ULONGLONG now = GetTickCount64();
  // Time spent on retries counts: of 1000 ms with 300 used, 700 remain. With none left, the wait
  // only tests the mutex.
  const DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
  switch (WaitForSingleObject(owned.Get(), left)) {
    case WAIT_OBJECT_0:
      handle_ = owned.Release();
      held_ = true;
      return LockTake::Taken;
    // An abandoned mutex is owned by this thread just as after WAIT_OBJECT_0, so it has to be kept
    // and released the same way.
    case WAIT_ABANDONED:
      handle_ = owned.Release();
      held_ = true;
      return LockTake::Abandoned;
    case WAIT_TIMEOUT:
      return LockTake::Busy;
    default:
      error_ = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_INVALID_HANDLE;
      return LockTake::Failed;
  }
}

void ProcessLock::Release() {
  // The header keeps the mutex as a plain pointer for both systems: it is
  // owned again here for its close.
  const win32::UniqueHandle mutex(std::exchange(handle_, nullptr));
  if (!mutex.Valid()) return;
  // Has to come before the close: closing a handle does not give up ownership, and the mutex would
  // stay taken while this thread lives.
  if (held_) ReleaseMutex(mutex.Get());
  held_ = false;
}

unsigned LockWaitMilliseconds(unsigned usual) {
  wchar_t value[16] = {};
  const DWORD length = GetEnvironmentVariableW(L"TOLVEKNOAD_TEST_LOCK_WAIT_MS", value, 16);
  // A value too long for the buffer returns the size it needs, 16 or more, and leaves no usable
  // text to parse.
  if (length == 0 || length >= 16) return usual;
  wchar_t* end = nullptr;
  const unsigned long parsed = std::wcstoul(value, &end, 10);
  return end != value && *end == L'\0' ? static_cast<unsigned>(parsed) : usual;
}

}  // namespace platform
