/*
 * Turns the outcome of a removal or a restore into the closing block on the console: a heading,
 * one line per skin file in the order of kSkinFileTable, and a verdict on the whole. The per-file
 * results are mapped to fixed texts and gathered into a summary, which picks the verdict and goes
 * back to the caller. A restore prints its verdict at once, whereas a removal's is printed by a
 * separate call that takes the summary. When a run was refused and did not continue as
 * administrator, the same outcomes give the list of what had already changed.
 */
#include "app/result_block.h"

#include "app/messages.h"
#include "app/status_report.h"
#include "console/console_output.h"
#include "messenger/installation.h"
#include "operations/verdict.h"
#include "platform/files.h"
#include "settings/settings_store.h"

namespace {

void PrintFileLine(std::size_t index, const char16_t* text) {
  Printf(app_text::kSummaryLine, WideView(SkinFileLabel(index)), WideView(text));
}

// A restore's verdict on one skin file.
const char16_t* RestoreText(RestoreResult result) {
  switch (result) {
    case RestoreResult::NotTried:
      return app_text::kRestoreOutcomeNotTried;
    case RestoreResult::NoBackup:
      return app_text::kPlanNothingToRestore;
    case RestoreResult::Restored:
      return app_text::kRestoreOutcomeRestored;
    case RestoreResult::RestoredOverDamaged:
      return app_text::kRestoreOutcomeRestoredOverDamaged;
    case RestoreResult::RestoredAnyway:
      return app_text::kRestoreOutcomeRestoredAnyway;
    case RestoreResult::BackupDeleted:
      return app_text::kRestoreOutcomeBackupDeleted;
    case RestoreResult::BackupKept:
      return app_text::kRestoreOutcomeBackupKept;
    case RestoreResult::Refused:
      return app_text::kRestoreOutcomeRefused;
    case RestoreResult::MoveFailed:
      return app_text::kRestoreOutcomeMoveFailed;
  }
  // A value outside the enumeration reads as not tried; CountRestore matches this by counting it
  // as failed.
  return app_text::kRestoreOutcomeNotTried;
}

// How that verdict counts for the whole.
void CountRestore(RestoreResult result, RestoreSummary& summary) {
  switch (result) {
    case RestoreResult::Restored:
    case RestoreResult::RestoredOverDamaged:
    case RestoreResult::RestoredAnyway:
      summary.restored = true;
      return;
    case RestoreResult::Refused:
      summary.refused = true;
      return;
    // A file that was never reached is not restored either, so it fails the whole just as a failed
    // move does.
    case RestoreResult::NotTried:
    case RestoreResult::MoveFailed:
      summary.failed = true;
      return;
    // These leave the summary alone. If all files end here and nothing else failed, the verdict is
    // that there was nothing to restore, even when a backup was deleted.
    case RestoreResult::NoBackup:
    case RestoreResult::BackupDeleted:
    case RestoreResult::BackupKept:
      return;
  }
  summary.failed = true;
}

// The removal's verdict on one skin file, in the block's words.
const char16_t* VerdictText(FileVerdict verdict) {
  switch (verdict) {
    case FileVerdict::SwitchedOff:
      return app_text::kOutcomeSwitchedOff;
    case FileVerdict::Missing:
      return app_text::kOutcomeMissing;
    case FileVerdict::NotOpened:
      return app_text::kOutcomeNotOpened;
    case FileVerdict::NoBackup:
      return app_text::kOutcomeNoBackup;
    case FileVerdict::NotWhollyReadable:
      return app_text::kOutcomeNotWhollyReadable;
    case FileVerdict::SaveFailed:
      return app_text::kOutcomeSaveFailed;
    case FileVerdict::NoOriginal:
      return app_text::kOutcomeNoOriginal;
    case FileVerdict::BackupNotRenewed:
      return app_text::kOutcomeBackupNotRenewed;
    case FileVerdict::Damaged:
      return app_text::kOutcomeDamaged;
    case FileVerdict::Edited:
      return app_text::kOutcomeEdited;
    case FileVerdict::AlreadyAdFree:
      return app_text::kOutcomeAlreadyAdFree;
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case FileVerdict::NotRecognised:
      break;
  }
  return app_text::kOutcomeNotRecognised;
}

}  // namespace

FileSummary SummarizeFile(const std::optional<PatchOutcome>& outcome, bool skinExists) {
  const FileVerdict verdict = RemovalVerdict(outcome, skinExists);
  return {VerdictText(verdict), IsFailure(verdict)};
}

