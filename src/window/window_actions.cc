#include "window/window_actions.h"

#include <optional>

#include "app/autostart.h"
#include "app/command_line.h"
#include "app/command_mode.h"
#include "app/console_reporter.h"
#include "app/exit_codes.h"
#include "app/elevated_relaunch.h"
#include "app/install_folder.h"
#include "app/operation_log.h"
#include "app/result_block.h"
#include "app/run_lock.h"
#include "operations/installation_lock.h"
#include "operations/logon_entry.h"
#include "operations/removal_need.h"
#include "operations/restore.h"
#include "operations/skin_file_status.h"
#include "log/messages.h"
#include "console/console_output.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "platform/run_entry.h"
#include "process/messenger_guard.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"
#include "settings/startup_configuration.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"
#include "window/messages.h"

using platform::WideString;
using platform::WideView;

namespace window {
namespace {

// Everything printed while one is alive, for the window's text area. Work
// runs one at a time, so one sink serves.
WideString* capturing = nullptr;
const LinesSoFar* showing = nullptr;
void Capture(WideView text) {
  if (capturing == nullptr) return;
  capturing->append(text);
  if (showing != nullptr && *showing) (*showing)(*capturing);
}

class CapturedLines {
 public:
  explicit CapturedLines(WideString& into, const LinesSoFar* shown = nullptr)
      : previous_(SetConsoleSink(&Capture)) {
    capturing = &into;
    showing = shown;
  }
  ~CapturedLines() {
    capturing = nullptr;
    showing = nullptr;
    SetConsoleSink(previous_);
  }
  CapturedLines(const CapturedLines&) = delete;
  CapturedLines& operator=(const CapturedLines&) = delete;

 private:
  ConsoleSink previous_;
};

FileState StateOf(SkinFileState state) {
  switch (state) {
    case SkinFileState::AdsPresent:
      return FileState::HasAds;
    case SkinFileState::AdFree:
      return FileState::AdFree;
    case SkinFileState::Partly:
      return FileState::Partly;
    case SkinFileState::UnknownLayout:
      return FileState::UnknownLayout;
    case SkinFileState::Missing:
      return FileState::Missing;
    case SkinFileState::Damaged:
      return FileState::Damaged;
    case SkinFileState::Unreadable:
      break;
  }
  return FileState::Unreadable;
}

BackupState BackupOf(::BackupState backup) {
  switch (backup) {
    case ::BackupState::Present:
      return BackupState::Present;
    case ::BackupState::Missing:
      return BackupState::Missing;
    case ::BackupState::Older:
      return BackupState::Older;
    case ::BackupState::NotThisFilesBackup:
      return BackupState::NotThisFile;
    case ::BackupState::Damaged:
      return BackupState::Damaged;
    case ::BackupState::NotComparable:
      break;
  }
  return BackupState::NotComparable;
}

// The judgement /status prints for one row.
FileRow JudgeRow(std::size_t index) {
  const SkinFileStatus status = JudgeSkinFileStatus(index);
  return {StateOf(status.state), BackupOf(status.backup), status.previous != PreviousBackup::None};
}

FolderCheck CheckOf(FolderState state) {
  switch (state) {
    case FolderState::Found:
      return FolderCheck::Found;
    case FolderState::NoMessenger:
      return FolderCheck::NoMessenger;
    case FolderState::Unknown:
      break;
  }
  return FolderCheck::Unknown;
}

// The window's answers to the operations' questions.
class WindowQuestioner : public Questioner {
 public:
  explicit WindowQuestioner(const Questions& ask) : ask_(ask) {}
  GuardAnswer AskMessengerRunning() override {
    return ask_.endMessenger() ? GuardAnswer::EndMessenger : GuardAnswer::Stop;
  }
  Answer AskRestoreAnyway() override { return ask_.restoreAnyway() ? Answer::Yes : Answer::No; }
  Answer AskAdministrator() override { return ask_.runAsAdministrator() ? Answer::Yes : Answer::No; }

