/*
 * Gathers the state of an installation into one InstallationStatus for others to show. The skin
 * files and leftovers are looked at only when a folder is known; the messenger, settings file,
 * switches, log and logon entry are filled in either way.
 */
#include "operations/status.h"

#include "backup/backup_plan.h"
#include "log/event_log.h"
#include "platform/files.h"
#include "settings/startup_configuration.h"

namespace {

std::size_t CountLeftovers(const Installation& installation) {
  std::size_t count = 0;
  for (const messenger::SkinFile& file : messenger::kSkinFileTable) {
    count += platform::FindTemporaryLeftovers(installation.File(file.skin)).size();
    count += platform::FindTemporaryLeftovers(installation.File(file.backup)).size();
  }
  // The earlier backups are named by row index rather than by a table field, hence a second loop.
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    count += platform::FindTemporaryLeftovers(installation.File(PreviousBackupOf(i))).size();
  }
  return count;
}

SwitchStatus SwitchOf(const Installation& installation, std::size_t index) {
  SwitchStatus status;
  status.name = kSwitches[index];
  status.present = installation.switches[index].has_value();
  // An absent switch keeps an empty value and fromRegistry false, so readers must look at
  // `present` first.
  if (!status.present) return status;
  status.value = installation.switchTexts[index];
  status.fromRegistry = installation.switchesFromRegistry[index];
  return status;
}

}  // namespace

InstallationStatus ReadInstallationStatus(const Installation& installation, bool folderKnown) {
  InstallationStatus status;
  if (folderKnown) {
    // Without this flag the entries in `files` are mere defaults, which read as Missing.
    status.filesJudged = true;
    for (std::size_t i = 0; i < status.files.size(); ++i) status.files[i] = JudgeSkinFileStatus(installation, i);
    status.leftovers = CountLeftovers(installation);
  }
  status.messenger = FindRunningMessenger();
  // The start-up configuration attaches the file only when it is there.
  status.iniFound = !installation.iniPath.empty();
  status.iniPath = status.iniFound ? installation.iniPath : ExpectedIniPath();
  for (std::size_t i = 0; i < kSwitches.size(); ++i) status.switches[i] = SwitchOf(installation, i);
  status.logPath = LogFilePath();
  status.logon = ReadLogonEntryStatus();
  return status;
}
