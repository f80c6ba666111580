// Private-profile (INI) reading.
#pragma once

#include <cstdint>

#include "platform/wide.h"

namespace platform {

// GetPrivateProfileStringW(section, key, nullptr, buffer, size, path): copies
// the value (blanks around it trimmed, one pair of enclosing quotes removed)
// into buffer, cut to size - 1 characters, and NUL-terminates it. Returns the
// number of characters copied, NUL excluded: size - 1 when the value was cut.
// Section and key names compare without regard to case. A missing file,
// section or key gives 0 and an empty buffer. The file is read as UTF-16LE
// when it starts with FF FE, otherwise in the ANSI code page.
std::uint32_t ReadProfileString(WideView section, WideView key,
                                char16_t* buffer, std::uint32_t size,
                                WideView path);

}  // namespace platform
