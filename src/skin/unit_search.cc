#include "skin/unit_search.h"

#include <cstring>

#include "platform/shell_string.h"

namespace unit_search {
namespace {

// Units of skin markup, the most frequent first; any other unit (capitals,
// rare punctuation, all of Hangul) counts as rarer than all of these.
constexpr platform::WideView kCommonInMarkup =
    u" \"=<>/\neta_ni\tomrlsdgchpbu0123456789.-:fkwxyv,#";

std::size_t Rarity(char16_t unit) {
  const std::size_t rank = kCommonInMarkup.find(unit);
  return rank == platform::WideView::npos ? kCommonInMarkup.size() : rank;
}

UnitTest TestAt(platform::WideView pattern, std::size_t offset, bool ignoreCase) {
  const char16_t unit = pattern[offset];
  const bool letter = unit >= u'a' && unit <= u'z';
  return {offset, unit, static_cast<char16_t>(ignoreCase && letter ? 0x20 : 0)};
}

// The rarest unit, and the rarest other one, as far from it as the ties
// allow, so that candidates are few and each block shows them apart.
PairTest RarestPair(platform::WideView pattern, bool ignoreCase) {
  std::size_t first = 0;
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    if (Rarity(pattern[i]) > Rarity(pattern[first])) first = i;
  }
  std::size_t second = first;
  auto distance = [first](std::size_t i) { return i > first ? i - first : first - i; };
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (i == first) continue;
    if (second == first || Rarity(pattern[i]) > Rarity(pattern[second]) ||
        (Rarity(pattern[i]) == Rarity(pattern[second]) && distance(i) > distance(second))) {
      second = i;
    }
  }
  return {TestAt(pattern, first, ignoreCase), TestAt(pattern, second, ignoreCase)};
}

}  // namespace

PatternSearch::PatternSearch(platform::WideView pattern, bool ignoreCase)
    : pattern_(pattern), ignoreCase_(ignoreCase) {
  if (ignoreCase_) {
    for (char16_t& unit : pattern_) unit = platform::FoldAsciiCase(unit);
  }
  if (!pattern_.empty()) pair_[0] = RarestPair(pattern_, ignoreCase_);
}

std::size_t PatternSearch::In(platform::WideView text, std::size_t start) const {
  const std::size_t m = pattern_.size();
  const std::size_t n = text.size();
  if (start > n) return kNone;
  if (m == 0) return start;
  if (m > n - start) return kNone;
  const char16_t* const units = text.data();
  const char16_t* const pattern = pattern_.data();
  if (!ignoreCase_) {
    return Scan(units, start, n - m, pair_, [&](std::size_t at) {
      return std::memcmp(units + at, pattern, m * sizeof(char16_t)) == 0;
    });
  }
  return Scan(units, start, n - m, pair_, [&](std::size_t at) {
    for (std::size_t k = 0; k < m; ++k) {
      if (platform::FoldAsciiCase(units[at + k]) != pattern[k]) return false;
    }
    return true;
  });
}

std::size_t Find(platform::WideView text, platform::WideView pattern, std::size_t start) {
  return PatternSearch(pattern, false).In(text, start);
}

std::size_t FindUnit(platform::WideView text, char16_t unit) {
  using unit_blocks::kUnits;
  const unit_blocks::Probe probe(unit);
  const char16_t* const units = text.data();
  std::size_t p = 0;
  for (; p + 2 * kUnits <= text.size(); p += 2 * kUnits) {
    const unit_blocks::Mask mask = probe.In(units + p) | probe.In(units + p + kUnits) << 16;
    if (mask != 0) return p + unit_blocks::First(mask);
  }
  for (; p < text.size(); ++p) {
    if (units[p] == unit) return p;
  }
  return kNone;
}

}  // namespace unit_search
