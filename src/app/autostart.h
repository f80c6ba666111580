// The command line's side of the logon entry: /autostart on|off, the lines
// of /status and of a restore about it, and their exit codes.
#pragma once

#include "app/command_line.h"
#include "backup/skin_backup.h"
#include "operations/logon_entry.h"

// /autostart on, after the folder test, and /autostart off, which needs
// none. Gives the exit code.
int RunAutostart(const CommandLine& command);

// /status's lines: whether the entry is there, what it runs, and a warning
// when the program it names is gone.
void PrintAutostartStatus(const LogonEntryStatus& status);

// After a restore: whoever brings the ads back does not want them removed
// again at the next logon. The entry goes only when the restore moved a
// backup back and the entry removes the ads of this very installation;
// when there is an entry, a line says what became of it.
void RemoveAutostartAfterRestore(const RestoreOutcome& outcome);
