// What one operation came to: the one value that the console, the command
// line and the window each render in their own words, and that an
// administrator's copy hands back to the program that started it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "backup/skin_backup.h"
#include "messenger/installation.h"
#include "operations/layout_notices.h"
#include "operations/verdict.h"
#include "platform/wide.h"
#include "report/reporter.h"

enum class OperationKind { Removal, DryRun, Restore, Status, LogonOn, LogonOff };

// What the guard did about a running messenger.
enum class GuardEnd {
  NotAsked,     // not looked for: the operation does not, or it stopped before
  NotRunning,
  Ended,        // it ran and was ended
  LeftRunning,  // it ran and the edits went on with it running
  Stopped,      // it ran and nothing was touched
};

// Why a file could not be done, in the words a front end needs for it.
enum class FileTrouble {
  None,
  Held,           // another program held it open past the wait
  Rights,         // Windows refused a write for lack of rights
  UnknownLayout,  // a layout this tool does not know: ads are left
  Damaged,        // no skin: not backed up, not edited
  Missing,        // no skin file
  Refused,        // a restore: the backup is not this file's original
  Failed,         // anything else; `errorCode` says why when known
};

struct FileOutcome {
  std::optional<FileVerdict> removal;    // a removal's or a dry run's verdict
  std::optional<RestoreResult> restore;  // a restore's
  platform::WideString path;             // the skin file's full path
  FileTrouble trouble = FileTrouble::None;
  std::optional<std::uint32_t> errorCode;  // the system's code of a failure
};

// A line as the operation said it: the console's text and its meaning.
struct SaidLine {
  LineMeaning meaning = LineMeaning::Notice;
  platform::WideString text;
  std::optional<std::uint32_t> errorCode;
};

struct OperationOutcome {
  OperationKind kind = OperationKind::Removal;
  int exitCode = 0;
  // In the order of messenger::kSkinFileTable; empty where the operation
  // did not come to that file (a stop, a switch that left it out).
  std::array<std::optional<FileOutcome>, messenger::kSkinFileTable.size()> files{};
  GuardEnd guard = GuardEnd::NotAsked;
  // Whether a messenger the guard ended was started again; empty when that
  // was not asked for (or nothing was ended).
  std::optional<bool> restarted;
  // A write was refused for rights and no administrator's copy did the work.
  bool administratorNeeded = false;
  // The work above is an administrator's copy's, handed back through the
  // relaunch's channel.
  bool doneByAdministratorCopy = false;
  // Every line said, in order, as the console says it.
  std::vector<SaidLine> lines;
  // What the windowless run tells once per version of a file.
  LayoutNotices notices;
};
