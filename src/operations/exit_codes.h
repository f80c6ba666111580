// The exit code of every run, with or without the menu: what the command
// line, the log and a relaunched copy's caller read.
#pragma once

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
