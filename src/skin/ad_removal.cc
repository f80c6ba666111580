#include "skin/ad_removal.h"

#include "app/console_output.h"
#include "process/messenger_guard.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"
#include "skin/messages.h"

namespace {

std::size_t TableIndex(WideView skin) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    if (messenger::kSkinFileTable[i].skin == skin) return i;
  }
  return 0;  // every caller passes one of the table's paths
}

}  // namespace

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
    files[TableIndex(messenger::kChatWindowSkin)] = PatchChatWindowOutcome();
  }
  if (IsSwitchOn(kMemoReadAd)) {
    files[TableIndex(messenger::kMemoReadWindowSkin)] = PatchMemoReadWindowOutcome();
  }
  files[TableIndex(messenger::kMainWindowSkin)] = PatchMainWindowOutcome();
  return outcome;
}
