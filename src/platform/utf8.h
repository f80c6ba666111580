// Wide text as UTF-8, for files that must read the same on every system.
#pragma once

#include <string>

#include "platform/wide.h"

namespace platform {

// WideCharToMultiByte(CP_UTF8, 0, ...): unpaired surrogates become U+FFFD.
std::string ToUtf8(WideView text);

}  // namespace platform
