// What state a skin text is in, as far as this tool's edits go: worked out
// by running the recipes' own edits on a copy, so the report and the dry
// run can never disagree with what a removal would do.
#pragma once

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
  NotFound,     // neither: the anchor or pattern is not in the text
};

struct EditCheck {
  SkinEdit edit;
  EditState state;
};

// Every edit of the recipe with its state. A chat text that already holds
// the tool's ticker button is left alone by the recipe as a whole, so all
// three of its edits count as made. The main window's five rows are checked
// whatever the switches say.
std::vector<EditCheck> CheckChatWindowEdits(platform::WideView text);
std::vector<EditCheck> CheckMemoReadWindowEdits(platform::WideView text);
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

SkinStatus Classify(const std::vector<EditCheck>& checks);

SkinStatus ClassifyChatWindow(platform::WideView text);
SkinStatus ClassifyMemoReadWindow(platform::WideView text);
SkinStatus ClassifyMainWindow(platform::WideView text);

// The checks of the recipe that edits this skin file (one of the
// messenger::k...Skin paths).
std::vector<EditCheck> CheckSkinEdits(platform::WideView skin, platform::WideView text);
