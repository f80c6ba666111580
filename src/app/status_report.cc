/*
 * Turns judgements made elsewhere into console lines, for a status report and for a dry run of the
 * removal. The report prints what one call to ReadInstallationStatus found, and small helpers
 * translate its enum values into texts. The dry run instead asks PlanBackup, the switches and
 * CheckSkinEdits file by file, and condenses the answers into an exit code. Both go by row of
 * messenger::kSkinFileTable, so an index names the same skin file in either.
 */
#include "app/status_report.h"

#include <cstdint>
#include <optional>

#include "app/autostart.h"
#include "app/console_reporter.h"
#include "app/exit_codes.h"
#include "app/messages.h"
#include "app/nothing_to_do.h"
#include "operations/removal_need.h"
#include "backup/backup_plan.h"
#include "console/console_output.h"
#include "messenger/installation.h"
#include "operations/removal.h"
#include "operations/status.h"
#include "platform/files.h"
#include "process/messages.h"
#include "process/messenger_guard.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"
#include "skin/skin_lineage.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"

namespace {

// Missing shares the fallback text with UnknownLayout, but PrintSkinBlock handles a missing file
// before it calls this, so from there the fallback stands for an unknown layout.
const char16_t* StateText(SkinFileState state) {
  switch (state) {
    case SkinFileState::AdsPresent:
      return app_text::kStateOriginal;
    case SkinFileState::AdFree:
      return app_text::kStateAdFree;
    case SkinFileState::Partly:
      return app_text::kStatePartly;
    case SkinFileState::Unreadable:
      return app_text::kStateUnreadable;
    case SkinFileState::Damaged:
      return app_text::kStateDamaged;
    case SkinFileState::UnknownLayout:
    case SkinFileState::Missing:
      break;
  }
  return app_text::kStateNotRecognised;
}

// None yields an empty text, which PrintStatus would place in the folder line as it is.
const char16_t* SourceText(InstallSource source) {
  switch (source) {
    case InstallSource::Registry:
      return app_text::kFromRegistry;
    case InstallSource::IniFile:
      return app_text::kFromIniFile;
    case InstallSource::PathOption:
      return app_text::kFromPathOption;
    case InstallSource::None:
      break;
  }
  return u"";
}

// The switch has no default label, so a compiler that checks enum switches can point out a plan
// added to BackupPlan but not given a text here.
const char16_t* BackupPlanText(BackupPlan plan) {
  switch (plan) {
    case BackupPlan::Copy:
      return app_text::kPlanCopy;
    case BackupPlan::Keep:
      return app_text::kPlanKeep;
    case BackupPlan::Renew:
      return app_text::kPlanRenew;
    case BackupPlan::NoOriginal:
      return app_text::kPlanNoOriginal;
    case BackupPlan::HalfEdited:
      return app_text::kPlanHalfEdited;
    case BackupPlan::RenewDamaged:
      return app_text::kPlanRenewDamaged;
    case BackupPlan::Damaged:
      return app_text::kPlanDamaged;
    case BackupPlan::DamagedNoBackup:
      return app_text::kPlanDamagedNoBackup;
    case BackupPlan::DamagedBackupDamaged:
      return app_text::kPlanDamagedBackupDamaged;
    case BackupPlan::SkinMissing:
      break;
  }
  return app_text::kPlanSkinMissing;
}

// The fallback is the text of NotComparable, a plan that RefusedRestore counts as refused, so an
// unlisted value never reads as a restore that would go ahead.
const char16_t* RestorePlanText(RestorePlan plan) {
  switch (plan) {
    case RestorePlan::NothingToRestore:
      return app_text::kPlanNothingToRestore;
    case RestorePlan::MoveBack:
      return app_text::kPlanMoveBack;
    case RestorePlan::DeleteBackup:
      return app_text::kPlanDeleteBackup;
    case RestorePlan::KeepOlderBackup:
      return app_text::kPlanKeepOlderBackup;
    case RestorePlan::Refuse:
      return app_text::kPlanRefuse;
    case RestorePlan::MoveBackOverDamaged:
      return app_text::kPlanMoveBackOverDamaged;
    case RestorePlan::BackupDamaged:
      return app_text::kPlanBackupDamaged;
    case RestorePlan::NotComparable:
      break;
  }
  return app_text::kPlanNotComparable;
}

// `index` must be a valid row, and `status` the entry of that same row: the names come from the
// table and the findings from `status`, and nothing here checks that they match.
void PrintSkinBlock(std::size_t index, const SkinFileStatus& status) {
  const WideString skin = InstallFile(messenger::kSkinFileTable[index].skin);
  Printf(app_text::kFileHeading, WideView(SkinFileLabel(index)), WideView(skin));
  if (status.state == SkinFileState::Missing) {
    Print(app_text::kFileMissing);
  } else {
    Print(app_text::kFileExists);
    Printf(app_text::kStateLine, WideView(StateText(status.state)));
  }
  if (!status.backupExists) {
    Print(app_text::kBackupMissing);
  } else {
    Print(status.backup == BackupState::Damaged ? app_text::kBackupDamaged
                                                : app_text::kBackupExists);
  }
  // A damaged backup is no earlier file of the messenger's: the backup
  // line says what it is.
  switch (status.backup == BackupState::Damaged ? BackupComparison::NotCompared
                                                : status.comparison) {
    case BackupComparison::NotCompared:
      break;
    case BackupComparison::Same:
      Print(app_text::kBackupSame);
      break;
    case BackupComparison::Differs:
      Print(app_text::kBackupDiffers);
      break;
    case BackupComparison::NotComparable:
      Print(app_text::kBackupNotComparable);
      break;
  }
  // Both plans are printed even when the skin file is missing, because its backup may still be
  // there: PlanRestore then answers MoveBack.
  Printf(app_text::kPlanRemovalLine, WideView(BackupPlanText(status.removal)));
  Printf(app_text::kPlanRestoreLine, WideView(RestorePlanText(status.restore)));
  // PreviousBackupOf gives a path relative to the installation, BackUP\old\<name>, so it needs
  // InstallFile before it can be shown in full.
  const WideString previous = InstallFile(PreviousBackupOf(index));
  switch (status.previous) {
    case PreviousBackup::None:
      break;
    case PreviousBackup::Plausible:
      Printf(app_text::kPreviousBackup, WideView(previous));
      break;
    case PreviousBackup::Damaged:
      Printf(app_text::kPreviousBackupDamaged, WideView(previous));
      break;
    case PreviousBackup::NotWhole:
      Printf(app_text::kPreviousBackupUnreadable, WideView(previous));
      break;
  }
  Print(app_text::kEmptyLine);
}

// Both ways the search can fail read as unknown here. PrintDryRun does tell them apart:
// NoFirstEntry changes its exit code, NoSnapshot does not.
void PrintMessengerLine(MessengerSearch search) {
  switch (search) {
    case MessengerSearch::Running:
      Print(app_text::kMessengerRunning);
      return;
    case MessengerSearch::NotRunning:
      Print(app_text::kMessengerNotRunning);
      return;
    case MessengerSearch::NoSnapshot:
    case MessengerSearch::NoFirstEntry:
      Print(app_text::kMessengerUnknown);
      return;
  }
}

// An empty path prints nothing at all, so the missing-file line appears only when there is a path
// to name.
void PrintIniFileLine(const InstallationStatus& status) {
  if (status.iniPath.empty()) return;
  Printf(status.iniFound ? app_text::kIniFileFound : app_text::kIniFileMissing,
         WideView(status.iniPath));
}

void PrintSwitches(const InstallationStatus& status) {
  Print(app_text::kSwitchesHeading);
  for (const SwitchStatus& setting : status.switches) {
    // An absent switch has neither a value nor a source to show, so its line carries the name
    // alone.
    if (!setting.present) {
      Printf(app_text::kSwitchAbsent, setting.name);
      continue;
    }
    Printf(app_text::kSwitchLine, setting.name, WideView(setting.value),
           WideView(setting.fromRegistry ? app_text::kFromRegistry : app_text::kFromIniFile));
  }
}

const char16_t* EditName(SkinEdit edit) {
  switch (edit) {
    case SkinEdit::ChatTickerButton:
      return app_text::kEditChatTickerButton;
    case SkinEdit::ChatCellBackground:
      return app_text::kEditChatCellBackground;
    case SkinEdit::ChatBannerComment:
      return app_text::kEditChatBannerComment;
    case SkinEdit::MemoTickerHeight:
      return app_text::kEditMemoTickerHeight;
    case SkinEdit::MemoTickerModeComment:
      return app_text::kEditMemoTickerModeComment;
    case SkinEdit::MainTickerElement:
      return app_text::kEditMainTickerElement;
    case SkinEdit::MainTickerRow:
      return app_text::kEditMainTickerRow;
    case SkinEdit::MainBottomRow:
      return app_text::kEditMainBottomRow;
    case SkinEdit::MainInfoPanelElement:
      return app_text::kEditMainInfoPanelElement;
    case SkinEdit::MainInfoPanelRow:
      return app_text::kEditMainInfoPanelRow;
  }
  return u"";
}

// Speaks only of what the file's text shows. Whether the edit is wanted is decided by the caller,
// which replaces this text when the edit's switch is off.
const char16_t* EditStateText(EditState state) {
  switch (state) {
    case EditState::WouldApply:
      return app_text::kEditWouldApply;
    case EditState::AlreadyMade:
      return app_text::kEditAlreadyMade;
    case EditState::NotFound:
      return app_text::kEditNotFound;
  }
  return u"";
}

// One file of the dry run; false when a removal would fail on it.
bool PrintDryRunFile(std::size_t index, const MainSwitches& main) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallFile(file.skin);
  Printf(app_text::kFileHeading, WideView(SkinFileLabel(index)), WideView(skin));

