/*
 * Turns the results of the logon entry functions into printed notices and, for the two switching
 * commands, into exit codes. TurnLogonEntryOn and TurnLogonEntryOff do the work on the entry; the
 * code here maps how they ended. The status and after-restore printers change nothing and only
 * report a result their caller already has.
 */
#include "operations/autostart.h"

#include <cstdint>

#include "operations/exit_codes.h"
#include "operations/messages.h"
#include "report/reporter.h"
#include "messenger/installation.h"
#include "settings/startup_configuration.h"

using platform::WideString;
using platform::WideView;


// Three ends share kBadArguments (a temporary folder, no windowless program, a command that is too
// long), so the printed line is what tells them apart.
int TurnAutostartOn(Reporter& reporter, const Installation& installation, bool withFolder) {
  const LogonOnOutcome outcome = TurnLogonEntryOn(reporter, installation, withFolder);
  switch (outcome.end) {
    case LogonOnEnd::On:
      Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartOn, WideView(outcome.text));
      return exit_code::kDone;
    case LogonOnEnd::FromTemporaryFolder:
      Say(reporter, LineMeaning::Notice, operation_text::kAutostartFromTemporaryFolder);
      return exit_code::kBadArguments;
    case LogonOnEnd::NoWindowlessProgram:
      Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartNoWindowlessProgram, WideView(outcome.text));
      return exit_code::kBadArguments;
    // The one end that prints nothing here; the caller learns of it from the exit code alone.
    case LogonOnEnd::SwitchMissing:
      return exit_code::kSwitchMissing;
    case LogonOnEnd::TooLong:
      Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartTooLong, static_cast<std::int32_t>(kMostCommandLength));
      return exit_code::kBadArguments;
    // Leaves the switch for the failure ending below, which reports the error code.
    case LogonOnEnd::NotWritten:
      break;
  }
  Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartNotWritten, static_cast<std::int32_t>(outcome.error));
  return exit_code::kFileFailed;
}

int TurnAutostartOff(Reporter& reporter) {
  const LogonOffOutcome outcome = TurnLogonEntryOff();
  switch (outcome.end) {
    case LogonOffEnd::Off:
      Say(reporter, LineMeaning::Notice, operation_text::kAutostartOff);
      return exit_code::kDone;
    // An entry that was already off counts as success, so repeating the command gives kDone again;
    // only the notice differs.
    case LogonOffEnd::WasOff:
      Say(reporter, LineMeaning::Notice, operation_text::kAutostartWasOff);
      return exit_code::kDone;
    case LogonOffEnd::NotWritten:
      break;
  }
  Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartNotWritten, static_cast<std::int32_t>(outcome.error));
  return exit_code::kFileFailed;
}

void PrintAutostartStatus(Reporter& reporter, const LogonEntryStatus& status) {
  // No command means no entry, so there is no program to check either.
  if (!status.command) {
    Say(reporter, LineMeaning::Notice, operation_text::kAutostartStatusOff);
    return;
  }
  Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartStatusOn, WideView(*status.command));
  // This warning comes in addition to the line above: the entry is still on, though what it names
  // no longer exists.
  if (!status.programExists) Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartProgramGone, WideView(status.program));
}

// Each end returns after at most one line. With no entry nothing is printed, so a restore says
// nothing about autostart to someone who never turned it on.
void PrintLogonAfterRestore(Reporter& reporter, const LogonAfterRestoreOutcome& after) {
  switch (after.end) {
    case LogonAfterRestoreEnd::NoEntry:
      return;
    case LogonAfterRestoreEnd::KeptNothingRestored:
      Say(reporter, LineMeaning::Notice, operation_text::kAutostartKeptNothingRestored);
      return;
    case LogonAfterRestoreEnd::KeptUnknownInstallation:
      Say(reporter, LineMeaning::Notice, operation_text::kAutostartKeptUnknownInstallation);
      return;
    case LogonAfterRestoreEnd::KeptOtherInstallation:
      Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartKeptOtherInstallation, WideView(after.folder));
      return;
    case LogonAfterRestoreEnd::NotDeleted:
      Sayf(reporter, LineMeaning::Notice, operation_text::kAutostartNotWritten, static_cast<std::int32_t>(after.error));
      return;
    case LogonAfterRestoreEnd::Removed:
      Say(reporter, LineMeaning::Notice, operation_text::kAutostartRemovedByRestore);
      return;
  }
}
