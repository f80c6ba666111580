#include "operations/unattended_removal.h"

#include "messenger/installation.h"
#include "operations/restart.h"
#include "platform/files.h"
#include "process/messenger_guard.h"
#include "settings/startup_configuration.h"
#include "skin/skin_lineage.h"

namespace {

// A large main window file is read in pieces, and the check's read may
// write it edited beside it, as the menu's backup does, so that the recipe
// need not read it again; only while the messenger is seen not running
// before it, since one that is running is ended first and may write the
// file as it ends. Not once it has a backup: then it is most often this
// tool's edit already (the run at every logon), and the copy would write
// the whole file for nothing; the recipe reads it again if need be. Small
// files and switches that leave the main window alone need no look at the
// process list. The switches to edit the copy with, when one is made.
std::optional<MainSwitches> CopyEditedInTheCheck(const Installation& installation) {
  const MainSwitches main = ReadMainWindowSwitches(installation);
  if (!AnyMainSwitchOn(main)) return std::nullopt;
  const std::optional<platform::FileStamp> stamp =
      platform::StampOf(installation.File(messenger::kMainWindowSkin));
  if (stamp && stamp->size >= kPiecesFrom &&
      !platform::PathExists(installation.File(messenger::BackupOf(messenger::kMainWindowSkin))) &&
      FindRunningMessenger() == MessengerSearch::NotRunning) {
    return main;
  }
  return std::nullopt;
}

}  // namespace

UnattendedRemovalRun RunUnattendedRemoval(
    Reporter& reporter, const Installation& installation, InstallationLock& lock,
    const UnattendedRemovalRequest& request,
    const std::function<void(const UnattendedRemovalRun&)>& afterEdits) {
  UnattendedRemovalRun run;
  // Before the check for work and the guard: what another run is doing
  // would change both.
  run.lock = lock.Take(reporter, installation.folder);
  if (run.lock != RunLockTake::Taken) return run;
  // What the check reads is not read again by the removal.
  SkinReadings readings;
  readings[messenger::SkinFileIndex(messenger::kMainWindowSkin)].copyEditedWith =
      CopyEditedInTheCheck(installation);
  run.need = AssessRemoval(installation, &readings);
  if (run.need.switchesPresent && !run.need.AnyWork()) {
    run.end = UnattendedRemovalRun::End::NothingToDo;
    return run;
  }
  if (!ValidateSwitches(reporter, installation)) {
    SaySettingsFileLines(reporter);
    run.end = UnattendedRemovalRun::End::SwitchMissing;
    return run;
  }
  if (!GuardWithoutQuestions(reporter, request.endRunning, run.messengerEnded)) {
    run.end = UnattendedRemovalRun::End::MessengerRunning;
    return run;
  }
  // A messenger may write its files as it ends: what was read before is
  // not what is there now, and the copy made from it goes.
  if (run.messengerEnded) readings = SkinReadings();
  run.removal = RemoveAfterGuard(reporter, installation, &readings);
  run.end = UnattendedRemovalRun::End::Ran;
  if (afterEdits) afterEdits(run);
  if (request.restart && run.messengerEnded) {
    run.restarted = RestartEndedMessenger(reporter, installation, request.restartThroughShell);
  }
  return run;
}
