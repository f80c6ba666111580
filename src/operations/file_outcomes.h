// One verdict per skin file for the outcome, from what the removal, its
// check for work or the restore came to.
#pragma once

#include "backup/skin_backup.h"
#include "operations/operation_outcome.h"
#include "operations/removal.h"
#include "operations/removal_need.h"
#include "settings/installation_context.h"

// After the switch check: every row, a switch that left its recipe out too.
void FillRemovalFiles(OperationOutcome& outcome, const RemovalOutcome& removal,
                      const Installation& installation);
// A removal that found nothing to do.
void FillNeedFiles(OperationOutcome& outcome, const RemovalNeed& need,
                   const Installation& installation);
void FillRestoreFiles(OperationOutcome& outcome, const RestoreOutcome& restore,
                      const Installation& installation);

// What a removal's verdict means for the front ends.
FileTrouble TroubleOf(FileVerdict verdict);
