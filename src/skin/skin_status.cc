#include "skin/skin_status.h"

#include "messenger/installation.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"

namespace {

using platform::WideString;
using platform::WideView;

// A main-window row would apply while its pattern is there; it is made when
// only its replacement is.
EditState RowState(std::size_t patterns, std::size_t editedForms) {
  // Patterns come first: with one pattern left beside two edited forms a run would still change
  // the text, so the row is not made yet.
  if (patterns != 0) return EditState::WouldApply;
  return editedForms != 0 ? EditState::AlreadyMade : EditState::NotFound;
}

EditState Made(bool made) { return made ? EditState::AlreadyMade : EditState::NotFound; }

}  // namespace

std::vector<EditCheck> CheckChatWindowEdits(WideView text, std::optional<WideString>* edited) {
  WideString made;
  const ChatEdits edits = PlanChatWindowEdits(text, made);
  // The edits go in together: one would apply only where all would.
  const bool applies = edits.chainApplied;
  if (applies && edited) *edited = std::move(made);
  // Some of this tool's edit, and not the chain's whole edit.
  if (edits.editedOutsideMarkup) {
    return {{SkinEdit::ChatTickerButton, EditState::AlreadyMade},
            {SkinEdit::ChatCellBackground, EditState::NotFound},
            {SkinEdit::ChatBannerComment, EditState::NotFound}};
  }
  if (applies) {
    return {{SkinEdit::ChatTickerButton, EditState::WouldApply},
            {SkinEdit::ChatCellBackground, EditState::WouldApply},
            {SkinEdit::ChatBannerComment, EditState::WouldApply}};
  }
  return {{SkinEdit::ChatTickerButton, Made(edits.buttonMade)},
          {SkinEdit::ChatCellBackground, Made(edits.buttonMade && edits.cellMade)},
          {SkinEdit::ChatBannerComment, Made(edits.buttonMade && edits.commentMade)}};
}

std::vector<EditCheck> CheckMemoReadWindowEdits(WideView text, std::optional<WideString>* edited) {
  WideString made;
  const MemoReadEdits edits = PlanMemoReadWindowEdits(text, made);
  if (edits.modeCommented && edited) *edited = std::move(made);
  if (edits.editedOutsideMarkup) {
    return {{SkinEdit::MemoTickerHeight, EditState::NotFound},
            {SkinEdit::MemoTickerModeComment, EditState::AlreadyMade}};
  }
  const EditState height =
      edits.tickerHeightChanged ? EditState::WouldApply : Made(edits.heightMade);
  const EditState comment = edits.modeCommented ? EditState::WouldApply : Made(edits.alreadyEdited);
  return {{SkinEdit::MemoTickerHeight, height}, {SkinEdit::MemoTickerModeComment, comment}};
}

std::vector<EditCheck> CheckMainWindowEdits(WideView text) {
  return CheckMainWindowEdits(CountMainWindowRows(text));
}

std::vector<EditCheck> CheckMainWindowEdits(const MainRowCounts& counts) {
  const MainEdits& patterns = counts.patterns;
  const MainEdits& forms = counts.editedForms;
  return {{SkinEdit::MainTickerElement, RowState(patterns.tickerElement, forms.tickerElement)},
          {SkinEdit::MainTickerRow, RowState(patterns.tickerRow, forms.tickerRow)},
          {SkinEdit::MainBottomRow, RowState(patterns.bottomRow, forms.bottomRow)},
          {SkinEdit::MainInfoPanelElement,
           RowState(patterns.infoPanelElement, forms.infoPanelElement)},
          {SkinEdit::MainInfoPanelRow, RowState(patterns.infoPanelRow, forms.infoPanelRow)}};
}

bool MadeAllTogether(SkinEdit edit) {
  switch (edit) {
    case SkinEdit::ChatTickerButton:
    case SkinEdit::ChatCellBackground:
    case SkinEdit::ChatBannerComment:
    case SkinEdit::MemoTickerHeight:
    case SkinEdit::MemoTickerModeComment:
      return true;
    // An edit that stands or falls with others must be listed above; here it would be judged as an
    // independent row.
    default:
      return false;
  }
}

SkinStatus Classify(const std::vector<EditCheck>& checks) {
  std::size_t applies = 0;
  std::size_t made = 0;
  for (const EditCheck& check : checks) {
    if (check.state == EditState::WouldApply) ++applies;
    if (check.state == EditState::AlreadyMade) ++made;
  }
  SkinStatus status;
  // Set before the early return below, since IsHalfEdit needs it for a NotRecognised file too: a
  // chat text with two of three edits made ends there.
  status.carriesEdits = made != 0;
  // The chat and memo edits are made all together: a file in which one
  // cannot be made is of a layout they are not for, whatever else it holds.
  if (!checks.empty() && MadeAllTogether(checks.front().edit) && applies + made != checks.size()) {
    status.state = SkinState::NotRecognised;
    return status;
  }
  // Of the main window's five rows, five that apply give Original, two that apply and three made
  // give Partly, and one made with four not found gives AdFree. An empty list ends as
  // NotRecognised.
  if (applies == 0) {
    status.state = made != 0 ? SkinState::AdFree : SkinState::NotRecognised;
  } else {
    status.state = applies == checks.size() ? SkinState::Original : SkinState::Partly;
  }
  return status;
}

bool IsHalfEdit(const std::vector<EditCheck>& checks) {
  if (checks.empty() || !MadeAllTogether(checks.front().edit)) return false;
  const SkinStatus status = Classify(checks);
  return status.carriesEdits && status.state != SkinState::AdFree;
}

SkinStatus ClassifyChatWindow(WideView text) { return Classify(CheckChatWindowEdits(text)); }
SkinStatus ClassifyMemoReadWindow(WideView text) {
  return Classify(CheckMemoReadWindowEdits(text));
}
SkinStatus ClassifyMainWindow(WideView text) { return Classify(CheckMainWindowEdits(text)); }

std::vector<EditCheck> CheckSkinEdits(WideView skin, WideView text,
                                      std::optional<WideString>* edited) {
  if (skin == messenger::kChatWindowSkin) return CheckChatWindowEdits(text, edited);
  if (skin == messenger::kMemoReadWindowSkin) return CheckMemoReadWindowEdits(text, edited);
  if (skin == messenger::kMainWindowSkin) return CheckMainWindowEdits(text);
  return {};
}

bool AllMade(const std::vector<EditCheck>& checks) {
  for (const EditCheck& check : checks) {
    if (check.state != EditState::AlreadyMade) return false;
  }
  return !checks.empty();
}
