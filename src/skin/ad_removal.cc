/*
 * Runs the ad removal as a fixed sequence: messenger guard, switch check, backup, then the edits
 * of the skin files. A refusal by the guard or a missing switch ends it before backup or edits,
 * with the reason in the outcome's stoppedBy.
 */
#include "skin/ad_removal.h"

#include "console/console_output.h"
#include "process/messenger_guard.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"
#include "skin/messages.h"

// Every switch must exist before anything is touched, also the ones whose
// value nothing reads.
bool ValidateSwitches() {
  bool allPresent = true;
  for (WideView name : kSwitches) {
    // Only presence counts here. A switch left empty in the INI file reads as None and so is
    // missing, unless the registry supplies it.
    if (theSettings.Get(kSwitchSection, name).type == SettingType::None) allPresent = false;
  }
  if (allPresent) return true;
  Print(skin_text::kSwitchMissing);
  Print(skin_text::kCheckSettingsFile);
  return false;
}

RemovalOutcome AdRemoval() {
  if (!MessengerGuard()) {
    Print(skin_text::kGuardStopped);
    Print(skin_text::kCloseMessengerYourself);
    RemovalOutcome outcome;
    outcome.stoppedBy = RemovalOutcome::Stop::Guard;
    return outcome;
  }
  return RemoveAfterGuard();
}

RemovalOutcome RemoveAfterGuard() {
  RemovalOutcome outcome;
  if (!ValidateSwitches()) {
    PrintSettingsFileLines();
    outcome.stoppedBy = RemovalOutcome::Stop::Switches;
    return outcome;
  }
  outcome.backup = BackUpSkinFiles();
  auto& files = outcome.files;
  if (IsSwitchOn(kMainChatAd)) {
    files[messenger::SkinFileIndex(messenger::kChatWindowSkin)] = PatchChatWindowOutcome();
  }
  if (IsSwitchOn(kMemoReadAd)) {
    files[messenger::SkinFileIndex(messenger::kMemoReadWindowSkin)] = PatchMemoReadWindowOutcome();
  }
  // The main window is edited whatever the two switches above say.
  files[messenger::SkinFileIndex(messenger::kMainWindowSkin)] = PatchMainWindowOutcome();
  return outcome;
}
