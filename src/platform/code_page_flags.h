// The flags WideCharToMultiByte takes for a code page. Some code pages
// refuse WC_NO_BEST_FIT_CHARS with ERROR_INVALID_FLAGS (and want both
// default-character arguments NULL), so the output would vanish there.
#pragma once

namespace platform {

// WC_NO_BEST_FIT_CHARS, checked against the Windows header in text_win32.cc.
inline constexpr unsigned kNoBestFitChars = 0x00000400;

// 0 for UTF-8, UTF-7, GB18030, Symbol, the ISO-2022 and the ISCII code
// pages; kNoBestFitChars for every other code page. Where the answer is 0
// the default-character arguments must be NULL as well.
unsigned WideToNarrowFlags(unsigned codePage);

}  // namespace platform
