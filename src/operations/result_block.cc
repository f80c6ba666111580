/*
 * Turns the per-file results of a removal or a restore into the lines shown at its end and into
 * summaries that callers use for exit codes and follow-up steps. Each result enum is mapped once
 * to a text and once to its weight for the whole, and the printing functions walk the skin file
 * table row by row, so the arrays in the outcomes must follow that table's order. Runs stopped by
 * a refusal for rights take another path: ChangesBeforeRefusal collects what was already done, and
 * PrintRefusalEnd says it.
 */
#include "operations/result_block.h"

#include "operations/messages.h"
#include "operations/status_report.h"
#include "report/reporter.h"
#include "messenger/installation.h"
#include "operations/verdict.h"
#include "platform/files.h"

namespace {

void PrintFileLine(Reporter& reporter, std::size_t index, const char16_t* text) {
  Sayf(reporter, LineMeaning::FileResult, operation_text::kSummaryLine, WideView(SkinFileLabel(index)), WideView(text));
}

// A restore's verdict on one skin file.
const char16_t* RestoreText(RestoreResult result) {
  // No default label, so a compiler can warn when a new RestoreResult is given no text here. The
  // return below the switch catches values outside the enum.
  switch (result) {
    case RestoreResult::NotTried:
      return operation_text::kRestoreOutcomeNotTried;
    case RestoreResult::NoBackup:
      return operation_text::kPlanNothingToRestore;
    case RestoreResult::Restored:
      return operation_text::kRestoreOutcomeRestored;
    case RestoreResult::RestoredOverDamaged:
      return operation_text::kRestoreOutcomeRestoredOverDamaged;
    case RestoreResult::RestoredAnyway:
      return operation_text::kRestoreOutcomeRestoredAnyway;
    case RestoreResult::BackupDeleted:
      return operation_text::kRestoreOutcomeBackupDeleted;
    case RestoreResult::BackupKept:
      return operation_text::kRestoreOutcomeBackupKept;
    case RestoreResult::Refused:
      return operation_text::kRestoreOutcomeRefused;
    case RestoreResult::MoveFailed:
      return operation_text::kRestoreOutcomeMoveFailed;
  }
  return operation_text::kRestoreOutcomeNotTried;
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
    // A file the restore never got to counts as a failure, just like a failed move.
    case RestoreResult::NotTried:
    case RestoreResult::MoveFailed:
      summary.failed = true;
      return;
    // These leave the summary as it was. When every row ends in one of them, and no damaged file
    // went unkept, the last line is kVerdictNothingToRestore, even if a backup was deleted.
    case RestoreResult::NoBackup:
    case RestoreResult::BackupDeleted:
    case RestoreResult::BackupKept:
      return;
  }
  // A value outside the enum counts as failed, in step with RestoreText, which words it as not
  // tried.
  summary.failed = true;
}

// The removal's verdict on one skin file, in the block's words.
const char16_t* VerdictText(FileVerdict verdict) {
  switch (verdict) {
    case FileVerdict::SwitchedOff:
      return operation_text::kOutcomeSwitchedOff;
    case FileVerdict::Missing:
      return operation_text::kOutcomeMissing;
    case FileVerdict::NotOpened:
      return operation_text::kOutcomeNotOpened;
    case FileVerdict::NoBackup:
      return operation_text::kOutcomeNoBackup;
    case FileVerdict::NotWhollyReadable:
      return operation_text::kOutcomeNotWhollyReadable;
    case FileVerdict::SaveFailed:
      return operation_text::kOutcomeSaveFailed;
    case FileVerdict::NoOriginal:
      return operation_text::kOutcomeNoOriginal;
    case FileVerdict::BackupNotRenewed:
      return operation_text::kOutcomeBackupNotRenewed;
    case FileVerdict::Damaged:
      return operation_text::kOutcomeDamaged;
    case FileVerdict::Edited:
      return operation_text::kOutcomeEdited;
    case FileVerdict::AlreadyAdFree:
      return operation_text::kOutcomeAlreadyAdFree;
    // Leaves the switch for the shared return, so a value outside the enum is also worded as not
    // recognised.
    case FileVerdict::NotRecognised:
      break;
  }
  return operation_text::kOutcomeNotRecognised;
}

}  // namespace

FileSummary SummarizeFile(const std::optional<PatchOutcome>& outcome, bool skinExists) {
  // Text and failure flag come from the same verdict, so the line shown and the exit code cannot
  // drift apart.
  const FileVerdict verdict = RemovalVerdict(outcome, skinExists);
  return {VerdictText(verdict), IsFailure(verdict)};
}

