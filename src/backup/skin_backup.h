// One untouched copy of each skin file in the BackUP folder, and putting
// those copies back.
#pragma once

#include <array>

#include "messenger/installation.h"

// What became of one row of messenger::kSkinFileTable, in the table's order.
// NotTried comes first, so that a fresh outcome holds it for every row.
enum class BackupResult {
  NotTried,         // the backup folder could not be made
  AlreadyBackedUp,  // a backup was there and was kept
  Copied,
  SkinMissing,      // nothing to keep
  CopyFailed,       // the skin file is there but could not be copied
};
struct BackupOutcome {
  bool folderReady = false;
  std::array<BackupResult, messenger::kSkinFileTable.size()> files{};
};

enum class RestoreResult {
  NotTried,    // the backup folder could not be made
  NoBackup,    // nothing to bring back; the skin file is as it was
  Restored,
  MoveFailed,  // the backup stays in the folder
};
struct RestoreOutcome {
  bool folderReady = false;
  std::array<RestoreResult, messenger::kSkinFileTable.size()> files{};
};

// Copies each skin file that has no backup yet; never replaces a backup.
BackupOutcome BackUpSkinFiles();

// Moves every backup back over its skin file, then removes the emptied
// backup folder (menu choice 2).
RestoreOutcome RestoreSkinFiles();
