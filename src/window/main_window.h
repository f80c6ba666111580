// The window of TolvekNoADw.exe started without arguments.
#pragma once

#include <optional>

namespace window {

// Opens the window and runs it until it is closed: the exit code. nullopt,
// before anything is read or printed, where no window can be made (no
// desktop), so that the caller can fall back to the command line's usage.
std::optional<int> RunMainWindow(void* module);

}  // namespace window