  // Without a recipe switch the file is never skipped as a whole; its edits still pass
  // EditSwitchedOn one by one at the end.
  const std::optional<WideView> recipeSwitch = RecipeSwitch(file.skin);
  const bool skinExists = platform::PathExists(skin);
  // This overload judges the skin file itself and only returns a plan, so the backup lines below
  // tell what would be done, and nothing is copied.
  const BackupPlan plan = PlanBackup(InstallPath(), index);
  switch (plan) {
    case BackupPlan::Keep:
      Print(app_text::kDryRunBackupKept);
      break;
    case BackupPlan::Copy:
      Print(app_text::kDryRunBackupTaken);
      break;
    case BackupPlan::Renew:
      Print(app_text::kDryRunBackupRenewed);
      break;
    case BackupPlan::RenewDamaged:
      Print(app_text::kDryRunBackupRenewedDamaged);
      break;
    // With the recipe switched off, a damaged file leaves this switch early and ends at the
    // switch-off line as no failure. Otherwise it returns false before its edits are looked at.
    case BackupPlan::Damaged:
    case BackupPlan::DamagedNoBackup:
    case BackupPlan::DamagedBackupDamaged:
      // Left as it is, and a failure: the removal says the same.
      if (recipeSwitch && !IsSwitchOn(*recipeSwitch)) break;
      Print(plan == BackupPlan::Damaged ? app_text::kDryRunBackupKept : app_text::kBackupMissing);
      Print(app_text::kDryRunDamaged);
      return false;
    case BackupPlan::NoOriginal:
    case BackupPlan::HalfEdited:
      // The removal leaves such a file as it is: nothing more to show.
      Print(plan == BackupPlan::NoOriginal ? app_text::kDryRunNoOriginal
                                           : app_text::kDryRunHalfEdited);
      return true;
    case BackupPlan::SkinMissing:
      // SkinMissing says nothing about the backup, so its presence is looked up here.
      Print(platform::PathExists(InstallFile(file.backup)) ? app_text::kDryRunBackupKept
                                                           : app_text::kBackupMissing);
      break;
  }

