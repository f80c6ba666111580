#include "app/command_mode.h"

#include "app/autostart.h"
#include "app/command_line_questioner.h"
#include "app/console_reporter.h"
#include "app/elevated_relaunch.h"
#include "app/exit_codes.h"
#include "app/install_folder.h"
#include "app/layout_notices.h"
#include "app/messages.h"
#include "app/nothing_to_do.h"
#include "app/operation_log.h"
#include "operations/removal_need.h"
#include "app/result_block.h"
#include "app/run_lock.h"
#include "app/status_report.h"
#include "app/usage.h"
#include "backup/skin_backup.h"
#include "console/console_output.h"
#include "log/event_log.h"
#include "log/messages.h"
#include "messenger/installation.h"
#include "operations/removal.h"
#include "operations/restore.h"
#include "operations/verdict.h"
#include "operations/unattended_removal.h"
#include "platform/elevation.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"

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

// After a write refused for rights: with /elevate the program starts
// itself again as administrator, once; the copy's marker stops a second
// relaunch. `changes` are what the run changed before the refusal.
int AfterRightsRefused(const CommandLine& command, const std::vector<FileChange>& changes) {
  CommandLineQuestioner answers(command.yes, command.force, command.elevate);
  if (command.relaunchedSwitches || answers.AskAdministrator() != Answer::Yes) {
    PrintRefusalEnd(RefusalEnd::NotRelaunched, changes);
    return exit_code::kNeedsAdministrator;
  }
  RelaunchRequest request;
  request.operation = command.operation;
  request.yes = command.yes;
  request.force = command.force;
  const RelaunchResult relaunch = RelaunchAsAdministrator(request);
  if (relaunch.end == RelaunchEnd::Finished) return relaunch.exitCode;
  PrintRefusalEnd(relaunch.end == RelaunchEnd::Cancelled ? RefusalEnd::Cancelled
                                                        : RefusalEnd::NotRelaunched,
                  changes);
  return exit_code::kNeedsAdministrator;
}

// The exit code of a run that could not take the installation's lock.
std::optional<int> LockedOut(RunLockTake take) {
  switch (take) {
    case RunLockTake::Taken:
      return std::nullopt;
    case RunLockTake::AnotherRun:
      return exit_code::kAnotherRun;
    case RunLockTake::Failed:
      break;
  }
  return exit_code::kFileFailed;
}

// What an administrator's copy hands back per skin file.
std::vector<std::uint8_t> VerdictsOf(const RemovalOutcome& outcome) {
  std::vector<std::uint8_t> verdicts;
  for (std::size_t i = 0; i < messenger::kSkinFileTable.size(); ++i) {
    const bool exists = platform::PathExists(InstallFile(messenger::kSkinFileTable[i].skin));
    verdicts.push_back(static_cast<std::uint8_t>(RemovalVerdict(outcome.files[i], exists)));
  }
  return verdicts;
}

std::vector<std::uint8_t> VerdictsOf(const RestoreOutcome& outcome) {
  std::vector<std::uint8_t> verdicts;
  for (const RestoreResult result : outcome.files) {
    verdicts.push_back(static_cast<std::uint8_t>(result));
  }
  return verdicts;
}

int ReportRemoval(const CommandLine& command, const RemovalOutcome& outcome) {
  LogRemoval(outcome);
  NoteVerdicts(VerdictsOf(outcome));
  if (outcome.stoppedBy == RemovalOutcome::Stop::Switches) return exit_code::kSwitchMissing;
  if (outcome.rightsRefused) return AfterRightsRefused(command, ChangesBeforeRefusal(outcome));

  const RemovalSummary summary = PrintRemovalResult(outcome);
  for (std::size_t index : summary.unknownLayouts) PrintUnknownLayout(index);
  // Their lines were said with the backup's.
  for (std::size_t index : summary.damaged) {
    NoteDamagedSkin(InstallFile(messenger::kSkinFileTable[index].skin));
  }
  if (summary.failedOnlyDamaged) NoteFailureIsDamageAlone();
  if (summary.failed) {
    for (std::size_t index : RowsFailedOnlyForHeldFiles(outcome)) {
      NoteHeldFile(InstallFile(messenger::kSkinFileTable[index].skin));
    }
    return exit_code::kFileFailed;
  }
  return summary.unknownLayouts.empty() ? exit_code::kDone : exit_code::kUnknownLayout;
}

