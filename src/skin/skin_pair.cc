#include "skin/skin_pair.h"

#include "messenger/installation.h"
#include "skin/skin_document.h"
#include "skin/skin_plausibility.h"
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
  // Side by side: neither is held whole.
  constexpr platform::InputFile::Large kPlain = platform::InputFile::Large::Plain;
  return one.Open(a, kPlain) && other.Open(b, kPlain) &&
         (one.Size() >= kPiecesFrom || other.Size() >= kPiecesFrom);
}

// Reads both whole and gives `compare`'s answer on their texts.
template <typename Compare>
std::optional<bool> CompareWhole(WideView a, WideView b, std::optional<bool>* secondPlausible,
                                 Compare&& compare) {
  const std::optional<WideString> one = ReadWholeSkinText(a);
  if (!one) return std::nullopt;
  const std::optional<WideString> other = ReadWholeSkinText(b);
  if (!other) return std::nullopt;
  if (secondPlausible) *secondPlausible = IsPlausibleSkinText(*other);
  return compare(*one, *other);
}

// Runs `compare` over the two texts in pieces, the second one judged on
// the way.
template <typename Compare>
std::optional<bool> CompareInPieces(SkinUnitPieces& one, SkinUnitPieces& other,
                                    std::optional<bool>* secondPlausible, Compare&& compare) {
  // Judged on a thread of its own while the two are compared.
  std::optional<BackgroundPlausibilityScan> scan;
  if (secondPlausible) {
    scan.emplace();
    other.Watch([&scan](WideView units) { scan->Feed(units); });
  }
  SkinTextPieces first(one);
  SkinTextPieces second(other);
  const std::optional<bool> answer = compare(first, second);
  if (secondPlausible) {
    ReadRestOf(other);
    other.Watch(nullptr);
    if (other.Problem() == SkinReadProblem::None) *secondPlausible = scan->Plausible();
  }
  return answer;
}

}  // namespace

SkinJudgement JudgeSkinFile(WideView skin, WideView path) {
  LoadedSkin dropped;
  return LoadAndJudge(skin, path, dropped);
}

std::optional<bool> SameSkinText(WideView skin, WideView a, WideView b,
                                 std::optional<bool>* secondPlausible) {
  if (secondPlausible) *secondPlausible = std::nullopt;
  SkinUnitPieces one;
  SkinUnitPieces other;
  if (OpenInPieces(skin, a, b, one, other)) {
    return CompareInPieces(one, other, secondPlausible,
                           [](SkinTextPieces& x, SkinTextPieces& y) { return SameText(x, y); });
  }
  return CompareWhole(a, b, secondPlausible, [](WideView x, WideView y) { return x == y; });
}

std::optional<bool> IsOwnEditOfFile(WideView skin, WideView current, WideView original,
                                    std::optional<bool>* secondPlausible) {
  if (secondPlausible) *secondPlausible = std::nullopt;
  SkinUnitPieces one;
  SkinUnitPieces other;
  if (OpenInPieces(skin, current, original, one, other)) {
    return CompareInPieces(one, other, secondPlausible, [](SkinTextPieces& x, SkinTextPieces& y) {
      return IsMainWindowEditInPieces(x, y);
    });
  }
  return CompareWhole(current, original, secondPlausible,
                      [skin](WideView x, WideView y) { return IsOwnEditOf(skin, x, y); });
}
