#include "operations/recipe_run.h"

#include <functional>
#include <utility>

#include "messenger/installation.h"
#include "operations/removal_need.h"
#include "platform/files.h"
#include "settings/settings_store.h"
#include "skin/messages.h"
#include "skin/skin_status.h"
#include "skin/write_refusal.h"

namespace {

using platform::WideString;
using platform::WideView;

struct Recipe {
  WideView skin;
  const char16_t* heading;
  const char16_t* opening;
  // The edits over the text read whole.
  std::function<EditSummary(SkinDocument&, SkinReading&)> edit;
  // The edits and the save of a file read in pieces: the save's error
  // code, false in `whole` when the file proved not wholly readable and
  // was not saved.
  std::function<EditSummary(WideView path, SkinUnitPieces&, const SkinJudgement&, unsigned& error,
                            bool& whole)>
      editInPieces;
};

PatchOutcome RunRecipe(Reporter& reporter, const Recipe& recipe, SkinReading* given) {
  PatchOutcome outcome;
  Say(reporter, LineMeaning::Heading, skin_text::kRecipeStart);
  Say(reporter, LineMeaning::Heading, recipe.heading);

  SkinReading own;
  SkinReading& reading = given && given->file.tried ? *given : own;
  // Whatever the run comes to, a large text is not kept past it.
  struct Drop {
    SkinReading& reading;
    ~Drop() { reading.file = LoadedSkin(); }
  } drop{reading};
  LoadedSkin& file = reading.file;
  const WideString path = InstallFile(recipe.skin);
  if (!file.tried) reading.judgement = LoadAndJudge(recipe.skin, path, file);
  if (!file.opened) return outcome;
  Sayf(reporter, LineMeaning::FileOpened, recipe.opening, path);

  // Without a backup a restore could not bring the file back.
  if (!platform::PathExists(InstallFile(messenger::BackupOf(recipe.skin)))) {
    Sayf(reporter, LineMeaning::FileResult, skin_text::kNoBackup, path);
    outcome.result = PatchResult::NoBackup;
    return outcome;
  }

  // Saving a text that is not the whole file would cut or alter the file.
  bool whole = reading.judgement.whole;
  EditSummary summary;
  WriteTry saved;
  if (whole && file.editedCopy.file) {
    // Edited and written when it was judged: only the move is left.
    summary = file.editedCopy.summary;
    saved = WriteWhileHeldWaiting(reporter, path, {},
                                  [&] { return file.editedCopy.file->ReplaceTarget(); });
  } else if (whole && file.pieces && recipe.editInPieces) {
    whole = file.pieces->Rewind();
    bool first = true;
    if (whole) {
      saved = WriteWhileHeldWaiting(reporter, path, {}, [&] {
        // The failed save let the file go: a new try reads it again.
        if (!std::exchange(first, false) && !file.pieces->Open(path)) {
          whole = false;
          return platform::kErrorSuccess;
        }
        unsigned error = platform::kErrorSuccess;
        summary = recipe.editInPieces(path, *file.pieces, reading.judgement, error, whole);
        return whole ? error : platform::kErrorSuccess;
      });
    }
  } else if (whole) {
    summary = recipe.edit(file.document, reading);
    // A file the edits leave as it was keeps its bytes, its mark, its line
    // ends and its time: saving it would only re-encode it.
    if (summary.changed) {
      saved = WriteWhileHeldWaiting(reporter, path, {}, [&] { return file.document.Save(path); });
    }
  }
  if (!whole) {
    Sayf(reporter, LineMeaning::FileResult, skin_text::kNotWhollyReadable, path);
    outcome.result = PatchResult::NotWhollyReadable;
    return outcome;
  }

  if (saved.error != platform::kErrorSuccess) {
    outcome.error = saved.error;
    const bool rights = SayWriteFailure(reporter, InstallPath(), saved, skin_text::kSaveFailed, path);
    outcome.result = rights ? PatchResult::RightsRefused : PatchResult::SaveFailed;
    outcome.held = saved.refusal == Refusal::Held;
    return outcome;
  }
  outcome.result = PatchResult::Saved;
  outcome.changed = summary.changed;
  outcome.alreadyAdFree = summary.alreadyAdFree;
  outcome.editsAsked = summary.editsAsked;
  return outcome;
}

// The chat and memo edits as the judgement made them: the edited text, or
// none when they change nothing.
EditSummary EditAsJudged(SkinDocument& document, SkinReading& reading) {
  EditSummary summary;
  summary.changed = reading.file.edited.has_value();
  if (summary.changed) {
    document.ReplaceText(std::move(*reading.file.edited));
    reading.file.edited.reset();
  }
  summary.alreadyAdFree = !summary.changed && AllMade(reading.judgement.checks);
  return summary;
}

}  // namespace

PatchOutcome PatchChatWindowOutcome(Reporter& reporter, SkinReading& reading) {
  return RunRecipe(reporter,
                   {messenger::kChatWindowSkin, skin_text::kChatHeading, skin_text::kChatOpening,
                    &EditAsJudged, nullptr},
                   &reading);
}

PatchOutcome PatchMemoReadWindowOutcome(Reporter& reporter, SkinReading& reading) {
  return RunRecipe(reporter,
                   {messenger::kMemoReadWindowSkin, skin_text::kMemoReadHeading,
                    skin_text::kMemoReadOpening, &EditAsJudged, nullptr},
                   &reading);
}

PatchOutcome PatchMainWindowOutcome(Reporter& reporter, SkinReading& reading,
                                    const MainSwitches& switches) {
  Recipe recipe{messenger::kMainWindowSkin, skin_text::kMainHeading, skin_text::kMainOpening,
                [&switches](SkinDocument& document, SkinReading& read) {
                  const MainRowCounts counts = read.judgement.mainRows
                                                   ? *read.judgement.mainRows
                                                   : CountMainWindowRows(document.Text());
                  return EditMainWindow(document, switches, counts);
                },
                nullptr};
  recipe.editInPieces = [&switches](WideView path, SkinUnitPieces& pieces,
                                    const SkinJudgement& judgement, unsigned& error,
                                    bool& whole) {
    // A main window judged whole has its rows counted.
    return EditMainWindowInPieces(path, pieces, switches, *judgement.mainRows, error, whole);
  };
  return RunRecipe(reporter, recipe, &reading);
}

PatchOutcome PatchChatWindowOutcome(Reporter& reporter) {
  SkinReading none;
  return PatchChatWindowOutcome(reporter, none);
}
PatchOutcome PatchMemoReadWindowOutcome(Reporter& reporter) {
  SkinReading none;
  return PatchMemoReadWindowOutcome(reporter, none);
}
PatchOutcome PatchMainWindowOutcome(Reporter& reporter) {
  SkinReading none;
  return PatchMainWindowOutcome(reporter, none, ReadMainWindowSwitches());
}

void PatchChatWindow(Reporter& reporter) { PatchChatWindowOutcome(reporter); }
void PatchMemoReadWindow(Reporter& reporter) { PatchMemoReadWindowOutcome(reporter); }
void PatchMainWindow(Reporter& reporter) { PatchMainWindowOutcome(reporter); }