RemovalSummary PrintRemovalResult(Reporter& reporter, const Installation& installation,
                                  const RemovalOutcome& outcome) {
  RemovalSummary summary;
  // Faults of the backup step that belong to no single row are counted first: the folder not
  // ready, or an earlier backup not kept.
  summary.failed = !outcome.backup.folderReady || outcome.backup.previousNotKept;
  for (bool notSeparated : outcome.backup.notSeparated) summary.failed |= notSeparated;
  for (BackupResult result : outcome.backup.files) {
    summary.failed |= result == BackupResult::CopyFailed || result == BackupResult::RenewFailed;
  }
  // Takes over the backup faults found so far; from here on it collects every failure except that
  // of a damaged row. With one damaged row and clean others, failed is true and otherFailed false,
  // so failedOnlyDamaged is true. One failed backup copy beside it makes otherFailed true and
  // failedOnlyDamaged false.
  bool otherFailed = summary.failed;
  Say(reporter, LineMeaning::Heading, operation_text::kSummaryHeading);
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const std::optional<PatchOutcome>& file = outcome.files[i];
    const FileSummary line =
        SummarizeFile(file, platform::PathExists(installation.File(messenger::kSkinFileTable[i].skin)));
    PrintFileLine(reporter, i, line.text);
    summary.failed |= line.failed;
    // Compares addresses, not characters. It works because VerdictText hands back the constant
    // itself; a copied or formatted text would never match.
    if (line.text == operation_text::kOutcomeDamaged) {
      summary.damaged.push_back(i);
    } else {
      otherFailed |= line.failed;
    }
    // Both conditions are needed: a Saved result alone does not say that the text was altered. The
    // test on `file` comes first because a row without an outcome has nothing to read.
    summary.changed |= file && file->result == PatchResult::Saved && file->changed;
    // An unknown layout is collected apart from the failure flags. PrintRemovalVerdict then
    // reports ads left over, but only if nothing failed.
    if (line.text == operation_text::kOutcomeNotRecognised) summary.unknownLayouts.push_back(i);
  }
  summary.failedOnlyDamaged = summary.failed && !otherFailed;
  return summary;
}

// Walks the rows and gives up at the first failure that is not down to a held file. The early
// returns drop rows already gathered: if row 0 failed its save on a held file and row 1 failed its
// backup copy without being held, row 0 is pushed and then discarded, and the result is empty.
std::vector<std::size_t> RowsFailedOnlyForHeldFiles(const Installation& installation,
                                                    const RemovalOutcome& outcome) {
  std::vector<std::size_t> rows;
  // Without a backup folder the failure belongs to no row and to no held file, so there is nothing
  // to list.
  if (!outcome.backup.folderReady) return rows;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const BackupResult backup = outcome.backup.files[i];
    const bool backupFailed =
        backup == BackupResult::CopyFailed || backup == BackupResult::RenewFailed;
    const std::optional<PatchOutcome>& file = outcome.files[i];
    const FileVerdict verdict =
        RemovalVerdict(file, platform::PathExists(installation.File(messenger::kSkinFileTable[i].skin)));
    // A file left unedited for want of its backup failed with the backup.
    const bool forItsBackup = backupFailed && (verdict == FileVerdict::NoBackup ||
                                               verdict == FileVerdict::BackupNotRenewed);
    const bool fileFailed = IsFailure(verdict) && !forItsBackup;
    // `held` of the file outcome is read only after the verdict is known to be SaveFailed. Keep
    // that order: for other verdicts the optional may be empty.
    if (fileFailed && !(verdict == FileVerdict::SaveFailed && file->held)) return {};
    // One `held` flag per row answers for both backup faults, the copy or renewal and the
    // separation.
    if ((backupFailed || outcome.backup.notSeparated[i]) && !outcome.backup.held[i]) return {};
    // Reached only when each fault of this row came from a held file, so a row without a fault is
    // simply passed over.
    if (fileFailed || backupFailed || outcome.backup.notSeparated[i]) rows.push_back(i);
  }
  return rows;
}

