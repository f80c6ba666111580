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
  SkinMissing,
};

// A restore, for one row.
enum class RestorePlan {
  NothingToRestore,  // no backup
  MoveBack,          // the skin file is this tool's edit of the backup, or missing
  DeleteBackup,      // the skin file has its ads and equals the backup
  KeepOlderBackup,   // the skin file has its ads and the backup is older
  Refuse,            // the skin file carries edits, but not of this backup
  NotComparable,     // one of the two cannot be read whole
};

// `index` is a row of messenger::kSkinFileTable.
BackupPlan PlanBackup(std::size_t index);
RestorePlan PlanRestore(std::size_t index);

// The same for a skin file that exists and whose text the caller has read
// already (nullopt: it cannot be read whole), so that it is read once.
BackupPlan PlanBackup(std::size_t index, std::optional<platform::WideView> current);
RestorePlan PlanRestore(std::size_t index, std::optional<platform::WideView> current);

// The same for a skin file that exists, from what reading it showed.
struct SkinJudgement;
BackupPlan PlanBackup(std::size_t index, const SkinJudgement& skin);

// A text read whole, or nullopt, as the plans take it.
inline std::optional<platform::WideView> TextOf(const std::optional<platform::WideString>& text) {
  return text ? std::optional<platform::WideView>(*text) : std::nullopt;
}

// Refused rows are moved back only when the user says so (/force, or the
// menu's question).
inline bool RefusedRestore(RestorePlan plan) {
  return plan == RestorePlan::Refuse || plan == RestorePlan::NotComparable;
}
