// The operations as every front end runs them: the menu, the command line
// and the window call the same driver for the same work. Each takes the
// run context and a questioner, says its lines through the front end's
// reporter, owns the installation's lock (let go before any wait for the
// user and before an administrator's copy starts) and returns what it came
// to, the lines it said among it.
#pragma once

#include "operations/operation_outcome.h"
#include "report/questioner.h"
#include "report/reporter.h"
#include "settings/installation_context.h"

struct RemovalRequest {
  // The command line's road (also the window's): nothing is touched when
  // there is nothing to do, the switches are checked before the guard, and
  // the guard asks nothing; a running messenger is ended when `endRunning`
  // says so. Otherwise the menu's: the guard asks through the questioner.
  bool unattended = false;
  bool endRunning = false;
  // On the unattended road: a running messenger is asked about through the
  // questioner before the lock is taken, and its answer stands for
  // `endRunning` (the window).
  bool askFirst = false;
  bool restart = false;              // a messenger ended here is started again
  bool restartThroughShell = false;  // this process has administrator rights of its own
  bool isCopy = false;               // an administrator's copy: never starts another
};

OperationOutcome DriveRemoval(const Installation& installation, Questioner& questioner,
                              Reporter& reporter, const RemovalRequest& request);

// What a removal would do (the guard's lines without ending anything), for
// a found installation; touches nothing.
OperationOutcome DriveDryRun(const Installation& installation, Reporter& reporter,
                             bool endRunning);

struct RestoreRequest {
  bool force = false;   // moves back also what would be refused, without asking
  bool yes = false;     // handed on to an administrator's copy
  bool isCopy = false;  // an administrator's copy: never starts another
};

OperationOutcome DriveRestore(const Installation& installation, Questioner& questioner,
                              Reporter& reporter, const RestoreRequest& request);

// `fromPathOption`: the folder came with /path, which the report names as
// its source.
OperationOutcome DriveStatus(const Installation& installation, Reporter& reporter,
                             bool fromPathOption);

// `withFolder`: the entry names the installation folder (one chosen for
// this run only).
OperationOutcome DriveLogonOn(const Installation& installation, Reporter& reporter,
                              bool withFolder);
// Needs nothing of the installation: a folder that is gone is when the
// entry is most wanted away.
OperationOutcome DriveLogonOff(Reporter& reporter);
