#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/path_posix.h"
#include "platform/read_only_posix.h"
#include "platform/stop_switch_posix.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

using posix::NativePath;
using posix::UniqueFd;
using posix::DiskCall;
using posix::DiskChange;

// The Windows code for an errno value; `fallback` for the ones Windows has
// no close match for. ENOENT and EEXIST depend on the call: see the callers.
unsigned MapErrno(int error, unsigned fallback) {
  switch (error) {
    case 0: return kErrorSuccess;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EEXIST: return kErrorAlreadyExists;
    case EACCES:
    case EISDIR: return kErrorAccessDenied;
    // An immutable file or a read-only mount: write-protected, as a locked
    // medium is on Windows; no rights would help.
    case EPERM:
    case EROFS: return kErrorWriteProtect;
    case ENOSPC:
    case EDQUOT: return kErrorDiskFull;
    case ENAMETOOLONG: return kErrorFilenameTooLong;
    case EBUSY:
    case ETXTBSY: return kErrorSharingViolation;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case ENOMEM: return kErrorNotEnoughMemory;
    default: return fallback;
  }
}

int Flush(int fd, const std::string& path) {
  return DiskCall(DiskChange::Flush, path, [&] { return fsync(fd) == 0 ? 0 : errno; });
}

int Link(const std::string& from, const std::string& to) {
  return DiskCall(DiskChange::Link, from, to,
                  [&] { return link(from.c_str(), to.c_str()) == 0 ? 0 : errno; });
}

