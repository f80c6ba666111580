// Internal to the Windows platform layer: the hand-over of UTF-16 text to
// the wide Windows API.
#pragma once

#include <windows.h>

#include <string>

#include "platform/wide.h"

namespace platform::win32 {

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
