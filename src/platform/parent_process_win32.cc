#include "platform/parent_process.h"

#include <windows.h>
#include <tlhelp32.h>

#include <optional>
#include <string>

#include "platform/handle_win32.h"

namespace platform {

namespace {

struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::wstring& path) {
  const win32::UniqueFileHandle file(
      CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  0, nullptr));
  if (!file.Valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(file.Get(), &information)) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                      information.nFileIndexLow};
}

std::optional<std::wstring> ImageOf(HANDLE process) {
  std::wstring path(32768, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) return std::nullopt;
  path.resize(size);
  return path;
}

std::optional<unsigned long long> StartOf(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return std::nullopt;
  return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::optional<DWORD> ParentId() {
  const win32::UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot.Valid()) return std::nullopt;
  const DWORD self = GetCurrentProcessId();
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
       more = Process32NextW(snapshot.Get(), &entry)) {
    if (entry.th32ProcessID == self) return entry.th32ParentProcessID;
  }
  return std::nullopt;
}

}  // namespace

ParentCheck CheckParentProcess() {
  const std::optional<DWORD> parentId = ParentId();
  if (!parentId || *parentId == 0) return ParentCheck::Gone;
  const win32::UniqueHandle parent(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *parentId));
  if (!parent.Valid()) {
    return GetLastError() == ERROR_ACCESS_DENIED ? ParentCheck::Refused : ParentCheck::Gone;
  }
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(parent.Get(), &exitCode) || exitCode != STILL_ACTIVE) {
    return ParentCheck::Gone;
  }
  const std::optional<std::wstring> parentImage = ImageOf(parent.Get());
  const std::optional<std::wstring> ownImage = ImageOf(GetCurrentProcess());
  if (!parentImage || !ownImage) return ParentCheck::OtherProgram;
  const std::optional<FileIdentity> parentFile = IdentityOf(*parentImage);
  const std::optional<FileIdentity> ownFile = IdentityOf(*ownImage);
  const std::optional<unsigned long long> parentStart = StartOf(parent.Get());
  const std::optional<unsigned long long> ownStart = StartOf(GetCurrentProcess());
  if (!parentStart || !ownStart) return ParentCheck::Gone;
  return JudgeParent(parentFile && ownFile && *parentFile == *ownFile, *parentStart, *ownStart);
}

}  // namespace platform
