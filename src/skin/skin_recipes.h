// The ad removal proper: fixed text edits on three skin files, as pure
// functions over a text, so that a report or a dry run can apply them
// without touching any file. The removal runs them as recipes (see
// operations/recipe_run.h), which read, save and report.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/wide.h"

class SkinDocument;
class SkinUnitPieces;
class SkinTextPieces;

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

// What the edits of one recipe came to, in the terms of PatchOutcome.
struct EditSummary {
  bool changed = false;
  bool alreadyAdFree = false;
  bool editsAsked = true;
};

// Chat window: one search chain, each step starting where the previous one
// found its anchor, in markup only (see XmlMarkup). Its four edits are made
// all together or not at all: only where the ad button is the first element
// of the wide cell the chain finds, ends with the "/>" it finds, and
// encloses no comment or CDATA section, and only where a well-formed text
// stays well-formed. A text that declares a document type is not edited.
struct ChatEdits {
  // What the text held of this tool's edit before. Without the ticker
  // button none of it counts: a background or a commented button is then
  // the messenger's own.
  bool buttonMade = false;
  bool cellMade = false;
  bool commentMade = false;
  bool alreadyEdited = false;  // all of it: the chain was left out
  // The ticker button after the control outside markup, as versions that
  // searched the plain text could leave it: this tool's edit, the chain
  // left out, and none of it made where it counts.
  bool editedOutsideMarkup = false;
  // The chain's four edits, made now: the button inserted, the cell
  // decorated, the banner commented out (its opening and its end).
  bool chainApplied = false;
};
ChatEdits ApplyChatWindowEdits(SkinDocument& document);

// The same over a text left as it is: the edited text goes to `edited`
// (and only when chainApplied).
ChatEdits PlanChatWindowEdits(platform::WideView text, platform::WideString& edited);

// True when the text holds every edit of the chat chain.
bool ChatWindowIsEdited(platform::WideView text);

// Memo-reading window: the ticker height, and the ticker mode commented
// out, their anchors in markup only (see XmlMarkup). Both are made (the
// height may be 00 already), or both stand, or neither is written: the
// height only where its anchor is followed by exactly two digits and the
// value's closing quote, the comment only where the first "</mode>" after
// the ticker mode closes it, with no other mode opened between them and no
// comment or CDATA section inside, and only where a well-formed text stays
// well-formed. A text that declares a document type is not edited.
struct MemoReadEdits {
  bool heightFound = false;          // the height anchor, two digits, the quote
  bool heightMade = false;           // those digits are 00
  bool alreadyEdited = false;        // the ticker mode stands in this tool's comment
  // This tool's comment opening before a ticker mode outside markup, as
  // versions that searched the plain text could leave it: the chain left
  // out, and none of it made where it counts.
  bool editedOutsideMarkup = false;
  bool tickerHeightChanged = false;  // written now
  bool modeCommented = false;        // the ticker mode's comment written now, opening and end
};
MemoReadEdits ApplyMemoReadWindowEdits(SkinDocument& document);

// The same over a text left as it is: the edited text goes to `edited`
// (and only when modeCommented).
MemoReadEdits PlanMemoReadWindowEdits(platform::WideView text, platform::WideString& edited);

// True when the image_ticker_mode element the chain would act on already
// stands inside the comment marker this tool writes.
bool MemoReadWindowIsEdited(platform::WideView text);

// Main window: replace-alls, each group under its own switch. They find
// nothing on a text they have already edited.
struct MainSwitches {
  bool ad = false;         // MainView_AD
  bool blank = false;      // MainView_Blank
  bool infoPanel = false;  // MainView_InfoPanel
};
// How many occurrences each replace-all changed.
struct MainEdits {
  std::size_t tickerElement = 0;
  std::size_t tickerRow = 0;
  std::size_t bottomRow = 0;
  std::size_t infoPanelElement = 0;
  std::size_t infoPanelRow = 0;
};
MainEdits ApplyMainWindowEdits(SkinDocument& document, const MainSwitches& switches);

// What the main window's edits under `switches` came to: `edits` made,
// `forms` (the edited forms) the text held before.
EditSummary MainSummary(const MainSwitches& switches, const MainEdits& edits,
                        const MainEdits& forms);

// Some row that the switches ask for has its pattern in the text.
bool AnySwitchedOn(const MainSwitches& switches, const MainEdits& patterns);

// How many times each replacement text already stands in the text: what an
// earlier run left behind.
MainEdits CountMainWindowEditedForms(platform::WideView text);

// In one pass over the text: how many times each row's pattern stands in it
// (what ApplyMainWindowEdits with every switch on would change) and each
// edited form (CountMainWindowEditedForms).
struct MainRowCounts {
  MainEdits patterns;
  MainEdits editedForms;
};
MainRowCounts CountMainWindowRows(platform::WideView text);

// The same over a main window file read in pieces (see SkinUnitPieces):
// no form holds a line end, so they stand in the file's units as in the
// text. The reading's problem is then the pieces' Problem().
MainRowCounts CountMainWindowRows(SkinUnitPieces& pieces);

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

// The main window recipe's edits under `switches`, over a text whose rows
// were counted when it was judged (`counts`): a text they would leave as
// it is is neither gone through again nor, in pieces, written. In pieces,
// `error` is the save's and `whole` false when the file proved not wholly
// readable and was not saved.
EditSummary EditMainWindow(SkinDocument& document, const MainSwitches& switches,
                           const MainRowCounts& counts);
EditSummary EditMainWindowInPieces(platform::WideView path, SkinUnitPieces& pieces,
                                   const MainSwitches& switches, const MainRowCounts& counts,
                                   unsigned& error, bool& whole);

// What IsOwnEditOf tells of the main window, over two texts read in pieces,
// so that neither large file is held whole: true when the main window's
// edits under some setting of its switches turn `original` into `current`
// and change it on the way. nullopt when either proves not wholly readable.
std::optional<bool> IsMainWindowEditInPieces(SkinTextPieces& current, SkinTextPieces& original);
