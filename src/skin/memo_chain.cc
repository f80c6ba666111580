#include "skin/memo_chain.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "skin/chain_edits.h"
#include "skin/recipe_anchors.h"
#include "skin/skin_document.h"
#include "skin/unit_search.h"
#include "skin/xml_markup.h"

namespace {

using platform::WideString;
using platform::WideView;

using namespace recipe_anchors;

// The first ticker mode that counts stands in this tool's comment.
bool TickerModeCommented(WideView text, const XmlMarkup& markup) {
  if (markup.declaresDocumentType) return false;
  const std::size_t at = FindInMarkupOrOwnComment(text, markup, kTickerMode, 0);
  return at != unit_search::kNone && OwnCommentBefore(text, markup, at);
}

// The ticker mode's start tag and the "</mode>" that closes that same
// element; nullopt when another mode opens between them or the element
// cannot be enclosed in a comment.
struct ModePlaces {
  std::size_t start;
  std::size_t end;
};
std::optional<ModePlaces> FindTickerMode(WideView text, const XmlMarkup& markup) {
  constexpr std::size_t kNone = unit_search::kNone;
  const std::size_t start = FindInMarkup(text, markup, kTickerMode, 0);
  if (start == kNone) return std::nullopt;
  const std::size_t end = FindInMarkup(text, markup, kModeEnd, start);
  if (end == kNone) return std::nullopt;
  // Any "<mode" counts here, markup or not: the comment would enclose it.
  const std::size_t inner = unit_search::Find(text, kModeStart, start + kModeStart.size());
  if (inner != kNone && inner < end) return std::nullopt;
  if (!FitsInComment(text.substr(start, end + kModeEnd.size() - start))) return std::nullopt;
  return ModePlaces{start, end};
}

}  // namespace

bool MemoReadWindowIsEdited(WideView text) {
  return TickerModeCommented(text, ScanMarkup(text));
}

MemoReadEdits PlanMemoReadWindowEdits(WideView text, WideString& edited) {
  MemoReadEdits edits;
  const XmlMarkup markup = ScanMarkup(text);
  edits.alreadyEdited = TickerModeCommented(text, markup);
  // Earlier versions searched the plain text and could leave their comment
  // where no anchor counts now.
  edits.editedOutsideMarkup =
      !edits.alreadyEdited && StandsAnywhere(text, kCommentStart, kTickerMode);
  // A document type could give any name or attribute another meaning: no
  // anchor of such a text counts.
  if (edits.editedOutsideMarkup || markup.declaresDocumentType) return edits;
  // Exactly two digits and the value's end: any other height is not the
  // one these edits are for.
  const std::size_t height = FindInMarkup(text, markup, kTickerHeight, 0, true);
  const std::size_t digits = height == unit_search::kNone ? height : height + kTickerHeight.size();
  const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  edits.heightFound = digits != unit_search::kNone &&
                      digits + kZeroDigits.size() < text.size() && isDigit(text[digits]) &&
                      isDigit(text[digits + 1]) && text[digits + kZeroDigits.size()] == u'"';
  edits.heightMade = edits.heightFound && text.substr(digits, kZeroDigits.size()) == kZeroDigits;
  const std::optional<ModePlaces> mode =
      edits.alreadyEdited ? std::nullopt : FindTickerMode(text, markup);
  // Both edits or neither: a zero height with the ticker still there, or a
  // ticker gone with its room kept, is not the layout these edits are for.
  // A height of 00 may be the messenger's own; the comment is this tool's,
  // and a text that has it without the height is an edit left half done.
  if (!edits.heightFound || !mode) return edits;
  // A height inside the ticker mode would be commented out with it, and no
  // longer count as made.
  if (height >= mode->start && height < mode->end + kModeEnd.size()) return edits;
  std::vector<TextEdit> whole = {{mode->start, kModeStart.size(), kModeStartCommented},
                                 {mode->end, kModeEnd.size(), kModeEndCommented}};
  if (!edits.heightMade) whole.push_back({digits, kZeroDigits.size(), kZeroDigits});
  if (!EditWhole(text, std::move(whole), edited)) return edits;
  edits.tickerHeightChanged = !edits.heightMade;
  edits.modeCommented = true;
  return edits;
}

MemoReadEdits ApplyMemoReadWindowEdits(SkinDocument& document) {
  return ApplyPlanned(document, &PlanMemoReadWindowEdits, &MemoReadEdits::modeCommented);
}
