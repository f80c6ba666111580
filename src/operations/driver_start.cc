#include "operations/driver_start.h"

#include "messenger/installation.h"
#include "operations/exit_codes.h"
#include "operations/install_folder.h"
#include "operations/messages.h"

bool FolderHoldsMessenger(Reporter& reporter, const Installation& installation,
                          OperationOutcome& outcome) {
  switch (FolderStateOf(installation)) {
    case FolderState::Found:
      return true;
    case FolderState::Unknown:
      Say(reporter, LineMeaning::Failure, operation_text::kInstallPathUnknown);
      break;
    case FolderState::NoMessenger:
      Sayf(reporter, LineMeaning::Failure, operation_text::kFolderNotFound,
           installation.File(messenger::kMainExecutable));
      break;
  }
  outcome.exitCode = exit_code::kInstallNotFound;
  return false;
}

void SetLockedOut(RunLockTake take, OperationOutcome& outcome) {
  switch (take) {
    case RunLockTake::Taken:
      return;
    case RunLockTake::AnotherRun:
      outcome.exitCode = exit_code::kAnotherRun;
      return;
    case RunLockTake::Failed:
      break;
  }
  outcome.exitCode = exit_code::kFileFailed;
}
