#include "operations/unattended_removal.h"

#include "operations/restart.h"
#include "settings/startup_configuration.h"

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
  run.need = AssessRemoval(&readings);
  if (run.need.switchesPresent && !run.need.AnyWork()) {
    run.end = UnattendedRemovalRun::End::NothingToDo;
    return run;
  }
  if (!ValidateSwitches(reporter)) {
    SaySettingsFileLines(reporter);
    run.end = UnattendedRemovalRun::End::SwitchMissing;
    return run;
  }
  if (!GuardWithoutQuestions(reporter, request.endRunning, run.messengerEnded)) {
    run.end = UnattendedRemovalRun::End::MessengerRunning;
    return run;
  }
  run.removal = RemoveAfterGuard(reporter, &readings);
  run.end = UnattendedRemovalRun::End::Ran;
  if (afterEdits) afterEdits(run);
  if (request.restart && run.messengerEnded) {
    run.restarted = RestartEndedMessenger(reporter, request.restartThroughShell);
  }
  return run;
}
