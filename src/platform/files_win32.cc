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

// Beside the target, so the final move stays within one volume and folder.
// The process id keeps two running copies apart, the counter one process's
// attempts.
std::wstring TemporaryNameFor(const std::wstring& target) {
  static unsigned counter = 0;
  ++counter;
  return target + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(counter) + L".tmp";
}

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

// Writes, flushes and closes the new file; 0 or the first error.
unsigned FillAndClose(win32::UniqueHandle& file, std::string_view bytes) {
  if (const unsigned error = WriteAll(file.Get(), bytes); error != 0) {
    return error;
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
  return ResultOf(CopyFileW(win32::ToWide(from).c_str(),
                            win32::ToWide(to).c_str(), TRUE));
}

unsigned MoveFileReplace(WideView from, WideView to) {
  return ResultOf(MoveFileExW(win32::ToWide(from).c_str(),
                              win32::ToWide(to).c_str(),
                              MOVEFILE_REPLACE_EXISTING |
                                  MOVEFILE_WRITE_THROUGH));
}

unsigned ReplaceFileContents(WideView path, std::string_view bytes) {
  const std::wstring target = win32::ToWide(path);

  constexpr unsigned kAttempts = 100;
  std::wstring temporary;
  win32::UniqueHandle file;
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    temporary = TemporaryNameFor(target);
    file = win32::UniqueHandle(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0,
                                           nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid()) break;
    const unsigned error = LastErrorOr(kErrorWriteFault);
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
      return error;
    }
  }
  if (!file.Valid()) return kErrorFileExists;

  unsigned error = FillAndClose(file, bytes);
  if (error == kErrorSuccess &&
      !MoveFileExW(temporary.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = LastErrorOr(kErrorWriteFault);
  }
  if (error != kErrorSuccess) {
    file.Close();
    DeleteFileW(temporary.c_str());
  }
  return error;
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

}  // namespace platform
