#include "skin/main_window_pieces.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "skin/skin_document.h"
#include "skin/skin_encoding.h"
#include "skin/skin_plausibility.h"
#include "skin/skin_text_pieces.h"

namespace {

using platform::WideString;
using platform::WideView;

using namespace main_window_rows;

// ScanMainRows over a file read in pieces, one piece a call: calls
// found(window, row, at, edited) for each form, `at` in the window, which
// may be written there; then decided(stretch) with the stretch of the
// units, next in order, that no form found later can reach back into. The
// stretch stays as it is until the next call. The window keeps the last
// units a form may start in until the units after them are there. False
// once the file's end has been decided.
// `Source` gives units as SkinUnitPieces::Next does. With a `judge`, each
// decided stretch is handed to it with its storage, as the stretch stands
// at the next call (or at Finish): with the edits found made in it.
template <typename Source>
class MainRowPieces {
 public:
  explicit MainRowPieces(Source& pieces, BackgroundPlausibilityScan* judge = nullptr)
      : pieces_(pieces), judge_(judge) {}

  template <typename Found, typename Decided>
  bool Step(Found&& found, Decided&& decided) {
    constexpr std::size_t kCarried = kLongestRow - 1;
    Retire();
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

  // The last stretch goes to the judge, once its caller is done with it.
  void Finish() { Retire(); }

 private:
  // Drops the decided stretch, or hands it to the judge: the window then
  // goes on in judged storage, the units that wait copied into it.
  void Retire() {
    if (judge_ == nullptr) {
      window_.erase(0, decidedUnits_);
    } else if (decidedUnits_ != 0) {
      // Handed over first, so that the judge's storage is taken only once
      // it has room: no more pieces are held than without a judge.
      const std::size_t waiting = window_.size() - decidedUnits_;
      std::copy_n(window_.data() + decidedUnits_, waiting, carried_.data());
      window_.resize(decidedUnits_);
      judge_->Feed(std::move(window_));
      window_ = judge_->Spare();
      window_.assign(carried_.data(), waiting);
    }
    decidedUnits_ = 0;
  }

  Source& pieces_;
  BackgroundPlausibilityScan* judge_;
  std::array<char16_t, kLongestRow> carried_{};
  WideString window_;
  std::size_t decidedUnits_ = 0;
};

// Thrown by the save's source when the pieces prove not wholly readable:
// the temporary file is dropped and the skin file keeps its bytes.
struct NotWhollyRead {};

// The bytes Save writes for each decided stretch, in order: the units it
// holds, where they lie, unless a lone LF must become CR LF; then through
// a buffer of its own. Valid until the next call.
class SavedBytes {
 public:
  std::string_view Of(WideView stretch) {
    std::string_view out;
    if (!stretch.empty() && !HasLoneLineFeed(before_, stretch) &&
        std::endian::native == std::endian::little) {
      out = std::string_view(reinterpret_cast<const char*>(stretch.data()), 2 * stretch.size());
    } else {
      if (encoded_.size() < 4 * stretch.size()) encoded_.resize(4 * stretch.size());
      out = std::string_view(encoded_.data(),
                             static_cast<std::size_t>(
                                 EncodeFileLineEnds(before_, stretch, encoded_.data()) -
                                 encoded_.data()));
    }
    if (!stretch.empty()) before_ = stretch.back();
    return out;
  }

 private:
  std::string encoded_;
  char16_t before_ = 0;  // the unit before the stretch
};

// Every save writes the mark first; a file without one gets it.
constexpr std::string_view kMark = "\xFF\xFE";

// The main window's edits under `switches` of the row `found` at `at`:
// counted into `edits` and `editedForms` and made in `window`.
void EditRow(WideString& window, std::size_t row, std::size_t at, bool edited,
             const MainSwitches& switches, MainEdits& edits, MainEdits& editedForms) {
  const MainRow& main = kMainRows[row];
  if (edited) {
    ++(editedForms.*main.count);
  } else if (switches.*main.switchOn) {
    std::copy(main.forms.replacement.begin(), main.forms.replacement.end(), window.begin() + at);
    ++(edits.*main.count);
  }
}

}  // namespace

MainRowCounts CountMainWindowRows(SkinUnitPieces& pieces, BackgroundPlausibilityScan* judge) {
  MainRowCounts counts;
  MainRowPieces rows(pieces, judge);
  auto count = [&counts](WideString&, std::size_t row, std::size_t, bool edited) {
    MainEdits& into = edited ? counts.editedForms : counts.patterns;
    ++(into.*kMainRows[row].count);
  };
  while (rows.Step(count, [](WideView) {})) {
  }
  rows.Finish();
  return counts;
}

MainPiecesSave SaveMainWindowEditsInPieces(WideView path, SkinUnitPieces& pieces,
                                           const MainSwitches& switches) {
  MainPiecesSave result;
  MainRowPieces rows(pieces);
  auto edit = [&](WideString& window, std::size_t row, std::size_t at, bool edited) {
    EditRow(window, row, at, edited, switches, result.edits, result.editedForms);
  };
  SavedBytes bytes;
  std::string_view out;
  auto decide = [&](WideView stretch) { out = bytes.Of(stretch); };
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

MainRowCounts CountAndCopyMainWindowRows(WideView path, SkinUnitPieces& pieces,
                                         const MainSwitches& switches, EditedCopy& copy,
                                         BackgroundPlausibilityScan* judge) {
  MainRowCounts counts;
  copy = EditedCopy();
  unsigned error = platform::kErrorSuccess;
  std::optional<platform::FileBeside> file = platform::FileBeside::Create(path, &error);
  MainEdits edits;
  MainEdits editedForms;
  auto countAndEdit = [&](WideString& window, std::size_t row, std::size_t at, bool edited) {
    MainEdits& into = edited ? counts.editedForms : counts.patterns;
    ++(into.*kMainRows[row].count);
    EditRow(window, row, at, edited, switches, edits, editedForms);
  };
  SavedBytes bytes;
  bool markGiven = false;
  auto write = [&](std::string_view out) {
    // A copy that cannot be written is only not made: the count goes on.
    if (file && file->Write(out) != platform::kErrorSuccess) file.reset();
  };
  auto decide = [&](WideView stretch) {
    const std::string_view out = bytes.Of(stretch);
    if (out.empty() || !file) return;
    if (!std::exchange(markGiven, true) && out.substr(0, kMark.size()) != kMark) write(kMark);
    write(out);
  };
  MainRowPieces rows(pieces, judge);
  while (rows.Step(countAndEdit, decide)) {
  }
  rows.Finish();
  if (!markGiven) write(kMark);
  // Nothing to replace, or not the whole file: no copy.
  if (file && pieces.Problem() == SkinReadProblem::None && AnySwitchedOn(switches, counts.patterns)) {
    copy.file = std::move(file);
    copy.summary = MainSummary(switches, edits, editedForms);
  }
  return counts;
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