  // Tested before the missing-file check on purpose of order: a file that is both missing and
  // switched off returns true, while a missing file whose recipe is wanted returns false.
  if (recipeSwitch && !IsSwitchOn(*recipeSwitch)) {
    Printf(app_text::kDryRunSwitchOff, *recipeSwitch);
    return true;
  }
  if (!skinExists) {
    Print(app_text::kDryRunFileMissing);
    return false;
  }
  WideString text;
  // An unreadable file can get this far, since PlanBackup answers Copy or Keep for one that was
  // not read whole. `text` is used only after Whole.
  switch (ReadSkinText(skin, text)) {
    case SkinRead::NotOpened:
      Print(app_text::kDryRunNotOpened);
      return false;
    case SkinRead::NotWhole:
      Print(app_text::kDryRunNotWhollyReadable);
      return false;
    case SkinRead::Whole:
      break;
  }
  for (const EditCheck& check : CheckSkinEdits(file.skin, text)) {
    // The switch outranks the state: an edit already made in the file is still shown as switched
    // off when its switch is off.
    const char16_t* state =
        EditSwitchedOn(check.edit, main) ? EditStateText(check.state) : app_text::kEditSwitchOff;
    Printf(app_text::kDryRunEdit, WideView(EditName(check.edit)), WideView(state));
  }
  return true;
}

}  // namespace