// The order of the tests is the ranking: a failure hides unknown layouts, and these hide the files
// that were changed. A run that edited two files and left one unrecognised therefore says that ads
// are left.
void PrintRemovalVerdict(Reporter& reporter, const RemovalSummary& summary) {
  if (summary.failed) {
    Say(reporter, LineMeaning::Failure, operation_text::kVerdictSomeFailed);
  } else if (!summary.unknownLayouts.empty()) {
    Say(reporter, LineMeaning::Notice, operation_text::kVerdictAdsLeft);
  } else if (summary.changed) {
    Say(reporter, LineMeaning::Notice, operation_text::kVerdictRemoved);
  } else {
    Say(reporter, LineMeaning::Notice, operation_text::kVerdictNothingToChange);
  }
}

// Gives at most one line per row, because the branches exclude each other. A row whose backup was
// copied but whose edit was not saved is listed as a backup made; a row with neither is absent, so
// the list may be shorter than the table.
std::vector<FileChange> ChangesBeforeRefusal(const RemovalOutcome& outcome) {
  std::vector<FileChange> changes;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const std::optional<PatchOutcome>& file = outcome.files[i];
    // An edited file had its backup first: the edit says it all.
    if (file && file->result == PatchResult::Saved && file->changed) {
      changes.push_back({i, operation_text::kOutcomeEdited});
    } else if (outcome.backup.files[i] == BackupResult::Copied) {
      changes.push_back({i, operation_text::kChangeBackupMade});
    } else if (outcome.backup.files[i] == BackupResult::Renewed) {
      changes.push_back({i, operation_text::kChangeBackupRenewed});
    }
  }
  return changes;
}

std::vector<FileChange> ChangesBeforeRefusal(const RestoreOutcome& outcome) {
  std::vector<FileChange> changes;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    // The listed results are those that altered something on disk. The remaining ones add no line,
    // and an empty list makes PrintRefusalEnd use its wording for no changes.
    switch (outcome.files[i]) {
      case RestoreResult::Restored:
      case RestoreResult::RestoredOverDamaged:
      case RestoreResult::RestoredAnyway:
      case RestoreResult::BackupDeleted:
        changes.push_back({i, RestoreText(outcome.files[i])});
        break;
      default:
        break;
    }
  }
  return changes;
}

void PrintRefusalEnd(Reporter& reporter, RefusalEnd end, const std::vector<FileChange>& changes) {
  // With no changes, only Declined and Cancelled have a line of their own. NotRelaunched prints
  // nothing here.
  if (changes.empty()) {
    if (end == RefusalEnd::Declined) Say(reporter, LineMeaning::Notice, operation_text::kRelaunchDeclined);
    if (end == RefusalEnd::Cancelled) Say(reporter, LineMeaning::Notice, operation_text::kRelaunchCancelled);
    return;
  }
  switch (end) {
    case RefusalEnd::Declined:
      Say(reporter, LineMeaning::Notice, operation_text::kRelaunchDeclinedAfterChanges);
      break;
    case RefusalEnd::Cancelled:
      Say(reporter, LineMeaning::Notice, operation_text::kRelaunchCancelledAfterChanges);
      break;
    case RefusalEnd::NotRelaunched:
      Say(reporter, LineMeaning::Notice, operation_text::kChangedBeforeRefusal);
      break;
  }
  // The change lines follow the sentence chosen above, which introduces them.
  for (const FileChange& change : changes) PrintFileLine(reporter, change.index, change.text);
}

RestoreSummary PrintRestoreResult(Reporter& reporter, const RestoreOutcome& outcome) {
  RestoreSummary summary;
  // A damaged skin file that could not be kept fails the whole restore even when every row reads
  // well, so the flag is set before the rows are counted.
  summary.failed = outcome.damagedNotKept;
  Say(reporter, LineMeaning::Heading, operation_text::kSummaryHeading);
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    CountRestore(outcome.files[i], summary);
    PrintFileLine(reporter, i, RestoreText(outcome.files[i]));
  }
  // The worst result decides the last line. One row restored and one refused gives
  // kVerdictSomeLeft; add a failed move and it becomes kVerdictSomeNotRestored.
  if (summary.failed) {
    Say(reporter, LineMeaning::Failure, operation_text::kVerdictSomeNotRestored);
  } else if (summary.refused) {
    Say(reporter, LineMeaning::Notice, operation_text::kVerdictSomeLeft);
  } else if (summary.restored) {
    Say(reporter, LineMeaning::Notice, operation_text::kVerdictRestored);
  } else {
    Say(reporter, LineMeaning::Notice, operation_text::kVerdictNothingToRestore);
  }
  return summary;
}
