#include "backup/backup_plan.h"

#include <optional>
#include <string>

#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/temporary_name.h"
#include "skin/skin_lineage.h"
#include "skin/skin_pair.h"

using platform::WideString;
using platform::WideView;
using messenger::InstallationFile;

namespace {

// The two files hold the same bytes, read a block at a time so that a large
// skin file is never held twice.
bool SameBytes(platform::WideView a, platform::WideView b) {
  constexpr platform::InputFile::Large kPlain = platform::InputFile::Large::Plain;
  std::optional<platform::InputFile> first = platform::InputFile::Open(a, nullptr, kPlain);
  std::optional<platform::InputFile> second = platform::InputFile::Open(b, nullptr, kPlain);
  if (!first || !second) return false;
  if (first->Size() && second->Size() && *first->Size() != *second->Size()) return false;
  constexpr std::size_t kBlock = 1 << 20;
  std::string one(kBlock, '\0');
  std::string other(kBlock, '\0');
  for (;;) {
    const long got = first->Read(one.data(), kBlock);
    if (got < 0) return false;
    long have = 0;
    // Reads may come back short: fill the same length from the second file.
    while (have < got) {
      const long more = second->Read(other.data() + have, static_cast<std::size_t>(got - have));
      if (more <= 0) return false;
      have += more;
    }
    if (got == 0) return second->Read(other.data(), 1) == 0;
    if (one.compare(0, got, other, 0, got) != 0) return false;
  }
}

}  // namespace

BackupPlan PlanBackup(WideView install, std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallationFile(install, file.skin);
  if (!platform::PathExists(skin)) return BackupPlan::SkinMissing;
  return PlanBackup(install, index, JudgeSkinFile(file.skin, skin));
}

BackupPlan PlanBackup(WideView install, std::size_t index, const SkinJudgement& judgement) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallationFile(install, file.skin);
  // A file that cannot be read whole is never edited; its bytes are the
  // messenger's, so a first copy of it is still worth keeping.
  const bool edited = judgement.CarriesEdits();

  const WideString backup = InstallationFile(install, file.backup);
  const bool backupExists = platform::PathExists(backup);
  // A file that is no skin is no original either, whatever its backup is;
  // which of the three it is decides only what the user is told.
  if (judgement.Damaged()) {
    if (!backupExists) return BackupPlan::DamagedNoBackup;
    return JudgeSkinFile(file.skin, backup).Damaged() ? BackupPlan::DamagedBackupDamaged
                                                      : BackupPlan::Damaged;
  }
  if (!backupExists) {
    if (!edited) return BackupPlan::Copy;
    return IsHalfEdit(judgement.checks) ? BackupPlan::HalfEdited : BackupPlan::NoOriginal;
  }
  if (!judgement.whole || edited) return BackupPlan::Keep;
  // An unedited file that differs from its backup is the messenger's newer
  // one. Bytes are compared, so that the large text is not held twice.
  if (SameBytes(skin, backup)) return BackupPlan::Keep;
  // The same text in other bytes is an earlier save of the backup's bytes,
  // which are the original's: renewing would lose them.
  std::optional<bool> backupPlausible;
  if (SameSkinText(file.skin, skin, backup, &backupPlausible).value_or(false)) {
    return BackupPlan::Keep;
  }
  return backupPlausible == false ? BackupPlan::RenewDamaged : BackupPlan::Renew;
}

RestorePlan PlanRestore(WideView install, std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString backup = InstallationFile(install, file.backup);
  if (!platform::PathExists(backup)) return RestorePlan::NothingToRestore;
  const WideString skin = InstallationFile(install, file.skin);
  if (!platform::PathExists(skin)) return RestorePlan::MoveBack;
  return PlanRestore(install, index, JudgeSkinFile(file.skin, skin));
}

RestorePlan PlanRestore(WideView install, std::size_t index, const SkinJudgement& judgement) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString backup = InstallationFile(install, file.backup);
  if (!platform::PathExists(backup)) return RestorePlan::NothingToRestore;
  if (!judgement.whole) return RestorePlan::NotComparable;
  const WideString skin = InstallationFile(install, file.skin);
  if (judgement.Damaged()) {
    // The same bytes are judged the same: no skin either.
    if (SameBytes(skin, backup)) return RestorePlan::BackupDamaged;
    const SkinJudgement original = JudgeSkinFile(file.skin, backup);
    if (!original.whole) return RestorePlan::NotComparable;
    return original.plausible ? RestorePlan::MoveBackOverDamaged : RestorePlan::BackupDamaged;
  }
  std::optional<bool> backupPlausible;
  if (!judgement.CarriesEdits()) {
    // Only the same bytes make the backup needless; the usual case is
    // decided by one read of each file.
    if (SameBytes(skin, backup)) return RestorePlan::DeleteBackup;
    const std::optional<bool> same = SameSkinText(file.skin, skin, backup, &backupPlausible);
    if (!same) return RestorePlan::NotComparable;
    if (backupPlausible == false) return RestorePlan::BackupDamaged;
    // The same text in other bytes is an earlier save of the original,
    // whose bytes the backup alone still holds: they go back.
    return *same ? RestorePlan::MoveBack : RestorePlan::KeepOlderBackup;
  }
  const std::optional<bool> own = IsOwnEditOfFile(file.skin, skin, backup, &backupPlausible);
  if (!own) return RestorePlan::NotComparable;
  if (*own) return RestorePlan::MoveBack;
  return backupPlausible == false ? RestorePlan::BackupDamaged : RestorePlan::Refuse;
}

WideString PreviousBackupOf(std::size_t index) {
  const WideView backup = messenger::kSkinFileTable[index].backup;
  return WideString(kPreviousBackupFolder) + u"\\" +
         WideString(backup.substr(platform::NameStartOf(backup)));
}

PreviousBackup JudgePreviousBackup(WideView install, std::size_t index) {
  const WideString previous = InstallationFile(install, PreviousBackupOf(index));
  if (!platform::PathExists(previous) || platform::IsDirectory(previous)) return PreviousBackup::None;
  const SkinJudgement judgement = JudgeSkinFile(messenger::kSkinFileTable[index].skin, previous);
  if (!judgement.whole) return PreviousBackup::NotWhole;
  return judgement.plausible ? PreviousBackup::Plausible : PreviousBackup::Damaged;
}
