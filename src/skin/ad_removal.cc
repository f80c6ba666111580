#include "skin/ad_removal.h"

#include <array>

#include "app/console_output.h"
#include "backup/skin_backup.h"
#include "process/messenger_guard.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"
#include "skin/ad_removal_messages.h"
#include "skin/skin_recipes.h"

namespace {

constexpr WideView kSwitchSection = u"TolvekNoAD";

// Every one of these must exist before anything is touched; only some of
// them are ever read for their value.
constexpr std::array<WideView, 6> kSwitches = {
    u"MainView_AD", u"MainView_Blank",  u"MainView_InfoPanel",
    u"MainView_QuickLaunch", u"MainChat_AD", u"MemoRead_AD",
};

}  // namespace

bool ValidateSwitches() {
  bool allPresent = true;
  for (WideView name : kSwitches) {
    if (theSettings.Get(kSwitchSection, name).type == SettingType::None) allPresent = false;
  }
  if (allPresent) return true;
  Print(removal_text::kSwitchMissing);
  Print(removal_text::kCheckSettingsFile);
  return false;
}

void AdRemoval() {
  if (!MessengerGuard()) {
    Print(removal_text::kGuardStopped);
    Print(removal_text::kCloseMessengerYourself);
    return;
  }
  if (!ValidateSwitches()) {
    PrintSettingsFileLines();
    return;
  }
  BackUpSkinFiles();
  if (IsSwitchOn(u"MainChat_AD")) PatchChatWindow();
  if (IsSwitchOn(u"MemoRead_AD")) PatchMemoReadWindow();
  PatchMainWindow();
}
