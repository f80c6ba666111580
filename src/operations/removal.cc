#include "operations/removal.h"

#include "operations/messages.h"
#include "operations/recipe_run.h"
#include "operations/removal_need.h"
#include "process/messenger_guard.h"
#include "settings/startup_configuration.h"
#include "skin/held_file_wait.h"

// Every switch must exist before anything is touched, also the ones whose
// value nothing reads.
bool ValidateSwitches(Reporter& reporter, const Installation& installation) {
  if (installation.AllSwitchesPresent()) return true;
  Say(reporter, LineMeaning::Failure, operation_text::kSwitchMissing);
  Say(reporter, LineMeaning::Failure, operation_text::kCheckSettingsFile);
  return false;
}

RemovalOutcome AdRemoval(Reporter& reporter, Questioner& questioner, const Installation& installation,
                         const std::function<bool()>& takeLock) {
  bool answeredEnd = false;
  bool lockRefused = false;
  const auto beforeGoingOn = [&takeLock, &lockRefused] {
    lockRefused = takeLock && !takeLock();
    return !lockRefused;
  };
  if (!MessengerGuard(reporter, questioner, &answeredEnd, beforeGoingOn)) {
    RemovalOutcome outcome;
    outcome.stoppedBy = lockRefused ? RemovalOutcome::Stop::Lock : RemovalOutcome::Stop::Guard;
    if (lockRefused) return outcome;
    Say(reporter, LineMeaning::Failure, operation_text::kGuardStopped);
    Say(reporter, LineMeaning::Failure, operation_text::kCloseMessengerYourself);
    return outcome;
  }
  RemovalOutcome outcome = RemoveAfterGuard(reporter, installation);
  outcome.messengerEndedByAnswer = answeredEnd;
  return outcome;
}

namespace {

// The recipe's result when what the backup found keeps it from running.
std::optional<PatchResult> SkippedForItsBackup(BackupResult backup) {
  switch (backup) {
    case BackupResult::NoOriginal:
      return PatchResult::NoOriginal;
    case BackupResult::HalfEdited:
      return PatchResult::HalfEdited;
    case BackupResult::RenewFailed:
      return PatchResult::BackupNotRenewed;
    case BackupResult::Damaged:
      return PatchResult::Damaged;
    default:
      return std::nullopt;
  }
}

// The backup and the recipes.
RemovalOutcome BackUpAndEdit(Reporter& reporter, const Installation& installation,
                             SkinReadings& readings) {
  RemovalOutcome outcome;
  const MainSwitches main = ReadMainWindowSwitches(installation);
  // Each file is read once: the check for work or the backup judges it,
  // its recipe edits it. A large main window the backup judges is written
  // edited in that same read, beside the file; the recipe puts it in place
  // once the backup is there, and whatever stops first drops it. Switches
  // that leave the main window alone would only have it written for nothing.
  if (AnyMainSwitchOn(main)) {
    readings[messenger::SkinFileIndex(messenger::kMainWindowSkin)].copyEditedWith = main;
  }
  outcome.backup = BackUpSkinFiles(reporter, installation.folder, &readings);
  if (outcome.backup.rightsRefused) {
    outcome.rightsRefused = true;
    return outcome;
  }
  struct Step {
    WideView skin;
    std::optional<WideView> recipeSwitch;  // the main window's recipe always runs
  };
  const Step steps[] = {
      {messenger::kChatWindowSkin, kMainChatAd},
      {messenger::kMemoReadWindowSkin, kMemoReadAd},
      {messenger::kMainWindowSkin, std::nullopt},
  };
  for (const Step& step : steps) {
    // Each switch is looked up only when its recipe's turn comes.
    if (step.recipeSwitch && !installation.SwitchOn(*step.recipeSwitch)) continue;
    const std::size_t index = messenger::SkinFileIndex(step.skin);
    // An edited file without its original stays as it is, wholly or partly
    // edited, and so does an updated one whose older backup could not be
    // renewed: edited now, a restore could not bring its own original back.
    // The backup said so.
    if (const std::optional<PatchResult> result = SkippedForItsBackup(outcome.backup.files[index])) {
      PatchOutcome skipped;
      skipped.result = *result;
      outcome.files[index] = skipped;
      continue;
    }
    SkinReading& reading = readings[index];
    if (step.skin == messenger::kChatWindowSkin) {
      outcome.files[index] = PatchChatWindowOutcome(reporter, installation, reading);
    } else if (step.skin == messenger::kMemoReadWindowSkin) {
      outcome.files[index] = PatchMemoReadWindowOutcome(reporter, installation, reading);
    } else {
      outcome.files[index] = PatchMainWindowOutcome(reporter, installation, reading, main);
    }
    if (outcome.files[index]->result == PatchResult::RightsRefused) {
      outcome.rightsRefused = true;
      return outcome;
    }
  }
  return outcome;
}

}  // namespace

RemovalOutcome RemoveAfterGuard(Reporter& reporter, const Installation& installation,
                                 SkinReadings* readings) {
  if (!ValidateSwitches(reporter, installation)) {
    SaySettingsFileLines(reporter);
    RemovalOutcome outcome;
    outcome.stoppedBy = RemovalOutcome::Stop::Switches;
    return outcome;
  }
  // One wait for files other programs hold, for the whole run.
  const HeldFileWait wait;
  SkinReadings own;
  RemovalOutcome outcome = BackUpAndEdit(reporter, installation, readings ? *readings : own);
  // However the edits end, no backup stays a second name of an unedited file.
  SeparateBackups(reporter, installation.folder, outcome.backup);
  return outcome;
}

bool GuardWithoutQuestions(Reporter& reporter, bool endRunning, bool& ended) {
  ended = false;
  switch (MessengerGuardUnattended(reporter, endRunning)) {
    case UnattendedGuard::GoOn:
      return true;
    case UnattendedGuard::Ended:
      ended = true;
      return true;
    case UnattendedGuard::LeftRunning:
      Say(reporter, LineMeaning::Failure, operation_text::kNotEndedWithoutYes);
      Say(reporter, LineMeaning::Failure, operation_text::kCloseMessengerYourself);
      return false;
    case UnattendedGuard::EndFailed:
    case UnattendedGuard::ListUnreadable:
      Say(reporter, LineMeaning::Failure, operation_text::kGuardStopped);
      Say(reporter, LineMeaning::Failure, operation_text::kCloseMessengerYourself);
      return false;
  }
  return false;
}
