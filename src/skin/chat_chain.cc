#include "skin/chat_chain.h"

#include <cstddef>
#include <optional>
#include <utility>

#include "skin/chain_edits.h"
#include "skin/recipe_anchors.h"
#include "skin/skin_document.h"
#include "skin/unit_search.h"
#include "skin/xml_check.h"
#include "skin/xml_markup.h"

namespace {

using platform::WideString;
using platform::WideView;

using namespace recipe_anchors;

// Just past the '>' that ends the tag going on at `from`, quoted values
// skipped; kNone when a '<' or the end of the text comes first.
std::size_t TagEnd(WideView text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'"' || c == u'\'') {
      const std::size_t close = text.find(c, i + 1);
      if (close == WideView::npos) return unit_search::kNone;
      i = close;
    } else if (c == u'>') {
      return i + 1;
    } else if (c == u'<') {
      return unit_search::kNone;
    }
  }
  return unit_search::kNone;
}

// Where the chat chain's four edits go: after the control, after the wide
// cell's anchor, and around the ad button, which must be the cell's first
// element and end with the "/>" the chain finds. nullopt when any of this
// does not hold: commenting out what the chain finds then would take more
// than the ad button, or leave its comment open.
struct ChatPlaces {
  std::size_t control;
  std::size_t cell;
  std::size_t button;
  std::size_t buttonEnd;  // its "/>"
};
std::optional<ChatPlaces> FindChatPlaces(WideView text, const XmlMarkup& markup) {
  constexpr std::size_t kNone = unit_search::kNone;
  ChatPlaces at{};
  at.control = FindInMarkup(text, markup, kExtendedControl, 0);
  if (at.control == kNone) return std::nullopt;
  at.cell = FindInMarkup(text, markup, kWideCell, at.control);
  if (at.cell == kNone) return std::nullopt;
  const std::size_t cellOpened = TagEnd(text, at.cell + kWideCell.size());
  if (cellOpened == kNone || text[cellOpened - 2] == u'/') return std::nullopt;
  at.button = FindInMarkup(text, markup, kButtonStart, at.cell);
  if (at.button == kNone || at.button < cellOpened) return std::nullopt;
  for (std::size_t i = cellOpened; i < at.button; ++i) {
    if (!IsXmlSpace(text[i])) return std::nullopt;
  }
  const std::size_t nameEnd = at.button + kButtonStart.size();
  if (nameEnd >= text.size() ||
      !(IsXmlSpace(text[nameEnd]) || text[nameEnd] == u'/' || text[nameEnd] == u'>')) {
    return std::nullopt;
  }
  at.buttonEnd = FindInMarkup(text, markup, kElementEnd, at.button);
  const std::size_t buttonClosed = TagEnd(text, nameEnd);
  if (at.buttonEnd == kNone || buttonClosed != at.buttonEnd + kElementEnd.size()) {
    return std::nullopt;
  }
  const std::size_t cellEnd = FindInMarkup(text, markup, kCellEnd, cellOpened);
  if (cellEnd == kNone || cellEnd < buttonClosed) return std::nullopt;
  if (!FitsInComment(text.substr(at.button, buttonClosed - at.button))) return std::nullopt;
  return at;
}

// Which of the chat chain's edits the text holds. Only the button this
// tool inserts is its own: without it, a background or a commented button
// is the messenger's.
struct ChatMade {
  bool button = false;
  bool cell = false;
  bool comment = false;
};
ChatMade FindChatEditsMade(WideView text, const XmlMarkup& markup) {
  constexpr std::size_t kNone = unit_search::kNone;
  ChatMade made;
  const std::size_t control = FindInMarkup(text, markup, kExtendedControl, 0);
  if (control == kNone) return made;
  made.button = text.substr(control + kExtendedControl.size()).starts_with(kTickerButton);
  if (!made.button) return made;
  const std::size_t cell = FindInMarkup(text, markup, kWideCell, control);
  if (cell == kNone) return made;
  made.cell = text.substr(cell + kWideCell.size()).starts_with(kCellBackground);
  const std::size_t button = FindInMarkupOrOwnComment(text, markup, kButtonStart, cell);
  if (button != kNone && OwnCommentBefore(text, markup, button)) {
    // The comment ends at its first "-->": right after the button's "/>".
    const std::size_t end = text.find(kCommentEnd, button);
    made.comment = end != WideView::npos && end >= kElementEnd.size() &&
                   text.substr(end - kElementEnd.size()).starts_with(kElementEndCommented);
  }
  return made;
}

}  // namespace

bool ChatWindowIsEdited(WideView text) {
  const XmlMarkup markup = ScanMarkup(text);
  if (markup.declaresDocumentType) return false;
  const ChatMade made = FindChatEditsMade(text, markup);
  return made.button && made.cell && made.comment;
}

ChatEdits PlanChatWindowEdits(WideView text, WideString& edited) {
  ChatEdits edits;
  const XmlMarkup markup = ScanMarkup(text);
  // A document type could give any name or attribute another meaning: no
  // anchor of such a text counts.
  const ChatMade made = markup.declaresDocumentType ? ChatMade() : FindChatEditsMade(text, markup);
  edits.buttonMade = made.button;
  edits.cellMade = made.cell;
  edits.commentMade = made.comment;
  // Edited before, whole or in part: running the chain again would find its
  // anchors inside what was written. Only the original can be edited whole.
  if (made.button) {
    edits.alreadyEdited = made.cell && made.comment;
    return edits;
  }
  // Earlier versions searched the plain text and could leave their button
  // where no anchor counts now.
  edits.editedOutsideMarkup = StandsAnywhere(text, kExtendedControl, kTickerButton);
  if (edits.editedOutsideMarkup || markup.declaresDocumentType) return edits;
  const std::optional<ChatPlaces> at = FindChatPlaces(text, markup);
  if (!at) return edits;
  edits.chainApplied =
      EditWhole(text,
                {{at->control + kExtendedControl.size(), 0, kTickerButton},
                 {at->cell + kWideCell.size(), 0, kCellBackground},
                 {at->button, kButtonStart.size(), kButtonStartCommented},
                 {at->buttonEnd, kElementEnd.size(), kElementEndCommented}},
                edited);
  return edits;
}

ChatEdits ApplyChatWindowEdits(SkinDocument& document) {
  return ApplyPlanned(document, &PlanChatWindowEdits, &ChatEdits::chainApplied);
}
