/*
 * Runs the switching on and off of the removal at logon as operations, each returning an outcome
 * with its kind and exit code.
 */
#include "operations/autostart.h"
#include "operations/driver_start.h"
#include "operations/drivers.h"
#include "operations/said_lines.h"

OperationOutcome DriveLogonOn(const Installation& installation, Reporter& reporter,
                              bool withFolder) {
  OperationOutcome outcome;
  outcome.kind = OperationKind::LogonOn;
  KeepingReporter said(reporter, outcome);
  // A failed folder check returns before the entry is touched, with the outcome as the check left
  // it.
  if (!FolderHoldsMessenger(said, installation, outcome)) return outcome;
  outcome.exitCode = TurnAutostartOn(said, installation, withFolder);
  return outcome;
}

OperationOutcome DriveLogonOff(Reporter& reporter) {
  OperationOutcome outcome;
  outcome.kind = OperationKind::LogonOff;
  KeepingReporter said(reporter, outcome);
  outcome.exitCode = TurnAutostartOff(said);
  return outcome;
}
