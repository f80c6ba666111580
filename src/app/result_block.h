// The "결과 :" block that ends a removal or a restore, in the menu and on
// the command line alike: one line per skin file, in the order of the file
// table, and a last line for the whole.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "backup/skin_backup.h"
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
};

// The heading and one line per skin file of a removal that went past the
// switch check.
RemovalSummary PrintRemovalResult(const RemovalOutcome& outcome);

// The removal as a whole, as the block's last line.
void PrintRemovalVerdict(const RemovalSummary& summary);

// What a restore's block said.
struct RestoreSummary {
  bool failed = false;    // a backup that could not be reached or moved back
  bool refused = false;   // a backup left in place because it is not the file's original
  bool restored = false;  // at least one backup was moved back
};

// The whole block of a restore that no refusal for rights stopped: the
// heading, one line per skin file and the last line.
RestoreSummary PrintRestoreResult(const RestoreOutcome& outcome);
