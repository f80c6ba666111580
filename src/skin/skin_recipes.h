// The ad removal proper: fixed text edits on three skin files, as pure
// functions over a text, so that a report or a dry run can apply them
// without touching any file: the main window's rows (main_window_rows.h,
// and main_window_pieces.h for a file too large to hold), the chat chain
// and the memo chain. The removal runs them as recipes (see
// operations/recipe_run.h), which read, save and report.
#pragma once

#include "skin/chat_chain.h"
#include "skin/edit_summary.h"
#include "skin/main_window_pieces.h"
#include "skin/main_window_rows.h"
#include "skin/memo_chain.h"

// How a recipe's run ended, for callers that report it; the menu does not
// look at it.
enum class PatchResult {
  NotOpened,          // missing or not openable: nothing after the heading
  NoBackup,           // left alone, as a restore could not bring it back
  NotWhollyReadable,  // left alone, as saving would cut or alter it
  SaveFailed,         // the file keeps its bytes from before
  RightsRefused,      // Windows refused the save for lack of rights; the rights line said so
  NoOriginal,         // already edited and no backup: the recipe did not run
  HalfEdited,         // partly edited and no backup: the recipe did not run
  BackupNotRenewed,   // its backup is older and could not be renewed: the recipe did not run
  Damaged,            // the file is no skin (SkinJudgement::Damaged): the recipe did not run
  Saved,              // ran to its end; a file the edits left as it was is not written
};
struct PatchOutcome {
  PatchResult result = PatchResult::NotOpened;
  // Only for Saved:
  bool changed = false;        // the edits changed the text
  bool alreadyAdFree = false;  // unchanged, and it carries this tool's edits
  bool editsAsked = true;      // false for the main window with its switches off
  unsigned error = 0;          // for SaveFailed and RightsRefused: the system's code
  bool held = false;           // for SaveFailed: another program held the file
};
