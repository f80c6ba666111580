// Internal to the Windows platform layer: ownership of kernel handles and the
// hand-over of UTF-16 text to the wide Windows API.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "platform/wide.h"

namespace platform::win32 {

// Owns one kernel handle. Both null and INVALID_HANDLE_VALUE mean "none",
// since CreateFileW and the snapshot use the one and OpenProcess the other.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, nullptr)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  ~UniqueHandle() { Close(); }

  bool Valid() const {
    return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
  }
  HANDLE Get() const { return handle_; }
  // Hands the handle over to a caller that closes it itself.
  HANDLE Release() { return std::exchange(handle_, nullptr); }

  // Closes now; false when CloseHandle failed (a write may not have landed).
  bool Close() {
    if (!Valid()) {
      handle_ = nullptr;
      return true;
    }
    const BOOL closed = CloseHandle(handle_);
    handle_ = nullptr;
    return closed != FALSE;
  }

 private:
  HANDLE handle_ = nullptr;
};

// char16_t and wchar_t are both UTF-16 code units on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* AsWide(const char16_t* text) {
  return reinterpret_cast<const wchar_t*>(text);
}
inline wchar_t* AsWide(char16_t* text) {
  return reinterpret_cast<wchar_t*>(text);
}

// A view is not NUL-terminated; the Windows API wants it so.
inline std::wstring ToWide(WideView text) {
  return std::wstring(AsWide(text.data()), text.size());
}

inline WideString FromWide(const wchar_t* text, std::size_t length) {
  return WideString(reinterpret_cast<const char16_t*>(text), length);
}

}  // namespace platform::win32
