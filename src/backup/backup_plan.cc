#include "backup/backup_plan.h"

#include <optional>
#include <string>

#include "messenger/installation.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "skin/skin_lineage.h"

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
  const WideString skin = InstallFile(messenger::kSkinFileTable[index].skin);
  if (!platform::PathExists(skin)) return BackupPlan::SkinMissing;
  return PlanBackup(index, TextOf(ReadWholeSkinText(skin)));
}

BackupPlan PlanBackup(std::size_t index, std::optional<platform::WideView> current) {
  return PlanBackup(index, JudgeText(messenger::kSkinFileTable[index].skin, current));
}

BackupPlan PlanBackup(std::size_t index, const SkinJudgement& judgement) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallFile(file.skin);
  // A file that cannot be read whole is never edited; its bytes are the
  // messenger's, so a first copy of it is still worth keeping.
  const bool edited = judgement.CarriesEdits();

  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) return edited ? BackupPlan::NoOriginal : BackupPlan::Copy;
  if (!judgement.whole || edited) return BackupPlan::Keep;
  // An unedited file that differs from its backup is the messenger's newer
  // one. Bytes are compared, so that the large text is not held twice; a
  // backup equal in text but not in bytes is renewed, which loses nothing.
  return SameBytes(skin, backup) ? BackupPlan::Keep : BackupPlan::Renew;
}

RestorePlan PlanRestore(std::size_t index) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) return RestorePlan::NothingToRestore;
  const WideString skin = InstallFile(file.skin);
  if (!platform::PathExists(skin)) return RestorePlan::MoveBack;
  return PlanRestore(index, TextOf(ReadWholeSkinText(skin)));
}

RestorePlan PlanRestore(std::size_t index, std::optional<platform::WideView> current) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString backup = InstallFile(file.backup);
  if (!platform::PathExists(backup)) return RestorePlan::NothingToRestore;
  const std::optional<WideString> kept = ReadWholeSkinText(backup);
  if (!current || !kept) return RestorePlan::NotComparable;
  if (!CarriesOwnEdits(file.skin, *current)) {
    return *current == *kept ? RestorePlan::DeleteBackup : RestorePlan::KeepOlderBackup;
  }
  return IsOwnEditOf(file.skin, *current, *kept) ? RestorePlan::MoveBack : RestorePlan::Refuse;
}
