#include "backup/skin_backup.h"

#include "app/console_output.h"
#include "backup/directory_tree.h"
#include "backup/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "settings/settings_store.h"

void BackUpSkinFiles() {
  Print(backup_text::kCreatingBackups);
  if (MakeDirectoryTree(InstallFile(messenger::kBackupFolder)) != 0) return;

  for (const messenger::SkinFile& file : messenger::kSkinFileTable) {
    // An existing backup is the untouched original; never replace it.
    if (platform::PathExists(InstallFile(file.backup))) continue;
    const WideString skin = InstallFile(file.skin);
    if (platform::CopyFileNoReplace(skin, InstallFile(file.backup)) == 0) continue;
    // A skin file the installation lacks has nothing to keep; only a copy of
    // one that is there is worth telling about.
    if (platform::PathExists(skin)) Printf(backup_text::kBackupFailed, WideView(skin));
  }
}

void RestoreSkinFiles() {
  Print(backup_text::kRestoringBackups);
  if (MakeDirectoryTree(InstallFile(messenger::kBackupFolder)) != 0) return;

  for (const messenger::SkinFile& file : messenger::kSkinFileTable) {
    const WideString backup = InstallFile(file.backup);
    if (!platform::PathExists(backup)) continue;
    const WideString skin = InstallFile(file.skin);
    if (platform::MoveFileReplace(backup, skin) != 0) {
      Printf(backup_text::kRestoreFailed, WideView(skin));
    }
  }
  // Removes only an empty folder: a backup that stayed keeps it.
  platform::RemoveDirectoryLevel(InstallFile(messenger::kBackupFolder));
}
