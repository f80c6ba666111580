#include "platform/files.h"

#include <windows.h>
#include <shlwapi.h>

#include <algorithm>
#include <string>

#include "platform/win32_handle.h"

namespace platform {

namespace {

unsigned LastErrorOr(unsigned fallback) {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? static_cast<unsigned>(error) : fallback;
}

unsigned ResultOf(BOOL succeeded) {
  return succeeded ? kErrorSuccess : LastErrorOr(kErrorWriteFault);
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

  // Creates the file under a fresh name; 0 or the error code. The process
  // id keeps two running copies apart, the counter one process's attempts.
  unsigned Create(const std::wstring& target) {
    static unsigned counter = 0;
    constexpr unsigned kAttempts = 100;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
      std::wstring name = target + L"." + std::to_wstring(GetCurrentProcessId()) +
                          L"-" + std::to_wstring(++counter) + L".tmp";
      win32::UniqueHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0,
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

  win32::UniqueHandle& File() { return file_; }
  const std::wstring& Path() const { return path_; }

  // The file is now known by another name: nothing to delete later.
  void Keep() { path_.clear(); }

  void Discard() {
    file_.Close();
    if (!path_.empty()) DeleteFileW(path_.c_str());
    path_.clear();
  }

 private:
  win32::UniqueHandle file_;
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

// Writes every block, flushes and closes the new file; 0 or the first error.
unsigned FillAndClose(win32::UniqueHandle& file, const BlockSource& next) {
  for (std::string_view block; next(block);) {
    if (const unsigned error = WriteAll(file.Get(), block); error != 0) {
      return error;
    }
  }
  if (!FlushFileBuffers(file.Get())) return LastErrorOr(kErrorWriteFault);
  if (!file.Close()) return LastErrorOr(kErrorWriteFault);
  return kErrorSuccess;
}

}  // namespace

bool PathExists(WideView path) {
  return PathFileExistsW(win32::ToWide(path).c_str()) != FALSE;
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

unsigned CopyFileNoReplace(WideView from, WideView to) {
  // The copy is made under a temporary name and only then given its own:
  // CopyFileW can leave a part-copy behind (a full disk), and a part-copy
  // under the backup's name would later be restored over the skin file.
  const std::wstring target = win32::ToWide(to);
  if (PathFileExistsW(target.c_str())) return kErrorFileExists;
  TemporaryFile temporary;
  if (const unsigned error = temporary.Create(target); error != kErrorSuccess) return error;
  temporary.File().Close();
  if (!CopyFileW(win32::ToWide(from).c_str(), temporary.Path().c_str(), FALSE)) {
    return LastErrorOr(kErrorWriteFault);
  }
  {
    win32::UniqueHandle copy(CreateFileW(temporary.Path().c_str(), GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!copy.Valid() || !FlushFileBuffers(copy.Get())) return LastErrorOr(kErrorWriteFault);
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
  if (!MoveFileExW(temporary.Path().c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    return LastErrorOr(kErrorWriteFault);
  }
  temporary.Keep();
  return kErrorSuccess;
}

unsigned MoveFileReplace(WideView from, WideView to) {
  return ResultOf(MoveFileExW(win32::ToWide(from).c_str(),
                              win32::ToWide(to).c_str(),
                              MOVEFILE_REPLACE_EXISTING |
                                  MOVEFILE_WRITE_THROUGH));
}

unsigned ReplaceFileWith(WideView path, const BlockSource& next) {
  const std::wstring target = win32::ToWide(path);
  TemporaryFile temporary;
  if (const unsigned error = temporary.Create(target); error != kErrorSuccess) {
    return error;
  }
  if (const unsigned error = FillAndClose(temporary.File(), next);
      error != kErrorSuccess) {
    return error;
  }
  if (!MoveFileExW(temporary.Path().c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return LastErrorOr(kErrorWriteFault);
  }
  temporary.Keep();
  return kErrorSuccess;
}

struct InputFile::Impl {
  win32::UniqueHandle handle;
};

InputFile::InputFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
InputFile::InputFile(InputFile&&) noexcept = default;
InputFile& InputFile::operator=(InputFile&&) noexcept = default;
InputFile::~InputFile() = default;

std::optional<InputFile> InputFile::Open(WideView path, unsigned* error) {
  win32::UniqueHandle handle(CreateFileW(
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

std::optional<std::uint64_t> InputFile::Size() const {
  LARGE_INTEGER size;
  if (!impl_ || !GetFileSizeEx(impl_->handle.Get(), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace platform
