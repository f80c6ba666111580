#include "skin/main_window_rows.h"

#include "skin/skin_document.h"

namespace {

using namespace main_window_rows;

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

std::size_t Total(const MainEdits& edits) {
  return edits.tickerElement + edits.tickerRow + edits.bottomRow + edits.infoPanelElement +
         edits.infoPanelRow;
}


}  // namespace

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
