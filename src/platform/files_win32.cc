#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle_win32.h"
#include "platform/long_path.h"
#include "platform/temporary_name.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

unsigned LastErrorOr(unsigned fallback) {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? static_cast<unsigned>(error) : fallback;
}

unsigned ResultOf(BOOL succeeded) {
  return succeeded ? kErrorSuccess : LastErrorOr(kErrorWriteFault);
}

// The path in the "\\?\" form, for the names of our temporary files, which
// are longer than the target's: a target just short of MAX_PATH must not
// fail for its temporary file's sake. The form skips the system's handling
// of "." and "..", so the full path is made first. A relative path stays
// as it is.
std::wstring ExtendedForm(WideView path) {
  const WideString form = LongPathForm(path);
  if (form == path) return win32::ToWide(path);
  const std::wstring given = win32::ToWide(path);
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return win32::ToWide(form);
    if (length < full.size()) {
      full.resize(length);
      break;
    }
    full.resize(length);  // the size needed, its NUL included
  }
  return win32::ToWide(LongPathForm(win32::FromWide(full.data(), full.size())));
}

// Sets or clears FILE_ATTRIBUTE_READONLY of an existing file, keeping its
// other attributes. 0 or the error code.
unsigned SetReadOnly(const std::wstring& path, bool readOnly) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrorOr(kErrorFileNotFound);
  const DWORD wanted = readOnly ? attributes | FILE_ATTRIBUTE_READONLY
                                : attributes & ~DWORD{FILE_ATTRIBUTE_READONLY};
  if (wanted == attributes) return kErrorSuccess;
  return ResultOf(SetFileAttributesW(path.c_str(), wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL));
}

// Moves `from` over `to` (replacing, write-through). Windows refuses to
// replace a read-only file, so `to` loses the attribute for the move and
// gets it back when the move fails; the file in its place then has the
// attribute `to` had. Putting it on afterwards is best effort: the move
// itself, which is what counts, has happened.
unsigned MoveOver(const std::wstring& from, const std::wstring& to) {
  const DWORD old = GetFileAttributesW(to.c_str());
  const bool replacing = old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_DIRECTORY) == 0;
  const bool readOnly = replacing && (old & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly) {
    if (const unsigned error = SetReadOnly(to, false); error != kErrorSuccess) return error;
  }
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const unsigned error = LastErrorOr(kErrorWriteFault);
    if (readOnly) SetFileAttributesW(to.c_str(), old);
    return error;
  }
  if (replacing) SetReadOnly(to, readOnly);
  return kErrorSuccess;
}

// A new file beside the target, so the final move stays within one volume
// and folder; deleted when dropped unless Keep() is called, so that no
// failure (nor an exception from a block source) leaves it behind.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() { Discard(); }

  // Creates the file under a fresh name; 0 or the error code. CREATE_NEW:
  // a name that is there already, a link included, is never followed or
  // truncated.
  unsigned Create(WideView target) {
    constexpr unsigned kAttempts = 100;
    const std::wstring base = ExtendedForm(target);
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
      std::wstring name =
          base + win32::ToWide(TemporarySuffix(GetCurrentProcessId(), NextTemporaryCounter()));
      win32::UniqueFileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0,
                                               nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file.Valid()) {
        file_ = std::move(file);
        path_ = std::move(name);
        return kErrorSuccess;
      }
      const unsigned error = LastErrorOr(kErrorWriteFault);
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
        return error;
      }
    }
    return kErrorFileExists;
  }

  win32::UniqueFileHandle& File() { return file_; }
  const std::wstring& Path() const { return path_; }

  // The file is now known by another name: nothing to delete later.
  void Keep() { path_.clear(); }

  // A copy carries its source's read-only attribute, which would stop the
  // delete.
  void Discard() {
    file_.Close();
    if (!path_.empty()) {
      SetReadOnly(path_, false);
      DeleteFileW(path_.c_str());
    }
    path_.clear();
  }

 private:
  win32::UniqueFileHandle file_;
  std::wstring path_;
};

