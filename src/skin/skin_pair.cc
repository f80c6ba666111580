#include "skin/skin_pair.h"

#include "messenger/installation.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"
#include "skin/skin_text_pieces.h"

using platform::WideString;
using platform::WideView;

namespace {

// Both files opened to be read in pieces, where the skin is the main window
// and either is large enough for it; false: they are read whole.
bool OpenInPieces(WideView skin, WideView a, WideView b, SkinUnitPieces& one,
                  SkinUnitPieces& other) {
  if (skin != messenger::kMainWindowSkin) return false;
  return one.Open(a) && other.Open(b) && (one.Size() >= kPiecesFrom || other.Size() >= kPiecesFrom);
}

// Reads both whole and gives `compare`'s answer on their texts.
template <typename Compare>
std::optional<bool> CompareWhole(WideView a, WideView b, Compare&& compare) {
  const std::optional<WideString> one = ReadWholeSkinText(a);
  if (!one) return std::nullopt;
  const std::optional<WideString> other = ReadWholeSkinText(b);
  if (!other) return std::nullopt;
  return compare(*one, *other);
}

}  // namespace

SkinJudgement JudgeSkinFile(WideView skin, WideView path) {
  LoadedSkin dropped;
  return LoadAndJudge(skin, path, dropped);
}

std::optional<bool> SameSkinText(WideView skin, WideView a, WideView b) {
  SkinUnitPieces one;
  SkinUnitPieces other;
  if (OpenInPieces(skin, a, b, one, other)) {
    SkinTextPieces first(one);
    SkinTextPieces second(other);
    return SameText(first, second);
  }
  return CompareWhole(a, b, [](WideView x, WideView y) { return x == y; });
}

std::optional<bool> IsOwnEditOfFile(WideView skin, WideView current, WideView original) {
  SkinUnitPieces one;
  SkinUnitPieces other;
  if (OpenInPieces(skin, current, original, one, other)) {
    SkinTextPieces first(one);
    SkinTextPieces second(other);
    return IsMainWindowEditInPieces(first, second);
  }
  return CompareWhole(current, original,
                      [skin](WideView x, WideView y) { return IsOwnEditOf(skin, x, y); });
}
