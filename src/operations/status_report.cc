/*
 * Prints the status of an installation and the dry run of a removal, and changes no skin file or
 * backup. PrintStatus takes one InstallationStatus and words it block by block. PrintDryRun
 * follows the order of a removal instead: reasons to do nothing, the running messenger, the
 * switches, then each skin file with its backup plan and edits. Each file comes down to one
 * DryRunFile value, and these values, together with the messenger check, decide the last line and
 * the exit code.
 */
#include "operations/status_report.h"

#include <cstdint>
#include <optional>

#include "operations/autostart.h"
#include "operations/exit_codes.h"
#include "operations/messages.h"
#include "operations/nothing_to_do.h"
#include "operations/removal_need.h"
#include "backup/backup_plan.h"
#include "report/reporter.h"
#include "messenger/installation.h"
#include "operations/removal.h"
#include "operations/status.h"
#include "platform/files.h"
#include "process/messages.h"
#include "process/messenger_guard.h"
#include "settings/settings_store.h"
#include "settings/switches.h"
#include "settings/startup_configuration.h"
#include "skin/skin_lineage.h"
#include "skin/skin_recipes.h"

namespace {

// Missing shares the text for an unknown layout only as a fallback: PrintSkinBlock deals with a
// missing file before it asks for a state text.
const char16_t* StateText(SkinFileState state) {
  switch (state) {
    case SkinFileState::AdsPresent:
      return operation_text::kStateOriginal;
    case SkinFileState::AdFree:
      return operation_text::kStateAdFree;
    case SkinFileState::Partly:
      return operation_text::kStatePartly;
    case SkinFileState::Unreadable:
      return operation_text::kStateUnreadable;
    case SkinFileState::Damaged:
      return operation_text::kStateDamaged;
    case SkinFileState::UnknownLayout:
    case SkinFileState::Missing:
      break;
  }
  return operation_text::kStateNotRecognised;
}

const char16_t* SourceText(InstallSource source) {
  switch (source) {
    case InstallSource::Registry:
      return operation_text::kFromRegistry;
    case InstallSource::IniFile:
      return operation_text::kFromIniFile;
    case InstallSource::PathOption:
      return operation_text::kFromPathOption;
    case InstallSource::None:
      // No source gives an empty text rather than a null pointer, because the caller builds a view
      // from the result.
      break;
  }
  return u"";
}

const char16_t* BackupPlanText(BackupPlan plan) {
  switch (plan) {
    case BackupPlan::Copy:
      return operation_text::kPlanCopy;
    case BackupPlan::Keep:
      return operation_text::kPlanKeep;
    case BackupPlan::Renew:
      return operation_text::kPlanRenew;
    case BackupPlan::NoOriginal:
      return operation_text::kPlanNoOriginal;
    case BackupPlan::HalfEdited:
      return operation_text::kPlanHalfEdited;
    case BackupPlan::RenewDamaged:
      return operation_text::kPlanRenewDamaged;
    case BackupPlan::Damaged:
      return operation_text::kPlanDamaged;
    case BackupPlan::DamagedNoBackup:
      return operation_text::kPlanDamagedNoBackup;
    case BackupPlan::DamagedBackupDamaged:
      return operation_text::kPlanDamagedBackupDamaged;
    // Leaves the switch for the shared return, so a value outside the enum also reads as a missing
    // skin file.
    case BackupPlan::SkinMissing:
      break;
  }
  return operation_text::kPlanSkinMissing;
}

const char16_t* RestorePlanText(RestorePlan plan) {
  switch (plan) {
    case RestorePlan::NothingToRestore:
      return operation_text::kPlanNothingToRestore;
    case RestorePlan::MoveBack:
      return operation_text::kPlanMoveBack;
    case RestorePlan::DeleteBackup:
      return operation_text::kPlanDeleteBackup;
    case RestorePlan::KeepOlderBackup:
      return operation_text::kPlanKeepOlderBackup;
    case RestorePlan::Refuse:
      return operation_text::kPlanRefuse;
    case RestorePlan::MoveBackOverDamaged:
      return operation_text::kPlanMoveBackOverDamaged;
    case RestorePlan::BackupDamaged:
      return operation_text::kPlanBackupDamaged;
    // The shared return serves this case and any value outside the enum, so an unknown plan is
    // never shown as one that would move or delete a backup.
    case RestorePlan::NotComparable:
      break;
  }
  return operation_text::kPlanNotComparable;
}

// Prints a skin file's block in a fixed order: the file, its backup, the comparison, both plans,
// the earlier backup and an empty line. The words come from the judged status alone; no file is
// read again here, so the lines of one block cannot contradict each other.
void PrintSkinBlock(Reporter& reporter, std::size_t index, const SkinFileStatus& status) {
  const WideString skin = InstallFile(messenger::kSkinFileTable[index].skin);
  Sayf(reporter, LineMeaning::Notice, operation_text::kFileHeading, WideView(SkinFileLabel(index)), WideView(skin));
  // A missing file gets no state line. The backup and plan lines still follow, since a backup can
  // exist without its skin file.
  if (status.state == SkinFileState::Missing) {
    Say(reporter, LineMeaning::Notice, operation_text::kFileMissing);
  } else {
    Say(reporter, LineMeaning::Notice, operation_text::kFileExists);
    Sayf(reporter, LineMeaning::Notice, operation_text::kStateLine, WideView(StateText(status.state)));
  }
  if (!status.backupExists) {
    Say(reporter, LineMeaning::Notice, operation_text::kBackupMissing);
  } else {
    Say(reporter, LineMeaning::Notice, status.backup == BackupState::Damaged ? operation_text::kBackupDamaged
                                                : operation_text::kBackupExists);
  }
  // A damaged backup is no earlier file of the messenger's: the backup
  // line says what it is.
  switch (status.backup == BackupState::Damaged ? BackupComparison::NotCompared
                                                : status.comparison) {
    // Silent on purpose: an edited, damaged or unreadable skin file was not compared, and neither
    // was a pair without a backup.
    case BackupComparison::NotCompared:
      break;
    case BackupComparison::Same:
      Say(reporter, LineMeaning::Notice, operation_text::kBackupSame);
      break;
    case BackupComparison::Differs:
      Say(reporter, LineMeaning::Notice, operation_text::kBackupDiffers);
      break;
    case BackupComparison::NotComparable:
      Say(reporter, LineMeaning::Notice, operation_text::kBackupNotComparable);
      break;
  }
  Sayf(reporter, LineMeaning::Notice, operation_text::kPlanRemovalLine, WideView(BackupPlanText(status.removal)));
  Sayf(reporter, LineMeaning::Notice, operation_text::kPlanRestoreLine, WideView(RestorePlanText(status.restore)));
  // The path is built for every row but shown only when the folder of earlier backups holds
  // something for this one.
  const WideString previous = InstallFile(PreviousBackupOf(index));
  switch (status.previous) {
    case PreviousBackup::None:
      break;
    case PreviousBackup::Plausible:
      Sayf(reporter, LineMeaning::Notice, operation_text::kPreviousBackup, WideView(previous));
      break;
    case PreviousBackup::Damaged:
      Sayf(reporter, LineMeaning::Notice, operation_text::kPreviousBackupDamaged, WideView(previous));
      break;
    case PreviousBackup::NotWhole:
      Sayf(reporter, LineMeaning::Notice, operation_text::kPreviousBackupUnreadable, WideView(previous));
      break;
  }
  Say(reporter, LineMeaning::Notice, operation_text::kEmptyLine);
}

void PrintMessengerLine(Reporter& reporter, MessengerSearch search) {
  switch (search) {
    case MessengerSearch::Running:
      Say(reporter, LineMeaning::Notice, operation_text::kMessengerRunning);
      return;
    case MessengerSearch::NotRunning:
      Say(reporter, LineMeaning::Notice, operation_text::kMessengerNotRunning);
      return;
    // Both failed searches read as unknown here. PrintDryRun tells them apart: NoFirstEntry stops
    // it with the messenger's exit code, NoSnapshot does not.
    case MessengerSearch::NoSnapshot:
    case MessengerSearch::NoFirstEntry:
      Say(reporter, LineMeaning::Notice, operation_text::kMessengerUnknown);
      return;
  }
}

void PrintIniFileLine(Reporter& reporter, const InstallationStatus& status) {
  // Not even an expected path is known, so there is nothing to name in either wording.
  if (status.iniPath.empty()) return;
  Sayf(reporter, LineMeaning::Notice, status.iniFound ? operation_text::kIniFileFound : operation_text::kIniFileMissing,
         WideView(status.iniPath));
}

void PrintSwitches(Reporter& reporter, const InstallationStatus& status) {
  Say(reporter, LineMeaning::Notice, operation_text::kSwitchesHeading);
  for (const SwitchStatus& setting : status.switches) {
    if (!setting.present) {
      Sayf(reporter, LineMeaning::Notice, operation_text::kSwitchAbsent, setting.name);
      // An absent switch has neither value nor source, so the line with both is skipped.
      continue;
    }
    Sayf(reporter, LineMeaning::Notice, operation_text::kSwitchLine, setting.name, WideView(setting.value),
           WideView(setting.fromRegistry ? operation_text::kFromRegistry : operation_text::kFromIniFile));
  }
}

// Covers each edit by name without a default label, so a compiler can point out a new SkinEdit
// that has no wording yet. Until then its line in the dry run would carry an empty name.
const char16_t* EditName(SkinEdit edit) {
  switch (edit) {
    case SkinEdit::ChatTickerButton:
      return operation_text::kEditChatTickerButton;
    case SkinEdit::ChatCellBackground:
      return operation_text::kEditChatCellBackground;
    case SkinEdit::ChatBannerComment:
      return operation_text::kEditChatBannerComment;
    case SkinEdit::MemoTickerHeight:
      return operation_text::kEditMemoTickerHeight;
    case SkinEdit::MemoTickerModeComment:
      return operation_text::kEditMemoTickerModeComment;
    case SkinEdit::MainTickerElement:
      return operation_text::kEditMainTickerElement;
    case SkinEdit::MainTickerRow:
      return operation_text::kEditMainTickerRow;
    case SkinEdit::MainBottomRow:
      return operation_text::kEditMainBottomRow;
    case SkinEdit::MainInfoPanelElement:
      return operation_text::kEditMainInfoPanelElement;
    case SkinEdit::MainInfoPanelRow:
      return operation_text::kEditMainInfoPanelRow;
  }
  return u"";
}

const char16_t* EditStateText(EditState state) {
  switch (state) {
    case EditState::WouldApply:
      return operation_text::kEditWouldApply;
    case EditState::AlreadyMade:
      return operation_text::kEditAlreadyMade;
    case EditState::NotFound:
      return operation_text::kEditNotFound;
  }
  return u"";
}

// What a removal would come to with one file.
enum class DryRunFile { Untouched, Edited, AdsLeft, Fails };

// One file of the dry run.
DryRunFile PrintDryRunFile(Reporter& reporter, std::size_t index, const MainSwitches& main) {
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallFile(file.skin);
  Sayf(reporter, LineMeaning::Notice, operation_text::kFileHeading, WideView(SkinFileLabel(index)), WideView(skin));

  // Empty when no single switch governs the file; both switch tests below are then skipped and the
  // edits are tested one by one.
  const std::optional<WideView> recipeSwitch = RecipeSwitch(file.skin);
  const bool skinExists = platform::PathExists(skin);
  const BackupPlan plan = PlanBackup(InstallPath(), index);
  // Keep, Copy, Renew, RenewDamaged and SkinMissing only say their line and go on. The other plans
  // can end the file here.
  switch (plan) {
    case BackupPlan::Keep:
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunBackupKept);
      break;
    case BackupPlan::Copy:
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunBackupTaken);
      break;
    case BackupPlan::Renew:
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunBackupRenewed);
      break;
    case BackupPlan::RenewDamaged:
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunBackupRenewedDamaged);
      break;
    case BackupPlan::Damaged:
    case BackupPlan::DamagedNoBackup:
    case BackupPlan::DamagedBackupDamaged:
      // Left as it is, and a failure: the removal says the same.
      if (recipeSwitch && !IsSwitchOn(*recipeSwitch)) break;
      // Only the plain Damaged plan has a usable backup to speak of. A damaged backup is worded
      // like a missing one.
      Say(reporter, LineMeaning::Notice, plan == BackupPlan::Damaged ? operation_text::kDryRunBackupKept : operation_text::kBackupMissing);
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunDamaged);
      return DryRunFile::Fails;
    case BackupPlan::NoOriginal:
    case BackupPlan::HalfEdited:
      // The removal leaves such a file as it is: nothing more to show.
      Say(reporter, LineMeaning::Notice, plan == BackupPlan::NoOriginal ? operation_text::kDryRunNoOriginal
                                           : operation_text::kDryRunHalfEdited);
      // A file without an original counts as untouched, while a half-edited one still shows ads
      // and counts as AdsLeft. Both return before the file's switch is looked at.
      return plan == BackupPlan::NoOriginal ? DryRunFile::Untouched : DryRunFile::AdsLeft;
    case BackupPlan::SkinMissing:
      // The skin file is gone but its backup may not be, so the disk is asked. What this means for
      // the result is left to the tests below: Untouched if the switch is off, Fails otherwise.
      Say(reporter, LineMeaning::Notice, platform::PathExists(InstallFile(file.backup)) ? operation_text::kDryRunBackupKept
                                                           : operation_text::kBackupMissing);
      break;
  }

  // Comes after the backup lines, so the plan for the backup is told even when the file itself
  // would not be edited.
  if (recipeSwitch && !IsSwitchOn(*recipeSwitch)) {
    Sayf(reporter, LineMeaning::Notice, operation_text::kDryRunSwitchOff, *recipeSwitch);
    return DryRunFile::Untouched;
  }
  if (!skinExists) {
    Say(reporter, LineMeaning::Notice, operation_text::kDryRunFileMissing);
    return DryRunFile::Fails;
  }
  WideString text;
  // Only a text read whole goes on to the edit checks. In a partial text an edit beyond the break
  // would look as if it were not there.
  switch (ReadSkinText(skin, text)) {
    case SkinRead::NotOpened:
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunNotOpened);
      return DryRunFile::Fails;
    case SkinRead::NotWhole:
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunNotWhollyReadable);
      return DryRunFile::Fails;
    case SkinRead::Whole:
      break;
  }
  // These three flags sum up the switched-on edits: whether one would be made, whether one was
  // recognised at all, and whether any was on.
  bool edits = false;
  bool anyFound = false;
  bool anyOn = false;
  for (const EditCheck& check : CheckSkinEdits(file.skin, text)) {
    const bool on = EditSwitchedOn(check.edit, main);
    const char16_t* state = on ? EditStateText(check.state) : operation_text::kEditSwitchOff;
    Sayf(reporter, LineMeaning::Notice, operation_text::kDryRunEdit, WideView(EditName(check.edit)), WideView(state));
    // A switched-off edit gets its line but must not count, or a file could pass as recognised
    // through an edit nobody asked for.
    if (!on) continue;
    anyOn = true;
    edits |= check.state == EditState::WouldApply;
    // An edit already made counts as found. With two edits on, one AlreadyMade and one NotFound,
    // anyFound is true and edits false, so the file is Untouched; with both NotFound it is
    // AdsLeft.
    anyFound |= check.state != EditState::NotFound;
  }
  // None of its switched-on edits found: a layout this tool does not know.
  if (anyOn && !anyFound) return DryRunFile::AdsLeft;
  // Also the way out when every edit is switched off: anyOn is false, so the layout is not judged,
  // and edits is false, which gives Untouched.
  return edits ? DryRunFile::Edited : DryRunFile::Untouched;
}

}  // namespace

