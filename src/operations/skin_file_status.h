// What /status and the window show of one skin file and its backup: read as
// a removal reads it, judged once, and the plans a removal and a restore
// would follow from that judgement. Touches nothing.
#pragma once

#include <cstddef>

#include "backup/backup_plan.h"
#include "settings/installation_context.h"

enum class SkinFileState {
  AdsPresent,     // the messenger's own layout, ads in place
  AdFree,         // this tool's edits are all there
  Partly,         // some of the edits are there
  UnknownLayout,  // none of the recipe's anchors are found
  Missing,
  Unreadable,     // there, but it cannot be read whole
  Damaged,        // read whole, and no skin (SkinJudgement::Damaged)
};

// An unedited skin file against its backup; an edited one differs from its
// backup by design and is not compared.
enum class BackupComparison { NotCompared, Same, Differs, NotComparable };

// The backup as a user needs to know it.
enum class BackupState {
  Present,
  Missing,
  Older,               // the skin file was updated since: the backup is older
  NotThisFilesBackup,  // the skin file carries edits, but not of this backup
  NotComparable,       // the two cannot both be read whole
  Damaged,             // no skin, so no original
};

struct SkinFileStatus {
  SkinFileState state = SkinFileState::Missing;
  bool backupExists = false;
  BackupComparison comparison = BackupComparison::NotCompared;
  BackupState backup = BackupState::Missing;
  BackupPlan removal = BackupPlan::SkinMissing;
  RestorePlan restore = RestorePlan::NothingToRestore;
  PreviousBackup previous = PreviousBackup::None;  // what BackUP\old holds for it
};

// Row `index` of messenger::kSkinFileTable in the installation in effect.
SkinFileStatus JudgeSkinFileStatus(const Installation& installation, std::size_t index);

// The backup's state from the facts judged: whether it is there, how an
// unedited skin file compares with it, and what a restore would do.
BackupState BackupStateOf(bool backupExists, BackupComparison comparison, RestorePlan restore);
