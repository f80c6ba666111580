// The shell's case-insensitive string functions (StrStrIW, StrCmpIW) as the
// program uses them: only the Latin letters A-Z fold, the same on every
// build, since every name and anchor compared this way is ASCII.
#pragma once

#include <cstddef>

#include "platform/wide.h"

namespace platform {

constexpr char16_t FoldAsciiCase(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// The position of the first occurrence of `pattern` in `text` without
// regard to case, or WideView::npos.
inline std::size_t FindNoCase(WideView text, WideView pattern) {
  if (pattern.size() > text.size()) return WideView::npos;
  for (std::size_t start = 0; start + pattern.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < pattern.size() && FoldAsciiCase(text[start + i]) == FoldAsciiCase(pattern[i])) ++i;
    if (i == pattern.size()) return start;
  }
  return WideView::npos;
}

}  // namespace platform
