// Whether a removal has anything to do, told from the files alone, so that
// a run at every logon touches nothing, ends no messenger and says one line
// when the skins are ad-free already.
#pragma once

#include <array>
#include <optional>

#include "backup/backup_plan.h"
#include "backup/skin_backup.h"
#include "messenger/installation.h"
#include "platform/wide.h"
#include "settings/installation_context.h"
#include "settings/switches.h"
#include "skin/skin_recipes.h"
#include "skin/skin_status.h"

enum class FileNeed {
  Nothing,        // ad-free, missing, left out by its switches, or without an original
  Work,           // an edit would apply, a backup would be made or renewed, or it fails
  UnknownLayout,  // its recipe runs but finds none of its anchors
  Damaged,        // no skin (SkinJudgement::Damaged): nothing to do, and a failure
};

// Why a removal with every switch there has nothing to do.
enum class NoWork {
  AdFree,        // every file its switches ask for is ad-free, missing or without an original
  AdsLeft,       // some file is of a layout this tool does not know, or damaged
  EveryEditOff,  // the switches turn every edit off: the files were not even looked at
};

struct RemovalNeed {
  bool switchesPresent = false;  // all six exist; otherwise the removal's own path tells
  bool everyEditOff = false;     // no switch that turns an edit on is on
  std::array<FileNeed, messenger::kSkinFileTable.size()> files{};
  // For each Damaged file, which of BackupPlan's Damaged plans it is.
  std::array<BackupPlan, messenger::kSkinFileTable.size()> plans{};
  bool AnyWork() const;
  bool AnyUnknownLayout() const;
  bool AnyDamaged() const;
  NoWork WhyNoWork() const;
};

// Reads the switches and the files; prints nothing, writes nothing but
// the edited copy a reading's copyEditedWith asks for. What was read and
// judged of each file is left in `readings`, when given, for the removal
// that follows, so that none is read or judged again; a large file read in
// pieces stays open there until its recipe lets it go.
RemovalNeed AssessRemoval(const Installation& installation, SkinReadings* readings = nullptr);

// Looks the main window's three switches up, in this order.
MainSwitches ReadMainWindowSwitches(const Installation& installation);

// Whether the switches let an edit be made: the chat and memo recipes run
// only with theirs on, the main window's rows each under their own.
bool EditSwitchedOn(SkinEdit edit, const MainSwitches& main);

// The switch without which the file's recipe does not run at all.
std::optional<platform::WideView> RecipeSwitch(platform::WideView skin);