 private:
  const Questions& ask_;
};

// After a write refused for rights: on yes the program starts itself again
// as administrator, hidden; the relaunch prints what the copy printed.
// `changes`, when given, are what the run changed before the refusal, for
// the last lines of a run that does not go on; the command line's removal
// has said them itself.
int OfferAdministrator(const Questions& ask, const RelaunchRequest& request,
                       const std::vector<FileChange>* changes = nullptr) {
  if (!ask.runAsAdministrator()) {
    if (changes) {
      PrintRefusalEnd(RefusalEnd::Declined, *changes);
    } else {
      Print(window_text::kAdministratorDeclined);
    }
    return exit_code::kNeedsAdministrator;
  }
  const RelaunchResult relaunch = RelaunchAsAdministrator(request);
  if (relaunch.end == RelaunchEnd::Finished) return relaunch.exitCode;
  if (changes) {
    PrintRefusalEnd(relaunch.end == RelaunchEnd::Cancelled ? RefusalEnd::Cancelled
                                                          : RefusalEnd::NotRelaunched,
                    *changes);
  } else {
    // The relaunch says nothing itself: without this line the window
    // would show the refusal and no word that no copy went on.
    Print(window_text::kAdministratorDeclined);
  }
  return exit_code::kNeedsAdministrator;
}

}  // namespace

Snapshot ReadSnapshot() {
  Snapshot snapshot;
  const InstallFolder folder = CheckInstallFolder(false);
  snapshot.folder = CheckOf(folder.state);
  snapshot.folderPath = InstallPath();
  if (snapshot.folder != FolderCheck::Unknown) {
    for (std::size_t i = 0; i < kFileCount; ++i) snapshot.files[i] = JudgeRow(i);
  }
  snapshot.iniFound = !theSettings.iniPath.empty();
  snapshot.iniPath = snapshot.iniFound ? theSettings.iniPath : ExpectedIniPath();
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    if (theSettings.Get(kSwitchSection, kSwitches[i]).type != SettingType::None) {
      snapshot.switches[i] = IsSwitchOn(kSwitches[i]);
    }
  }
  snapshot.autostartOn = platform::ReadRunEntry(kAutostartValueName).has_value();
  return snapshot;
}

Stamps StampFiles() {
  Stamps stamps;
  for (std::size_t i = 0; i < kFileCount; ++i) {
    stamps[2 * i] = platform::StampOf(InstallFile(messenger::kSkinFileTable[i].skin));
    stamps[2 * i + 1] = platform::StampOf(InstallFile(messenger::kSkinFileTable[i].backup));
  }
  return stamps;
}

ActionResult RemoveAds(const Questions& ask, const LinesSoFar& shown) {
  ActionResult result;
  const CapturedLines captured(result.lines, &shown);
  CommandLine command;
  command.operation = Operation::Remove;
  // Nothing to do asks nothing: the command line's own run says so.
  const RemovalNeed need = AssessRemoval();
  const bool work = !need.switchesPresent || need.AnyWork();
  if (work && need.switchesPresent && FindRunningMessenger() == MessengerSearch::Running) {
    if (!ask.endMessenger()) {
      Print(window_text::kMessengerLeftRunning);
      result.exitCode = exit_code::kMessengerRunning;
      return result;
    }
    command.yes = true;
  }
  // The command line's removal takes the installation's lock after this
  // answer and before it ends anything, as the menu's does.
  result.exitCode = RunCommandLine(command);
  if (result.exitCode == exit_code::kNeedsAdministrator) {
    RelaunchRequest request;
    request.operation = Operation::Remove;
    request.yes = command.yes;
    result.exitCode = OfferAdministrator(ask, request);
  }
  return result;
}

ActionResult RestoreSkins(const Questions& ask, const LinesSoFar& shown) {
  ActionResult result;
  const CapturedLines captured(result.lines, &shown);
  // As the menu runs it: the installation's lock from before anything is
  // judged to the last write, let go before a copy started as
  // administrator takes it.
  const RunLockScope lock;
  WindowQuestioner questioner(ask);
  const RestoreRun run = RunRestore(ConsoleReporter(), questioner, false, AutostartFolder);
  LogLockTake(run.lock, log_text::kRestore);
  switch (run.lock) {
    case RunLockTake::Taken:
      break;
    case RunLockTake::AnotherRun:
      result.exitCode = exit_code::kAnotherRun;
      return result;
    case RunLockTake::Failed:
      result.exitCode = exit_code::kFileFailed;
      return result;
  }
  LogRestore(run.restore);
  if (run.restore.rightsRefused) {
    RelaunchRequest request;
    request.operation = Operation::Restore;
    request.force = run.answeredYes;
    const std::vector<FileChange> changes = ChangesBeforeRefusal(run.restore);
    result.exitCode = OfferAdministrator(ask, request, &changes);
    return result;
  }
  PrintLogonAfterRestore(run.logon);
  const RestoreSummary summary = PrintRestoreResult(run.restore);
  result.exitCode = summary.failed || summary.refused ? exit_code::kFileFailed : exit_code::kDone;
  return result;
}

ActionResult SetAutostart(bool on, bool folderChosen) {
  ActionResult result;
  const CapturedLines captured(result.lines);
  CommandLine command;
  command.operation = Operation::Autostart;
  command.autostartOn = on;
  if (folderChosen) command.path = InstallPath();
  result.exitCode = RunCommandLine(command);
  return result;
}

ActionResult ChooseFolder(WideView picked) {
  ActionResult result;
  const CapturedLines captured(result.lines);
  if (AcceptInstallFolder(picked)) return result;
  result.exitCode = exit_code::kInstallNotFound;
  // Shown as chosen, with the note beside it and the buttons off.
  theSettings.SetDefault(messenger::kInstallPathKey,
                         SettingValue(picked.empty() ? WideString() : WithFinalBackslash(picked)));
  return result;
}

}  // namespace window
