#include "operations/restore.h"

#include "settings/settings_store.h"
#include "skin/held_file_wait.h"

RestoreOutcome RestoreBackups(Reporter& reporter, Questioner& questioner, bool force,
                              bool* answeredYes) {
  if (answeredYes != nullptr) *answeredYes = false;
  // One wait for files other programs hold, for the whole run.
  const HeldFileWait wait;
  if (force) return RestoreSkinFilesForced(reporter, InstallPath());
  return RestoreSkinFiles(reporter, InstallPath(), [&questioner, answeredYes] {
    const bool yes = questioner.AskRestoreAnyway() == Answer::Yes;
    if (answeredYes != nullptr) *answeredYes = yes;
    return yes;
  });
}

RestoreRun RunRestore(Reporter& reporter, Questioner& questioner, const Installation& installation,
                      InstallationLock& lock, bool force) {
  RestoreRun run;
  run.lock = lock.Take(reporter, installation.folder);
  if (run.lock != RunLockTake::Taken) return run;
  run.restore = RestoreBackups(reporter, questioner, force, &run.answeredYes);
  if (!run.restore.rightsRefused) {
    run.logon = RemoveLogonEntryAfterRestore(installation, run.restore);
  }
  return run;
}