RemovalSummary PrintRemovalResult(const RemovalOutcome& outcome) {
  RemovalSummary summary;
  // Trouble with the backups fails the run even if each file's own line then reads well.
  summary.failed = !outcome.backup.folderReady || outcome.backup.previousNotKept;
  for (BackupResult result : outcome.backup.files) {
    summary.failed |= result == BackupResult::CopyFailed || result == BackupResult::RenewFailed;
  }
  // Starts from the backup failures and then collects those of files that are not damaged, so that
  // damage can be told from the rest at the end.
  bool otherFailed = summary.failed;
  Print(app_text::kSummaryHeading);
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const std::optional<PatchOutcome>& file = outcome.files[i];
    const FileSummary line =
        SummarizeFile(file, platform::PathExists(InstallFile(messenger::kSkinFileTable[i].skin)));
    PrintFileLine(i, line.text);
    summary.failed |= line.failed;
    // This compares the pointer, not the characters: VerdictText must hand out this very constant,
    // and no other verdict may share it, or its files would be listed as damaged too.
    if (line.text == app_text::kOutcomeDamaged) {
      summary.damaged.push_back(i);
    } else {
      otherFailed |= line.failed;
    }
    // A save that changed nothing does not count, nor does a change that was not saved.
    summary.changed |= file && file->result == PatchResult::Saved && file->changed;
    if (line.text == app_text::kOutcomeNotRecognised) summary.unknownLayouts.push_back(i);
  }
  // Say one file is damaged, which IsFailure counts, and the others are edited: failed is true,
  // otherFailed false, and this is true. Add one backup that could not be renewed and otherFailed
  // starts true, so this is false.
  summary.failedOnlyDamaged = summary.failed && !otherFailed;
  return summary;
}

void PrintRemovalVerdict(const RemovalSummary& summary) {
  // The worst news wins: with one file edited and another not recognised, the verdict is that ads
  // are left, not that they were removed.
  if (summary.failed) {
    Print(app_text::kVerdictSomeFailed);
  } else if (!summary.unknownLayouts.empty()) {
    Print(app_text::kVerdictAdsLeft);
  } else if (summary.changed) {
    Print(app_text::kVerdictRemoved);
  } else {
    Print(app_text::kVerdictNothingToChange);
  }
}

std::vector<FileChange> ChangesBeforeRefusal(const RemovalOutcome& outcome) {
  std::vector<FileChange> changes;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const std::optional<PatchOutcome>& file = outcome.files[i];
    // An edited file had its backup first: the edit says it all.
    if (file && file->result == PatchResult::Saved && file->changed) {
      changes.push_back({i, app_text::kOutcomeEdited});
    } else if (outcome.backup.files[i] == BackupResult::Copied) {
      changes.push_back({i, app_text::kChangeBackupMade});
    } else if (outcome.backup.files[i] == BackupResult::Renewed) {
      changes.push_back({i, app_text::kChangeBackupRenewed});
    }
  }
  return changes;
}

std::vector<FileChange> ChangesBeforeRefusal(const RestoreOutcome& outcome) {
  std::vector<FileChange> changes;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    switch (outcome.files[i]) {
      case RestoreResult::Restored:
      case RestoreResult::RestoredOverDamaged:
      case RestoreResult::RestoredAnyway:
      // Listed because the disk changed, although CountRestore does not count it as a restored
      // file.
      case RestoreResult::BackupDeleted:
        changes.push_back({i, RestoreText(outcome.files[i])});
        break;
      // Refused, failed, untried and kept files are left out, so an empty list means that no
      // file's result reports a change.
      default:
        break;
    }
  }
  return changes;
}

void PrintRefusalEnd(RefusalEnd end, const std::vector<FileChange>& changes) {
  // With no changes to list, NotRelaunched prints nothing; the other two ends print their short
  // line.
  if (changes.empty()) {
    if (end == RefusalEnd::Declined) Print(app_text::kRelaunchDeclined);
    if (end == RefusalEnd::Cancelled) Print(app_text::kRelaunchCancelled);
    return;
  }
  switch (end) {
    case RefusalEnd::Declined:
      Print(app_text::kRelaunchDeclinedAfterChanges);
      break;
    case RefusalEnd::Cancelled:
      Print(app_text::kRelaunchCancelledAfterChanges);
      break;
    case RefusalEnd::NotRelaunched:
      Print(app_text::kChangedBeforeRefusal);
      break;
  }
  for (const FileChange& change : changes) PrintFileLine(change.index, change.text);
}

RestoreSummary PrintRestoreResult(const RestoreOutcome& outcome) {
  RestoreSummary summary;
  // Set before the files are counted, and CountRestore only ever sets flags, so this failure
  // stands even if each file was restored.
  summary.failed = outcome.damagedNotKept;
  Print(app_text::kSummaryHeading);
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    CountRestore(outcome.files[i], summary);
    PrintFileLine(i, RestoreText(outcome.files[i]));
  }
  // Failure comes before refusal and refusal before success: one file restored and one refused
  // gives kVerdictSomeLeft.
  if (summary.failed) {
    Print(app_text::kVerdictSomeNotRestored);
  } else if (summary.refused) {
    Print(app_text::kVerdictSomeLeft);
  } else if (summary.restored) {
    Print(app_text::kVerdictRestored);
  } else {
    Print(app_text::kVerdictNothingToRestore);
  }
  return summary;
}
