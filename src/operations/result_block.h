// The "결과 :" block that ends a removal or a restore, in the menu and on
// the command line alike: one line per skin file, in the order of the file
// table, and a last line for the whole.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "backup/skin_backup.h"
#include "report/reporter.h"
#include "settings/installation_context.h"
#include "operations/removal.h"
#include "skin/skin_recipes.h"

// The removal's verdict on one skin file: the text of its line, and whether
// it counts as a failure. `outcome` is empty when the file's switch left
// its recipe out; `skinExists` tells a missing file from one that would
// not open.
struct FileSummary {
  const char16_t* text;
  bool failed;
};
FileSummary SummarizeFile(const std::optional<PatchOutcome>& outcome, bool skinExists);

// What a removal's block said, for the exit code and the last line.
struct RemovalSummary {
  bool failed = false;   // a file not backed up, not edited for a fault, or not saved
  bool changed = false;  // ads were removed from at least one file
  std::vector<std::size_t> unknownLayouts;  // rows of a layout this tool does not know
  std::vector<std::size_t> damaged;         // rows that are no skin (they failed)
  bool failedOnlyDamaged = false;           // `failed` for damaged rows alone
};

// The heading and one line per skin file of a removal that went past the
// switch check.
RemovalSummary PrintRemovalResult(Reporter& reporter, const Installation& installation,
                                  const RemovalOutcome& outcome);

// The rows that failed, when every failure of the removal came from
// another program holding a file (its save, its backup, or the backup's
// separation); empty when none failed or any other failure is among them.
std::vector<std::size_t> RowsFailedOnlyForHeldFiles(const Installation& installation,
                                                    const RemovalOutcome& outcome);

// The removal as a whole, as the block's last line.
void PrintRemovalVerdict(Reporter& reporter, const RemovalSummary& summary);

// What a restore's block said.
struct RestoreSummary {
  bool failed = false;    // a backup that could not be reached or moved back
  bool refused = false;   // a backup left in place because it is not the file's original
  bool restored = false;  // at least one backup was moved back
};

// The whole block of a restore that no refusal for rights stopped: the
// heading, one line per skin file and the last line.
RestoreSummary PrintRestoreResult(Reporter& reporter, const RestoreOutcome& outcome);

// What a run that a refusal for rights stopped had changed by then, one
// line per skin file in the order of the file table: a backup made or
// renewed, ads removed, a backup moved back or deleted. Empty when nothing
// was.
struct FileChange {
  std::size_t index;
  const char16_t* text;
};
std::vector<FileChange> ChangesBeforeRefusal(const RemovalOutcome& outcome);
std::vector<FileChange> ChangesBeforeRefusal(const RestoreOutcome& outcome);

// How such a run ends when no copy with administrator rights carries the
// work on: the user said no to the offer, Windows' prompt was refused, or
// no copy was started (none asked for, or it could not start).
enum class RefusalEnd { Declined, Cancelled, NotRelaunched };

// The run's last lines: that nothing was changed only where that is true;
// otherwise the files changed before the refusal, one line each.
void PrintRefusalEnd(Reporter& reporter, RefusalEnd end, const std::vector<FileChange>& changes);