unsigned WriteAll(HANDLE file, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(left, std::size_t{1} << 30));
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr)) {
      return LastErrorOr(kErrorWriteFault);
    }
    if (written == 0) return kErrorWriteFault;
    data += written;
    left -= written;
  }
  return kErrorSuccess;
}

// Copies `from` to a new temporary file beside `to` and flushes it. The copy
// is made under a temporary name because CopyFileW can leave a part-copy
// behind (a full disk), and a part-copy under a backup's name would later be
// restored over the skin file. CopyFileW carries the read-only attribute,
// which would stop the flush's open for writing: it goes first.
unsigned CopyToTemporary(WideView from, WideView to, TemporaryFile& temporary) {
  if (const unsigned error = temporary.Create(to); error != kErrorSuccess) return error;
  temporary.File().Close();
  if (!CopyFileW(win32::ToWide(from).c_str(), temporary.Path().c_str(), FALSE)) {
    return LastErrorOr(kErrorWriteFault);
  }
  if (const unsigned error = SetReadOnly(temporary.Path(), false); error != kErrorSuccess) {
    return error;
  }
  win32::UniqueFileHandle copy(CreateFileW(temporary.Path().c_str(), GENERIC_WRITE, 0, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!copy.Valid() || !FlushFileBuffers(copy.Get())) return LastErrorOr(kErrorWriteFault);
  if (!copy.Close()) return LastErrorOr(kErrorWriteFault);
  return kErrorSuccess;
}

// The names of our temporary files for `target` in its folder, which is
// `folder` in the extended form. 0 (also for a missing folder) or the error
// code of the listing.
unsigned ListLeftovers(WideView target, std::wstring& folder, std::vector<std::wstring>& names) {
  const std::size_t nameStart = NameStartOf(target);
  const WideView targetName = target.substr(nameStart);
  folder = ExtendedForm(target.substr(0, nameStart));
  if (targetName.empty()) return kErrorSuccess;
  WIN32_FIND_DATAW entry;
  const win32::UniqueFindHandle search(FindFirstFileW((folder + L"*").c_str(), &entry));
  if (!search.Valid()) {
    const unsigned error = LastErrorOr(kErrorReadFault);
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kErrorSuccess : error;
  }
  do {
    const WideString name = win32::FromWide(entry.cFileName, wcslen(entry.cFileName));
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        IsTemporaryNameOf(name, targetName, true)) {
      names.push_back(entry.cFileName);
    }
  } while (FindNextFileW(search.Get(), &entry));
  const unsigned error = LastErrorOr(ERROR_NO_MORE_FILES);
  return error == ERROR_NO_MORE_FILES ? kErrorSuccess : error;
}

