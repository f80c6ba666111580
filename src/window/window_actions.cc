#include "window/window_actions.h"

#include <optional>
#include <utility>

#include "messenger/installation.h"
#include "operations/drivers.h"
#include "operations/exit_codes.h"
#include "operations/install_folder.h"
#include "operations/logon_entry.h"
#include "settings/installation_context.h"
#include "operations/skin_file_status.h"
#include "platform/elevation.h"
#include "platform/files.h"
#include "platform/run_entry.h"
#include "settings/path_text.h"
#include "settings/startup_configuration.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"

using platform::WideString;
using platform::WideView;

namespace window {
namespace {

// Keeps what the driver says for the window's text area, and shows it as it
// comes: the work may wait (for another run's lock, for one).
class WindowReporter final : public Reporter {
 public:
  WindowReporter(WideString& lines, const LinesSoFar& shown) : lines_(lines), shown_(shown) {}
  void Report(const ReportedLine& line) override {
    lines_.append(line.text);
    if (shown_) shown_(lines_);
  }

 private:
  WideString& lines_;
  const LinesSoFar& shown_;
};

// The window's answers to the operations' questions.
class WindowQuestioner final : public Questioner {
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

ActionResult ResultOf(OperationOutcome outcome, WideString lines) {
  ActionResult result;
  result.exitCode = outcome.exitCode;
  result.lines = std::move(lines);
  result.outcome = std::move(outcome);
  return result;
}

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
FileRow JudgeRow(const Installation& installation, std::size_t index) {
  const SkinFileStatus status = JudgeSkinFileStatus(installation, index);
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

}  // namespace

Installation FreshInstallation(RunSettings& settings) {
  Installation installation = ReadInstallation(settings.store);
  if (!settings.picked) return installation;
  return AtGivenFolder(std::move(installation), *settings.picked);
}

Snapshot ReadSnapshot(RunSettings& settings) {
  Snapshot snapshot;
  const Installation installation = FreshInstallation(settings);
  snapshot.folder = CheckOf(FolderStateOf(installation));
  snapshot.folderPath = installation.folder;
  if (snapshot.folder != FolderCheck::Unknown) {
    for (std::size_t i = 0; i < kFileCount; ++i) snapshot.files[i] = JudgeRow(installation, i);
  }
  snapshot.iniFound = !installation.iniPath.empty();
  snapshot.iniPath = snapshot.iniFound ? installation.iniPath : ExpectedIniPath();
  for (std::size_t i = 0; i < kSwitchCount; ++i) snapshot.switches[i] = installation.switches[i];
  snapshot.autostartOn = platform::ReadRunEntry(kAutostartValueName).has_value();
  return snapshot;
}

Stamps StampFiles(RunSettings& settings) {
  const Installation installation = FreshInstallation(settings);
  Stamps stamps;
  for (std::size_t i = 0; i < kFileCount; ++i) {
    stamps[2 * i] = platform::StampOf(installation.File(messenger::kSkinFileTable[i].skin));
    stamps[2 * i + 1] = platform::StampOf(installation.File(messenger::kSkinFileTable[i].backup));
  }
  return stamps;
}

ActionResult RemoveAds(RunSettings& settings, const Questions& ask, const LinesSoFar& shown,
                       bool restart) {
  WideString lines;
  WindowReporter reporter(lines, shown);
  WindowQuestioner questioner(ask);
  // The command line's road: nothing to do asks nothing, and a running
  // messenger is asked about before the lock is taken.
  RemovalRequest request;
  request.unattended = true;
  request.askFirst = true;
  request.restart = restart;
  // Started through the desktop's shell where this process has
  // administrator rights, never with them.
  request.restartThroughShell = restart && platform::ProcessIsElevated();
  OperationOutcome outcome = DriveRemoval(FreshInstallation(settings), questioner, reporter, request);
  return ResultOf(std::move(outcome), std::move(lines));
}

ActionResult RestoreSkins(RunSettings& settings, const Questions& ask, const LinesSoFar& shown) {
  WideString lines;
  WindowReporter reporter(lines, shown);
  WindowQuestioner questioner(ask);
  OperationOutcome outcome =
      DriveRestore(FreshInstallation(settings), questioner, reporter, RestoreRequest());
  return ResultOf(std::move(outcome), std::move(lines));
}

ActionResult SetAutostart(RunSettings& settings, bool on, bool folderChosen) {
  WideString lines;
  const LinesSoFar none;
  WindowReporter reporter(lines, none);
  OperationOutcome outcome = on ? DriveLogonOn(FreshInstallation(settings), reporter, folderChosen)
                                : DriveLogonOff(reporter);
  return ResultOf(std::move(outcome), std::move(lines));
}

ActionResult ChooseFolder(RunSettings& settings, WideView picked) {
  ActionResult result;
  const LinesSoFar none;
  WindowReporter reporter(result.lines, none);
  if (std::optional<WideString> accepted = AcceptInstallFolder(reporter, picked)) {
    settings.picked = std::move(accepted);
    return result;
  }
  result.exitCode = exit_code::kInstallNotFound;
  result.outcome.exitCode = result.exitCode;
  // Shown as chosen, with the note beside it and the buttons off.
  settings.picked = picked.empty() ? WideString() : WithFinalBackslash(picked);
  return result;
}

}  // namespace window
