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

// A restore's verdict on one skin file, and how it counts.
const char16_t* RestoreText(RestoreResult result, RestoreSummary& summary) {
  switch (result) {
    case RestoreResult::NotTried:
      summary.failed = true;
      return app_text::kRestoreOutcomeNotTried;
    case RestoreResult::NoBackup:
      return app_text::kPlanNothingToRestore;
    case RestoreResult::Restored:
      summary.restored = true;
      return app_text::kRestoreOutcomeRestored;
    case RestoreResult::RestoredAnyway:
      summary.restored = true;
      return app_text::kRestoreOutcomeRestoredAnyway;
    case RestoreResult::BackupDeleted:
      return app_text::kRestoreOutcomeBackupDeleted;
    case RestoreResult::BackupKept:
      return app_text::kRestoreOutcomeBackupKept;
    case RestoreResult::Refused:
      summary.refused = true;
      return app_text::kRestoreOutcomeRefused;
    case RestoreResult::MoveFailed:
      summary.failed = true;
      return app_text::kRestoreOutcomeMoveFailed;
  }
  summary.failed = true;
  return app_text::kRestoreOutcomeNotTried;
}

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
    case FileVerdict::Edited:
      return app_text::kOutcomeEdited;
    case FileVerdict::AlreadyAdFree:
      return app_text::kOutcomeAlreadyAdFree;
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
  summary.failed = !outcome.backup.folderReady;
  for (BackupResult result : outcome.backup.files) {
    summary.failed |= result == BackupResult::CopyFailed || result == BackupResult::RenewFailed;
  }
  Print(app_text::kSummaryHeading);
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const std::optional<PatchOutcome>& file = outcome.files[i];
    const FileSummary line =
        SummarizeFile(file, platform::PathExists(InstallFile(messenger::kSkinFileTable[i].skin)));
    PrintFileLine(i, line.text);
    summary.failed |= line.failed;
    summary.changed |= file && file->result == PatchResult::Saved && file->changed;
    if (line.text == app_text::kOutcomeNotRecognised) summary.unknownLayouts.push_back(i);
  }
  return summary;
}

void PrintRemovalVerdict(const RemovalSummary& summary) {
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

RestoreSummary PrintRestoreResult(const RestoreOutcome& outcome) {
  RestoreSummary summary;
  Print(app_text::kSummaryHeading);
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    PrintFileLine(i, RestoreText(outcome.files[i], summary));
  }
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
