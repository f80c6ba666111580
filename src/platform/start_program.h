// Starting another program without waiting for it: the messenger, again,
// after this tool had to end it.
#pragma once

#include "platform/wide.h"

namespace platform {

// CreateProcessW of `exe` (a full path) with `folder` as its working folder,
// detached from this program's console; the handles are closed at once.
// 0 or the error code.
unsigned StartDetached(WideView exe, WideView folder);

// The same through the desktop's shell (IShellDispatch2::ShellExecute on
// Explorer's desktop window), so that the program runs as the desktop's
// user does, never with this process's administrator rights. 0 or the
// error code. Posix: as StartDetached.
unsigned StartThroughDesktopShell(WideView exe, WideView folder);

}  // namespace platform
