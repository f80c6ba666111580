#include "skin/ad_removal.h"

#include "app/console_output.h"
#include "backup/skin_backup.h"
#include "process/messenger_guard.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"
#include "skin/messages.h"
#include "skin/skin_recipes.h"

// Every switch must exist before anything is touched, also the ones whose
// value nothing reads.
bool ValidateSwitches() {
  bool allPresent = true;
  for (WideView name : kSwitches) {
    if (theSettings.Get(kSwitchSection, name).type == SettingType::None) allPresent = false;
  }
  if (allPresent) return true;
  Print(skin_text::kSwitchMissing);
  Print(skin_text::kCheckSettingsFile);
  return false;
}

void AdRemoval() {
  if (!MessengerGuard()) {
    Print(skin_text::kGuardStopped);
    Print(skin_text::kCloseMessengerYourself);
    return;
  }
  if (!ValidateSwitches()) {
    PrintSettingsFileLines();
    return;
  }
  BackUpSkinFiles();
  if (IsSwitchOn(kMainChatAd)) PatchChatWindow();
  if (IsSwitchOn(kMemoReadAd)) PatchMemoReadWindow();
  PatchMainWindow();
}
