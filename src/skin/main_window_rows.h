// The main window's recipe: five rows, each a pattern and its edited form
// of the same length, replaced all over the text under their switches,
// and the one pass that finds them all.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/wide.h"
#include "skin/edit_summary.h"
#include "skin/unit_search.h"

class SkinDocument;

// Main window: replace-alls, each group under its own switch. They find
// nothing on a text they have already edited.
struct MainSwitches {
  bool ad = false;         // MainView_AD
  bool blank = false;      // MainView_Blank
  bool infoPanel = false;  // MainView_InfoPanel
};
inline bool AnyMainSwitchOn(const MainSwitches& main) { return main.ad || main.blank || main.infoPanel; }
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

// The main window recipe's edits under `switches` over a text whose rows
// were counted when it was judged (`counts`): a text they would leave as it
// is is not gone through again.
EditSummary EditMainWindow(SkinDocument& document, const MainSwitches& switches,
                           const MainRowCounts& counts);

// The rows and their one pass, for the recipe's engines (this one over a
// text, main_window_pieces.h over a file in pieces).
namespace main_window_rows {

using platform::WideView;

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

}  // namespace main_window_rows
