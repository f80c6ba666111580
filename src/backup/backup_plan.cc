#include "backup/backup_plan.h"

#include <optional>
#include <string>

#include "messenger/installation.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "skin/skin_lineage.h"
#include "skin/skin_pair.h"

using platform::WideString;

namespace {

// The two files hold the same bytes, read a block at a time so that a large
// skin file is never held twice.
bool SameBytes(platform::WideView a, platform::WideView b) {
  std::optional<platform::InputFile> first = platform::InputFile::Open(a);
  std::optional<platform::InputFile> second = platform::InputFile::Open(b);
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

BackupPlan PlanBackup(std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallFile(file.skin);
  if (!platform::PathExists(skin)) return BackupPlan::SkinMissing;
  return PlanBackup(index, JudgeSkinFile(file.skin, skin));
}

BackupPlan PlanBackup(std::size_t index, const SkinJudgement& judgement) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallFile(file.skin);
  // A file that cannot be read whole is never edited; its bytes are the
  // messenger's, so a first copy of it is still worth keeping.
  const bool edited = judgement.CarriesEdits();

  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) {
    if (!edited) return BackupPlan::Copy;
    return IsHalfEdit(judgement.checks) ? BackupPlan::HalfEdited : BackupPlan::NoOriginal;
  }
  if (!judgement.whole || edited) return BackupPlan::Keep;
  // An unedited file that differs from its backup is the messenger's newer
  // one. Bytes are compared, so that the large text is not held twice.
  if (SameBytes(skin, backup)) return BackupPlan::Keep;
  // The same text in other bytes is an earlier save of the backup's bytes,
  // which are the original's: renewing would lose them.
  return SameSkinText(file.skin, skin, backup).value_or(false) ? BackupPlan::Keep
                                                               : BackupPlan::Renew;
}

RestorePlan PlanRestore(std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) return RestorePlan::NothingToRestore;
  const WideString skin = InstallFile(file.skin);
  if (!platform::PathExists(skin)) return RestorePlan::MoveBack;
  return PlanRestore(index, JudgeSkinFile(file.skin, skin));
}

RestorePlan PlanRestore(std::size_t index, const SkinJudgement& judgement) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) return RestorePlan::NothingToRestore;
  if (!judgement.whole) return RestorePlan::NotComparable;
  const WideString skin = InstallFile(file.skin);
  if (!judgement.CarriesEdits()) {
    // Only the same bytes make the backup needless; the usual case is
    // decided by one read of each file.
    if (SameBytes(skin, backup)) return RestorePlan::DeleteBackup;
    const std::optional<bool> same = SameSkinText(file.skin, skin, backup);
    if (!same) return RestorePlan::NotComparable;
    // The same text in other bytes is an earlier save of the original,
    // whose bytes the backup alone still holds: they go back.
    return *same ? RestorePlan::MoveBack : RestorePlan::KeepOlderBackup;
  }
  const std::optional<bool> own = IsOwnEditOfFile(file.skin, skin, backup);
  if (!own) return RestorePlan::NotComparable;
  return *own ? RestorePlan::MoveBack : RestorePlan::Refuse;
}
