// The restore: each backup moved back over its skin file where it is that
// file's original.
#pragma once

#include "backup/skin_backup.h"
#include "operations/installation_lock.h"
#include "operations/logon_entry.h"
#include "report/questioner.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

// Rows refused because the skin file is not an edit of its backup are moved
// all the same when `force` says so (without their refusal lines), or when
// the questioner, asked once after every row's line, answers yes.
// `answeredYes`, when given, tells whether it did.
RestoreOutcome RestoreBackups(Reporter& reporter, Questioner& questioner, bool force,
                              bool* answeredYes = nullptr);

// A whole restore as every front end runs it: the installation's lock, the
// restore, and, unless Windows refused a write for rights, the logon entry
// of this installation taken away when a backup was moved back. The lock
// is taken here into `lock` and let go by the caller (or before a copy of
// the program started as administrator, which takes it again).
struct RestoreRun {
  RunLockTake lock = RunLockTake::Failed;  // nothing else was done unless Taken
  bool answeredYes = false;                // to the restore-anyway question
  RestoreOutcome restore;
  LogonAfterRestoreOutcome logon;
};

RestoreRun RunRestore(Reporter& reporter, Questioner& questioner, const Installation& installation,
                      InstallationLock& lock, bool force);
