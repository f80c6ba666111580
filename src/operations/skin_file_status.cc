/*
 * Judges one skin file and its backup for display without changing either. The skin file is read
 * and judged once; that judgement yields the state, decides whether the backup is compared, and is
 * handed to both plans. The backup's state is derived last, because it depends on the comparison
 * and on the restore plan.
 */
#include "operations/skin_file_status.h"

#include <optional>

#include "messenger/installation.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "skin/skin_lineage.h"
#include "skin/skin_pair.h"
#include "skin/skin_status.h"

namespace {

SkinFileState StateOf(SkinState state) {
  switch (state) {
    case SkinState::Original:
      return SkinFileState::AdsPresent;
    case SkinState::AdFree:
      return SkinFileState::AdFree;
    case SkinState::Partly:
      return SkinFileState::Partly;
    case SkinState::NotRecognised:
      break;
  }
  return SkinFileState::UnknownLayout;
}

}  // namespace

SkinFileStatus JudgeSkinFileStatus(std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallFile(file.skin);
  SkinFileStatus result;

  // Read as a removal reads it: a large main window file in pieces, and
  // compared with its backup in pieces too.
  std::optional<SkinJudgement> judgement;
  // Set only for a skin file that was read whole and is not damaged; the comparison with the
  // backup depends on it.
  std::optional<SkinStatus> status;
  if (platform::PathExists(skin)) {
    judgement = JudgeSkinFile(file.skin, skin);
    // Damage is asked about first, since a damaged file can also have been read whole and would
    // otherwise be classified as a layout.
    if (judgement->Damaged()) {
      result.state = SkinFileState::Damaged;
    } else if (judgement->whole) {
      status = Classify(judgement->checks);
      result.state = StateOf(status->state);
    } else {
      result.state = SkinFileState::Unreadable;
    }
  }

  const WideString backup = InstallFile(file.backup);
  result.backupExists = platform::PathExists(backup);
  // An unedited file that differs from its backup was most likely replaced
  // by an update of the messenger, and a restore would bring back the older
  // file.
  if (result.backupExists && status && !status->carriesEdits) {
    const std::optional<bool> same = SameSkinText(file.skin, skin, backup);
    // An empty answer means the two could not be compared, which is not the same as a difference.
    result.comparison = !same   ? BackupComparison::NotComparable
                        : *same ? BackupComparison::Same
                                : BackupComparison::Differs;
  }
  // The judgement above serves the plans too.
  result.removal = judgement ? PlanBackup(InstallPath(), index, *judgement)
                           : PlanBackup(InstallPath(), index);
  // The judgement is missing only when the skin file is not there; the plan is then made from the
  // row alone.
  result.restore = judgement ? PlanRestore(InstallPath(), index, *judgement)
                           : PlanRestore(InstallPath(), index);
  result.backup = BackupStateOf(result.backupExists, result.comparison, result.restore);
  // BackupStateOf never answers Damaged, so the plans that found a damaged backup overrule it
  // here.
  if (result.removal == BackupPlan::RenewDamaged ||
      result.removal == BackupPlan::DamagedBackupDamaged ||
      result.restore == RestorePlan::BackupDamaged) {
    result.backup = BackupState::Damaged;
  }
  result.previous = JudgePreviousBackup(InstallPath(), index);
  return result;
}

// The first match wins. A backup that differs from an unedited skin file is Older, even if the
// restore plan says NotComparable or Refuse.
BackupState BackupStateOf(bool backupExists, BackupComparison comparison, RestorePlan restore) {
  if (!backupExists) return BackupState::Missing;
  if (comparison == BackupComparison::Differs || restore == RestorePlan::KeepOlderBackup) {
    return BackupState::Older;
  }
  if (comparison == BackupComparison::NotComparable || restore == RestorePlan::NotComparable) {
    return BackupState::NotComparable;
  }
  if (restore == RestorePlan::Refuse) return BackupState::NotThisFilesBackup;
  return BackupState::Present;
}
