#include "skin/skin_recipes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "messenger/installation.h"
#include "platform/files.h"
#include "skin/messages.h"
#include "skin/write_refusal.h"
#include "skin/recipe_anchors.h"
#include "skin/skin_document.h"
#include "skin/skin_text_pieces.h"
#include "skin/unit_search.h"
#include "skin/xml_check.h"
#include "skin/xml_markup.h"

namespace {

using platform::WideString;
using platform::WideView;

using namespace recipe_anchors;

// Main window: every pattern and its replacement have the same length.
struct ReplaceRow {
  WideView pattern;
  WideView replacement;
};
constexpr ReplaceRow kTickerElement = {
    u"<element name=\"image_ticker_tr\" height_offset=\"-62\"/>",
    u"<element name=\"image_ticker_tr\" height_offset=\"-00\"/>"};
constexpr ReplaceRow kTickerRow = {u"<tr name=\"image_ticker_tr\" height=\"62\">",
                                   u"<tr name=\"image_ticker_tr\" height=\"00\">"};
constexpr ReplaceRow kBottomRow = {u"<tr name=\"main_bottom_tr\" height=\"18\">",
                                   u"<tr name=\"main_bottom_tr\" height=\"00\">"};
constexpr ReplaceRow kInfoPanelElement = {
    u"<element name=\"info_message_panel\" height_offset=\"-21\"/>",
    u"<element name=\"info_message_panel\" height_offset=\"-00\"/>"};
constexpr ReplaceRow kInfoPanelRow = {u"<tr name=\"info_message_panel\" height=\"21\">",
                                      u"<tr name=\"info_message_panel\" height=\"00\">"};
static_assert(kTickerElement.pattern.size() == 53 && kTickerRow.pattern.size() == 39 &&
              kBottomRow.pattern.size() == 38 && kInfoPanelElement.pattern.size() == 56 &&
              kInfoPanelRow.pattern.size() == 42);

// The five rows in the order the replace-alls run, each with its switch and
// its count.
struct MainRow {
  ReplaceRow forms;
  bool MainSwitches::*switchOn;
  std::size_t MainEdits::*count;
  // The second unit of the row's name: it tells the rows with the same
  // opening apart, so most candidates are dismissed by one comparison.
  std::size_t key;
};
constexpr std::size_t NameKey(WideView pattern) { return pattern.find(u'"') + 2; }
constexpr std::array<MainRow, 5> kMainRows = {{
    {kTickerElement, &MainSwitches::ad, &MainEdits::tickerElement, NameKey(kTickerElement.pattern)},
    {kTickerRow, &MainSwitches::ad, &MainEdits::tickerRow, NameKey(kTickerRow.pattern)},
    {kBottomRow, &MainSwitches::blank, &MainEdits::bottomRow, NameKey(kBottomRow.pattern)},
    {kInfoPanelElement, &MainSwitches::infoPanel, &MainEdits::infoPanelElement,
     NameKey(kInfoPanelElement.pattern)},
    {kInfoPanelRow, &MainSwitches::infoPanel, &MainEdits::infoPanelRow,
     NameKey(kInfoPanelRow.pattern)},
}};

// Every pattern and edited form opens with one of these, its name after it.
constexpr WideView kRowOpening = u"<tr name=\"";
constexpr WideView kElementOpening = u"<element name=\"";
constexpr std::size_t kShortestRow = kBottomRow.pattern.size();
constexpr std::size_t kLongestRow = kInfoPanelElement.pattern.size();
static_assert(std::all_of(kMainRows.begin(), kMainRows.end(), [](const MainRow& row) {
  return row.forms.pattern.size() <= kLongestRow;
}));
// ScanMainRows to the text's end.
constexpr std::size_t kNoLast = static_cast<std::size_t>(-1);

// What the one pass below relies on: each form opens as above and holds no
// other '<', its edited form is as long, and none is shorter than the bottom
// row.
constexpr bool FitsTheOnePass(const MainRow& row) {
  const WideView pattern = row.forms.pattern;
  return (pattern.starts_with(kRowOpening) || pattern.starts_with(kElementOpening)) &&
         std::count(pattern.begin(), pattern.end(), u'<') == 1 &&
         row.forms.replacement.size() == pattern.size() &&
         row.forms.replacement.substr(0, row.key + 1) == pattern.substr(0, row.key + 1) &&
         pattern.size() >= kShortestRow;
}
static_assert(std::all_of(kMainRows.begin(), kMainRows.end(), FitsTheOnePass));

// Calls found(row, at, edited) for every pattern (edited false) and edited
// form (true) of the five rows, left to right, in one pass. None of them can
// overlap another, as each holds one '<', at its start: so the five
// replace-alls one after another would edit exactly what this pass finds,
// and a form overwritten behind the scan cannot change what lies ahead.
template <typename Found>
void ScanMainRows(WideView text, Found&& found, std::size_t last = kNoLast) {
  if (text.size() < kShortestRow) return;
  if (last == kNoLast) last = text.size() - kShortestRow;
  using unit_search::PairTest;
  const std::array<PairTest, 2> openings = {{
      {{0, u'<'}, {kRowOpening.size() - 1, u'"'}},
      {{0, u'<'}, {kElementOpening.size() - 1, u'"'}},
  }};
  unit_search::Scan(text.data(), 0, last, openings, [&](std::size_t at) {
    const WideView rest = text.substr(at);
    for (std::size_t row = 0; row < kMainRows.size(); ++row) {
      const ReplaceRow& forms = kMainRows[row].forms;
      const std::size_t key = kMainRows[row].key;
      if (rest.size() < forms.pattern.size() || rest[key] != forms.pattern[key]) continue;
      const WideView here = rest.substr(0, forms.pattern.size());
      const bool edited = here == forms.replacement;
      if (edited || here == forms.pattern) {
        found(row, at, edited);
        break;
      }
    }
    return false;
  });
}

// The replace-alls of the rows whose switches are on, in one pass;
// `editedForms`, when given, counts the edited forms the text held before.
MainEdits EditMainRows(SkinDocument& document, const MainSwitches& switches,
                       MainEdits* editedForms) {
  MainEdits edits;
  ScanMainRows(document.Text(), [&](std::size_t row, std::size_t at, bool edited) {
    const MainRow& main = kMainRows[row];
    if (edited) {
      if (editedForms != nullptr) ++(editedForms->*main.count);
    } else if (switches.*main.switchOn) {
      document.Overwrite(at, main.forms.replacement);
      ++(edits.*main.count);
    }
  });
  return edits;
}

// ScanMainRows over a file read in pieces, one piece a call: calls
// found(window, row, at, edited) for each form, `at` in the window, which
// may be written there; then decided(stretch) with the stretch of the
// units, next in order, that no form found later can reach back into. The
// stretch stays as it is until the next call. The window keeps the last
// units a form may start in until the units after them are there. False
// once the file's end has been decided.
// `Source` gives units as SkinUnitPieces::Next does.
template <typename Source>
class MainRowPieces {
 public:
  explicit MainRowPieces(Source& pieces) : pieces_(pieces) {}

