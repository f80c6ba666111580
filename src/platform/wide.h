// Wide text as the rest of the program sees it: UTF-16 code units on every
// build, so that skin text, paths and setting names behave the same on
// Windows and on the Linux build.
#pragma once

#include <string>
#include <string_view>

namespace platform {

using WideString = std::u16string;
using WideView = std::u16string_view;

// The text's units as UTF-16LE bytes, low byte first, with no mark.
inline std::string Utf16LeBytes(WideView text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// Windows error codes that the portable code compares against. The posix
// layer maps errno onto these so that callers see one set of codes.
inline constexpr unsigned kErrorSuccess = 0;
inline constexpr unsigned kErrorFileNotFound = 2;
inline constexpr unsigned kErrorPathNotFound = 3;
inline constexpr unsigned kErrorAccessDenied = 5;
inline constexpr unsigned kErrorWriteProtect = 19;
inline constexpr unsigned kErrorSharingViolation = 32;
inline constexpr unsigned kErrorDiskFull = 112;
inline constexpr unsigned kErrorInsufficientBuffer = 122;
inline constexpr unsigned kErrorDirNotEmpty = 145;
inline constexpr unsigned kErrorBadPathname = 161;
inline constexpr unsigned kErrorAlreadyExists = 183;
inline constexpr unsigned kErrorFileExists = 80;
inline constexpr unsigned kErrorMoreData = 234;
inline constexpr unsigned kErrorFilenameTooLong = 206;
inline constexpr unsigned kErrorReadFault = 30;
inline constexpr unsigned kErrorWriteFault = 29;
inline constexpr unsigned kErrorNotEnoughMemory = 8;
inline constexpr unsigned kErrorInvalidFlags = 1004;
inline constexpr unsigned kErrorCancelled = 1223;
inline constexpr unsigned kErrorPrivilegeNotHeld = 1314;

}  // namespace platform
