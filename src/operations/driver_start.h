// What every driver that works on the installation does first.
#pragma once

#include "operations/operation_outcome.h"
#include "operations/installation_lock.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

// Without a folder holding the messenger every path would be relative to
// wherever the run was started, or name nothing: nothing is to be created
// or moved there. Says why and sets the exit code; true when it is there.
bool FolderHoldsMessenger(Reporter& reporter, const Installation& installation,
                          OperationOutcome& outcome);

// The exit code of a run that could not take the installation's lock;
// nothing for one that did.
void SetLockedOut(RunLockTake take, OperationOutcome& outcome);