// Any skin that is neither the chat nor the memo window gets the main window's label, so a new row
// in the table needs its own test here.
const char16_t* SkinFileLabel(std::size_t index) {
  const WideView skin = messenger::kSkinFileTable[index].skin;
  if (skin == messenger::kChatWindowSkin) return app_text::kChatWindowFile;
  if (skin == messenger::kMemoReadWindowSkin) return app_text::kMemoReadWindowFile;
  return app_text::kMainWindowFile;
}

void PrintStatus(const InstallFolder& folder) {
  // The argument is false when the folder is unknown. The file blocks then depend on
  // `filesJudged`, while the messenger, switch, log and autostart lines are printed either way.
  const InstallationStatus status = ReadInstallationStatus(folder.state != FolderState::Unknown);
  if (status.filesJudged) {
    for (std::size_t i = 0; i < status.files.size(); ++i) PrintSkinBlock(i, status.files[i]);
    if (status.leftovers != 0) {
      Printf(app_text::kLeftoversFound, static_cast<std::int32_t>(status.leftovers));
    }
  }
  PrintMessengerLine(status.messenger);
  if (folder.state == FolderState::Unknown) {
    Print(app_text::kInstallFolderUnknown);
  } else {
    // The path is shown only for a known folder; one without the messenger gets its path first and
    // the remark after it.
    Printf(app_text::kInstallFolderLine, InstallPath(), WideView(SourceText(folder.source)));
    if (folder.state == FolderState::NoMessenger) Print(app_text::kInstallFolderNoMessenger);
  }
  PrintIniFileLine(status);
  PrintSwitches(status);
  if (status.logPath.empty()) {
    Print(app_text::kLogFileUnknown);
  } else {
    Printf(app_text::kLogFileLine, WideView(status.logPath));
  }
  PrintAutostartStatus(status.logon);
}

// The first cause found keeps the exit code: a messenger that blocks the run, then a missing
// switch, then a failed file. With the messenger running, `endRunning` false and one damaged file,
// the files are still listed and the result is kMessengerRunning, not kFileFailed.
int PrintDryRun(bool endRunning) {
  // A value here ends the dry run at once with that code, before the messenger is searched for.
  if (const std::optional<int> code = NothingToDo()) return *code;
  int code = exit_code::kDone;
  Print(guard_text::kChecking);
  const MessengerSearch search = FindRunningMessenger();
  if (search == MessengerSearch::Running) {
    Print(guard_text::kRunning);
    if (endRunning) {
      Print(app_text::kDryRunWouldEnd);
    } else {
      Print(app_text::kDryRunWouldStop);
      code = exit_code::kMessengerRunning;
    }
  } else if (search == MessengerSearch::NoFirstEntry) {
    // The removal's guard stops here too.
    code = exit_code::kMessengerRunning;
  }

  // Without valid switches no file is listed, since the lines for each file depend on them. A code
  // already set by the messenger check is kept.
  if (!ValidateSwitches(ConsoleReporter())) {
    SaySettingsFileLines(ConsoleReporter());
    return code != exit_code::kDone ? code : exit_code::kSwitchMissing;
  }

  Print(app_text::kDryRunHeading);
  const WideString backupFolder = InstallFile(messenger::kBackupFolder);
  // Only tells whether the folder is there or would be made; nothing is created.
  Printf(platform::IsDirectory(backupFolder) ? app_text::kDryRunBackupFolderExists
                                             : app_text::kDryRunBackupFolderCreated,
         WideView(backupFolder));
  // Read once, so that each file is checked against the same switch values.
  const MainSwitches main = ReadMainWindowSwitches();
  bool failed = false;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    // The compound assignment always runs the call, so files after a failed one are still printed.
    // Writing it as `failed || ...` would stop at the first failure.
    failed |= !PrintDryRunFile(i, main);
    Print(app_text::kEmptyLine);
  }
  if (code == exit_code::kDone && failed) code = exit_code::kFileFailed;
  return code;
}
