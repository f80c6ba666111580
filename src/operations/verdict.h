// What a removal came to for one skin file: the one judgement that the
// result block, the log and every front end tell in their own words.
#pragma once

#include <optional>

#include "skin/skin_recipes.h"

enum class FileVerdict {
  SwitchedOff,        // its switch left the recipe out, or asked for no edit
  Missing,            // no skin file
  NotOpened,          // there, and it would not open
  NoBackup,           // not edited: a restore could not bring it back
  NotWhollyReadable,  // not edited: saving it would cut or alter it
  SaveFailed,         // edited, and the save failed; the file is as it was
  NoOriginal,         // edited already, and no original kept: left alone
  BackupNotRenewed,   // its backup is older and could not be renewed
  Damaged,            // no skin: not backed up, not edited
  Edited,             // the ads were removed
  AlreadyAdFree,
  NotRecognised,      // a layout this tool does not know
};

// `outcome` is empty when the file's switch left its recipe out;
// `skinExists` tells a missing file from one that would not open.
FileVerdict RemovalVerdict(const std::optional<PatchOutcome>& outcome, bool skinExists);

// A verdict that counts as a failure of the removal.
bool IsFailure(FileVerdict verdict);
