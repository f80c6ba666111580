#include "skin/skin_lineage.h"

#include "messenger/installation.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"
#include "skin/skin_status.h"

using platform::WideString;
using platform::WideView;

SkinRead ReadSkinText(WideView path, WideString& text) {
  SkinDocument document;
  if (!document.Open(path)) return SkinRead::NotOpened;
  document.ReadAll();
  if (document.ReadProblem() != SkinReadProblem::None) return SkinRead::NotWhole;
  text = document.TakeText();
  return SkinRead::Whole;
}

std::optional<WideString> ReadWholeSkinText(WideView path) {
  WideString text;
  if (ReadSkinText(path, text) != SkinRead::Whole) return std::nullopt;
  return text;
}

SkinJudgement JudgeText(WideView skin, std::optional<WideView> text) {
  SkinJudgement judgement;
  judgement.whole = text.has_value();
  if (text) judgement.checks = CheckSkinEdits(skin, *text);
  return judgement;
}

SkinJudgement LoadAndJudge(WideView skin, WideView path, LoadedSkin& into) {
  into = LoadedSkin();
  into.tried = true;
  into.opened = into.document.Open(path);
  if (into.opened && skin == messenger::kMainWindowSkin && into.document.FileSize() >= kPiecesFrom) {
    // A UTF-8 file is not read in pieces; it is read whole below.
    SkinUnitPieces pieces;
    if (pieces.Open(path)) {
      into.document = SkinDocument();
      SkinJudgement judgement;
      const MainRowCounts counts = CountMainWindowRows(pieces);
      judgement.whole = pieces.Problem() == SkinReadProblem::None;
      if (judgement.whole) judgement.checks = CheckMainWindowEdits(counts);
      // Kept open: the recipe reads the same file again.
      into.pieces.emplace(std::move(pieces));
      return judgement;
    }
  }
  if (into.opened) into.document.ReadAll();
  const bool whole = into.opened && into.document.ReadProblem() == SkinReadProblem::None;
  return JudgeText(skin, whole ? std::optional<WideView>(into.document.Text()) : std::nullopt);
}

bool CarriesOwnEdits(WideView skin, WideView text) {
  return Classify(CheckSkinEdits(skin, text)).carriesEdits;
}

namespace {

bool EditedFormMatches(SkinDocument& document, WideView current, WideView original) {
  return document.Text() != original && document.Text() == current;
}

}  // namespace

bool IsOwnEditOf(WideView skin, WideView current, WideView original) {
  if (current == original) return false;
  if (skin == messenger::kChatWindowSkin) {
    SkinDocument document{WideString(original)};
    ApplyChatWindowEdits(document);
    return EditedFormMatches(document, current, original);
  }
  if (skin == messenger::kMemoReadWindowSkin) {
    SkinDocument document{WideString(original)};
    ApplyMemoReadWindowEdits(document);
    return EditedFormMatches(document, current, original);
  }
  if (skin != messenger::kMainWindowSkin) return false;
  // Every main-window replacement keeps the length.
  if (current.size() != original.size()) return false;
  for (unsigned setting = 1; setting < 8; ++setting) {
    SkinDocument document{WideString(original)};
    ApplyMainWindowEdits(document, MainSwitches{(setting & 1) != 0, (setting & 2) != 0,
                                                (setting & 4) != 0});
    if (EditedFormMatches(document, current, original)) return true;
  }
  return false;
}
