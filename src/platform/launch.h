// How the program was started: the arguments it was given, and whether it
// has its console to itself (started from Explorer rather than from a
// command interpreter, which shares the console and outlives the program).
#pragma once

#include <vector>

#include "platform/wide.h"

namespace platform {

// The arguments after the program's own name, split as the system splits a
// command line (SplitWindowsCommandLine(GetCommandLineW()), which splits as
// CommandLineToArgvW does). Posix: the entries
// of /proc/self/cmdline, UTF-8 decoded. Empty when none were given or they
// cannot be read.
std::vector<WideString> ProgramArguments();

// How many processes are attached to this process's console
// (GetConsoleProcessList); 1 when nothing else shares it. 0 when there is no
// console or the count cannot be had; always 0 on posix, where a terminal
// stays open after its programs end.
unsigned ConsoleProcessCount();

// Throws away keys typed at the console that no read has taken yet
// (FlushConsoleInputBuffer), so that a question waits for a fresh answer.
// Does nothing when standard input is no console.
void DiscardConsoleTypeAhead();

}  // namespace platform
