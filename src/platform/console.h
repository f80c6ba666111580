// The process's standard streams, as the console front end needs them.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/wide.h"

namespace platform {

// True when standard output is an interactive console (Windows console,
// terminal on posix) rather than a pipe or a file.
bool StdoutIsConsole();

// Writes wide text to the console as characters (WriteConsoleW on Windows).
// Only for StdoutIsConsole(); false when the write failed.
bool WriteConsoleText(WideView text);

// Writes narrow bytes to standard output as the C runtime's text mode would:
// on Windows each LF becomes CR LF, on posix the bytes go out unchanged.
bool WriteStdoutBytes(std::string_view bytes);

// Clears the console window; does nothing when standard output is no console.
void ClearConsole();

// Reads up to `size` bytes of standard input. Returns the count read, 0 at
// the end of input, -1 when input cannot be read any more.
long ReadStdin(char* buffer, std::size_t size);

// True when standard input is an interactive console.
bool StdinIsConsole();

}  // namespace platform
