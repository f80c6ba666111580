// Appending to a file that several processes may write in turn.
#pragma once

#include <string_view>

#include "platform/wide.h"

namespace platform {

// Opens `path` for appending (creating it when missing, sharing reading and
// writing with other processes), writes all the bytes at its end in one
// call and closes it. 0 or the error code.
unsigned AppendToFile(WideView path, std::string_view bytes);

}  // namespace platform
