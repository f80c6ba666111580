#include "operations/restore.h"

RestoreOutcome RestoreBackups(Reporter& reporter, Questioner& questioner, bool force,
                              bool* answeredYes) {
  if (answeredYes != nullptr) *answeredYes = false;
  if (force) return RestoreSkinFilesForced(reporter);
  return RestoreSkinFiles(reporter, [&questioner, answeredYes] {
    const bool yes = questioner.AskRestoreAnyway() == Answer::Yes;
    if (answeredYes != nullptr) *answeredYes = yes;
    return yes;
  });
}
