#include "backup/skin_backup.h"

#include "console/console_output.h"
#include "backup/directory_tree.h"
#include "backup/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "settings/settings_store.h"

BackupOutcome BackUpSkinFiles() {
  BackupOutcome outcome;
  Print(backup_text::kCreatingBackups);
  if (MakeDirectoryTree(InstallFile(messenger::kBackupFolder)) != 0) return outcome;
  outcome.folderReady = true;

  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const messenger::SkinFile& file = messenger::kSkinFileTable[i];
    // An existing backup is the untouched original; never replace it.
    if (platform::PathExists(InstallFile(file.backup))) {
      outcome.files[i] = BackupResult::AlreadyBackedUp;
      continue;
    }
    const WideString skin = InstallFile(file.skin);
    if (platform::CopyFileNoReplace(skin, InstallFile(file.backup)) == 0) {
      outcome.files[i] = BackupResult::Copied;
      continue;
    }
    // A skin file the installation lacks has nothing to keep; only a copy of
    // one that is there is worth telling about.
    if (platform::PathExists(skin)) {
      Printf(backup_text::kBackupFailed, WideView(skin));
      outcome.files[i] = BackupResult::CopyFailed;
    } else {
      outcome.files[i] = BackupResult::SkinMissing;
    }
  }
  return outcome;
}

RestoreOutcome RestoreSkinFiles() {
  RestoreOutcome outcome;
  Print(backup_text::kRestoringBackups);
  if (MakeDirectoryTree(InstallFile(messenger::kBackupFolder)) != 0) return outcome;
  outcome.folderReady = true;

  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const messenger::SkinFile& file = messenger::kSkinFileTable[i];
    const WideString backup = InstallFile(file.backup);
    if (!platform::PathExists(backup)) {
      outcome.files[i] = RestoreResult::NoBackup;
      continue;
    }
    const WideString skin = InstallFile(file.skin);
    if (platform::MoveFileReplace(backup, skin) != 0) {
      Printf(backup_text::kRestoreFailed, WideView(skin));
      outcome.files[i] = RestoreResult::MoveFailed;
    } else {
      outcome.files[i] = RestoreResult::Restored;
    }
  }
  // Removes only an empty folder: a backup that stayed keeps it.
  platform::RemoveDirectoryLevel(InstallFile(messenger::kBackupFolder));
  return outcome;
}
