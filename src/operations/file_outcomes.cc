#include "operations/file_outcomes.h"

#include "messenger/installation.h"
#include "operations/verdict.h"
#include "platform/files.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"

namespace {

bool RecipeSwitchedOff(const Installation& installation, platform::WideView skin) {
  const std::optional<platform::WideView> name = RecipeSwitch(skin);
  if (!name) return false;
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    if (kSwitches[i] == *name) return !installation.switches[i].value_or(false);
  }
  return false;
}

// Row `index` at its path, with no verdict yet.
FileOutcome FileAt(const Installation& installation, std::size_t index) {
  FileOutcome file;
  file.path = installation.File(messenger::kSkinFileTable[index].skin);
  return file;
}

bool BackupFailed(BackupResult result) {
  return result == BackupResult::CopyFailed || result == BackupResult::RenewFailed;
}

}  // namespace

FileTrouble TroubleOf(FileVerdict verdict) {
  switch (verdict) {
    case FileVerdict::NotRecognised:
      return FileTrouble::UnknownLayout;
    case FileVerdict::Damaged:
      return FileTrouble::Damaged;
    case FileVerdict::Missing:
      return FileTrouble::Missing;
    case FileVerdict::SwitchedOff:
    case FileVerdict::NoOriginal:
    case FileVerdict::Edited:
    case FileVerdict::AlreadyAdFree:
      return FileTrouble::None;
    case FileVerdict::NotOpened:
    case FileVerdict::NoBackup:
    case FileVerdict::NotWhollyReadable:
    case FileVerdict::SaveFailed:
    case FileVerdict::BackupNotRenewed:
      break;
  }
  return FileTrouble::Failed;
}

void FillRemovalFiles(OperationOutcome& outcome, const RemovalOutcome& removal,
                      const Installation& installation) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    FileOutcome file = FileAt(installation, i);
    const std::optional<PatchOutcome>& patch = removal.files[i];
    const FileVerdict verdict = RemovalVerdict(patch, platform::PathExists(file.path));
    file.removal = verdict;
    file.trouble = TroubleOf(verdict);
    if (patch && (patch->result == PatchResult::SaveFailed ||
                  patch->result == PatchResult::RightsRefused)) {
      if (patch->error != 0) file.errorCode = patch->error;
      if (patch->result == PatchResult::RightsRefused) file.trouble = FileTrouble::Rights;
      if (patch->held) file.trouble = FileTrouble::Held;
    }
    // The file's backup, or its separation from the edited file, failed:
    // the row failed with it, whatever the edit came to.
    const bool backupFailed = BackupFailed(removal.backup.files[i]) || removal.backup.notSeparated[i];
    if (backupFailed && (file.trouble == FileTrouble::None || file.trouble == FileTrouble::Failed)) {
      file.trouble = removal.backup.held[i] ? FileTrouble::Held : FileTrouble::Failed;
    }
    outcome.files[i] = file;
  }
}

void FillNeedFiles(OperationOutcome& outcome, const RemovalNeed& need,
                   const Installation& installation) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    FileOutcome file = FileAt(installation, i);
    FileVerdict verdict = FileVerdict::AlreadyAdFree;
    switch (need.files[i]) {
      case FileNeed::UnknownLayout:
        verdict = FileVerdict::NotRecognised;
        break;
      case FileNeed::Damaged:
        verdict = FileVerdict::Damaged;
        break;
      case FileNeed::Nothing:
      case FileNeed::Work:
        if (need.everyEditOff || RecipeSwitchedOff(installation, messenger::kSkinFileTable[i].skin)) {
          verdict = FileVerdict::SwitchedOff;
        } else if (!platform::PathExists(file.path)) {
          verdict = FileVerdict::Missing;
        }
        break;
    }
    file.removal = verdict;
    file.trouble = TroubleOf(verdict);
    outcome.files[i] = file;
  }
}

void FillRestoreFiles(OperationOutcome& outcome, const RestoreOutcome& restore,
                      const Installation& installation) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    FileOutcome file = FileAt(installation, i);
    file.restore = restore.files[i];
    switch (restore.files[i]) {
      case RestoreResult::Refused:
        file.trouble = FileTrouble::Refused;
        break;
      case RestoreResult::NotTried:
        file.trouble = restore.rightsRefused ? FileTrouble::Rights : FileTrouble::Failed;
        break;
      case RestoreResult::MoveFailed:
        file.trouble = restore.held[i] ? FileTrouble::Held : FileTrouble::Failed;
        break;
      default:
        break;
    }
    outcome.files[i] = file;
  }
}
