#include "backup/skin_backup.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "backup/backup_plan.h"
#include "backup/directory_tree.h"
#include "backup/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/scope_exit.h"
#include "platform/temporary_name.h"
#include "skin/skin_lineage.h"
#include "skin/write_refusal.h"

namespace {

using platform::WideString;
using platform::WideView;
using messenger::InstallationFile;

// Makes sure the backup folder is there; a folder that cannot be made or
// reached is named, or the rights line stands for it. False when it is not
// there.
bool BackupFolderReady(Reporter& reporter, WideView install, bool create, bool& rightsRefused) {
  const WideString folder = InstallationFile(install, messenger::kBackupFolder);
  unsigned error = create ? MakeDirectoryTree(folder) : platform::kErrorSuccess;
  if (error == platform::kErrorSuccess && !platform::IsDirectory(folder)) {
    // A file of that name stands where the folder belongs.
    error = platform::PathExists(folder) ? platform::kErrorAlreadyExists
                                         : platform::kErrorPathNotFound;
  }
  if (error == platform::kErrorSuccess) return true;
  if (IsRightsRefusal(error, folder)) {
    SayRightsRefused(reporter, install);
    rightsRefused = true;
  } else {
    SayFailure(reporter, error, backup_text::kBackupFolderFailed, WideView(folder));
  }
  return false;
}

// A failed write: the rights line once, the held line, or the file's own
// failure line. True when it was a refusal for rights.
bool ReportWriteFailure(Reporter& reporter, WideView install, WriteTry& failed, const char16_t* failedLine,
                        WideView skin) {
  // A folder in the skin file's place refuses a copy with access denied
  // too; neither rights nor a wait would help there.
  if (platform::IsDirectory(skin)) failed.refusal = Refusal::Other;
  return SayWriteFailure(reporter, install, failed, failedLine, skin);
}

// A first backup: a second name of the skin file, or a copy where the file
// system has no such names. The read-only attribute belongs to the file
// under both names, and a backup must stay replaceable: a read-only skin
// file is copied. The new name lasts once BackUP is flushed.
unsigned KeepOriginal(WideView skin, WideView backup) {
  constexpr platform::FolderFlush kLater = platform::FolderFlush::Later;
  if (!platform::IsReadOnly(skin)) {
    const unsigned error = platform::LinkFileNoReplace(skin, backup, kLater);
    if (error == platform::kErrorSuccess || error == platform::kErrorFileExists) return error;
  }
  return platform::CopyFileNoReplace(skin, backup, kLater);
}

// Keeps `from` as row `index`'s file in BackUP\old, over the one there: a
// second name of it under a temporary name in that folder (a flushed copy
// where the file system has no such names), renamed over the old one. The
// old one stays until the new one has its name, and `from` is untouched.
unsigned KeepAsPrevious(WideView install, std::size_t index, WideView from) {
  const WideString folder = InstallationFile(install, kPreviousBackupFolder);
  unsigned error = platform::CreateDirectoryLevel(folder);
  if (error == platform::kErrorAlreadyExists && platform::IsDirectory(folder)) {
    error = platform::kErrorSuccess;
  }
  if (error != platform::kErrorSuccess) return error;
  const WideString previous = InstallationFile(install, PreviousBackupOf(index));
  // Kept already by a run that stopped before it renewed.
  if (platform::IsSameFile(from, previous)) return platform::kErrorSuccess;
  if (!platform::IsReadOnly(from)) {
    const WideString temporary =
        previous + platform::TemporarySuffix(platform::OwnProcessId(), platform::NextTemporaryCounter());
    if (platform::LinkFileNoReplace(from, temporary) == platform::kErrorSuccess) {
      error = platform::MoveFileReplace(temporary, previous);
      if (error != platform::kErrorSuccess) platform::DeleteFileAt(temporary);
      return error;
    }
  }
  return platform::CopyFileReplace(from, previous);
}

// A file that is no skin takes the place in BackUP\old only of another
// that is none, or of nothing: the one previous backup is worth more.
bool PreviousMayTakeDamaged(WideView install, std::size_t index) {
  const PreviousBackup previous = JudgePreviousBackup(install, index);
  return previous == PreviousBackup::None || previous == PreviousBackup::Damaged;
}

// The plan of one row: as judged already, or from reading the skin file
// into `reading`.
BackupPlan PlanFromFile(WideView install, std::size_t index, SkinReading& reading) {
  if (reading.plan) return *reading.plan;
  const messenger::SkinFile& file = messenger::kSkinFileTable[index];
  const WideString skin = InstallationFile(install, file.skin);
  if (!platform::PathExists(skin)) {
    // Tried: the recipe finds nothing to open either.
    reading.file = LoadedSkin();
    reading.file.tried = true;
    reading.plan = BackupPlan::SkinMissing;
  } else {
    if (!reading.file.tried) {
      reading.judgement =
          LoadAndJudge(file.skin, skin, reading.file,
                       reading.copyEditedWith ? &*reading.copyEditedWith : nullptr);
    }
    reading.plan = PlanBackup(install, index, reading.judgement);
  }
  return *reading.plan;
}

}  // namespace