int ChangeMode(const std::string& path, mode_t mode) {
  return DiskCall(DiskChange::SetAttributes, path,
                  [&] { return chmod(path.c_str(), mode) == 0 ? 0 : errno; });
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// ENOENT as Windows tells it apart: the last component is missing (2) or a
// folder on the way to it is (3).
unsigned NotFound(const std::string& path) {
  if (path.empty()) return kErrorPathNotFound;
  return IsFolder(posix::ParentOf(path)) ? kErrorFileNotFound
                                         : kErrorPathNotFound;
}

unsigned MapPathErrno(int error, const std::string& path, unsigned fallback) {
  return error == ENOENT ? NotFound(path) : MapErrno(error, fallback);
}

// ERROR_OPEN_FAILED: what a skin path that names a pipe or a device gives.
constexpr unsigned kErrorOpenFailed = 110;

// Opens an existing file to read its bytes. Only a regular file is opened:
// a folder is refused as Windows refuses it, and a pipe or a device, which
// could keep an open or a read waiting or give bytes without end, is looked
// at, never opened. kErrorSuccess with the file and its `info`, or the code.
unsigned OpenRegularFile(const std::string& path, UniqueFd& fd, struct stat& info) {
  auto refusal = [](const struct stat& seen) {
    if (S_ISREG(seen.st_mode)) return kErrorSuccess;
    return S_ISDIR(seen.st_mode) ? kErrorAccessDenied : kErrorOpenFailed;
  };
  if (stat(path.c_str(), &info) == 0) {
    if (const unsigned code = refusal(info); code != kErrorSuccess) return code;
  }
  // Not blocking either should a pipe take the file's place meanwhile.
  // Without a new access time where the owner's rights allow, as Windows
  // keeps none by default: a read would otherwise make the file's flush
  // before its backup's second name a journal commit of its own.
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  UniqueFd opened(open(path.c_str(), kFlags | O_NOATIME));
  if (!opened.Valid() && errno == EPERM) opened = UniqueFd(open(path.c_str(), kFlags));
  if (!opened.Valid()) return MapPathErrno(errno, path, kErrorReadFault);
  if (fstat(opened.Get(), &info) != 0) return MapErrno(errno, kErrorReadFault);
  if (const unsigned code = refusal(info); code != kErrorSuccess) return code;
  const int flags = fcntl(opened.Get(), F_GETFL);
  if (flags == -1 || fcntl(opened.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return MapErrno(errno, kErrorReadFault);
  }
  fd = std::move(opened);
  return kErrorSuccess;
}

// Makes the rename or link of an entry of `folder` durable, as write-through
// asks. A folder that cannot be synced (some file systems refuse) does not
// undo the move, so its result is not reported.
void SyncFolder(const std::string& folder) {
  DiskCall(DiskChange::FlushFolder, folder, [&] {
    UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) return errno;
    return fsync(dir.Get()) == 0 ? 0 : errno;
  });
}

// A new file beside `target`, removed when dropped unless Keep() is called.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { Discard(); }

  // Creates the file under a fresh name; 0 or the errno value.
  int Create(const std::string& target, mode_t mode) {
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      std::string name = target + posix::Utf16ToUtf8(TemporarySuffix(
                                      static_cast<unsigned long>(getpid()),
                                      NextTemporaryCounter()));
      UniqueFd fd;
      // O_EXCL: a name that is there already, a link included, is never
      // followed or truncated.
      const int error = DiskCall(DiskChange::Create, name, [&] {
        fd = UniqueFd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        return fd.Valid() ? 0 : errno;
      });
      if (error == 0) {
        fd_ = std::move(fd);
        path_ = std::move(name);
        return 0;
      }
      if (error != EEXIST) return error;
    }
    return EEXIST;
  }

  int Fd() const { return fd_.Get(); }
  const std::string& Path() const { return path_; }

  // Appends the bytes; 0 or the errno value. Every few megabytes the disk is
  // asked to start on what has been written, so that it works while the
  // rest is produced and the flush at the end has less left to wait for.
  // Only a head start: SyncAndClose still decides that the data is there.
  int Write(std::string_view bytes) {
    if (const int error = posix::DiskWrite(fd_.Get(), path_, bytes); error != 0) {
      return error;
    }
    written_ += bytes.size();
    if (written_ - started_ >= kWritebackStep) {
      sync_file_range(fd_.Get(), static_cast<off_t>(started_),
                      static_cast<off_t>(written_ - started_),
                      SYNC_FILE_RANGE_WRITE);
      started_ = written_;
    }
    return 0;
  }

  // Flushes the data to the disk and closes; 0 or the errno value.
  int SyncAndClose() {
    if (const int error = Flush(fd_.Get(), path_); error != 0) return error;
    const int error = DiskCall(DiskChange::Close, path_, [&] { return fd_.Close(); });
    // Closed whatever the call gave: the file is dropped after a failure.
    fd_.Close();
    return error;
  }

  // The file is now known by another name (or was linked and is unlinked
  // here): nothing to remove later.
  void Keep() { path_.clear(); }

  void Discard() {
    fd_.Close();
    if (!path_.empty()) {
      posix::SetReadOnly(path_, false);
      posix::UnlinkAsOnWindows(path_);
    }
    path_.clear();
  }

 private:
  static constexpr std::uint64_t kWritebackStep = 8 << 20;

  UniqueFd fd_;
  std::string path_;
  std::uint64_t written_ = 0;
  std::uint64_t started_ = 0;  // what the disk has been asked to write
};

