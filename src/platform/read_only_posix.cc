#include "platform/read_only_posix.h"

#include "platform/stop_switch_posix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::posix {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

bool IsReadOnlyFile(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && IsReadOnlyMode(info.st_mode);
}

}  // namespace

bool IsReadOnlyMode(mode_t mode) { return S_ISREG(mode) && (mode & kWriteBits) == 0; }

mode_t WithoutReadOnly(mode_t mode) {
  const mode_t bits = mode & 07777;
  return (bits & kWriteBits) != 0 ? bits : bits | S_IWUSR;
}

int SetReadOnly(const std::string& path, bool readOnly) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode) || IsReadOnlyMode(info.st_mode) == readOnly) return 0;
  const mode_t bits = readOnly ? (info.st_mode & 07777 & ~kWriteBits) : WithoutReadOnly(info.st_mode);
  return DiskCall(DiskChange::SetAttributes, path,
                  [&] { return chmod(path.c_str(), bits) == 0 ? 0 : errno; });
}

int RenameAsOnWindows(const std::string& from, const std::string& to) {
  if (IsReadOnlyFile(to)) return EACCES;
  return DiskCall(DiskChange::Rename, from, to,
                  [&] { return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno; });
}

int UnlinkAsOnWindows(const std::string& path) {
  if (IsReadOnlyFile(path)) return EACCES;
  return DiskCall(DiskChange::Delete, path,
                  [&] { return unlink(path.c_str()) == 0 ? 0 : errno; });
}

}  // namespace platform::posix
