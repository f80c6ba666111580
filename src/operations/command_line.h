// The options of a run without the menu. Windows style: a slash or a dash,
// then the name in any letter case.
#pragma once

#include <optional>
#include <vector>

#include "platform/wide.h"

// What a relaunched copy is started with before its switch digits.
inline constexpr platform::WideView kRelaunchMarker = u"/relaunched:";
// ... and the proof that the first process started the copy after this.
inline constexpr platform::WideView kRelaunchProofOption = u"/relaunch-proof:";
// ... and this: it runs hidden and hands its report back.
inline constexpr platform::WideView kNoConsoleOption = u"/no-console";

enum class Operation { None, Remove, Restore, Status, Autostart };

enum class ArgumentError {
  None,
  UnknownOption,        // `offending` names it
  MissingPathValue,     // /path last, or followed by another option
  EmptyPathValue,       // /path "" (or only blanks), which no folder is
  PathTwice,
  TwoOperations,        // `offending` is the second one
  DryRunWithoutRemove,
  NoOperation,          // options, but nothing to do
  BadAutostartWord,     // /autostart without on or off; `offending` is what came instead
  AutostartOnAndOff,    // /autostart on and /autostart off both
};

struct CommandLine {
  Operation operation = Operation::None;
  bool dryRun = false;
  bool yes = false;
  bool help = false;
  bool force = false;    // a restore moves back also the backups it would refuse
  bool elevate = false;  // a write refused for rights starts the program again as administrator
  // Set only in the copy that a relaunch as administrator started: the six
  // switches in effect in the first process, one '0' or '1' each in the
  // order of kSwitches. Its presence alone stops a second relaunch.
  std::optional<platform::WideString> relaunchedSwitches;
  // In that copy alone: no console is opened, nothing shown and no Enter
  // awaited, whatever the outcome; the log lines and the result go back to
  // the first process (see app/elevated_relaunch.h).
  bool noConsole = false;
  std::optional<platform::WideString> relaunchProof;  // see platform/relaunch_proof.h
  bool quiet = false;         // output held back, shown only when the exit code is not 0
  bool restart = false;       // start the messenger again when the removal ended it
  bool autostartOn = false;   // for Operation::Autostart: on (else off)
  std::optional<platform::WideString> path;  // as given, before any test
  // The /path value held a quote and was cut there (see ParseArguments).
  bool pathCutAtQuote = false;
  ArgumentError error = ArgumentError::None;
  platform::WideString offending;
};

// The arguments after the program's name. The first unknown option, missing,
// empty or repeated /path value, second operation or contrary /autostart
// word wins; after those, /? or /help is honoured whatever else is missing,
// and only then are /dry-run without /remove and the lack of an operation
// errors. The same operation
// twice is one operation, and so is the same /autostart word twice. The
// argument after /path is its value unless it is one of the options.
//
// No Windows name holds a quote: a /path value with one comes from a
// command interpreter that took the backslash before a closing quote as an
// escape ("C:\Program Files\Tolvek\" /yes gives one argument that runs to
// the end of the line). The value is cut at its first quote, and what
// followed it, split at blanks and tabs, is read as the arguments that come
// next.
CommandLine ParseArguments(const std::vector<platform::WideString>& arguments);
