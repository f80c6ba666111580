/*
 * Drives one restore from the folder check to the exit code and gathers it all in one
 * OperationOutcome. RunRestore does the work under the lock; what it returns is logged and turned
 * into file results before the path splits. A run refused for rights ends in
 * EndAfterRightsRefused, while a run that went through prints the logon line and the result block.
 * Lines are said through `said`, which also keeps them in `outcome`.
 */
#include "operations/administrator_copy.h"
#include "operations/autostart.h"
#include "operations/driver_start.h"
#include "operations/drivers.h"
#include "operations/elevated_relaunch.h"
#include "operations/exit_codes.h"
#include "operations/file_outcomes.h"
#include "operations/operation_log.h"
#include "operations/restore.h"
#include "operations/result_block.h"
#include "operations/said_lines.h"
#include "log/messages.h"

OperationOutcome DriveRestore(const Installation& installation, Questioner& questioner,
                              Reporter& reporter, const RestoreRequest& request) {
  OperationOutcome outcome;
  outcome.kind = OperationKind::Restore;
  KeepingReporter said(reporter, outcome);
  if (!FolderHoldsMessenger(said, installation, outcome)) return outcome;
  // From before anything is judged to the last write; let go before a copy
  // started as administrator takes it.
  InstallationLock lock;
  const RestoreRun run = RunRestore(said, questioner, installation, lock, request.force);
  LogLockTake(run.lock, log_text::kRestore);
  SetLockedOut(run.lock, outcome);
  if (run.lock != RunLockTake::Taken) return outcome;
  LogRestore(installation, run.restore);
  FillRestoreFiles(outcome, run.restore, installation);
  if (run.restore.rightsRefused) {
    RelaunchRequest relaunch;
    relaunch.operation = Operation::Restore;
    relaunch.yes = request.yes;
    // A yes to the restore-anyway question travels on as force, so the relaunched run moves the
    // refused rows without that question.
    relaunch.force = request.force || run.answeredYes;
    EndAfterRightsRefused(said, questioner, installation, lock, relaunch, request.isCopy,
                          ChangesBeforeRefusal(run.restore), outcome);
    return outcome;
  }
  PrintLogonAfterRestore(said, run.logon);
  const RestoreSummary summary = PrintRestoreResult(said, run.restore);
  // A refused row gives kFileFailed as well, although the block words it as a notice.
  outcome.exitCode = summary.failed || summary.refused ? exit_code::kFileFailed : exit_code::kDone;
  return outcome;
}
