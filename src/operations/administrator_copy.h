// The one ending of a run that Windows refused a write for lack of rights:
// asked (or told by the options) whether to start again as administrator,
// the copy does the work and hands its outcome back; otherwise the last
// lines say what was changed before the refusal.
#pragma once

#include <vector>

#include "operations/elevated_relaunch.h"
#include "operations/operation_outcome.h"
#include "operations/result_block.h"
#include "report/questioner.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

// `isCopy`: this run is an administrator's copy itself, which never starts
// another. Sets the exit code, and either the copy's work or that an
// administrator is needed.
// `lock` is let go before a copy starts.
void EndAfterRightsRefused(Reporter& reporter, Questioner& questioner,
                           const Installation& installation, InstallationLock& lock,
                           const RelaunchRequest& request, bool isCopy,
                           const std::vector<FileChange>& changes, OperationOutcome& outcome);
