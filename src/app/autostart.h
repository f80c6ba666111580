// The removal at every logon: one value under the current user's Run key
// that starts the windowless program with a removal that touches nothing
// when nothing is needed, and shows no window when all went well.
#pragma once

#include "app/command_line.h"
#include "backup/skin_backup.h"
#include "platform/wide.h"

// The Run key's value name.
inline constexpr platform::WideView kAutostartValueName = u"TolvekNoAD";

// /autostart on, after the folder test, and /autostart off, which needs
// none. Gives the exit code.
int RunAutostart(const CommandLine& command);

// The windowless program beside the console program `program`: the same
// name with a "w" before its extension (TolvekNoAD.exe, TolvekNoADw.exe), so
// that a renamed pair finds each other.
platform::WideString WindowlessTwinOf(platform::WideView program);

// The command `on` writes: the windowless program's full path in quotes,
// the removal's options, and the folder when /path gave one.
platform::WideString AutostartCommand(platform::WideView windowlessProgram,
                                      const platform::WideString* folder);

// /status: whether the entry is there, what it runs, and a warning when the
// program it names is gone.
void PrintAutostartStatus();

// After a restore: whoever brings the ads back does not want them removed
// again at the next logon. The entry goes only when the restore moved a
// backup back and the entry removes the ads of this very installation;
// when there is an entry, a line says what became of it.
void RemoveAutostartAfterRestore(const RestoreOutcome& outcome);
