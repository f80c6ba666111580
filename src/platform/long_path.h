// The "\\?\" form of a path, which the Windows file calls take past MAX_PATH
// characters. The temporary files beside a target use it, so that their
// longer names never make a path fail that the target's own name manages.
#pragma once

#include "platform/wide.h"

namespace platform {

// "X:\a" becomes "\\?\X:\a" and "\\server\share\a" "\\?\UNC\server\share\a",
// slashes turned into backslashes; a path already in that form, a device
// path ("\\.\"), a relative path and one rooted without a drive ("\a") stay
// as they are. The form turns off the system's handling of "." and "..":
// give it a full path as GetFullPathNameW makes one.
WideString LongPathForm(WideView path);

}  // namespace platform
