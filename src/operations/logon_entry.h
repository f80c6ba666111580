// The removal at every logon: one value under the current user's Run key
// that starts the windowless program with a removal that touches nothing
// when nothing is needed, and shows no window when all went well. Each
// function says what it came to; the front ends tell it in their words.
#pragma once

#include <cstddef>
#include <optional>

#include "backup/skin_backup.h"
#include "platform/wide.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

// The Run key's value name.
inline constexpr platform::WideView kAutostartValueName = u"TolvekNoAD";

// Windows starts at most this much of a Run entry's command.
inline constexpr std::size_t kMostCommandLength = 260;

enum class LogonOnEnd {
  On,                   // `text` is the entry written
  FromTemporaryFolder,  // the program runs from a folder that will go
  NoWindowlessProgram,  // `text` is the windowless program that is not there
  SwitchMissing,        // the switch lines were said
  TooLong,              // the entry would be longer than kMostCommandLength
  NotWritten,           // `error` says why
};

struct LogonOnOutcome {
  LogonOnEnd end = LogonOnEnd::NotWritten;
  platform::WideString text;
  unsigned error = 0;
};

// Writes the entry for the installation in effect, naming its folder when
// `withFolder` says so (a folder chosen for this run only). The entry would
// fail at every logon if the removal could not run now: it is refused then.
LogonOnOutcome TurnLogonEntryOn(Reporter& reporter, const Installation& installation,
                                bool withFolder);

enum class LogonOffEnd { Off, WasOff, NotWritten };

struct LogonOffOutcome {
  LogonOffEnd end = LogonOffEnd::NotWritten;
  unsigned error = 0;
};

LogonOffOutcome TurnLogonEntryOff();

// Whether the entry is there, what it runs, and whether that program is.
struct LogonEntryStatus {
  std::optional<platform::WideString> command;
  platform::WideString program;
  bool programExists = false;
};

LogonEntryStatus ReadLogonEntryStatus();

enum class LogonAfterRestoreEnd {
  NoEntry,
  KeptNothingRestored,
  KeptUnknownInstallation,
  KeptOtherInstallation,  // `folder` is the installation it works in
  NotDeleted,             // `error` says why
  Removed,
};

struct LogonAfterRestoreOutcome {
  LogonAfterRestoreEnd end = LogonAfterRestoreEnd::NoEntry;
  platform::WideString folder;
  unsigned error = 0;
};

// The installation folder that a Run entry's command works in: its /path,
// or else what the registry or, failing that, the INI file beside the
// entry's program gives. nullopt when the command is no removal or no
// folder is known for it.
std::optional<platform::WideString> EntryFolder(platform::WideView command);

// After a restore: whoever brings the ads back does not want them removed
// again at the next logon. The entry goes only when the restore moved a
// backup back and the entry removes the ads of this very installation.
LogonAfterRestoreOutcome RemoveLogonEntryAfterRestore(const Installation& installation,
                                                      const RestoreOutcome& outcome);

// The windowless program beside the console program `program`: the same
// name with a "w" before its extension (TolvekNoAD.exe, TolvekNoADw.exe), so
// that a renamed pair finds each other.
platform::WideString WindowlessTwinOf(platform::WideView program);

// The command the entry holds: the windowless program's full path in
// quotes, the removal's options, and the folder when one is given.
platform::WideString AutostartCommand(platform::WideView windowlessProgram,
                                      const platform::WideString* folder);

// The program a command starts: the text inside its first pair of quotes.
platform::WideString ProgramOf(platform::WideView command);
