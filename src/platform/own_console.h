// A program of the GUI subsystem has no console until it asks for one.
#pragma once

namespace platform {

// Standard output leads somewhere already: a console, a pipe or a file
// (a caller redirected it). False when there is no handle at all, as for a
// program started from Explorer or the Run key.
bool StdoutAttached();

// AllocConsole, then that console's CONOUT$ and CONIN$ as standard output
// and input. False when no console could be made; the standard handles are
// then as they were. Posix: there is no console to make; always false.
bool OpenOwnConsole();

}  // namespace platform