// Compares the table's own name for the row, so reordering the table keeps the labels right. A row
// that is neither the chat nor the memo window is labelled as the main window, so a new row needs
// a test of its own here.
const char16_t* SkinFileLabel(std::size_t index) {
  const WideView skin = messenger::kSkinFileTable[index].skin;
  if (skin == messenger::kChatWindowSkin) return operation_text::kChatWindowFile;
  if (skin == messenger::kMemoReadWindowSkin) return operation_text::kMemoReadWindowFile;
  return operation_text::kMainWindowFile;
}

void PrintStatus(Reporter& reporter, const InstallFolder& folder) {
  // A folder that is known but lacks the messenger is still judged; only an unknown one skips the
  // files.
  const InstallationStatus status = ReadInstallationStatus(folder.state != FolderState::Unknown);
  if (status.filesJudged) {
    for (std::size_t i = 0; i < status.files.size(); ++i) PrintSkinBlock(reporter, i, status.files[i]);
    // Leftovers get a line only when there are some.
    if (status.leftovers != 0) {
      Sayf(reporter, LineMeaning::Notice, operation_text::kLeftoversFound, static_cast<std::int32_t>(status.leftovers));
    }
  }
  PrintMessengerLine(reporter, status.messenger);
  // The files were not judged in this case, so this line also explains why no file blocks came
  // before it.
  if (folder.state == FolderState::Unknown) {
    Say(reporter, LineMeaning::Notice, operation_text::kInstallFolderUnknown);
  } else {
    Sayf(reporter, LineMeaning::Notice, operation_text::kInstallFolderLine, InstallPath(), WideView(SourceText(folder.source)));
    if (folder.state == FolderState::NoMessenger) Say(reporter, LineMeaning::Notice, operation_text::kInstallFolderNoMessenger);
  }
  PrintIniFileLine(reporter, status);
  PrintSwitches(reporter, status);
  if (status.logPath.empty()) {
    Say(reporter, LineMeaning::Notice, operation_text::kLogFileUnknown);
  } else {
    Sayf(reporter, LineMeaning::Notice, operation_text::kLogFileLine, WideView(status.logPath));
  }
  PrintAutostartStatus(reporter, status.logon);
}

