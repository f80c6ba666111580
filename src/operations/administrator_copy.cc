/*
 * Ends a run that lacked rights, either by taking over what an administrator copy did or by
 * printing why no copy did the work. The outcome is first filled in as refused, and only a copy
 * that finished overwrites it.
 */
#include "operations/administrator_copy.h"

#include "operations/exit_codes.h"

namespace {

// The copy's files as this run's, at this run's paths.
void TakeCopysFiles(const OperationOutcome& copy, OperationOutcome& outcome) {
  for (std::size_t i = 0; i < outcome.files.size(); ++i) {
    // A file the copy did not report keeps this run's own result.
    if (!copy.files[i]) continue;
    FileOutcome file = *copy.files[i];
    // Only the path stays this run's; the rest of the entry comes from the copy.
    if (outcome.files[i]) file.path = outcome.files[i]->path;
    outcome.files[i] = file;
  }
  if (copy.guard == GuardEnd::Ended) outcome.guard = GuardEnd::Ended;
  // Its notices are this run's.
  outcome.notices.unknownLayouts.insert(outcome.notices.unknownLayouts.end(),
                                        copy.notices.unknownLayouts.begin(),
                                        copy.notices.unknownLayouts.end());
}

}  // namespace

void EndAfterRightsRefused(Reporter& reporter, Questioner& questioner,
                           const Installation& installation, InstallationLock& lock,
                           const RelaunchRequest& request, bool isCopy,
                           const std::vector<FileChange>& changes, OperationOutcome& outcome) {
  outcome.exitCode = exit_code::kNeedsAdministrator;
  outcome.administratorNeeded = true;
  // A copy is never asked: it gets NoOneToAsk, which ends below as NotRelaunched and so cannot
  // start a further copy.
  const Answer answer = isCopy ? Answer::NoOneToAsk : questioner.AskAdministrator();
  if (answer != Answer::Yes) {
    PrintRefusalEnd(reporter, answer == Answer::No ? RefusalEnd::Declined : RefusalEnd::NotRelaunched,
                    changes);
    return;
  }
  const RelaunchResult relaunch = RelaunchAsAdministrator(reporter, installation, lock, request);
  if (relaunch.end == RelaunchEnd::Finished) {
    outcome.exitCode = relaunch.exitCode;
    // The copy may itself end for lack of rights, so the flag follows its exit code.
    outcome.administratorNeeded = relaunch.exitCode == exit_code::kNeedsAdministrator;
    outcome.doneByAdministratorCopy = true;
    TakeCopysFiles(relaunch.copy, outcome);
    return;
  }
  PrintRefusalEnd(reporter,
                  relaunch.end == RelaunchEnd::Cancelled ? RefusalEnd::Cancelled
                                                         : RefusalEnd::NotRelaunched,
                  changes);
}