// What the shell's PathFileExistsW does, file or folder alike, without
// loading the shell: a drive without its medium answers no instead of
// asking for the disk.
bool Exists(const std::wstring& path) {
  DWORD previous = 0;
  const bool quiet = SetThreadErrorMode(SEM_FAILCRITICALERRORS, &previous) != FALSE;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (quiet) SetThreadErrorMode(previous, nullptr);
  return attributes != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool PathExists(WideView path) { return Exists(win32::ToWide(path)); }

std::optional<FileStamp> StampOf(WideView path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(win32::ToWide(path).c_str(), GetFileExInfoStandard, &data)) {
    return std::nullopt;
  }
  FileStamp stamp;
  stamp.size = (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  stamp.writeTime = (std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

bool IsDirectory(WideView path) {
  const DWORD attributes = GetFileAttributesW(win32::ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

unsigned CreateDirectoryLevel(WideView path) {
  return ResultOf(CreateDirectoryW(win32::ToWide(path).c_str(), nullptr));
}

unsigned RemoveDirectoryLevel(WideView path) {
  return ResultOf(RemoveDirectoryW(win32::ToWide(path).c_str()));
}

bool IsReadOnly(WideView path) {
  const DWORD attributes = GetFileAttributesW(win32::ToWide(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// The moves and links here are written through when they return.
void FlushFolderEntries(WideView) {}

unsigned CopyFileNoReplace(WideView from, WideView to, FolderFlush) {
  const std::wstring target = win32::ToWide(to);
  if (Exists(target)) return kErrorFileExists;
  TemporaryFile temporary;
  if (const unsigned error = CopyToTemporary(from, to, temporary); error != kErrorSuccess) {
    return error;
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
  if (!MoveFileExW(temporary.Path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return LastErrorOr(kErrorWriteFault);
  }
  temporary.Keep();
  return kErrorSuccess;
}

unsigned LinkFileNoReplace(WideView from, WideView to, FolderFlush) {
  const std::wstring source = win32::ToWide(from);
  const std::wstring target = win32::ToWide(to);
  // Opened for writing first, as the flush needs: a file that another
  // program holds without letting it be written, or a read-only one, gets
  // no second name at all.
  win32::UniqueFileHandle file(CreateFileW(source.c_str(), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return LastErrorOr(kErrorWriteFault);
  if (!CreateHardLinkW(target.c_str(), source.c_str(), nullptr)) {
    const unsigned error = LastErrorOr(kErrorWriteFault);
    return error == ERROR_ALREADY_EXISTS ? kErrorFileExists : error;
  }
  // The new name will stand for a backup: the file's bytes and its names
  // must be on the disk before anything relies on it. A name that cannot be
  // made to last is taken back.
  if (!FlushFileBuffers(file.Get())) {
    const unsigned error = LastErrorOr(kErrorWriteFault);
    file.Close();
    DeleteFileW(target.c_str());
    return error;
  }
  return kErrorSuccess;
}

bool IsSameFile(WideView a, WideView b) {
  auto identify = [](WideView path, BY_HANDLE_FILE_INFORMATION& info) {
    const win32::UniqueFileHandle file(
        CreateFileW(win32::ToWide(path).c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.Valid() && GetFileInformationByHandle(file.Get(), &info);
  };
  BY_HANDLE_FILE_INFORMATION first;
  BY_HANDLE_FILE_INFORMATION second;
  return identify(a, first) && identify(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

unsigned CopyFileReplace(WideView from, WideView to) {
  TemporaryFile temporary;
  if (const unsigned error = CopyToTemporary(from, to, temporary); error != kErrorSuccess) {
    return error;
  }
  if (const unsigned error = MoveOver(temporary.Path(), win32::ToWide(to));
      error != kErrorSuccess) {
    return error;
  }
  temporary.Keep();
  return kErrorSuccess;
}

unsigned MoveFileReplace(WideView from, WideView to) {
  return MoveOver(win32::ToWide(from), win32::ToWide(to));
}

struct FileBeside::State {
  std::wstring target;
  TemporaryFile temporary;
  bool closed = false;
  unsigned flushError = kErrorSuccess;  // of a flush that failed: the file is gone
};

FileBeside::FileBeside(std::unique_ptr<State> state) : state_(std::move(state)) {}
FileBeside::FileBeside(FileBeside&&) noexcept = default;
FileBeside& FileBeside::operator=(FileBeside&&) noexcept = default;
FileBeside::~FileBeside() = default;

std::optional<FileBeside> FileBeside::Create(WideView path, unsigned* error) {
  auto state = std::make_unique<State>();
  state->target = win32::ToWide(path);
  if (const unsigned code = state->temporary.Create(path); code != kErrorSuccess) {
    if (error) *error = code;
    return std::nullopt;
  }
  return FileBeside(std::move(state));
}

unsigned FileBeside::Write(std::string_view bytes) {
  if (state_->closed) return kErrorWriteFault;
  return WriteAll(state_->temporary.File().Get(), bytes);
}

unsigned FileBeside::ReplaceTarget() {
  State& state = *state_;
  if (state.flushError != kErrorSuccess) return state.flushError;
  if (!state.closed) {
    state.closed = true;
    // Windows moves no file that is open: the handle goes before the move.
    win32::UniqueFileHandle& file = state.temporary.File();
    unsigned error = kErrorSuccess;
    if (!FlushFileBuffers(file.Get())) error = LastErrorOr(kErrorWriteFault);
    if (error == kErrorSuccess && !file.Close()) error = LastErrorOr(kErrorWriteFault);
    if (error != kErrorSuccess) {
      state.flushError = error;
      state.temporary.Discard();
      return error;
    }
  }
  if (const unsigned error = MoveOver(state.temporary.Path(), state.target);
      error != kErrorSuccess) {
    return error;
  }
  state.temporary.Keep();
  return kErrorSuccess;
}

std::vector<WideString> FindTemporaryLeftovers(WideView target) {
  std::wstring folder;
  std::vector<std::wstring> names;
  ListLeftovers(target, folder, names);
  const WideView given = target.substr(0, NameStartOf(target));
  std::vector<WideString> paths;
  for (const std::wstring& name : names) {
    paths.push_back(WideString(given) + win32::FromWide(name.data(), name.size()));
  }
  return paths;
}

unsigned RemoveTemporaryLeftovers(WideView target) {
  std::wstring folder;
  std::vector<std::wstring> names;
  unsigned firstError = ListLeftovers(target, folder, names);
  for (const std::wstring& name : names) {
    const std::wstring path = folder + name;
    SetReadOnly(path, false);
    if (!DeleteFileW(path.c_str())) {
      const unsigned error = LastErrorOr(kErrorAccessDenied);
      // Gone already: somebody else cleaned up.
      if (error != ERROR_FILE_NOT_FOUND && firstError == kErrorSuccess) firstError = error;
    }
  }
  return firstError;
}

unsigned DeleteFileAt(WideView path) {
  return ResultOf(DeleteFileW(win32::ToWide(path).c_str()));
}

unsigned ProbeWriteBeside(WideView target) {
  TemporaryFile probe;
  if (const unsigned error = probe.Create(target); error != kErrorSuccess) return error;
  probe.File().Close();
  const std::wstring path = probe.Path();
  probe.Keep();
  return ResultOf(DeleteFileW(path.c_str()));
}

unsigned OpenForDelete(WideView path) {
  win32::UniqueFileHandle file(CreateFileW(win32::ToWide(path).c_str(), DELETE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                           nullptr));
  return file.Valid() ? kErrorSuccess : LastErrorOr(kErrorAccessDenied);
}

struct InputFile::Impl {
  win32::UniqueFileHandle handle;
};

InputFile::InputFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

std::optional<InputFile> InputFile::Open(WideView path, unsigned* error, Large) {
  win32::UniqueFileHandle handle(CreateFileW(
      win32::ToWide(path).c_str(), GENERIC_READ,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle.Valid()) {
    if (error != nullptr) *error = LastErrorOr(kErrorReadFault);
    return std::nullopt;
  }
  if (error != nullptr) *error = kErrorSuccess;
  auto impl = std::make_unique<Impl>();
  impl->handle = std::move(handle);
  return InputFile(std::move(impl));
}

long InputFile::Read(void* buffer, std::size_t size) {
  if (!impl_ || !impl_->handle.Valid()) return -1;
  if (size == 0) return 0;
  const DWORD want =
      static_cast<DWORD>(std::min<std::size_t>(size, 0x7FFFFFFF));
  DWORD got = 0;
  if (!ReadFile(impl_->handle.Get(), buffer, want, &got, nullptr)) return -1;
  return static_cast<long>(got);
}

bool InputFile::Rewind() {
  LARGE_INTEGER start{};
  return impl_ && SetFilePointerEx(impl_->handle.Get(), start, nullptr, FILE_BEGIN);
}

std::optional<std::uint64_t> InputFile::Size() const {
  LARGE_INTEGER size;
  if (!impl_ || !GetFileSizeEx(impl_->handle.Get(), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace platform
