// Where a skin file's text comes from, as far as this tool can tell: the
// messenger's own file, or this tool's edit of a given original. Backup and
// restore ask this before they copy or move anything, so that a backup
// always belongs to the skin file beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/wide.h"
#include "skin/skin_document.h"
#include "skin/skin_status.h"

enum class SkinRead { Whole, NotOpened, NotWhole };

// The whole text of a skin file into `text`. A text that is not the whole
// file would be a judgement about another file, so anything less is said
// as such and `text` is left alone.
SkinRead ReadSkinText(platform::WideView path, platform::WideString& text);
std::optional<platform::WideString> ReadWholeSkinText(platform::WideView path);

// What a removal knows of a skin file that exists, once it has read it.
struct SkinJudgement {
  bool whole = false;             // read whole: fit to be judged and edited
  std::vector<EditCheck> checks;  // only when whole: CheckSkinEdits
  bool plausible = false;         // only when whole: IsPlausibleSkinText
  // Only for a main window read whole: the counts its checks come from,
  // so that its recipe need not count them again.
  std::optional<MainRowCounts> mainRows;
  // Read whole and no skin: never backed up, edited or taken for an original.
  bool Damaged() const { return whole && !plausible; }
  // Only when whole: CarriesOwnEdits.
  bool CarriesEdits() const { return whole && Classify(checks).carriesEdits; }
};

// The judgement of a text read already (nullopt: not read whole). A chat
// or memo text that its recipe's edits would change gives the edited text
// to `edited`, when given.
SkinJudgement JudgeText(platform::WideView skin, std::optional<platform::WideView> text,
                        std::optional<platform::WideString>* edited = nullptr);

// Reads a skin file (`skin` one of the messenger::k...Skin paths, found at
// `path`) into `into` for a removal and judges it. A main window file of
// kPiecesFrom bytes or more is read in pieces and not kept: its recipe
// reads it again the same way, unless `copyEditedWith` is given: then the
// same read writes the file as the main window's edits under those
// switches leave it beside the skin file (into.editedCopy), kept only for
// a file judged a skin that they change, for its recipe to put in place;
// the temporary files a stopped run left beside it are removed first. A
// chat or memo text's edited form is kept in `into` as well.
inline constexpr std::uint64_t kPiecesFrom = 4 << 20;
SkinJudgement LoadAndJudge(platform::WideView skin, platform::WideView path, LoadedSkin& into,
                           const MainSwitches* copyEditedWith = nullptr);

// Reads what `pieces` has left, for a judge that watches them: a
// comparison may stop before the end.
void ReadRestOf(SkinUnitPieces& pieces);

// The text holds at least one of the edits this tool makes to that skin
// file (one of the messenger::k...Skin paths).
bool CarriesOwnEdits(platform::WideView skin, platform::WideView text);

// True when the recipes, under some setting of their switches, turn
// `original` into `current` and change it on the way. Runs of the recipes
// under different switches add up to one run under their union, so every
// setting is tried once.
bool IsOwnEditOf(platform::WideView skin, platform::WideView current,
                 platform::WideView original);
