/*
 * Checks how the outcome of a recipe's run becomes a verdict, and which verdicts are failures.
 * Each row gives RemovalVerdict an optional PatchOutcome and whether the skin exists, then passes
 * the verdict it returned on to IsFailure.
 */
#include "operations/verdict.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The defaults describe a run that was asked for edits, changed nothing and did not find the file
// ad-free. Combined with Saved this is the unknown layout, so Ran(PatchResult::Saved) must give
// NotRecognised, which is no failure.
PatchOutcome Ran(PatchResult result, bool changed = false, bool alreadyAdFree = false,
                 bool editsAsked = true) {
  PatchOutcome outcome;
  outcome.result = result;
  outcome.changed = changed;
  outcome.alreadyAdFree = alreadyAdFree;
  outcome.editsAsked = editsAsked;
  return outcome;
}

// Every way a recipe's run can end, its verdict, and whether the removal
// counts it as failed.
TEST(RemovalVerdictTest, EachRunEndHasItsVerdict) {
  struct Case {
    const char* name;
    // With nullopt there is no run to judge, and the verdict is SwitchedOff, the same as for a run
    // with no edits asked.
    std::optional<PatchOutcome> outcome;
    // Splits NotOpened in two: Missing when the skin is absent, NotOpened when it is there.
    bool skinExists;
    FileVerdict verdict;
    bool failure;
  };
  const Case cases[] = {
      {"left out", std::nullopt, true, FileVerdict::SwitchedOff, false},
      {"missing", Ran(PatchResult::NotOpened), false, FileVerdict::Missing, true},
      {"not opened", Ran(PatchResult::NotOpened), true, FileVerdict::NotOpened, true},
      {"no backup", Ran(PatchResult::NoBackup), true, FileVerdict::NoBackup, true},
      {"not whole", Ran(PatchResult::NotWhollyReadable), true, FileVerdict::NotWhollyReadable,
       true},
      {"save failed", Ran(PatchResult::SaveFailed), true, FileVerdict::SaveFailed, true},
      {"rights", Ran(PatchResult::RightsRefused), true, FileVerdict::SaveFailed, true},
      {"no original", Ran(PatchResult::NoOriginal), true, FileVerdict::NoOriginal, false},
      {"half edited", Ran(PatchResult::HalfEdited), true, FileVerdict::NotRecognised, false},
      {"not renewed", Ran(PatchResult::BackupNotRenewed), true, FileVerdict::BackupNotRenewed,
       true},
      {"edited", Ran(PatchResult::Saved, true), true, FileVerdict::Edited, false},
      {"switches off", Ran(PatchResult::Saved, false, false, false), true,
       FileVerdict::SwitchedOff, false},
      {"ad-free", Ran(PatchResult::Saved, false, true), true, FileVerdict::AlreadyAdFree, false},
      {"unknown layout", Ran(PatchResult::Saved), true, FileVerdict::NotRecognised, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileVerdict verdict = RemovalVerdict(c.outcome, c.skinExists);
    EXPECT_EQ(verdict, c.verdict);
    EXPECT_EQ(IsFailure(verdict), c.failure);
  }
}

}  // namespace