  template <typename Found, typename Decided>
  bool Step(Found&& found, Decided&& decided) {
    constexpr std::size_t kCarried = kLongestRow - 1;
    window_.erase(0, decidedUnits_);
    decidedUnits_ = 0;
    auto inWindow = [&](std::size_t row, std::size_t at, bool edited) {
      found(window_, row, at, edited);
    };
    if (pieces_.Next(window_)) {
      if (window_.size() >= kLongestRow) {
        // From here to the end every form fits in what has been read.
        ScanMainRows(window_, inWindow, window_.size() - kLongestRow);
        decidedUnits_ = window_.size() - kCarried;
        decided(WideView(window_).substr(0, decidedUnits_));
      }
      return true;
    }
    ScanMainRows(window_, inWindow);
    decidedUnits_ = window_.size();
    decided(WideView(window_));
    return false;
  }

 private:
  Source& pieces_;
  WideString window_;
  std::size_t decidedUnits_ = 0;
};

// Thrown by the save's source when the pieces prove not wholly readable:
// the temporary file is dropped and the skin file keeps its bytes.
struct NotWhollyRead {};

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

// A stretch a comment can enclose: one holding a comment, a "--" or a
// CDATA section would end the comment early or nest one in it.
bool FitsInComment(WideView range) {
  return range.find(u"--") == WideView::npos && range.find(u"<![CDATA[") == WideView::npos;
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

// The comment opening this tool writes stands right before `at`, and `at`
// is in a comment opened in markup: that one, or one before it that an
// earlier version's edit of a button commented out already opened.
bool OwnCommentBefore(WideView text, const XmlMarkup& markup, std::size_t at) {
  if (at < kCommentStart.size() ||
      text.substr(at - kCommentStart.size(), kCommentStart.size()) != kCommentStart) {
    return false;
  }
  const XmlMarkup::Stretch* comment = markup.HolderOf(at);
  return comment != nullptr && text.substr(comment->begin - 1).starts_with(kCommentStart);
}

// The first `pattern` at or after `from` that stands in markup or opens
// the comment this tool writes around it, which stands in markup.
std::size_t FindInMarkupOrOwnComment(WideView text, const XmlMarkup& markup, WideView pattern,
                                     std::size_t from) {
  const unit_search::PatternSearch search(pattern, false);
  std::size_t at = search.In(text, from);
  while (at != unit_search::kNone && !markup.IsMarkup(at) && !OwnCommentBefore(text, markup, at)) {
    at = search.In(text, at + 1);
  }
  return at;
}

// `first` followed directly by `second` anywhere in the text, markup or not.
bool StandsAnywhere(WideView text, WideView first, WideView second) {
  return text.find(WideString(first) + WideString(second)) != WideView::npos;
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

// One replacement of a recipe's edit: `count` units at `at` become `with`.
struct TextEdit {
  std::size_t at;
  std::size_t count;
  WideView with;
};

// The text with the edits made, in one pass over it; the edits, given in
// any order, do not overlap.
WideString Spliced(WideView text, std::vector<TextEdit> edits) {
  std::stable_sort(edits.begin(), edits.end(),
                   [](const TextEdit& a, const TextEdit& b) { return a.at < b.at; });
  std::size_t size = text.size();
  for (const TextEdit& edit : edits) size = size - edit.count + edit.with.size();
  WideString edited;
  edited.reserve(size);
  std::size_t from = 0;
  for (const TextEdit& edit : edits) {
    edited.append(text.substr(from, edit.at - from));
    edited.append(edit.with);
    from = edit.at + edit.count;
  }
  edited.append(text.substr(from));
  return edited;
}

// A recipe makes its edits only where they keep a well-formed text
// well-formed; a text that is not checked (or not well-formed) is the
// messenger's reader's to judge. The edited text goes to `edited`, where
// the recipe takes it from: each of the two is checked once. False, and
// `edited` left alone, when the edits would break the text.
bool EditWhole(WideView text, std::vector<TextEdit> edits, WideString& edited) {
  WideString made = Spliced(text, std::move(edits));
  if (CheckXml(text) == XmlVerdict::WellFormed && CheckXml(made) != XmlVerdict::WellFormed) {
    return false;
  }
  edited = std::move(made);
  return true;
}

std::size_t Total(const MainEdits& edits) {
  return edits.tickerElement + edits.tickerRow + edits.bottomRow + edits.infoPanelElement +
         edits.infoPanelRow;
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
  WideString edited;
  const ChatEdits edits = PlanChatWindowEdits(document.Text(), edited);
  if (edits.chainApplied) document.ReplaceText(std::move(edited));
  return edits;
}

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
  WideString edited;
  const MemoReadEdits edits = PlanMemoReadWindowEdits(document.Text(), edited);
  if (edits.modeCommented) document.ReplaceText(std::move(edited));
  return edits;
}

MainEdits ApplyMainWindowEdits(SkinDocument& document, const MainSwitches& switches) {
  return EditMainRows(document, switches, nullptr);
}

MainRowCounts CountMainWindowRows(WideView text) {
  MainRowCounts counts;
  ScanMainRows(text, [&counts](std::size_t row, std::size_t, bool edited) {
    MainEdits& into = edited ? counts.editedForms : counts.patterns;
    ++(into.*kMainRows[row].count);
  });
  return counts;
}

MainEdits CountMainWindowEditedForms(WideView text) { return CountMainWindowRows(text).editedForms; }

MainRowCounts CountMainWindowRows(SkinUnitPieces& pieces) {
  MainRowCounts counts;
  MainRowPieces rows(pieces);
  auto count = [&counts](WideString&, std::size_t row, std::size_t, bool edited) {
    MainEdits& into = edited ? counts.editedForms : counts.patterns;
    ++(into.*kMainRows[row].count);
  };
  while (rows.Step(count, [](WideView) {})) {
  }
  return counts;
}

MainPiecesSave SaveMainWindowEditsInPieces(WideView path, SkinUnitPieces& pieces,
                                           const MainSwitches& switches) {
  MainPiecesSave result;
  MainRowPieces rows(pieces);
  auto edit = [&](WideString& window, std::size_t row, std::size_t at, bool edited) {
    const MainRow& main = kMainRows[row];
    if (edited) {
      ++(result.editedForms.*main.count);
    } else if (switches.*main.switchOn) {
      std::copy(main.forms.replacement.begin(), main.forms.replacement.end(),
                window.begin() + at);
      ++(result.edits.*main.count);
    }
  };
  // Each decided stretch goes out as the units it holds, where they lie,
  // unless a lone LF must become CR LF; then through `encoded`.
  std::string encoded;
  std::string_view out;
  char16_t before = 0;  // the unit before the stretch
  auto decide = [&](WideView stretch) {
    if (!stretch.empty() && !HasLoneLineFeed(before, stretch) &&
        std::endian::native == std::endian::little) {
      out = std::string_view(reinterpret_cast<const char*>(stretch.data()), 2 * stretch.size());
    } else {
      if (encoded.size() < 4 * stretch.size()) encoded.resize(4 * stretch.size());
      out = std::string_view(encoded.data(),
                             static_cast<std::size_t>(
                                 EncodeFileLineEnds(before, stretch, encoded.data()) -
                                 encoded.data()));
    }
    if (!stretch.empty()) before = stretch.back();
  };
  bool more = true;
  bool markGiven = false;
  bool outHeld = false;  // `out` is still to be given, after the mark
  try {
    result.error = platform::ReplaceFileWith(path, [&](std::string_view& next) {
      if (!outHeld) {
        out = {};
        while (out.empty() && more) more = rows.Step(edit, decide);
        // All is read: the file must be let go before the save replaces it.
        if (!more) pieces.Close();
        if (!more && pieces.Problem() != SkinReadProblem::None) throw NotWhollyRead{};
      }
      outHeld = false;
      // Every save writes the mark first; a file without one gets it.
      constexpr std::string_view kMark = "\xFF\xFE";
      if (!markGiven) {
        markGiven = true;
        if (out.substr(0, kMark.size()) != kMark) {
          outHeld = true;
          next = kMark;
          return true;
        }
      }
      next = out;
      return !next.empty();
    });
  } catch (const NotWhollyRead&) {
    result = MainPiecesSave();
    result.wholeRead = false;
  }
  return result;
}

EditSummary MainSummary(const MainSwitches& switches, const MainEdits& edits,
                        const MainEdits& forms) {
  EditSummary summary;
  summary.editsAsked = switches.ad || switches.blank || switches.infoPanel;
  summary.changed = Total(edits) != 0;
  if (!summary.changed) {
    // Only the rows the switches ask for count. Nothing was edited, so the
    // forms counted before are the text's.
    const bool ticker = forms.tickerElement + forms.tickerRow != 0;
    const bool info = forms.infoPanelElement + forms.infoPanelRow != 0;
    summary.alreadyAdFree = (switches.ad && ticker) || (switches.blank && forms.bottomRow != 0) ||
                            (switches.infoPanel && info);
  }
  return summary;
}

bool AnySwitchedOn(const MainSwitches& switches, const MainEdits& patterns) {
  for (const MainRow& row : kMainRows) {
    if (switches.*row.switchOn && patterns.*row.count != 0) return true;
  }
  return false;
}

EditSummary EditMainWindow(SkinDocument& document, const MainSwitches& switches,
                           const MainRowCounts& counts) {
  // Counted when the file was judged: a text the switches leave as it is
  // is not gone through again.
  if (!AnySwitchedOn(switches, counts.patterns)) {
    return MainSummary(switches, MainEdits(), counts.editedForms);
  }
  MainEdits forms;
  const MainEdits edits = EditMainRows(document, switches, &forms);
  return MainSummary(switches, edits, forms);
}

EditSummary EditMainWindowInPieces(WideView path, SkinUnitPieces& pieces,
                                   const MainSwitches& switches, const MainRowCounts& counts,
                                   unsigned& error, bool& whole) {
  whole = true;
  if (!AnySwitchedOn(switches, counts.patterns)) {
    return MainSummary(switches, MainEdits(), counts.editedForms);
  }
  const MainPiecesSave save = SaveMainWindowEditsInPieces(path, pieces, switches);
  error = save.error;
  whole = save.wholeRead;
  return MainSummary(switches, save.edits, save.editedForms);
}

std::optional<bool> IsMainWindowEditInPieces(SkinTextPieces& current, SkinTextPieces& original) {
  // The original's rows are found as the edits find them; where the current
  // text holds a row's replacement the original's window takes it too, so
  // that the two must then be equal unit for unit. Every edit keeps the
  // length, so a unit of one stands at the same place in the other.
  WideString ahead;      // what has been read of the current text and not yet compared
  std::size_t base = 0;  // where `ahead` begins in it
  std::size_t windowBase = 0;
  bool more = true;
  bool equal = true;
  bool changed = false;
  MainSwitches on;   // some row of that switch was edited
  MainSwitches off;  // and some was left
  auto have = [&](std::size_t end) {
    while (more && base + ahead.size() < end) more = current.Next(ahead);
    return base + ahead.size() >= end;
  };
  auto found = [&](WideString& window, std::size_t row, std::size_t at, bool edited) {
    // Past a difference nothing more is held: the rest is only read.
    if (edited || !equal) return;
    const MainRow& main = kMainRows[row];
    const std::size_t from = windowBase + at;
    const std::size_t size = main.forms.pattern.size();
    if (!have(from + size)) return;
    const WideView there = WideView(ahead).substr(from - base, size);
    if (there == main.forms.replacement) {
      std::copy(main.forms.replacement.begin(), main.forms.replacement.end(),
                window.begin() + at);
      on.*main.switchOn = changed = true;
    } else {
      off.*main.switchOn = true;
    }
  };
  auto decided = [&](WideView stretch) {
    windowBase += stretch.size();
    if (!equal) return;
    if (!have(base + stretch.size()) || WideView(ahead).substr(0, stretch.size()) != stretch) {
      equal = false;
      return;
    }
    ahead.erase(0, stretch.size());
    base += stretch.size();
  };
  MainRowPieces rows(original);
  while (rows.Step(found, decided)) {
  }
  // The current text must end where the original does.
  bool longer = !ahead.empty();
  while (more) {
    ahead.clear();
    more = current.Next(ahead);
    longer |= !ahead.empty();
  }
  if (original.Problem() != SkinReadProblem::None || current.Problem() != SkinReadProblem::None) {
    return std::nullopt;
  }
  const bool oneSetting =
      !(on.ad && off.ad) && !(on.blank && off.blank) && !(on.infoPanel && off.infoPanel);
  return equal && !longer && changed && oneSetting;
}
