/*
 * Turns the results of removals and restores, and the events around them, into event log entries.
 * Entries about one skin file go through LogEvent with its path, while those about the run as a
 * whole go through LogProcessEvent. LogRemoval and LogRestore walk messenger::kSkinFileTable and
 * read the outcome's arrays at the same index, then add at most one entry for refused rights. They
 * only read the outcome, so they have to be called once the operation has filled it in.
 */
#include "operations/operation_log.h"

#include "operations/result_block.h"
#include "operations/messages.h"
#include "report/format_text.h"
#include "log/event_log.h"
#include "log/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"

namespace {

void LogRefusedForRights(const char16_t* operation) {
  LogProcessEvent(operation, FormatText(log_text::kRefused, WideView(log_text::kNeedsAdministrator)));
}

// Every plan without a case of its own falls to the default, so a new RestorePlan value that can
// lead to a refusal needs its own case if that wording does not fit it.
const char16_t* RefusalReason(RestorePlan plan) {
  switch (plan) {
    case RestorePlan::NotComparable:
      return log_text::kNotComparedWithTheBackup;
    case RestorePlan::BackupDamaged:
      return log_text::kBackupDamaged;
    default:
      return log_text::kNotAnEditOfTheBackup;
  }
}

}  // namespace

void LogRemoval(const Installation& installation, const RemovalOutcome& outcome) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const WideString skin = installation.File(messenger::kSkinFileTable[i].skin);
    // The backup's entry comes before the edit's, so one file can give two: a result of Copied
    // with a verdict logs the backup made, then the summary. Backup results not named here leave
    // no entry.
    switch (outcome.backup.files[i]) {
      case BackupResult::Copied:
        LogEvent(log_text::kRemoval, skin, log_text::kBackupMade);
        break;
      case BackupResult::Renewed:
        LogEvent(log_text::kRemoval, skin, log_text::kBackupRenewed);
        break;
      case BackupResult::CopyFailed:
      case BackupResult::RenewFailed:
        LogEvent(log_text::kRemoval, skin,
                 FormatText(log_text::kFailed, WideView(log_text::kBackupNotMade)));
        break;
      default:
        break;
    }
    // Skips only the edit's entry; a backup result for this file has been logged by now.
    if (!outcome.files[i]) continue;
    // Whether the skin exists is looked up now, not taken from the outcome, so the summary
    // reflects the disk at the time of logging.
    const FileSummary summary = SummarizeFile(outcome.files[i], platform::PathExists(skin));
    LogEvent(log_text::kRemoval, skin,
             summary.failed ? FormatText(log_text::kFailed, WideView(summary.text))
                            : WideString(summary.text));
  }
  if (outcome.rightsRefused) LogRefusedForRights(log_text::kRemoval);
}

void LogRestore(const Installation& installation, const RestoreOutcome& outcome) {
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const WideString skin = installation.File(messenger::kSkinFileTable[i].skin);
    // The three restored results share one entry, so the log does not tell them apart. There is no
    // default: NotTried and NoBackup are listed to show that their silence is intended.
    switch (outcome.files[i]) {
      case RestoreResult::Restored:
      case RestoreResult::RestoredOverDamaged:
      case RestoreResult::RestoredAnyway:
        LogEvent(log_text::kRestore, skin, log_text::kRestored);
        break;
      case RestoreResult::BackupDeleted:
        LogEvent(log_text::kRestore, skin, log_text::kBackupDeleted);
        break;
      case RestoreResult::BackupKept:
        LogEvent(log_text::kRestore, skin, log_text::kOlderBackupKept);
        break;
      case RestoreResult::Refused:
        // `refusedFor` is read only for a refused file.
        LogEvent(log_text::kRestore, skin,
                 FormatText(log_text::kRefused, WideView(RefusalReason(outcome.refusedFor[i]))));
        break;
      case RestoreResult::MoveFailed:
        LogEvent(log_text::kRestore, skin,
                 FormatText(log_text::kFailed, WideView(log_text::kBackupNotMovedBack)));
        break;
      case RestoreResult::NotTried:
      case RestoreResult::NoBackup:
        break;
    }
  }
  if (outcome.rightsRefused) LogRefusedForRights(log_text::kRestore);
}

void LogMessengerEnded() { LogProcessEvent(log_text::kMessenger, log_text::kMessengerEnded); }
void LogMessengerStarted() { LogProcessEvent(log_text::kMessenger, log_text::kMessengerStarted); }
// Picks by the same reasons as NothingToDo does for the console, so a new NoWork value needs a
// case in both.
void LogNothingToDo(NoWork why) {
  switch (why) {
    case NoWork::AdFree:
      LogProcessEvent(log_text::kRemoval, log_text::kNothingToDo);
      return;
    case NoWork::AdsLeft:
      LogProcessEvent(log_text::kRemoval, log_text::kNothingToDoAdsLeft);
      return;
    case NoWork::EveryEditOff:
      LogProcessEvent(log_text::kRemoval, log_text::kNothingToDoEveryEditOff);
      return;
  }
}
void LogUnknownLayout(WideView skinPath) {
  LogEvent(log_text::kRemoval, skinPath, operation_text::kOutcomeNotRecognised);
}
void LogDamagedSkin(WideView skinPath) {
  LogEvent(log_text::kRemoval, skinPath, operation_text::kOutcomeDamaged);
}
void LogRelaunched() { LogProcessEvent(log_text::kElevation, log_text::kRelaunchedAsAdministrator); }
void LogCopyEndedWithoutResult(int exitCode) {
  LogProcessEvent(log_text::kElevation, FormatText(log_text::kCopyEndedWithoutResult,
                                                   static_cast<std::int32_t>(exitCode)));
}
void LogAnotherRunWorking(const char16_t* operation) {
  LogProcessEvent(operation, log_text::kAnotherRunWorking);
}

// Any other result writes nothing, so a caller can pass on whatever the lock gave without testing
// it first.
void LogLockTake(RunLockTake take, const char16_t* operation) {
  if (take == RunLockTake::AnotherRun) LogAnotherRunWorking(operation);
}