void RemoveLeftovers(WideView install, const SkinReadings* readings) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const messenger::SkinFile& file = messenger::kSkinFileTable[i];
    if (!readings || !(*readings)[i].file.editedCopy.file) {
      platform::RemoveTemporaryLeftovers(InstallationFile(install, file.skin));
    }
    platform::RemoveTemporaryLeftovers(InstallationFile(install, file.backup));
    platform::RemoveTemporaryLeftovers(InstallationFile(install, PreviousBackupOf(i)));
  }
}

const char16_t* DamagedSkinLine(BackupPlan plan) {
  switch (plan) {
    case BackupPlan::Damaged:
      return backup_text::kSkinDamagedBackupKept;
    case BackupPlan::DamagedNoBackup:
      return backup_text::kSkinDamagedNoBackup;
    case BackupPlan::DamagedBackupDamaged:
      return backup_text::kSkinDamagedBackupDamaged;
    default:
      return nullptr;
  }
}

BackupOutcome BackUpSkinFiles(Reporter& reporter, WideView install, SkinReadings* readings) {
  BackupOutcome outcome;
  Say(reporter, LineMeaning::Heading, backup_text::kCreatingBackups);
  if (!BackupFolderReady(reporter, install, true, outcome.rightsRefused)) return outcome;
  outcome.folderReady = true;
  RemoveLeftovers(install, readings);

  // The first backups' names are made lasting together, by one flush of
  // BackUP: before any other write of the backup, and before this returns,
  // so before any recipe replaces a skin file they keep.
  const WideString folder = InstallationFile(install, messenger::kBackupFolder);
  bool namesPending = false;
  const auto flushNames = [&] {
    if (std::exchange(namesPending, false)) platform::FlushFolderEntries(folder);
  };
  const platform::ScopeExit flushAtEnd(flushNames);

  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const messenger::SkinFile& file = messenger::kSkinFileTable[i];
    const WideString skin = InstallationFile(install, file.skin);
    const WideString backup = InstallationFile(install, file.backup);
    WriteTry tried;
    SkinReading own;
    const BackupPlan plan = PlanFromFile(install, i, readings ? (*readings)[i] : own);
    switch (plan) {
      case BackupPlan::SkinMissing:
        outcome.files[i] = BackupResult::SkinMissing;
        continue;
      case BackupPlan::Keep:
        outcome.files[i] = BackupResult::AlreadyBackedUp;
        continue;
      case BackupPlan::NoOriginal:
        Sayf(reporter, LineMeaning::FileResult, backup_text::kNoOriginalKept, WideView(skin));
        outcome.files[i] = BackupResult::NoOriginal;
        continue;
      case BackupPlan::HalfEdited:
        Sayf(reporter, LineMeaning::FileResult, backup_text::kHalfEditKept, WideView(skin));
        outcome.files[i] = BackupResult::HalfEdited;
        continue;
      case BackupPlan::Copy:
        namesPending = true;
        tried = WriteWhileHeldWaiting(reporter, backup, {}, [&] { return KeepOriginal(skin, backup); });
        if (tried.error == platform::kErrorSuccess) {
          outcome.files[i] = BackupResult::Copied;
          continue;
        }
        break;
      case BackupPlan::Damaged:
      case BackupPlan::DamagedNoBackup:
      case BackupPlan::DamagedBackupDamaged:
        Sayf(reporter, LineMeaning::FileResult, DamagedSkinLine(plan), WideView(skin));
        outcome.files[i] = BackupResult::Damaged;
        continue;
      case BackupPlan::Renew:
      case BackupPlan::RenewDamaged:
        flushNames();
        // The backup an update replaces is kept as the one before, so that
        // a wrong judgement can still be undone by hand.
        if (plan == BackupPlan::Renew || PreviousMayTakeDamaged(install, i)) {
          const WideString previousFolder = InstallationFile(install, kPreviousBackupFolder);
          WriteTry kept = WriteWhileHeldWaiting(reporter, InstallationFile(install, PreviousBackupOf(i)), backup,
                                                [&] { return KeepAsPrevious(install, i, backup); });
          // A folder BackUP\old that could not be made holds no file.
          if (kept.error != platform::kErrorSuccess && !platform::IsDirectory(previousFolder)) {
            kept.refusal =
                IsRightsRefusal(kept.error, previousFolder) ? Refusal::Rights : Refusal::Other;
          }
          // Without rights nothing after it could be written either.
          if (kept.error != platform::kErrorSuccess &&
              ReportWriteFailure(reporter, install, kept, backup_text::kPreviousBackupNotKept, skin)) {
            outcome.files[i] = BackupResult::NotTried;
            outcome.rightsRefused = true;
            return outcome;
          }
          outcome.previousNotKept |= kept.error != platform::kErrorSuccess;
        }
        // The old backup stays until the new one has its name: at no
        // moment is the only copy of the new original a temporary file.
        tried = WriteWhileHeldWaiting(reporter, backup, {},
                                      [&] { return platform::CopyFileReplace(skin, backup); });
        if (tried.error == platform::kErrorSuccess) {
          Sayf(reporter, LineMeaning::FileResult,
               plan == BackupPlan::Renew ? backup_text::kBackupRenewed
                                         : backup_text::kDamagedBackupRenewed,
               WideView(skin));
          outcome.files[i] = BackupResult::Renewed;
          continue;
        }
        outcome.files[i] = BackupResult::RenewFailed;
        break;
    }
    if (outcome.files[i] != BackupResult::RenewFailed) outcome.files[i] = BackupResult::CopyFailed;
    const bool rights = ReportWriteFailure(reporter, install, tried, backup_text::kBackupFailed, skin);
    outcome.held[i] = tried.refusal == Refusal::Held;
    if (rights) {
      outcome.files[i] = BackupResult::NotTried;
      outcome.rightsRefused = true;
      return outcome;
    }
  }
  return outcome;
}

