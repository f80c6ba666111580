// The removal: the guard, the switch validation, the backup, then the
// recipes.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "backup/skin_backup.h"
#include "messenger/installation.h"
#include "report/questioner.h"
#include "report/reporter.h"
#include "skin/skin_recipes.h"

// What a removal came to, for callers that report it; the menu does not
// look at it.
struct RemovalOutcome {
  enum class Stop { None, Guard, Switches, Lock };
  Stop stoppedBy = Stop::None;
  // Windows refused a write for lack of rights: the rights line was printed
  // once and nothing after it was tried.
  bool rightsRefused = false;
  bool messengerEndedByAnswer = false;  // the user answered 1 at the guard
  BackupOutcome backup;
  // In the order of messenger::kSkinFileTable; empty for a recipe that its
  // switch left out (and for all three after a stop).
  std::array<std::optional<PatchOutcome>, messenger::kSkinFileTable.size()> files;
};

// `takeLock`, when given, runs after the guard's answer is read and before
// the messenger is ended; false from it stops the removal (Stop::Lock),
// with nothing ended and no guard line: it said why itself.
RemovalOutcome AdRemoval(Reporter& reporter, Questioner& questioner,
                         const std::function<bool()>& takeLock = {});

// The removal once the guard has let it go on: the switch validation (with
// its five lines when it fails), the backup and the recipes. The files the
// check for work read and judged (`readings`, when given) are not read
// again.
RemovalOutcome RemoveAfterGuard(Reporter& reporter, SkinReadings* readings = nullptr);

// True when all six switches exist (any type, any value); otherwise says
// its two lines and gives false.
bool ValidateSwitches(Reporter& reporter);

// The guard without a question (the command line): a running messenger is
// ended only when `endRunning` says so, and nothing goes on while one still
// runs; a stop says why. `ended` tells whether it was ended.
bool GuardWithoutQuestions(Reporter& reporter, bool endRunning, bool& ended);
