// Paths as the system resolves them: against the current folder, and with
// every 8.3 short name spelt out.
#pragma once

#include "platform/wide.h"

namespace platform {

// GetFullPathNameW: a relative path (also "C:x" and "\x") made full
// against the current folder and drive, "." and ".." resolved. Empty for
// an empty path or when the system cannot make one.
WideString FullPathName(WideView path);

// GetLongPathNameW: each short name in an existing path replaced by its
// long name. The path as given when the system cannot (it does not exist,
// for one).
WideString LongPathName(WideView path);

}  // namespace platform

namespace platform {

// The existing folder or file as the file system names it at its end:
// links, junctions, 8.3 names, `..` and drive letters of the user (a
// mapped network drive, SUBST) resolved (GetFinalPathNameByHandleW, in its
// DOS form without the "\\?\" prefix: "C:\x", "\\server\share\x"). Empty
// when it cannot be opened. Posix: realpath.
WideString FinalPathName(WideView path);

}  // namespace platform
