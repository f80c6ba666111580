// What the running program knows about itself.
#pragma once

#include "platform/wide.h"

namespace platform {

// The executable's module handle (GetModuleHandleW(nullptr)); never null for
// a running program.
void* OwnModuleHandle();

// The command line as the system passed it (GetCommandLineW).
WideString OwnCommandLine();

// GetModuleFileNameW(nullptr, buffer, capacity): the executable's full path
// as wide text with backslashes, cut to capacity - 1 characters; empty when
// it cannot be obtained.
WideString OwnExecutablePath(unsigned capacity);

// GetCurrentProcessId / getpid.
unsigned long OwnProcessId();

}  // namespace platform
