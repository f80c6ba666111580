// The command line's side of the logon entry: /autostart on|off, the lines
// of /status and of a restore about it, and their exit codes.
#pragma once

#include <optional>

#include "operations/command_line.h"
#include "operations/logon_entry.h"
#include "report/reporter.h"

// The logon entry on (after the folder test), with or without the folder
// in it, and off, which needs none. Give the exit code.
int TurnAutostartOn(Reporter& reporter, const Installation& installation, bool withFolder);
int TurnAutostartOff(Reporter& reporter);

// /status's lines: whether the entry is there, what it runs, and a warning
// when the program it names is gone.
void PrintAutostartStatus(Reporter& reporter, const LogonEntryStatus& status);

// After a restore, when there is an entry: the line that says what became
// of it.
void PrintLogonAfterRestore(Reporter& reporter, const LogonAfterRestoreOutcome& after);
