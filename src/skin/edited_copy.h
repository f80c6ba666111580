// A skin file as a recipe's edits leave it, written beside the file while it
// is judged, for the recipe to put in place.
#pragma once

#include <optional>

#include "platform/files.h"
#include "skin/edit_summary.h"

// The edited file that SaveMainWindowEditsInPieces would save, and what its
// edits came to: it replaces the skin file only when told
// (FileBeside::ReplaceTarget); dropped before, it is deleted.
struct EditedCopy {
  std::optional<platform::FileBeside> file;  // none: no copy was made
  EditSummary summary;
};
