// The main window's recipe over a file too large to hold whole, read in
// pieces (see SkinUnitPieces): no row holds a line end, so the rows stand
// in the file's units as in the decoded text.
#pragma once

#include <optional>

#include "platform/wide.h"
#include "skin/edited_copy.h"
#include "skin/edit_summary.h"
#include "skin/main_window_rows.h"

class BackgroundPlausibilityScan;
class SkinUnitPieces;
class SkinTextPieces;

// The same over a main window file read in pieces (see SkinUnitPieces):
// no form holds a line end, so they stand in the file's units as in the
// text. The reading's problem is then the pieces' Problem(). A `judge`,
// when given, is fed every unit read, in order, without a copy.
MainRowCounts CountMainWindowRows(SkinUnitPieces& pieces,
                                  BackgroundPlausibilityScan* judge = nullptr);

// The main window's edits under `switches` over a file read in pieces,
// saved over `path` as SkinDocument::Save saves: the file gets exactly the
// bytes that reading it whole, ApplyMainWindowEdits and Save would give.
// A file that proves not wholly readable by its end is not saved.
struct MainPiecesSave {
  unsigned error = 0;       // of the save; 0 also when not saved for the reading's sake
  bool wholeRead = true;    // false: the pieces met a problem, and nothing was saved
  MainEdits edits;          // as ApplyMainWindowEdits counts them
  MainEdits editedForms;    // those the text held before
};
MainPiecesSave SaveMainWindowEditsInPieces(platform::WideView path, SkinUnitPieces& pieces,
                                           const MainSwitches& switches);

// CountMainWindowRows and SaveMainWindowEditsInPieces' edits under
// `switches` in one read of the pieces: the edited bytes go to a new file
// beside `path` as the rows are counted. `copy` gets that file only when
// the switches change the file and it proved wholly readable; a copy that
// could not be made or written is dropped, and the count goes on. A
// `judge` is fed the units as the edits leave them, without a copy: the
// edits change only digits inside a quoted value, which
// PlausibilityScan passes over whatever they are, so it judges them as it
// would the file.
MainRowCounts CountAndCopyMainWindowRows(platform::WideView path, SkinUnitPieces& pieces,
                                         const MainSwitches& switches, EditedCopy& copy,
                                         BackgroundPlausibilityScan* judge = nullptr);

// The main window recipe's edits under `switches` over a file read in
// pieces, whose rows were counted when it was judged (`counts`): a file
// they would leave as it is is neither read again nor written. `error` is
// the save's, and `whole` false when the file proved not wholly readable
// and was not saved.
EditSummary EditMainWindowInPieces(platform::WideView path, SkinUnitPieces& pieces,
                                   const MainSwitches& switches, const MainRowCounts& counts,
                                   unsigned& error, bool& whole);

// What IsOwnEditOf tells of the main window, over two texts read in pieces,
// so that neither large file is held whole: true when the main window's
// edits under some setting of its switches turn `original` into `current`
// and change it on the way. nullopt when either proves not wholly readable.
std::optional<bool> IsMainWindowEditInPieces(SkinTextPieces& current, SkinTextPieces& original);
