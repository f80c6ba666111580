// Whether this process has administrator rights, and running this program
// again with them (the UAC prompt on Windows).
#pragma once

#include <vector>

#include "platform/wide.h"

namespace platform {

// Win32: the process token's TokenElevation; false when it cannot be read.
// Posix: the environment variable TOLVEKNOAD_ELEVATED is exactly "1" (read
// once), so that tests, which run as root, choose the answer.
bool ProcessIsElevated();

struct ElevatedRun {
  enum class Result { Finished, Cancelled, Failed };
  Result result = Result::Failed;
  unsigned exitCode = 0;  // when Finished
  unsigned error = 0;     // when Failed: the error code
};

// Runs this program's own executable with the arguments, elevated, and waits
// for it to end. Win32: ShellExecuteExW with the verb "runas" (the user
// sees the UAC prompt; saying no there gives Cancelled), started in the
// current folder. Posix: the executable of /proc/self/exe with
// TOLVEKNOAD_ELEVATED=1 added to the environment; a child that a signal
// ends finishes with 128 + the signal's number, as a shell reports it.
ElevatedRun RunSelfElevated(const std::vector<WideString>& arguments);

}  // namespace platform