int Remove(const CommandLine& command) {
  const RunLockScope lock;
  UnattendedRemovalRequest request;
  request.endRunning = command.yes;
  request.restart = command.restart;
  // A copy started by the relaunch hands the restart back to the first
  // process, which has no administrator rights to pass on.
  request.restartThroughShell = platform::ProcessIsElevated() && !command.relaunchedSwitches;
  int code = exit_code::kDone;
  const UnattendedRemovalRun run =
      RunUnattendedRemoval(ConsoleReporter(), request, [&](const UnattendedRemovalRun& edits) {
        if (edits.messengerEnded) LogMessengerEnded();
        code = ReportRemoval(command, edits.removal);
      });
  switch (run.end) {
    case UnattendedRemovalRun::End::Locked:
      LogLockTake(run.lock, log_text::kRemoval);
      return LockedOut(run.lock).value_or(exit_code::kFileFailed);
    case UnattendedRemovalRun::End::NothingToDo:
      code = NothingToDo(run.need).value_or(exit_code::kDone);
      LogNothingToDo(run.need.WhyNoWork());
      for (const WideString& skin : NotedUnknownLayouts()) LogUnknownLayout(skin);
      for (const WideString& skin : NotedDamagedSkins()) LogDamagedSkin(skin);
      return code;
    case UnattendedRemovalRun::End::SwitchMissing:
      return exit_code::kSwitchMissing;
    case UnattendedRemovalRun::End::MessengerRunning:
      return exit_code::kMessengerRunning;
    case UnattendedRemovalRun::End::Ran:
      break;
  }
  if (!run.restarted) return code;
  if (*run.restarted) {
    LogMessengerStarted();
    return code;
  }
  return code == exit_code::kDone || code == exit_code::kUnknownLayout ? exit_code::kFileFailed
                                                                       : code;
}

int Restore(const CommandLine& command) {
  const RunLockScope lock;
  CommandLineQuestioner answers(command.yes, command.force, command.elevate);
  const RestoreRun run = RunRestore(ConsoleReporter(), answers, command.force, AutostartFolder);
  LogLockTake(run.lock, log_text::kRestore);
  if (const std::optional<int> code = LockedOut(run.lock)) return *code;
  LogRestore(run.restore);
  NoteVerdicts(VerdictsOf(run.restore));
  if (run.restore.rightsRefused) {
    return AfterRightsRefused(command, ChangesBeforeRefusal(run.restore));
  }
  PrintLogonAfterRestore(run.logon);
  const RestoreSummary summary = PrintRestoreResult(run.restore);
  return summary.failed || summary.refused ? exit_code::kFileFailed : exit_code::kDone;
}

}  // namespace

int RunCommandLine(const CommandLine& command) {
  if (command.pathCutAtQuote) Printf(app_text::kPathCutAtQuote, WideView(*command.path));
  if (command.error != ArgumentError::None) {
    PrintArgumentError(command);
    PrintUsage();
    return exit_code::kBadArguments;
  }
  // Only a copy this program started may say it was relaunched: anyone
  // else would choose the switches an administrator's run applies.
  if (!RelaunchOptionsGenuine(command)) {
    Print(app_text::kRelaunchOptionsRefused);
    PrintUsage();
    return exit_code::kBadArguments;
  }
  if (command.help) {
    PrintUsage();
    return exit_code::kDone;
  }
  // Taking the logon entry away needs nothing of the installation: a folder
  // that is gone is when it is most wanted away.
  if (command.operation == Operation::Autostart && !command.autostartOn) {
    return RunAutostart(command);
  }

  // A relaunched copy applies the switches the first process had in effect,
  // whatever this user's registry says.
  if (command.relaunchedSwitches) PinRelaunchedSwitches(*command.relaunchedSwitches);
  if (command.path && !AcceptPathOption(*command.path)) return exit_code::kInstallNotFound;
  const InstallFolder folder = CheckInstallFolder(command.path.has_value());
  if (command.operation == Operation::Status) {
    if (folder.state == FolderState::Found) SayWhenAnotherRunWorks(ConsoleReporter());
    PrintStatus(folder);
    return folder.state == FolderState::Found ? exit_code::kDone : exit_code::kInstallNotFound;
  }

  // Without a folder every path would be relative to wherever the run was
  // started: nothing is to be created or moved there.
  if (folder.state == FolderState::Unknown) {
    Print(app_text::kInstallPathUnknown);
    return exit_code::kInstallNotFound;
  }
  if (folder.state == FolderState::NoMessenger) {
    Printf(app_text::kFolderNotFound, InstallFile(messenger::kMainExecutable));
    return exit_code::kInstallNotFound;
  }

  switch (command.operation) {
    case Operation::Remove:
      if (!command.dryRun) return Remove(command);
      SayWhenAnotherRunWorks(ConsoleReporter());
      return PrintDryRun(command.yes);
    case Operation::Restore:
      return Restore(command);
    case Operation::Autostart:
      return RunAutostart(command);
    case Operation::Status:
    case Operation::None:
      break;
  }
  return exit_code::kBadArguments;
}
