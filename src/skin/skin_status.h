// What state a skin text is in, as far as this tool's edits go: worked out
// by running the recipes' own edits on a copy, so the report and the dry
// run can never disagree with what a removal would do.
#pragma once

#include <optional>
#include <vector>

#include "platform/wide.h"
#include "skin/skin_recipes.h"

// One edit of a recipe, in the order the recipe makes them. The comment
// markers of the chat button and of the memo ticker mode count as one edit
// each, as the recipes write both markers or neither.
enum class SkinEdit {
  ChatTickerButton,
  ChatCellBackground,
  ChatBannerComment,
  MemoTickerHeight,
  MemoTickerModeComment,
  MainTickerElement,
  MainTickerRow,
  MainBottomRow,
  MainInfoPanelElement,
  MainInfoPanelRow,
};

enum class EditState {
  WouldApply,   // a removal would change the text here
  AlreadyMade,  // the text holds what this edit writes, and nothing is left to change
  NotFound,     // neither: the anchor or pattern is not in the text, or the
                // edit cannot be made there (for the chat and memo windows,
                // as one of the recipe's edits together cannot)
};

struct EditCheck {
  SkinEdit edit;
  EditState state;
};

// Every edit of the recipe with its state. The chat and memo windows'
// edits would apply only all together (see ApplyChatWindowEdits); a chat
// text that holds the tool's ticker button is left alone by the recipe as
// a whole, and its edits count as made as far as they are there. An
// earlier version's edit where no anchor counts now (editedOutsideMarkup)
// is the ticker button or the memo comment made and the other edits not
// found: a half edit. The main window's five rows are checked whatever the
// switches say.
// A text the chat or memo edits would change gives its edited form to
// `edited`, when given: made and checked once, for the recipe to save.
std::vector<EditCheck> CheckChatWindowEdits(
    platform::WideView text, std::optional<platform::WideString>* edited = nullptr);
std::vector<EditCheck> CheckMemoReadWindowEdits(
    platform::WideView text, std::optional<platform::WideString>* edited = nullptr);
std::vector<EditCheck> CheckMainWindowEdits(platform::WideView text);
// The same from the counts of the rows.
std::vector<EditCheck> CheckMainWindowEdits(const MainRowCounts& counts);

enum class SkinState {
  Original,       // every edit would apply and none is made
  AdFree,         // some edits are made and none would apply
  Partly,         // some would apply, and others are made or not found
  NotRecognised,  // nothing found: a removal would change nothing
};

struct SkinStatus {
  SkinState state = SkinState::NotRecognised;
  bool carriesEdits = false;  // at least one edit is made
};

// True for the edits of the chat and memo windows, which a recipe makes all
// together or not at all; the main window's rows go each their own way.
bool MadeAllTogether(SkinEdit edit);

// A file whose edits are made all together and one of them cannot be is
// NotRecognised, whatever the others are.
SkinStatus Classify(const std::vector<EditCheck>& checks);

// A chat or memo text that carries some of this tool's edits and not all
// of them (an earlier version's chain that stopped part way): not ad-free,
// and only its original could be edited whole.
bool IsHalfEdit(const std::vector<EditCheck>& checks);

SkinStatus ClassifyChatWindow(platform::WideView text);
SkinStatus ClassifyMemoReadWindow(platform::WideView text);
SkinStatus ClassifyMainWindow(platform::WideView text);

// The checks of the recipe that edits this skin file (one of the
// messenger::k...Skin paths).
std::vector<EditCheck> CheckSkinEdits(platform::WideView skin, platform::WideView text,
                                      std::optional<platform::WideString>* edited = nullptr);

// Every check says its edit is made: a text its recipe leaves as it is
// because it carries the whole edit.
bool AllMade(const std::vector<EditCheck>& checks);
