#include "skin/skin_lineage.h"

#include "messenger/installation.h"
#include "platform/files.h"
#include "skin/recipe_anchors.h"
#include "skin/skin_document.h"
#include "skin/skin_plausibility.h"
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

SkinJudgement JudgeText(WideView skin, std::optional<WideView> text,
                        std::optional<WideString>* edited) {
  SkinJudgement judgement;
  judgement.whole = text.has_value();
  if (!text) return judgement;
  if (skin == messenger::kMainWindowSkin) {
    judgement.mainRows = CountMainWindowRows(*text);
    judgement.checks = CheckMainWindowEdits(*judgement.mainRows);
  } else {
    judgement.checks = CheckSkinEdits(skin, *text, edited);
  }
  judgement.plausible = IsPlausibleSkinText(*text);
  return judgement;
}

SkinJudgement LoadAndJudge(WideView skin, WideView path, LoadedSkin& into,
                           const MainSwitches* copyEditedWith) {
  into = LoadedSkin();
  into.tried = true;
  into.opened = into.document.Open(path);
  if (into.opened && skin == messenger::kMainWindowSkin && into.document.FileSize() >= kPiecesFrom) {
    // A UTF-8 file is not read in pieces; it is read whole below.
    SkinUnitPieces pieces;
    if (pieces.Open(path)) {
      into.document = SkinDocument();
      SkinJudgement judgement;
      // Judged in the same read as the rows are counted, on a thread of its
      // own meanwhile, from the same storage.
      BackgroundPlausibilityScan scan;
      // What a stopped run left beside it goes first: a later sweep spares
      // the copy made here.
      if (copyEditedWith) platform::RemoveTemporaryLeftovers(path);
      const MainRowCounts counts =
          copyEditedWith
              ? CountAndCopyMainWindowRows(path, pieces, *copyEditedWith, into.editedCopy, &scan)
              : CountMainWindowRows(pieces, &scan);
      judgement.whole = pieces.Problem() == SkinReadProblem::None;
      if (judgement.whole) {
        judgement.mainRows = counts;
        judgement.checks = CheckMainWindowEdits(counts);
        judgement.plausible = scan.Plausible();
      }
      // What is no skin never takes a skin file's place.
      if (!judgement.plausible) into.editedCopy = EditedCopy();
      // Kept open while the recipe may read the same file again; with the
      // copy in hand it needs nothing more of it.
      if (!into.editedCopy.file) into.pieces.emplace(std::move(pieces));
      return judgement;
    }
  }
  if (into.opened) into.document.ReadAll();
  const bool whole = into.opened && into.document.ReadProblem() == SkinReadProblem::None;
  return JudgeText(skin, whole ? std::optional<WideView>(into.document.Text()) : std::nullopt,
                   &into.edited);
}

void ReadRestOf(SkinUnitPieces& pieces) {
  WideString dropped;
  while (!pieces.Ended() && pieces.Next(dropped)) dropped.clear();
}

bool CarriesOwnEdits(WideView skin, WideView text) {
  return Classify(CheckSkinEdits(skin, text)).carriesEdits;
}

namespace {

using namespace recipe_anchors;

bool EditedFormMatches(SkinDocument& document, WideView current, WideView original) {
  return document.Text() != original && document.Text() == current;
}

// The chat chain as earlier versions ran it, by plain search, each step from
// where the one before found its anchor: true when it leaves `current` after
// one of its steps. It stopped at the first anchor missing, and one version
// could open the comment without closing it.
bool OldChatChainGives(WideView original, WideView current) {
  SkinDocument document{WideString(original)};
  struct Step {
    WideView anchor;
    std::size_t offset;  // where the edit goes, from the anchor
    std::size_t count;   // units replaced there
    WideView with;
  };
  const Step steps[] = {
      {kExtendedControl, kExtendedControl.size(), 0, kTickerButton},
      {kWideCell, kWideCell.size(), 0, kCellBackground},
      {kButtonStart, 0, kButtonStart.size(), kButtonStartCommented},
      {kElementEnd, 0, kElementEnd.size(), kElementEndCommented},
  };
  std::size_t at = 0;
  for (const Step& step : steps) {
    at = document.Find(step.anchor, at);
    if (at == SkinDocument::NotFound) return false;
    document.Replace(at + step.offset, step.count, step.with);
    if (document.Text() == current) return true;
  }
  return false;
}

// The memo edits as earlier versions made them: the height's two units
// after its anchor overwritten whatever they were, and on their own the
// ticker mode's start and the first "</mode>" after it commented out, the
// start alone in one version.
bool OldMemoEditsGive(WideView original, WideView current) {
  for (unsigned height = 0; height < 2; ++height) {
    for (unsigned modeSteps = 0; modeSteps < 3; ++modeSteps) {
      if (height == 0 && modeSteps == 0) continue;
      SkinDocument document{WideString(original)};
      if (height != 0) {
        const std::size_t at = document.FindNoCase(kTickerHeight);
        if (at == SkinDocument::NotFound) continue;
        document.Erase(at + kTickerHeight.size(), kZeroDigits.size());
        document.Insert(at + kTickerHeight.size(), kZeroDigits);
      }
      if (modeSteps != 0) {
        const std::size_t at = document.Find(kTickerMode, 0);
        if (at == SkinDocument::NotFound) continue;
        document.Replace(at, kModeStart.size(), kModeStartCommented);
        if (modeSteps == 2) {
          const std::size_t end = document.Find(kModeEnd, at);
          if (end == SkinDocument::NotFound) continue;
          document.Replace(end, kModeEnd.size(), kModeEndCommented);
        }
      }
      if (EditedFormMatches(document, current, original)) return true;
    }
  }
  return false;
}

}  // namespace

bool IsOwnEditOf(WideView skin, WideView current, WideView original) {
  if (current == original) return false;
  if (skin == messenger::kChatWindowSkin) {
    SkinDocument document{WideString(original)};
    ApplyChatWindowEdits(document);
    return EditedFormMatches(document, current, original) || OldChatChainGives(original, current);
  }
  if (skin == messenger::kMemoReadWindowSkin) {
    SkinDocument document{WideString(original)};
    ApplyMemoReadWindowEdits(document);
    return EditedFormMatches(document, current, original) || OldMemoEditsGive(original, current);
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
