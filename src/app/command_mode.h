// A run without the menu: one operation, as the arguments ask, and an exit
// code that says how it went.
#pragma once

#include "operations/command_line.h"
#include "operations/operation_outcome.h"
#include "platform/wide.h"

// Runs what the parsed arguments ask, printing its own lines; the framework
// and the settings are set up already. Gives the exit code.
int RunCommandLine(const CommandLine& command);
// The same, with what the operation's driver came to (only the exit code
// for a run that reached none).
int RunCommandLine(const CommandLine& command, OperationOutcome& outcome);
