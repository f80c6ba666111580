#include "backup/backup_plan.h"

#include <optional>

#include "messenger/installation.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "skin/skin_lineage.h"

using platform::WideString;

BackupPlan PlanBackup(std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallFile(file.skin);
  if (!platform::PathExists(skin)) return BackupPlan::SkinMissing;
  // A file that cannot be read whole is never edited; its bytes are the
  // messenger's, so a first copy of it is still worth keeping.
  const std::optional<WideString> current = ReadWholeSkinText(skin);
  const bool edited = current && CarriesOwnEdits(file.skin, *current);

  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) return edited ? BackupPlan::NoOriginal : BackupPlan::Copy;
  if (!current || edited) return BackupPlan::Keep;
  const std::optional<WideString> kept = ReadWholeSkinText(backup);
  if (kept && *kept == *current) return BackupPlan::Keep;
  return BackupPlan::Renew;
}

RestorePlan PlanRestore(std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) return RestorePlan::NothingToRestore;
  const WideString skin = InstallFile(file.skin);
  if (!platform::PathExists(skin)) return RestorePlan::MoveBack;

  const std::optional<WideString> current = ReadWholeSkinText(skin);
  const std::optional<WideString> kept = ReadWholeSkinText(backup);
  if (!current || !kept) return RestorePlan::NotComparable;
  if (!CarriesOwnEdits(file.skin, *current)) {
    return *current == *kept ? RestorePlan::DeleteBackup : RestorePlan::KeepOlderBackup;
  }
  return IsOwnEditOf(file.skin, *current, *kept) ? RestorePlan::MoveBack : RestorePlan::Refuse;
}