void SeparateBackups(Reporter& reporter, WideView install, BackupOutcome& outcome) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const messenger::SkinFile& file = messenger::kSkinFileTable[i];
    const WideString skin = InstallationFile(install, file.skin);
    const WideString backup = InstallationFile(install, file.backup);
    if (!platform::IsSameFile(skin, backup)) continue;
    // Both names hold the same bytes; should the copy fail, the backup is
    // still the original, only not on its own.
    WriteTry tried = WriteWhileHeldWaiting(reporter, backup, {},
                                           [&] { return platform::CopyFileReplace(skin, backup); });
    if (tried.error == platform::kErrorSuccess) continue;
    // After the edits: a refusal for rights was said already, or has
    // nothing left to stop.
    if (tried.refusal == Refusal::Rights) tried.refusal = Refusal::Other;
    SayWriteFailure(reporter, install, tried, backup_text::kSeparateFailed, skin);
    outcome.notSeparated[i] = true;
    outcome.held[i] = outcome.held[i] || tried.refusal == Refusal::Held;
  }
}

namespace {

// The line for a refused row that was moved back all the same.
const char16_t* RestoredAnywayLine(RestorePlan plan) {
  switch (plan) {
    case RestorePlan::NotComparable:
      return backup_text::kRestoredAnywayNotCompared;
    case RestorePlan::BackupDamaged:
      return backup_text::kRestoredAnywayBackupDamaged;
    default:
      return backup_text::kRestoredAnyway;
  }
}

// Keeps a damaged skin file that is not empty in BackUP\old before its
// backup goes over it, where that loses no previous backup. nullopt when
// not tried, else 0 or the error: the restore goes on all the same, as the
// file is no skin.
std::optional<unsigned> KeepDamagedSkin(WideView install, std::size_t index) {
  const WideString skin = InstallationFile(install, messenger::kSkinFileTable[index].skin);
  const std::optional<platform::FileStamp> stamp = platform::StampOf(skin);
  if (!stamp || stamp->size == 0 || !PreviousMayTakeDamaged(install, index)) return std::nullopt;
  return KeepAsPrevious(install, index, skin);
}

void SayDamagedSkinKept(Reporter& reporter, WideView install, std::size_t index, std::optional<unsigned> error,
                        RestoreOutcome& outcome) {
  if (!error) return;
  if (*error == platform::kErrorSuccess) {
    Sayf(reporter, LineMeaning::FileResult, backup_text::kDamagedSkinKept,
         InstallationFile(install, PreviousBackupOf(index)));
    return;
  }
  SayFailure(reporter, *error, backup_text::kDamagedSkinNotKept,
             InstallationFile(install, messenger::kSkinFileTable[index].skin));
  outcome.damagedNotKept = true;
}

// `forced`: the refused rows are moved back without a question, and
// without a refusal line that would say they are not.
RestoreOutcome RestoreRows(Reporter& reporter, WideView install, const RestoreAnyway& restoreAnyway, bool forced) {
  RestoreOutcome outcome;
  Say(reporter, LineMeaning::Heading, backup_text::kRestoringBackups);
  const WideString folder = InstallationFile(install, messenger::kBackupFolder);
  // No backup folder at all: nothing was ever backed up, and nothing is to
  // be created just to be removed again. A removal stopped in its check
  // for work may have left its edited copy beside a skin file all the same.
  if (!platform::PathExists(folder)) {
    RemoveLeftovers(install);
    outcome.folderReady = true;
    outcome.files.fill(RestoreResult::NoBackup);
    return outcome;
  }
  if (!BackupFolderReady(reporter, install, false, outcome.rightsRefused)) return outcome;
  outcome.folderReady = true;
  RemoveLeftovers(install);

  std::array<RestorePlan, messenger::kSkinFileTable.size()> plans{};
  bool anyRefused = false;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    plans[i] = PlanRestore(install, i);
    const WideString skin = InstallationFile(install, messenger::kSkinFileTable[i].skin);
    switch (plans[i]) {
      case RestorePlan::KeepOlderBackup:
        Sayf(reporter, LineMeaning::FileResult, backup_text::kRestoreBackupOlder, WideView(skin));
        break;
      case RestorePlan::Refuse:
        if (!forced) Sayf(reporter, LineMeaning::FileResult, backup_text::kRestoreRefused, WideView(skin));
        break;
      case RestorePlan::NotComparable:
        if (!forced) Sayf(reporter, LineMeaning::FileResult, backup_text::kRestoreNotComparable, WideView(skin));
        break;
      case RestorePlan::BackupDamaged:
        if (!forced) Sayf(reporter, LineMeaning::FileResult, backup_text::kRestoreBackupDamaged, WideView(skin));
        break;
      default:
        break;
    }
    anyRefused |= RefusedRestore(plans[i]);
  }
  const bool moveRefused = anyRefused && (forced || (restoreAnyway && restoreAnyway()));

  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const messenger::SkinFile& file = messenger::kSkinFileTable[i];
    const WideString backup = InstallationFile(install, file.backup);
    const WideString skin = InstallationFile(install, file.skin);
    RestoreResult& result = outcome.files[i];
    if (plans[i] == RestorePlan::NothingToRestore) {
      result = RestoreResult::NoBackup;
      continue;
    }
    if (plans[i] == RestorePlan::KeepOlderBackup) {
      result = RestoreResult::BackupKept;
      continue;
    }
    if (RefusedRestore(plans[i]) && !moveRefused) {
      result = RestoreResult::Refused;
      outcome.refusedFor[i] = plans[i];
      continue;
    }
    // A backup that equals a file with its ads is not needed any more; any
    // other is moved back over its skin file.
    const bool deleting = plans[i] == RestorePlan::DeleteBackup;
    const bool overDamaged = plans[i] == RestorePlan::MoveBackOverDamaged;
    const std::optional<unsigned> kept = overDamaged ? KeepDamagedSkin(install, i) : std::nullopt;
    WriteTry tried = WriteWhileHeldWaiting(
        reporter, deleting ? backup : skin, deleting ? WideView() : WideView(backup), [&] {
          return deleting ? platform::DeleteFileAt(backup) : platform::MoveFileReplace(backup, skin);
        });
    if (tried.error == platform::kErrorSuccess) {
      if (deleting) {
        Sayf(reporter, LineMeaning::FileResult, backup_text::kRestoreNotNeeded, WideView(skin));
        result = RestoreResult::BackupDeleted;
      } else if (overDamaged) {
        Sayf(reporter, LineMeaning::FileResult, backup_text::kRestoredOverDamaged, WideView(skin));
        SayDamagedSkinKept(reporter, install, i, kept, outcome);
        result = RestoreResult::RestoredOverDamaged;
      } else if (RefusedRestore(plans[i])) {
        Sayf(reporter, LineMeaning::FileResult, RestoredAnywayLine(plans[i]), WideView(skin));
        result = RestoreResult::RestoredAnyway;
      } else {
        result = RestoreResult::Restored;
      }
      continue;
    }
    result = RestoreResult::MoveFailed;
    outcome.held[i] = tried.refusal == Refusal::Held;
    SayDamagedSkinKept(reporter, install, i, kept, outcome);
    if (ReportWriteFailure(reporter, install, tried, backup_text::kRestoreFailed, skin)) {
      result = RestoreResult::NotTried;
      outcome.rightsRefused = true;
      return outcome;
    }
  }
  // Removes only empty folders: a backup that stayed keeps BackUP, and so
  // does anything kept in BackUP\old.
  platform::RemoveDirectoryLevel(InstallationFile(install, kPreviousBackupFolder));
  platform::RemoveDirectoryLevel(folder);
  return outcome;
}

}  // namespace

RestoreOutcome RestoreSkinFiles(Reporter& reporter, WideView install,
                                const RestoreAnyway& restoreAnyway) {
  return RestoreRows(reporter, install, restoreAnyway, false);
}

RestoreOutcome RestoreSkinFilesForced(Reporter& reporter, WideView install) {
  return RestoreRows(reporter, install, nullptr, true);
}
