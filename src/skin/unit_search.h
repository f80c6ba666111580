// Searches over UTF-16 units that go through a text a block of eight units
// at a time: a match must hold two of its units at their places, picked to
// be rare in markup, and only where a block shows both is a candidate
// compared unit by unit.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "platform/wide.h"
#include "skin/unit_blocks.h"

namespace unit_search {

inline constexpr std::size_t kNone = platform::WideView::npos;

// The unit `offset` units into a candidate, or-ed with `orMask`, is `unit`.
struct UnitTest {
  std::size_t offset = 0;
  char16_t unit = 0;
  char16_t orMask = 0;
};

// A candidate holds both.
struct PairTest {
  UnitTest first;
  UnitTest second;
};

inline bool Holds(const char16_t* at, const UnitTest& test) {
  return static_cast<char16_t>(at[test.offset] | test.orMask) == test.unit;
}

// The first position p in [from, last] where one of the pairs holds and
// accept(p) is true; kNone when there is none. The text must reach past
// last plus the largest offset. accept sees the candidates in order, each
// once, so it may also just take note of them and give false.
template <std::size_t N, typename Accept>
std::size_t Scan(const char16_t* text, std::size_t from, std::size_t last,
                 const std::array<PairTest, N>& pairs, Accept&& accept) {
  using unit_blocks::kUnits;
  struct Prepared {
    std::size_t firstAt = 0, secondAt = 0;
    unit_blocks::Probe first, second;
  };
  std::array<Prepared, N> probes;
  for (std::size_t i = 0; i < N; ++i) {
    probes[i] = {pairs[i].first.offset, pairs[i].second.offset,
                 unit_blocks::Probe(pairs[i].first.unit, pairs[i].first.orMask),
                 unit_blocks::Probe(pairs[i].second.unit, pairs[i].second.orMask)};
  }
  // Spelt out for each pair, so that the probes stay in registers.
  auto candidates = [&probes](const char16_t* block) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return ((probes[I].first.In(block + probes[I].firstAt) &
               probes[I].second.In(block + probes[I].secondAt)) |
              ...);
    }(std::make_index_sequence<N>());
  };

  // Two blocks a step: the second's mask above the first's.
  std::size_t p = from;
  for (; p + (2 * kUnits - 1) <= last; p += 2 * kUnits) {
    unit_blocks::Mask mask = candidates(text + p) | candidates(text + p + kUnits) << 16;
    for (; mask != 0; mask = unit_blocks::WithoutFirst(mask)) {
      const std::size_t at = p + unit_blocks::First(mask);
      if (accept(at)) return at;
    }
  }
  for (; p <= last; ++p) {
    for (const PairTest& pair : pairs) {
      if (Holds(text + p, pair.first) && Holds(text + p, pair.second)) {
        if (accept(p)) return p;
        break;
      }
    }
  }
  return kNone;
}

// One pattern, set up once for any number of searches.
class PatternSearch {
 public:
  // With ignoreCase, A-Z and a-z are the same units.
  PatternSearch(platform::WideView pattern, bool ignoreCase);

  // The first match at or after `start`; kNone when there is none or
  // `start` is past the end. An empty pattern matches at `start`.
  std::size_t In(platform::WideView text, std::size_t start) const;

 private:
  platform::WideString pattern_;  // folded to lowercase with ignoreCase
  bool ignoreCase_;
  std::array<PairTest, 1> pair_;
};

// The first match of `pattern` at or after `start`, as PatternSearch::In.
std::size_t Find(platform::WideView text, platform::WideView pattern, std::size_t start = 0);

// The first `unit` in the text; kNone when there is none. Sixteen units a
// step, for a search over every piece of a large file.
std::size_t FindUnit(platform::WideView text, char16_t unit);

}  // namespace unit_search
