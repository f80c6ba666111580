/*
 * Carries one parsed command line through to its exit code. Parse errors are dealt with first,
 * then the genuineness of the relaunch options, then help, and only after these are the switches
 * pinned and the given folder tested. Drive then reads the installation and calls the one driver
 * that fits the operation, with the options standing in for a user's answers. The exit code is
 * both returned and left in the caller's outcome.
 */
#include "app/command_mode.h"

#include "app/command_line_questioner.h"
#include "app/console_reporter.h"
#include "app/messages.h"
#include "app/usage.h"
#include "console/console_output.h"
#include "operations/drivers.h"
#include "operations/elevated_relaunch.h"
#include "operations/exit_codes.h"
#include "operations/install_folder.h"
#include "settings/installation_context.h"
#include "platform/elevation.h"

namespace {

void PrintArgumentError(const CommandLine& command) {
  switch (command.error) {
    case ArgumentError::None:
      return;
    case ArgumentError::UnknownOption:
      Printf(app_text::kUnknownOption, WideView(command.offending));
      return;
    case ArgumentError::MissingPathValue:
      Print(app_text::kMissingPathValue);
      return;
    case ArgumentError::PathTwice:
      Print(app_text::kPathTwice);
      return;
    case ArgumentError::EmptyPathValue:
      Print(app_text::kEmptyPathValue);
      return;
    case ArgumentError::TwoOperations:
      Printf(app_text::kTwoOperations, WideView(command.offending));
      return;
    case ArgumentError::DryRunWithoutRemove:
      Print(app_text::kDryRunWithoutRemove);
      return;
    case ArgumentError::BadAutostartWord:
      // The parser leaves the offending word empty when nothing follows /autostart, so that case
      // gets its own message; an empty argument in that place ends here too.
      if (command.offending.empty()) {
        Print(app_text::kMissingAutostartWord);
        return;
      }
      Printf(app_text::kBadAutostartWord, WideView(command.offending));
      return;
    case ArgumentError::AutostartOnAndOff:
      Print(app_text::kAutostartOnAndOff);
      return;
    case ArgumentError::NoOperation:
      Print(app_text::kNoOperation);
      return;
  }
}

RemovalRequest RemovalOf(const CommandLine& command) {
  RemovalRequest request;
  request.unattended = true;
  request.endRunning = command.yes;
  request.restart = command.restart;
  // A copy started by the relaunch hands the restart back to the first
  // process, which has no administrator rights to pass on.
  request.restartThroughShell = platform::ProcessIsElevated() && !command.relaunchedSwitches;
  // The presence of the digits marks a copy, not their value: "000000" counts as well.
  request.isCopy = command.relaunchedSwitches.has_value();
  return request;
}


// Gets the path only as a yes or no for the drivers, so the folder must have been accepted, and
// any switches pinned, before this is called.
OperationOutcome Drive(const CommandLine& command) {
  const Installation installation = ReadInstallation();
  CommandLineQuestioner answers(command.yes, command.force, command.elevate);
  switch (command.operation) {
    case Operation::Status:
      return DriveStatus(installation, ConsoleReporter(), command.path.has_value());
    case Operation::Remove:
      // The dry run branches off before the removal request is built, and its driver is given no
      // questioner.
      if (command.dryRun) return DriveDryRun(installation, ConsoleReporter(), command.yes);
      return DriveRemoval(installation, answers, ConsoleReporter(), RemovalOf(command));
    case Operation::Restore: {
      RestoreRequest request;
      request.force = command.force;
      request.yes = command.yes;
      request.isCopy = command.relaunchedSwitches.has_value();
      return DriveRestore(installation, answers, ConsoleReporter(), request);
    }
    case Operation::Autostart:
      if (!command.autostartOn) return DriveLogonOff(ConsoleReporter());
      return DriveLogonOn(installation, ConsoleReporter(), command.path.has_value());
    case Operation::None:
      break;
  }
  // Reached only without an operation. RunCommandLine returns earlier for the parser's NoOperation
  // error and for help, so this answers a CommandLine filled in some other way.
  OperationOutcome none;
  none.exitCode = exit_code::kBadArguments;
  return none;
}

}  // namespace

int RunCommandLine(const CommandLine& command) {
  OperationOutcome outcome;
  return RunCommandLine(command, outcome);
}

int RunCommandLine(const CommandLine& command, OperationOutcome& outcome) {
  // Every early return goes through this, so that outcome.exitCode agrees with the returned code
  // even when no driver ran.
  const auto end = [&outcome](int code) {
    outcome.exitCode = code;
    return code;
  };
  // Comes before the error test, so the notice appears even when the line is then refused. The
  // flag must be set only together with a path, which is dereferenced here unchecked.
  if (command.pathCutAtQuote) Printf(app_text::kPathCutAtQuote, WideView(*command.path));
  if (command.error != ArgumentError::None) {
    PrintArgumentError(command);
    PrintSeeHelp();
    return end(exit_code::kBadArguments);
  }
  // Only a copy this program started may say it was relaunched: anyone
  // else would choose the switches an administrator's run applies.
  if (!RelaunchOptionsGenuine(command)) {
    Print(app_text::kRelaunchOptionsRefused);
    PrintSeeHelp();
    return end(exit_code::kBadArguments);
  }
  // Stands after the relaunch test, so /help does not get a line with refused relaunch options
  // through.
  if (command.help) {
    PrintUsage();
    return end(exit_code::kDone);
  }
  // Taking the logon entry away needs nothing of the installation: a folder
  // that is gone is when it is most wanted away.
  if (command.operation != Operation::Autostart || command.autostartOn) {
    // A relaunched copy applies the switches the first process had in
    // effect, whatever this user's registry says.
    if (command.relaunchedSwitches) PinRelaunchedSwitches(*command.relaunchedSwitches);
    // A folder that is not accepted ends the run before any driver starts. With /autostart off
    // this is skipped, so a given /path is not tested at all.
    if (command.path && !AcceptPathOption(ConsoleReporter(), *command.path)) {
      return end(exit_code::kInstallNotFound);
    }
  }
  // Replaces the caller's whole outcome, not just its exit code.
  outcome = Drive(command);
  return outcome.exitCode;
}