// Copies everything that is left to read from `from` into the new file, in
// blocks of up to a megabyte, smaller for a small file of `size` bytes.
// 0 or the Windows code.
unsigned CopyData(int from, TemporaryFile& to, std::uint64_t size) {
  // Inside the kernel where the file systems allow it, as cp does; the
  // read-and-write loop below where they do not.
  bool copiedAny = false;
  for (;;) {
    ssize_t count = -1;
    DiskCall(DiskChange::Copy, to.Path(), [&] {
      count = copy_file_range(from, nullptr, to.Fd(), nullptr, 1 << 30, 0);
      return count < 0 ? errno : 0;
    });
    if (count == 0) return kErrorSuccess;
    if (count > 0) {
      copiedAny = true;
      continue;
    }
    if (errno == EINTR) continue;
    const bool unsupported =
        errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP;
    if (copiedAny || !unsupported) return MapErrno(errno, kErrorWriteFault);
    break;
  }
  std::string buffer(
      static_cast<std::size_t>(std::clamp<std::uint64_t>(size + 1, 64 << 10, 1 << 20)),
      '\0');
  for (;;) {
    const long count = posix::ReadRetrying(from, buffer.data(), buffer.size());
    if (count == 0) return kErrorSuccess;
    if (count < 0) return MapErrno(errno, kErrorReadFault);
    const int error =
        to.Write(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    if (error != 0) return MapErrno(error, kErrorWriteFault);
  }
}

// Copies `source` to a new temporary file beside `target` and flushes it.
// The copy has the source's permission bits without the read-only
// attribute. With `refuseExisting` an existing `target` fails it before
// anything is copied, as Windows refuses. 0 or the Windows code.
unsigned CopyToTemporary(const std::string& source, const std::string& target,
                         bool refuseExisting, TemporaryFile& temporary) {
  UniqueFd input;
  struct stat info;
  if (const unsigned error = OpenRegularFile(source, input, info); error != kErrorSuccess) {
    return error;
  }

  struct stat existing;
  if (refuseExisting && lstat(target.c_str(), &existing) == 0) return kErrorFileExists;

  if (const int error = temporary.Create(target, posix::WithoutReadOnly(info.st_mode & 0777));
      error != 0) {
    // Creating in a missing folder: the path, not a file, is missing.
    return error == ENOENT ? kErrorPathNotFound
                           : MapErrno(error, kErrorWriteFault);
  }
  if (const unsigned error = CopyData(input.Get(), temporary,
                                     static_cast<std::uint64_t>(info.st_size));
      error != kErrorSuccess) {
    return error;
  }
  if (const int error = temporary.SyncAndClose(); error != 0) {
    return MapErrno(error, kErrorWriteFault);
  }
  return kErrorSuccess;
}

// Renames `from` over `to` as MoveFileExW replaces: a read-only `to` loses
// the attribute for the rename and gets it back when the rename fails; the
// file in its place then has the attribute `to` had (best effort: the
// rename, which is what counts, has happened). 0 or the errno value.
int MoveOver(const std::string& from, const std::string& to) {
  struct stat old;
  const bool replacing = lstat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const bool readOnly = replacing && posix::IsReadOnlyMode(old.st_mode);
  if (readOnly) {
    if (const int error = ChangeMode(to, posix::WithoutReadOnly(old.st_mode)); error != 0) {
      return error;
    }
  }
  if (const int error = posix::RenameAsOnWindows(from, to); error != 0) {
    if (readOnly) ChangeMode(to, old.st_mode & 07777);
    return error;
  }
  if (replacing) posix::SetReadOnly(to, readOnly);
  return 0;
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

// The names of our temporary files for `target` in its folder, which is
// `folder` (native, "." for the current one). 0 (also for a missing folder)
// or the Windows code of the listing.
unsigned ListLeftovers(WideView target, std::string& folder, std::vector<std::string>& names) {
  const std::size_t nameStart = NameStartOf(target);
  const WideView targetName = target.substr(nameStart);
  folder = nameStart == 0 ? std::string(".") : NativePath(target.substr(0, nameStart));
  if (targetName.empty()) return kErrorSuccess;
  const UniqueDir dir(opendir(folder.c_str()));
  if (!dir) {
    return errno == ENOENT || errno == ENOTDIR ? kErrorSuccess : MapErrno(errno, kErrorReadFault);
  }
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    struct stat info;
    if (IsTemporaryNameOf(posix::Utf8ToUtf16(entry->d_name), targetName, false) &&
        fstatat(dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISDIR(info.st_mode)) {
      names.push_back(entry->d_name);
    }
    errno = 0;
  }
  return errno == 0 ? kErrorSuccess : MapErrno(errno, kErrorReadFault);
}

}  // namespace

bool PathExists(WideView path) {
  struct stat info;
  return stat(NativePath(path).c_str(), &info) == 0;
}

std::optional<FileStamp> StampOf(WideView path) {
  struct stat info;
  if (stat(NativePath(path).c_str(), &info) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.size = static_cast<std::uint64_t>(info.st_size);
  stamp.writeTime = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                    static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
  return stamp;
}

bool IsDirectory(WideView path) { return IsFolder(NativePath(path)); }

unsigned CreateDirectoryLevel(WideView path) {
  const std::string native = NativePath(path);
  const int error = DiskCall(DiskChange::CreateFolder, native,
                             [&] { return mkdir(native.c_str(), 0777) == 0 ? 0 : errno; });
  if (error == 0) return kErrorSuccess;
  // mkdir's ENOENT always means a folder on the way is missing.
  return error == ENOENT ? kErrorPathNotFound : MapErrno(error, kErrorWriteFault);
}

unsigned RemoveDirectoryLevel(WideView path) {
  const std::string native = NativePath(path);
  const int error = DiskCall(DiskChange::RemoveFolder, native,
                             [&] { return rmdir(native.c_str()) == 0 ? 0 : errno; });
  if (error == 0) return kErrorSuccess;
  // Some systems say EEXIST for a folder that is not empty.
  if (error == EEXIST) return kErrorDirNotEmpty;
  return MapPathErrno(error, native, kErrorWriteFault);
}

bool IsReadOnly(WideView path) {
  struct stat info;
  return stat(NativePath(path).c_str(), &info) == 0 && posix::IsReadOnlyMode(info.st_mode);
}

void FlushFolderEntries(WideView folder) { SyncFolder(NativePath(folder)); }

unsigned CopyFileNoReplace(WideView from, WideView to, FolderFlush flush) {
  const std::string target = NativePath(to);
  TemporaryFile temporary;
  // The link below still decides whether `to` exists.
  if (const unsigned error = CopyToTemporary(NativePath(from), target, true, temporary);
      error != kErrorSuccess) {
    return error;
  }
  // link, unlike rename, never replaces an existing `to`.
  if (const int error = Link(temporary.Path(), target); error != 0) {
    return error == EEXIST ? kErrorFileExists : MapPathErrno(error, target, kErrorWriteFault);
  }
  // The new name must survive a power cut before anything relies on the
  // backup, such as the edit of the skin file it keeps.
  if (flush == FolderFlush::Now) SyncFolder(posix::ParentOf(target));
  // The copy is complete under its own name; the extra name goes.
  temporary.Discard();
  return kErrorSuccess;
}

unsigned LinkFileNoReplace(WideView from, WideView to, FolderFlush flush) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  struct stat existing;
  if (lstat(target.c_str(), &existing) == 0) return kErrorFileExists;
  {
    UniqueFd input;
    struct stat info;
    if (const unsigned error = OpenRegularFile(source, input, info); error != kErrorSuccess) {
      return error;
    }
    // The new name will stand for a backup: the bytes it names must be on
    // the disk first, whoever wrote them and when.
    if (const int error = Flush(input.Get(), source); error != 0) {
      return MapErrno(error, kErrorWriteFault);
    }
  }
  if (const int error = Link(source, target); error != 0) {
    return error == EEXIST ? kErrorFileExists : MapPathErrno(error, target, kErrorWriteFault);
  }
  if (flush == FolderFlush::Now) SyncFolder(posix::ParentOf(target));
  return kErrorSuccess;
}

bool IsSameFile(WideView a, WideView b) {
  struct stat first;
  struct stat second;
  return stat(NativePath(a).c_str(), &first) == 0 && stat(NativePath(b).c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

unsigned CopyFileReplace(WideView from, WideView to) {
  const std::string target = NativePath(to);
  TemporaryFile temporary;
  if (const unsigned error = CopyToTemporary(NativePath(from), target, false, temporary);
      error != kErrorSuccess) {
    return error;
  }
  if (const int error = MoveOver(temporary.Path(), target); error != 0) {
    // A folder in the way of a file cannot be replaced on Windows.
    if (error == EEXIST || error == ENOTEMPTY || error == EISDIR) return kErrorAccessDenied;
    return MapPathErrno(error, target, kErrorWriteFault);
  }
  temporary.Keep();
  SyncFolder(posix::ParentOf(target));
  return kErrorSuccess;
}

unsigned MoveFileReplace(WideView from, WideView to) {
  const std::string source = NativePath(from);
  const std::string target = NativePath(to);
  if (const int error = MoveOver(source, target); error != 0) {
    if (error == ENOENT) {
      struct stat info;
      // The source is there, so the target's folder is what is missing.
      return lstat(source.c_str(), &info) == 0 ? kErrorPathNotFound
                                               : NotFound(source);
    }
    // A folder in the way of a file cannot be replaced on Windows.
    if (error == EEXIST || error == ENOTEMPTY) return kErrorAccessDenied;
    return MapErrno(error, kErrorWriteFault);
  }
  const std::string targetFolder = posix::ParentOf(target);
  SyncFolder(targetFolder);
  if (const std::string sourceFolder = posix::ParentOf(source);
      sourceFolder != targetFolder) {
    SyncFolder(sourceFolder);
  }
  return kErrorSuccess;
}

struct FileBeside::State {
  std::string target;
  TemporaryFile temporary;
  bool closed = false;
  int flushError = 0;  // of a flush that failed: the file is gone
};

FileBeside::FileBeside(std::unique_ptr<State> state) : state_(std::move(state)) {}
FileBeside::FileBeside(FileBeside&&) noexcept = default;
FileBeside& FileBeside::operator=(FileBeside&&) noexcept = default;
FileBeside::~FileBeside() = default;

std::optional<FileBeside> FileBeside::Create(WideView path, unsigned* error) {
  auto state = std::make_unique<State>();
  state->target = NativePath(path);
  const std::string& target = state->target;
  auto fail = [error](unsigned code) {
    if (error) *error = code;
    return std::nullopt;
  };

  // The new file takes the old one's permission bits (the read-only
  // attribute comes back with the rename); a new target gets the usual
  // 0666 less the umask.
  struct stat info;
  const bool exists = stat(target.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) return fail(kErrorAccessDenied);

  if (const int code = state->temporary.Create(target, exists ? 0600 : 0666); code != 0) {
    // Creating in a missing folder: the path, not a file, is missing.
    return fail(code == ENOENT ? kErrorPathNotFound : MapErrno(code, kErrorWriteFault));
  }
  if (exists) {
    TemporaryFile& temporary = state->temporary;
    const int code = DiskCall(DiskChange::SetAttributes, temporary.Path(), [&] {
      return fchmod(temporary.Fd(), posix::WithoutReadOnly(info.st_mode)) == 0 ? 0 : errno;
    });
    if (code != 0) return fail(MapErrno(code, kErrorWriteFault));
  }
  return FileBeside(std::move(state));
}

unsigned FileBeside::Write(std::string_view bytes) {
  if (state_->closed) return kErrorWriteFault;
  const int error = state_->temporary.Write(bytes);
  return error == 0 ? kErrorSuccess : MapErrno(error, kErrorWriteFault);
}

unsigned FileBeside::ReplaceTarget() {
  State& state = *state_;
  if (state.flushError != 0) return MapErrno(state.flushError, kErrorWriteFault);
  if (!state.closed) {
    state.closed = true;
    if (const int error = state.temporary.SyncAndClose(); error != 0) {
      state.flushError = error;
      state.temporary.Discard();
      return MapErrno(error, kErrorWriteFault);
    }
  }
  if (const int error = MoveOver(state.temporary.Path(), state.target); error != 0) {
    return MapPathErrno(error, state.target, kErrorWriteFault);
  }
  state.temporary.Keep();
  SyncFolder(posix::ParentOf(state.target));
  return kErrorSuccess;
}

std::vector<WideString> FindTemporaryLeftovers(WideView target) {
  std::string folder;
  std::vector<std::string> names;
  ListLeftovers(target, folder, names);
  const WideView given = target.substr(0, NameStartOf(target));
  std::vector<WideString> paths;
  for (const std::string& name : names) paths.push_back(WideString(given) + posix::Utf8ToUtf16(name));
  return paths;
}

unsigned RemoveTemporaryLeftovers(WideView target) {
  std::string folder;
  std::vector<std::string> names;
  unsigned firstError = ListLeftovers(target, folder, names);
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    posix::SetReadOnly(path, false);
    const int error = posix::UnlinkAsOnWindows(path);
    // Gone already: somebody else cleaned up.
    if (error != 0 && error != ENOENT && firstError == kErrorSuccess) {
      firstError = MapErrno(error, kErrorAccessDenied);
    }
  }
  return firstError;
}

unsigned DeleteFileAt(WideView path) {
  const std::string native = NativePath(path);
  const int error = posix::UnlinkAsOnWindows(native);
  return error == 0 ? kErrorSuccess : MapPathErrno(error, native, kErrorAccessDenied);
}

unsigned ProbeWriteBeside(WideView target) {
  TemporaryFile probe;
  if (const int error = probe.Create(NativePath(target), 0600); error != 0) {
    return error == ENOENT ? kErrorPathNotFound : MapErrno(error, kErrorWriteFault);
  }
  // Deleted here, not by Discard, whose result is not told.
  const std::string path = probe.Path();
  probe.Keep();
  const int error = posix::UnlinkAsOnWindows(path);
  return error == 0 ? kErrorSuccess : MapErrno(error, kErrorAccessDenied);
}

unsigned OpenForDelete(WideView path) {
  const std::string native = NativePath(path);
  struct stat info;
  if (lstat(native.c_str(), &info) != 0) return MapPathErrno(errno, native, kErrorAccessDenied);
  // Deleting an entry is a write to its folder.
  if (access(posix::ParentOf(native).c_str(), W_OK | X_OK) != 0) {
    return MapErrno(errno, kErrorAccessDenied);
  }
  return kErrorSuccess;
}

namespace {

// Where a guarded copy goes on when its source page is gone. Volatile: the
// signal handler reads it, and the copy must not be moved out from between
// its two stores.
thread_local sigjmp_buf* volatile tBusErrorExit = nullptr;

void OnBusError(int signal) {
  if (tBusErrorExit != nullptr) siglongjmp(*tBusErrorExit, 1);
  // Not from a guarded copy: what the signal would have done anyway.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Copies from a mapping of a file; false when part of it was gone, as when
// the file shrank since it was mapped or its disk failed.
bool GuardedCopy(void* to, const char* from, std::size_t count) {
  struct sigaction handler {};
  handler.sa_handler = OnBusError;
  sigemptyset(&handler.sa_mask);
  struct sigaction previous {};
  sigaction(SIGBUS, &handler, &previous);
  sigjmp_buf exit;
  // The mask is saved, so that SIGBUS is not left blocked after the jump.
  if (sigsetjmp(exit, 1) != 0) {
    tBusErrorExit = nullptr;
    sigaction(SIGBUS, &previous, nullptr);
    return false;
  }
  tBusErrorExit = &exit;
  std::memcpy(to, from, count);
  tBusErrorExit = nullptr;
  sigaction(SIGBUS, &previous, nullptr);
  return true;
}

// A file this large is read through a mapping: the system's read copies
// page by page and costs several times a plain copy of the bytes. The
// mapping is made for a read that asks for this much at least.
constexpr std::uint64_t kMapFrom = 1 << 20;
constexpr std::size_t kMapRequest = 64 << 10;

}  // namespace

struct InputFile::Impl {
  UniqueFd fd;
  std::size_t mappable = 0;  // the size to map at the first large read; 0: none
  const char* mapping = nullptr;
  std::size_t mappedSize = 0;
  std::size_t position = 0;  // of the next read
  std::optional<std::uint64_t> failFrom;  // an injected bad sector
  bool counted = false;                   // a test counts the bytes read

  ~Impl() { Unmap(); }
  void Unmap() {
    if (mapping != nullptr) munmap(const_cast<char*>(mapping), mappedSize);
    mapping = nullptr;
  }
};

InputFile::InputFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

std::optional<InputFile> InputFile::Open(WideView path, unsigned* error, Large large) {
  UniqueFd fd;
  struct stat info {};
  const unsigned code = OpenRegularFile(NativePath(path), fd, info);
  if (error != nullptr) *error = code;
  if (code != kErrorSuccess) return std::nullopt;
  auto impl = std::make_unique<Impl>();
  if (large == Large::Mapped && static_cast<std::uint64_t>(info.st_size) >= kMapFrom &&
      static_cast<std::uint64_t>(info.st_size) <= SIZE_MAX) {
    impl->mappable = static_cast<std::size_t>(info.st_size);
  }
  impl->failFrom = posix::ReadFailureOffset(info.st_dev, info.st_ino);
  impl->counted = posix::ReadsCounted(info.st_dev, info.st_ino);
  impl->fd = std::move(fd);
  return InputFile(std::move(impl));
}

long InputFile::Read(void* buffer, std::size_t size) {
  if (!impl_ || !impl_->fd.Valid()) return -1;
  Impl& file = *impl_;
  // The read itself; a test may count what it gave.
  const auto read = [&]() -> long {
    if (file.failFrom) {
      if (file.position >= *file.failFrom) {
        errno = EIO;
        return -1;
      }
      size = static_cast<std::size_t>(std::min<std::uint64_t>(size, *file.failFrom - file.position));
    }
    // Mapped at the first large read, not at the opening: a caller that only
    // looks at the first bytes maps nothing.
    if (file.mappable != 0 && size >= kMapRequest) {
      void* mapping =
          mmap(nullptr, file.mappable, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd.Get(), 0);
      // Without a mapping the file is read as any other.
      if (mapping != MAP_FAILED) {
        file.mapping = static_cast<const char*>(mapping);
        file.mappedSize = file.mappable;
      }
      file.mappable = 0;
    }
    if (file.mapping != nullptr) {
      if (file.position < file.mappedSize) {
        const std::size_t count =
            std::min({size, file.mappedSize - file.position, std::size_t{LONG_MAX}});
        if (GuardedCopy(buffer, file.mapping + file.position, count)) {
          file.position += count;
          return static_cast<long>(count);
        }
        // The file shrank under the mapping: from here on the system's reads
        // tell what there is.
        const auto at = static_cast<off_t>(file.position);
        file.Unmap();
        if (lseek(file.fd.Get(), at, SEEK_SET) != at) return -1;
      } else {
        // Past the mapping: what the file has grown by since it was opened.
        // The mapping stays for a read from the start again.
        for (;;) {
          const ssize_t count = pread(file.fd.Get(), buffer, std::min(size, std::size_t{LONG_MAX}),
                                      static_cast<off_t>(file.position));
          if (count < 0 && errno == EINTR) continue;
          if (count > 0) file.position += static_cast<std::size_t>(count);
          return static_cast<long>(count);
        }
      }
    }
    const long count = posix::ReadRetrying(file.fd.Get(), buffer, size);
    if (count > 0) file.position += static_cast<std::size_t>(count);
    return count;
  };
  const long count = read();
  if (count > 0 && file.counted) posix::CountRead(static_cast<std::uint64_t>(count));
  return count;
}

bool InputFile::Rewind() {
  if (!impl_ || !impl_->fd.Valid()) return false;
  impl_->position = 0;
  return impl_->mapping != nullptr || lseek(impl_->fd.Get(), 0, SEEK_SET) == 0;
}

std::optional<std::uint64_t> InputFile::Size() const {
  struct stat info;
  if (!impl_ || fstat(impl_->fd.Get(), &info) != 0) return std::nullopt;
  // A pipe or a device has no size to go by.
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace platform
