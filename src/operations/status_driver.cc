/*
 * Runs the two read-only operations, the status and the dry run, and returns their lines and exit
 * code as an outcome. Both report through a KeepingReporter and mention another run at work before
 * their own report.
 */
#include "operations/driver_start.h"
#include "operations/drivers.h"
#include "operations/exit_codes.h"
#include "operations/install_folder.h"
#include "operations/installation_lock.h"
#include "operations/said_lines.h"
#include "operations/status_report.h"

OperationOutcome DriveStatus(const Installation& installation, Reporter& reporter,
                             bool fromPathOption) {
  OperationOutcome outcome;
  outcome.kind = OperationKind::Status;
  KeepingReporter said(reporter, outcome);
  const InstallFolder folder = CheckInstallFolder(fromPathOption);
  if (folder.state == FolderState::Found) SayWhenAnotherRunWorks(said, installation.folder);
  PrintStatus(said, folder);
  // The status is printed whatever the folder check found. A known folder without the messenger
  // still ends with kInstallNotFound, just like an unknown one.
  outcome.exitCode = folder.state == FolderState::Found ? exit_code::kDone
                                                        : exit_code::kInstallNotFound;
  return outcome;
}

OperationOutcome DriveDryRun(const Installation& installation, Reporter& reporter,
                             bool endRunning) {
  OperationOutcome outcome;
  outcome.kind = OperationKind::DryRun;
  KeepingReporter said(reporter, outcome);
  // Unlike the status, a dry run stops here when the folder does not hold the messenger.
  if (!FolderHoldsMessenger(said, installation, outcome)) return outcome;
  SayWhenAnotherRunWorks(said, installation.folder);
  outcome.exitCode = PrintDryRun(said, installation, endRunning);
  return outcome;
}
