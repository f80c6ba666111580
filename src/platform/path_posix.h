// Helpers shared by the posix platform files: UTF-8/UTF-16 conversion, the
// wide-path boundary and an owning file descriptor.
#pragma once

#include <string>
#include <string_view>

#include "platform/wide.h"

namespace platform::posix {

// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(WideView text);

// Malformed sequences (overlong forms, surrogates, values past U+10FFFF,
// stray or missing continuation bytes) become U+FFFD.
WideString Utf8ToUtf16(std::string_view bytes);

// A wide path as the kernel takes it: backslashes turned into slashes, UTF-8.
std::string NativePath(WideView path);

// The folder part of a native path ("." when there is none), and the last
// component.
std::string ParentOf(const std::string& path);
std::string LastComponentOf(const std::string& path);

// A file descriptor closed when dropped.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();
  // Closes now and reports close's own result: with write-back caching a
  // failed close can be the first sign that the data did not arrive.
  // 0 or the errno value.
  int Close();

 private:
  int fd_ = -1;
};

// read(2) and write(2) that retry on EINTR; WriteAll also loops over partial
// writes. WriteAll gives 0 or the errno value.
long ReadRetrying(int fd, void* buffer, std::size_t size);
int WriteAll(int fd, std::string_view bytes);

// The whole content of a native path; false when it cannot be opened or
// read (the errno value is left in errno).
bool ReadFileBytes(const char* path, std::string& bytes);

}  // namespace platform::posix
