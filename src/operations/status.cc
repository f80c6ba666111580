#include "operations/status.h"

#include "backup/backup_plan.h"
#include "log/event_log.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"

namespace {

std::size_t CountLeftovers() {
  std::size_t count = 0;
  for (const messenger::SkinFile& file : messenger::kSkinFileTable) {
    count += platform::FindTemporaryLeftovers(InstallFile(file.skin)).size();
    count += platform::FindTemporaryLeftovers(InstallFile(file.backup)).size();
  }
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    count += platform::FindTemporaryLeftovers(InstallFile(PreviousBackupOf(i))).size();
  }
  return count;
}

SwitchStatus ReadSwitch(WideView name) {
  SwitchStatus status;
  status.name = name;
  const SettingValue value = theSettings.Get(kSwitchSection, name);
  status.present = value.type != SettingType::None;
  if (!status.present) return status;
  status.value = value.ToText();
  status.fromRegistry =
      theSettings.ReadSource(SettingSource::Registry, kSwitchSection, name).type !=
      SettingType::None;
  return status;
}

}  // namespace

InstallationStatus ReadInstallationStatus(bool folderKnown) {
  InstallationStatus status;
  if (folderKnown) {
    status.filesJudged = true;
    for (std::size_t i = 0; i < status.files.size(); ++i) status.files[i] = JudgeSkinFileStatus(i);
    status.leftovers = CountLeftovers();
  }
  status.messenger = FindRunningMessenger();
  // The start-up configuration attaches the file only when it is there.
  status.iniFound = !theSettings.iniPath.empty();
  status.iniPath = status.iniFound ? theSettings.iniPath : ExpectedIniPath();
  for (std::size_t i = 0; i < kSwitches.size(); ++i) status.switches[i] = ReadSwitch(kSwitches[i]);
  status.logPath = LogFilePath();
  status.logon = ReadLogonEntryStatus();
  return status;
}
