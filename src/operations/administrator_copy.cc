#include "operations/administrator_copy.h"

#include "operations/exit_codes.h"
#include "operations/file_outcomes.h"
#include "operations/restore.h"

namespace {

void TakeCopysFiles(const RelaunchResult& relaunch, OperationOutcome& outcome) {
  if (relaunch.verdicts.size() != outcome.files.size()) return;
  for (std::size_t i = 0; i < outcome.files.size(); ++i) {
    FileOutcome file;
    if (outcome.files[i]) file.path = outcome.files[i]->path;
    if (outcome.kind == OperationKind::Restore) {
      file.restore = static_cast<RestoreResult>(relaunch.verdicts[i]);
      if (*file.restore == RestoreResult::Refused) file.trouble = FileTrouble::Refused;
      if (*file.restore == RestoreResult::MoveFailed || *file.restore == RestoreResult::NotTried) {
        file.trouble = FileTrouble::Failed;
      }
    } else {
      file.removal = static_cast<FileVerdict>(relaunch.verdicts[i]);
      file.trouble = TroubleOf(*file.removal);
    }
    outcome.files[i] = file;
  }
}

}  // namespace

void EndAfterRightsRefused(Reporter& reporter, Questioner& questioner,
                           const RelaunchRequest& request, bool isCopy,
                           const std::vector<FileChange>& changes, OperationOutcome& outcome) {
  outcome.exitCode = exit_code::kNeedsAdministrator;
  outcome.administratorNeeded = true;
  const Answer answer = isCopy ? Answer::NoOneToAsk : questioner.AskAdministrator();
  if (answer != Answer::Yes) {
    PrintRefusalEnd(reporter, answer == Answer::No ? RefusalEnd::Declined : RefusalEnd::NotRelaunched,
                    changes);
    return;
  }
  const RelaunchResult relaunch = RelaunchAsAdministrator(reporter, request);
  if (relaunch.end == RelaunchEnd::Finished) {
    outcome.exitCode = relaunch.exitCode;
    outcome.administratorNeeded = relaunch.exitCode == exit_code::kNeedsAdministrator;
    outcome.doneByAdministratorCopy = true;
    TakeCopysFiles(relaunch, outcome);
    return;
  }
  PrintRefusalEnd(reporter,
                  relaunch.end == RelaunchEnd::Cancelled ? RefusalEnd::Cancelled
                                                         : RefusalEnd::NotRelaunched,
                  changes);
}
