#include "operations/removal_need.h"

#include "backup/backup_plan.h"
#include "platform/files.h"
#include "skin/skin_lineage.h"

using platform::WideString;
using platform::WideView;

namespace {

FileNeed AssessFile(const Installation& installation, std::size_t index, const MainSwitches& main, BackupPlan& plan,
                    SkinReading& read) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  if (const std::optional<WideView> recipeSwitch = RecipeSwitch(file.skin)) {
    if (!installation.SwitchOn(*recipeSwitch)) return FileNeed::Nothing;
  } else if (!AnyMainSwitchOn(main)) {
    return FileNeed::Nothing;
  }
  const WideString skin = installation.File(file.skin);
  if (!platform::PathExists(skin)) {
    read.file.tried = true;
    read.plan = BackupPlan::SkinMissing;
    return FileNeed::Nothing;
  }
  // Read as the removal reads it: a large main window file in pieces, and
  // written edited beside it when the caller asks for that.
  read.judgement =
      LoadAndJudge(file.skin, skin, read.file, read.copyEditedWith ? &*read.copyEditedWith : nullptr);
  const SkinJudgement& judgement = read.judgement;
  plan = PlanBackup(installation.folder, index, judgement);
  read.plan = plan;
  switch (plan) {
    case BackupPlan::Damaged:
    case BackupPlan::DamagedNoBackup:
    case BackupPlan::DamagedBackupDamaged:
      return FileNeed::Damaged;
    case BackupPlan::SkinMissing:
    case BackupPlan::NoOriginal:
      return FileNeed::Nothing;
    case BackupPlan::HalfEdited:
      return FileNeed::UnknownLayout;
    case BackupPlan::Copy:
    case BackupPlan::Renew:
    case BackupPlan::RenewDamaged:
      return FileNeed::Work;
    case BackupPlan::Keep:
      break;
  }
  // A file that cannot be read is a failure for the removal to report.
  if (!judgement.whole) return FileNeed::Work;
  bool made = false;
  for (const EditCheck& check : judgement.checks) {
    if (!EditSwitchedOn(check.edit, main)) continue;
    if (check.state == EditState::WouldApply) return FileNeed::Work;
    made |= check.state == EditState::AlreadyMade;
  }
  // Chat and memo edits count only all together: a file with some of them
  // and not the others is not ad-free, and its edit cannot be finished.
  if (!judgement.checks.empty() && MadeAllTogether(judgement.checks.front().edit)) {
    return Classify(judgement.checks).state == SkinState::AdFree ? FileNeed::Nothing
                                                                 : FileNeed::UnknownLayout;
  }
  return made ? FileNeed::Nothing : FileNeed::UnknownLayout;
}

}  // namespace

bool RemovalNeed::AnyWork() const {
  for (FileNeed need : files) {
    if (need == FileNeed::Work) return true;
  }
  return false;
}

bool RemovalNeed::AnyDamaged() const {
  for (FileNeed need : files) {
    if (need == FileNeed::Damaged) return true;
  }
  return false;
}

bool RemovalNeed::AnyUnknownLayout() const {
  for (FileNeed need : files) {
    if (need == FileNeed::UnknownLayout) return true;
  }
  return false;
}

NoWork RemovalNeed::WhyNoWork() const {
  if (everyEditOff) return NoWork::EveryEditOff;
  return AnyUnknownLayout() || AnyDamaged() ? NoWork::AdsLeft : NoWork::AdFree;
}

RemovalNeed AssessRemoval(const Installation& installation, SkinReadings* readings) {
  RemovalNeed need;
  need.switchesPresent = installation.AllSwitchesPresent();
  if (!need.switchesPresent) return need;
  const MainSwitches main = ReadMainWindowSwitches(installation);
  need.everyEditOff = !AnyMainSwitchOn(main);
  for (const messenger::SkinFile& file : messenger::kSkinFileTable) {
    if (const std::optional<WideView> recipeSwitch = RecipeSwitch(file.skin)) {
      need.everyEditOff &= !installation.SwitchOn(*recipeSwitch);
    }
  }
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    SkinReading dropped;
    need.files[i] = AssessFile(installation, i, main, need.plans[i], readings ? (*readings)[i] : dropped);
  }
  return need;
}

bool EditSwitchedOn(SkinEdit edit, const MainSwitches& main) {
  switch (edit) {
    case SkinEdit::MainTickerElement:
    case SkinEdit::MainTickerRow:
      return main.ad;
    case SkinEdit::MainBottomRow:
      return main.blank;
    case SkinEdit::MainInfoPanelElement:
    case SkinEdit::MainInfoPanelRow:
      return main.infoPanel;
    // The chat and memo edits have no switch in MainSwitches. AssessFile has already returned by
    // now if their recipe's switch is off; another caller must ask RecipeSwitch itself.
    default:
      return true;
  }
}

std::optional<WideView> RecipeSwitch(WideView skin) {
  if (skin == messenger::kChatWindowSkin) return kMainChatAd;
  if (skin == messenger::kMemoReadWindowSkin) return kMemoReadAd;
  return std::nullopt;
}

MainSwitches ReadMainWindowSwitches(const Installation& installation) {
  MainSwitches switches;
  switches.ad = installation.SwitchOn(kMainViewAd);
  switches.blank = installation.SwitchOn(kMainViewBlank);
  switches.infoPanel = installation.SwitchOn(kMainViewInfoPanel);
  return switches;
}
