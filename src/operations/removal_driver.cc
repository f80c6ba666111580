#include "operations/administrator_copy.h"
#include "operations/driver_start.h"
#include "operations/drivers.h"
#include "operations/elevated_relaunch.h"
#include "operations/exit_codes.h"
#include "operations/file_outcomes.h"
#include "operations/layout_notices.h"
#include "operations/messages.h"
#include "operations/nothing_to_do.h"
#include "operations/operation_log.h"
#include "operations/removal.h"
#include "operations/result_block.h"
#include "operations/said_lines.h"
#include "operations/unattended_removal.h"
#include "log/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "process/messenger_guard.h"

namespace {

// The guard's question as it was answered, for what the guard did.
class RecordingQuestioner final : public Questioner {
 public:
  explicit RecordingQuestioner(Questioner& inner) : inner_(inner) {}
  GuardAnswer AskMessengerRunning() override {
    answer_ = inner_.AskMessengerRunning();
    return *answer_;
  }
  Answer AskRestoreAnyway() override { return inner_.AskRestoreAnyway(); }
  Answer AskAdministrator() override { return inner_.AskAdministrator(); }
  std::optional<GuardAnswer> Answered() const { return answer_; }

 private:
  Questioner& inner_;
  std::optional<GuardAnswer> answer_;
};

// The exit code of a removal that went past the switch check and met no
// refusal for rights.
int RemovalExitCode(const RemovalSummary& summary) {
  if (summary.failed) return exit_code::kFileFailed;
  return summary.unknownLayouts.empty() ? exit_code::kDone : exit_code::kUnknownLayout;
}

void MenuRemoval(const Installation& installation, Questioner& questioner, Reporter& reporter,
                 InstallationLock& lock, OperationOutcome& outcome) {
  RecordingQuestioner asked(questioner);
  RunLockTake take = RunLockTake::Failed;
  // After the guard's answer, before it ends anything.
  const RemovalOutcome removal = AdRemoval(reporter, asked, installation, [&] {
    take = lock.Take(reporter, installation.folder);
    LogLockTake(take, log_text::kRemoval);
    return take == RunLockTake::Taken;
  });
  const std::optional<GuardAnswer> answer = asked.Answered();
  if (!answer) {
    outcome.guard = GuardEnd::NotRunning;
  } else if (*answer == GuardAnswer::GoOnRunning) {
    outcome.guard = GuardEnd::LeftRunning;
  } else if (removal.messengerEndedByAnswer) {
    outcome.guard = GuardEnd::Ended;
  } else {
    outcome.guard = GuardEnd::Stopped;
  }
  if (removal.stoppedBy == RemovalOutcome::Stop::Lock) {
    outcome.guard = answer ? GuardEnd::Stopped : GuardEnd::NotAsked;
    SetLockedOut(take, outcome);
    return;
  }
  if (removal.messengerEndedByAnswer) LogMessengerEnded();
  LogRemoval(installation, removal);
  // A stop has said why already.
  if (removal.stoppedBy == RemovalOutcome::Stop::Guard) {
    outcome.guard = GuardEnd::Stopped;
    outcome.exitCode = exit_code::kMessengerRunning;
    return;
  }
  if (removal.stoppedBy == RemovalOutcome::Stop::Switches) {
    outcome.exitCode = exit_code::kSwitchMissing;
    return;
  }
  FillRemovalFiles(outcome, removal, installation);
  // A refusal for rights is followed by the copy that carries on, or by
  // the line that nothing was changed.
  if (removal.rightsRefused) {
    RelaunchRequest request;
    request.operation = Operation::Remove;
    request.yes = removal.messengerEndedByAnswer;
    EndAfterRightsRefused(reporter, questioner, installation, lock, request, false,
                          ChangesBeforeRefusal(removal), outcome);
    return;
  }
  const RemovalSummary summary = PrintRemovalResult(reporter, installation, removal);
  PrintRemovalVerdict(reporter, summary);
  outcome.exitCode = RemovalExitCode(summary);
}

// The command line's report of the edits, before any restart.
void ReportEdits(const Installation& installation, Questioner& questioner, Reporter& reporter,
                 InstallationLock& lock, const RemovalRequest& request,
                 const UnattendedRemovalRun& edits, OperationOutcome& outcome) {
  const RemovalOutcome& removal = edits.removal;
  if (edits.messengerEnded) LogMessengerEnded();
  LogRemoval(installation, removal);
  FillRemovalFiles(outcome, removal, installation);
  if (removal.stoppedBy == RemovalOutcome::Stop::Switches) {
    outcome.files = {};
    outcome.exitCode = exit_code::kSwitchMissing;
    return;
  }
  if (removal.rightsRefused) {
    RelaunchRequest relaunch;
    relaunch.operation = Operation::Remove;
    relaunch.yes = request.endRunning;
    EndAfterRightsRefused(reporter, questioner, installation, lock, relaunch, request.isCopy,
                          ChangesBeforeRefusal(removal), outcome);
    return;
  }
  const RemovalSummary summary = PrintRemovalResult(reporter, installation, removal);
  for (std::size_t index : summary.unknownLayouts) {
    PrintUnknownLayout(reporter, installation, index, outcome.notices);
  }
  // Their lines were said with the backup's.
  for (std::size_t index : summary.damaged) {
    outcome.notices.damaged.push_back(installation.File(messenger::kSkinFileTable[index].skin));
  }
  outcome.notices.failureIsDamageAlone = summary.failedOnlyDamaged;
  if (summary.failed) {
    for (std::size_t index : RowsFailedOnlyForHeldFiles(installation, removal)) {
      outcome.notices.held.push_back(installation.File(messenger::kSkinFileTable[index].skin));
    }
  }
  outcome.exitCode = RemovalExitCode(summary);
}

void UnattendedRemoval(const Installation& installation, Questioner& questioner,
                       Reporter& reporter, InstallationLock& lock, RemovalRequest request,
                       OperationOutcome& outcome) {
  // The answer comes before the lock, as the menu's does, and nothing to do
  // asks nothing. Only a running messenger needs this look at the files: one
  // that is ended may write them as it ends, so they are read again after
  // the guard in any case; with none running, the removal's own check is
  // the one read.
  if (request.askFirst && FindRunningMessenger() == MessengerSearch::Running) {
    const RemovalNeed need = AssessRemoval(installation);
    const bool work = !need.switchesPresent || need.AnyWork();
    if (work && need.switchesPresent) {
      if (questioner.AskMessengerRunning() != GuardAnswer::EndMessenger) {
        Say(reporter, LineMeaning::Failure, operation_text::kMessengerLeftRunning);
        outcome.guard = GuardEnd::Stopped;
        outcome.exitCode = exit_code::kMessengerRunning;
        return;
      }
      request.endRunning = true;
    }
  }
  UnattendedRemovalRequest unattended;
  unattended.endRunning = request.endRunning;
  unattended.restart = request.restart;
  unattended.restartThroughShell = request.restartThroughShell;
  const UnattendedRemovalRun run =
      RunUnattendedRemoval(reporter, installation, lock, unattended, [&](const UnattendedRemovalRun& edits) {
        ReportEdits(installation, questioner, reporter, lock, request, edits, outcome);
      });
  switch (run.end) {
    case UnattendedRemovalRun::End::Locked:
      LogLockTake(run.lock, log_text::kRemoval);
      SetLockedOut(run.lock, outcome);
      return;
    case UnattendedRemovalRun::End::NothingToDo:
      outcome.exitCode = NothingToDo(reporter, installation, run.need, outcome.notices).value_or(exit_code::kDone);
      FillNeedFiles(outcome, run.need, installation);
      LogNothingToDo(run.need.WhyNoWork());
      for (const WideString& skin : outcome.notices.unknownLayouts) LogUnknownLayout(skin);
      for (const WideString& skin : outcome.notices.damaged) LogDamagedSkin(skin);
      return;
    case UnattendedRemovalRun::End::SwitchMissing:
      outcome.exitCode = exit_code::kSwitchMissing;
      return;
    case UnattendedRemovalRun::End::MessengerRunning:
      outcome.guard = GuardEnd::Stopped;
      outcome.exitCode = exit_code::kMessengerRunning;
      return;
    case UnattendedRemovalRun::End::Ran:
      break;
  }
  outcome.guard = run.messengerEnded ? GuardEnd::Ended : GuardEnd::NotRunning;
  outcome.restarted = run.restarted;
  if (!run.restarted) return;
  if (*run.restarted) {
    LogMessengerStarted();
    return;
  }
  // The messenger stays off because of this run: that is a failure.
  if (outcome.exitCode == exit_code::kDone || outcome.exitCode == exit_code::kUnknownLayout) {
    outcome.exitCode = exit_code::kFileFailed;
  }
}

}  // namespace

OperationOutcome DriveRemoval(const Installation& installation, Questioner& questioner,
                              Reporter& reporter, const RemovalRequest& request) {
  OperationOutcome outcome;
  outcome.kind = OperationKind::Removal;
  KeepingReporter said(reporter, outcome);
  if (!FolderHoldsMessenger(said, installation, outcome)) return outcome;
  // Held from before anything is judged or ended to the last write; a copy
  // started as administrator takes it again itself.
  InstallationLock lock;
  if (request.unattended) {
    UnattendedRemoval(installation, questioner, said, lock, request, outcome);
  } else {
    MenuRemoval(installation, questioner, said, lock, outcome);
  }
  return outcome;
}