// Returns the exit code a removal would end with, as far as it can be foretold. The code starts as
// kDone and is set by the first obstacle met; later ones are still printed but do not replace it.
int PrintDryRun(Reporter& reporter, const Installation& installation, bool endRunning) {
  // A dry run tells nothing once: its notices are not kept.
  LayoutNotices notices;
  // A reason to do nothing has its own exit code and ends the dry run before the messenger or any
  // file is looked at.
  if (const std::optional<int> code = NothingToDo(reporter, installation, notices)) return *code;
  int code = exit_code::kDone;
  Say(reporter, LineMeaning::Notice, guard_text::kChecking);
  const MessengerSearch search = FindRunningMessenger();
  if (search == MessengerSearch::Running) {
    Say(reporter, LineMeaning::Notice, guard_text::kRunning);
    // When the removal may end the messenger itself, a running one is no obstacle and the code
    // stays kDone. Otherwise the code is set, yet the run goes on so that the files are still
    // shown.
    if (endRunning) {
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunWouldEnd);
    } else {
      Say(reporter, LineMeaning::Notice, operation_text::kDryRunWouldStop);
      code = exit_code::kMessengerRunning;
    }
  } else if (search == MessengerSearch::NoFirstEntry) {
    // The removal's guard stops here too.
    code = exit_code::kMessengerRunning;
  }

  if (!ValidateSwitches(reporter)) {
    SaySettingsFileLines(reporter);
    // The messenger was checked first, so its code outranks the switches: with the messenger
    // running, endRunning false and a switch missing, the result is kMessengerRunning, not
    // kSwitchMissing.
    return code != exit_code::kDone ? code : exit_code::kSwitchMissing;
  }

  Say(reporter, LineMeaning::Notice, operation_text::kDryRunHeading);
  const WideString backupFolder = InstallFile(messenger::kBackupFolder);
  // Only tells whether the folder is there; a dry run does not create it.
  Sayf(reporter, LineMeaning::Notice, platform::IsDirectory(backupFolder) ? operation_text::kDryRunBackupFolderExists
                                             : operation_text::kDryRunBackupFolderCreated,
         WideView(backupFolder));
  // Read once, after the switches were validated, so every row is judged by the same values.
  const MainSwitches main = ReadMainWindowSwitches();
  bool failed = false;
  bool adsLeft = false;
  std::int32_t edited = 0;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    // Each row is printed even after one has failed; the flags and the count gather the results
    // for the last line.
    const DryRunFile end = PrintDryRunFile(reporter, i, main);
    failed |= end == DryRunFile::Fails;
    adsLeft |= end == DryRunFile::AdsLeft;
    edited += end == DryRunFile::Edited ? 1 : 0;
    Say(reporter, LineMeaning::Notice, operation_text::kEmptyLine);
  }
  // A failed file sets the code only if the messenger has not done so already.
  if (code == exit_code::kDone && failed) code = exit_code::kFileFailed;
  // The whole in one line, as the removal's last line would say it.
  if (code == exit_code::kMessengerRunning) {
    // Comes before the file results because the removal would stop at the messenger and reach no
    // file, whatever the blocks above foretold.
    Say(reporter, LineMeaning::Notice, operation_text::kDryRunWouldChangeNothing);
  } else if (failed) {
    Say(reporter, LineMeaning::Notice, operation_text::kDryRunWouldFailSome);
  } else if (adsLeft) {
    // Ads left over do not change the exit code. With two files edited and one of unknown layout,
    // the line names 2 and the code stays kDone. The count may also be 0, so this test has to
    // precede the one for nothing to change.
    Sayf(reporter, LineMeaning::Notice, operation_text::kDryRunWouldLeaveAds, edited);
  } else if (edited == 0) {
    Say(reporter, LineMeaning::Notice, operation_text::kDryRunNothingToChange);
  } else {
    Sayf(reporter, LineMeaning::Notice, operation_text::kDryRunWouldRemove, edited);
  }
  return code;
}
