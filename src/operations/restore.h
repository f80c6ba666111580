// The restore: each backup moved back over its skin file where it is that
// file's original.
#pragma once

#include "backup/skin_backup.h"
#include "report/questioner.h"
#include "report/reporter.h"

// Rows refused because the skin file is not an edit of its backup are moved
// all the same when `force` says so (without their refusal lines), or when
// the questioner, asked once after every row's line, answers yes.
// `answeredYes`, when given, tells whether it did.
RestoreOutcome RestoreBackups(Reporter& reporter, Questioner& questioner, bool force,
                              bool* answeredYes = nullptr);
