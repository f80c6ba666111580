// One copy of each skin file's original in the BackUP folder, kept equal to
// the messenger's own file across its updates, and putting those copies
// back only where they are the originals of the files beside them.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "backup/backup_plan.h"
#include "messenger/installation.h"
#include "report/reporter.h"
#include "skin/skin_document.h"
#include "skin/main_window_rows.h"
#include "skin/skin_lineage.h"

// What became of one row of messenger::kSkinFileTable, in the table's order.
// NotTried comes first, so that a fresh outcome holds it for every row.
enum class BackupResult {
  NotTried,         // the backup folder could not be made, or a refusal stopped the run
  AlreadyBackedUp,  // a backup was there and was kept
  Copied,
  Renewed,          // the messenger was updated: the backup now holds its new file
  NoOriginal,       // already edited and no backup: left alone, nothing copied
  HalfEdited,       // partly edited and no backup: left alone, nothing copied
  SkinMissing,      // nothing to keep
  CopyFailed,       // the skin file is there but could not be copied
  RenewFailed,      // the messenger was updated and its new file could not be copied;
                    // the older backup stays, and the file must not be edited
  Damaged,          // the skin file is no skin: nothing kept, and it must not be edited
};
struct BackupOutcome {
  bool folderReady = false;
  // A backup an update replaced could not be kept in BackUP\old (said so);
  // the renewal went on.
  bool previousNotKept = false;
  // Windows refused a write for lack of rights; the rights line was printed
  // and nothing after it was tried.
  bool rightsRefused = false;
  std::array<BackupResult, messenger::kSkinFileTable.size()> files{};
  // Per row: the backup stayed a second name of its skin file after the
  // edits (see SeparateBackups); its line was said.
  std::array<bool, messenger::kSkinFileTable.size()> notSeparated{};
  // Per row: the copy, the renewal or the separation that failed met a
  // file another program held.
  std::array<bool, messenger::kSkinFileTable.size()> held{};
};

enum class RestoreResult {
  NotTried,       // the backup folder could not be reached, or a refusal stopped the run
  NoBackup,       // nothing to bring back; the skin file is as it was
  Restored,
  RestoredOverDamaged,  // the skin file was no skin; the backup is back
  RestoredAnyway,  // refused at first, moved back because the user said so or /force
  BackupDeleted,  // the skin file has its ads and equals the backup
  BackupKept,     // the skin file has its ads; the older backup stays
  Refused,        // not the original of the skin file; both stay
  MoveFailed,     // the backup stays in the folder
};
struct RestoreOutcome {
  bool folderReady = false;
  bool damagedNotKept = false;  // a damaged skin file could not be kept in BackUP\old (said so)
  bool rightsRefused = false;
  std::array<RestoreResult, messenger::kSkinFileTable.size()> files{};
  // A MoveFailed row whose file another program held past the wait.
  std::array<bool, messenger::kSkinFileTable.size()> held{};
  // Why a Refused row was refused: RestorePlan::Refuse, NotComparable or
  // BackupDamaged.
  std::array<RestorePlan, messenger::kSkinFileTable.size()> refusedFor{};
};

// One skin file read and judged once for a whole removal: by the check
// for work or else by the backup, which plans from it, and its recipe then
// edits what was read.
struct SkinReading {
  LoadedSkin file;          // file.tried false: not read yet
  SkinJudgement judgement;  // of `file`, once tried, when the file is there
  std::optional<BackupPlan> plan;
  // The main window's switches, when given before it is read: the read that
  // judges a large main window also writes its edited copy (LoadAndJudge).
  std::optional<MainSwitches> copyEditedWith;
};

// The skin files in the order of messenger::kSkinFileTable.
using SkinReadings = std::array<SkinReading, messenger::kSkinFileTable.size()>;

// Before a removal edits anything: keeps the original of each skin file
// that has no backup yet, renews a backup that an update of the messenger
// left behind, and never keeps a file that already carries this tool's
// edits. A first backup is a second name of the skin file where the file
// system allows, which costs no copy: the edit replaces the skin file by a
// new file, and the original lives on under the backup's name alone.
// A file `readings` holds read already is planned from what was read;
// each file read on the way is left there, when given.
// `install` is the installation folder, ending in its separator, in each
// of these.
BackupOutcome BackUpSkinFiles(Reporter& reporter, platform::WideView install,
                              SkinReadings* readings = nullptr);

// The line for a skin file of one of the Damaged plans (%s: its full
// path); nullptr for any other plan.
enum class BackupPlan;
const char16_t* DamagedSkinLine(BackupPlan plan);

// After the edits: a backup that is still a second name of its skin file
// (the file was not edited after all, or an earlier run was cut off)
// becomes a file of its own, so that nothing written into the skin file
// later can reach the original. A file another program holds is waited
// for as every write is. Each failure is said and noted in `outcome`.
void SeparateBackups(Reporter& reporter, platform::WideView install, BackupOutcome& outcome);

// Moves each backup back over its skin file where it is that file's
// original (a damaged skin file that is not empty is kept in BackUP\old
// first), then removes the backup folder if it is empty (menu choice 2):
// BackUP\old is never emptied by it. Rows
// refused because the skin file is not an edit of its backup are moved all
// the same when `restoreAnyway` (asked once, after every row's line) says
// so; without it they stay.
using RestoreAnyway = std::function<bool()>;
RestoreOutcome RestoreSkinFiles(Reporter& reporter, platform::WideView install,
                                const RestoreAnyway& restoreAnyway = nullptr);

// The same with the refused rows moved back without asking (/force): no
// refusal line, only what became of each such row.
RestoreOutcome RestoreSkinFilesForced(Reporter& reporter, platform::WideView install);

// Removes the temporary files an interrupted run of ours left beside the
// skin files, in the backup folder and in BackUP\old. Nothing else is
// touched. Beside a skin file whose reading holds its edited copy, swept
// already when that copy was made (LoadAndJudge), nothing is removed.
void RemoveLeftovers(platform::WideView install, const SkinReadings* readings = nullptr);
