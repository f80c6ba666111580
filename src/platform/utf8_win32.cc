#include "platform/utf8.h"

#include <windows.h>

#include "platform/wide_win32.h"

namespace platform {

std::string ToUtf8(WideView text) {
  if (text.empty() || text.size() > 0x3FFFFFFF) return std::string();
  // UTF-8 takes only the flags 0 and WC_ERR_INVALID_CHARS, and no default
  // character; with 0 a lone surrogate becomes U+FFFD.
  const auto* wide = win32::AsWide(text.data());
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace platform
