/*
 * Turns wide text into UTF-8 by handing it to posix::Utf16ToUtf8.
 */
#include "platform/utf8.h"

#include "platform/path_posix.h"

namespace platform {

std::string ToUtf8(WideView text) { return posix::Utf16ToUtf8(text); }

}  // namespace platform
