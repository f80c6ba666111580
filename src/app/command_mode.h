// A run without the menu: one operation, as the arguments ask, and an exit
// code that says how it went.
#pragma once

#include <optional>

#include "app/command_line.h"
#include "platform/wide.h"

namespace exit_code {
inline constexpr int kDone = 0;
inline constexpr int kFrameworkFailed = 1;
inline constexpr int kBadArguments = 2;
inline constexpr int kMessengerRunning = 3;  // it runs and was not ended
inline constexpr int kSwitchMissing = 4;
inline constexpr int kFileFailed = 5;        // not backed up, edited or restored
inline constexpr int kInstallNotFound = 6;   // unknown, or no BIN\TolvekMain.exe in it
inline constexpr int kNeedsAdministrator = 7;  // a write was refused for lack of rights
inline constexpr int kUnknownLayout = 8;  // a skin file's layout is not one this tool knows
inline constexpr int kAnotherRun = 9;     // another run is working on this installation
}  // namespace exit_code

// With every switch there and nothing for a removal to do: the one line,
// and a line per skin file of a layout this tool does not know. Gives the
// exit code (0 or kUnknownLayout), or nullopt when there is work to do.
std::optional<int> NothingToDo();

// Runs what the parsed arguments ask, printing its own lines; the framework
// and the settings are set up already. Gives the exit code.
int RunCommandLine(const CommandLine& command);
