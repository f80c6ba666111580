// What a removal and a restore would do with each skin file and its backup,
// judged from the files alone. The operations act on these plans, and the
// status report and the dry run print them, so none of them can disagree.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/wide.h"

// Before a removal edits anything.
enum class BackupPlan {
  Copy,        // no backup, and the skin file is the messenger's own
  Keep,        // the backup belongs to the skin file as it is
  Renew,       // the skin file is the messenger's own and differs: it was updated
  NoOriginal,  // no backup, and the skin file already carries this tool's edits
  HalfEdited,  // no backup, and the skin file carries only some of its recipe's
               // edits (IsHalfEdit): ads are left, and no original to edit whole
  SkinMissing,
  RenewDamaged,  // as Renew, over a backup that is no skin (SkinJudgement::Damaged)
  // The skin file is no skin: nothing is copied or edited. Its backup is a
  // skin, there is none, or it is no skin either.
  Damaged,
  DamagedNoBackup,
  DamagedBackupDamaged,
};


// A restore, for one row.
enum class RestorePlan {
  NothingToRestore,  // no backup
  MoveBack,          // the skin file is this tool's edit of the backup, an earlier
                     // save of its text in other bytes, or missing
  DeleteBackup,      // the skin file has its ads and the backup's very bytes
  KeepOlderBackup,   // the skin file has its ads and the backup is older
  Refuse,            // the skin file carries edits, but not of this backup
  NotComparable,     // one of the two cannot be read whole
  MoveBackOverDamaged,  // the skin file is no skin, and the backup is one
  BackupDamaged,        // the backup is no skin, so no original
};

// `install` is the installation folder (ending in its separator) and
// `index` a row of messenger::kSkinFileTable, in each of these.
BackupPlan PlanBackup(platform::WideView install, std::size_t index);
RestorePlan PlanRestore(platform::WideView install, std::size_t index);

// The same for a skin file that exists, from what reading it showed; the
// files are read again only to be compared with their backups.
struct SkinJudgement;
BackupPlan PlanBackup(platform::WideView install, std::size_t index, const SkinJudgement& skin);
RestorePlan PlanRestore(platform::WideView install, std::size_t index, const SkinJudgement& skin);

// Refused rows are moved back only when the user says so (/force, or the
// menu's question).
inline bool RefusedRestore(RestorePlan plan) {
  return plan == RestorePlan::Refuse || plan == RestorePlan::NotComparable ||
         plan == RestorePlan::BackupDamaged;
}

// Where the one backup before the current one of a row is kept (and a
// damaged skin file a restore replaced), relative to the installation:
// BackUP\old\<name>.
platform::WideString PreviousBackupOf(std::size_t index);
inline constexpr platform::WideView kPreviousBackupFolder = u"BackUP\\old";

// What the previous backup of a row is: absent, a skin, no skin, or not
// read whole.
enum class PreviousBackup { None, Plausible, Damaged, NotWhole };
PreviousBackup JudgePreviousBackup(platform::WideView install, std::size_t index);
