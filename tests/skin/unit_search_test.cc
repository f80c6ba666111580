#include "skin/unit_search.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using unit_search::kNone;
using unit_search::PairTest;
using unit_search::Scan;

// Scan takes two blocks of eight units a step and the rest one by one: on
// texts of every length around those steps, the candidates it shows must be
// exactly the positions where a pair holds, in order and each once, and the
// one accept takes must be the one returned.
TEST(UnitSearchTest, ScanShowsEveryCandidateOnceInOrder) {
  // 'X' or-ed with 0x20 is 'x'; U+013C and U+0122 share low bytes with '<'
  // and '"'.
  constexpr char16_t kUnits[] = {u'<', u'"', u'x', u'X', u'\u013C', u'\u0122', u'-'};
  const std::array<PairTest, 2> pairs = {{
      {{0, u'<'}, {3, u'"'}},
      {{0, u'<'}, {5, u'x', 0x20}},
  }};
  auto holds = [](const std::u16string& text, std::size_t p) {
    return text[p] == u'<' && (text[p + 3] == u'"' || (text[p + 5] | 0x20) == u'x');
  };
  std::mt19937 random(20261222);
  for (int round = 0; round < 5000; ++round) {
    std::u16string text;
    const std::size_t length = 6 + random() % 70;
    for (std::size_t i = 0; i < length; ++i) text += kUnits[random() % std::size(kUnits)];
    const std::size_t from = random() % 4;
    const std::size_t last = text.size() - 6;

    std::vector<std::size_t> expected;
    for (std::size_t p = from; p <= last; ++p) {
      if (holds(text, p)) expected.push_back(p);
    }
    std::vector<std::size_t> shown;
    ASSERT_EQ(Scan(text.data(), from, last, pairs,
                   [&](std::size_t at) {
                     shown.push_back(at);
                     return false;
                   }),
              kNone);
    ASSERT_EQ(shown, expected) << round;

    if (expected.empty()) continue;
    const std::size_t taken = expected[random() % expected.size()];
    EXPECT_EQ(Scan(text.data(), from, last, pairs, [&](std::size_t at) { return at == taken; }),
              taken);
  }
}

TEST(UnitSearchTest, FindTable) {
  struct Case {
    std::u16string text;
    std::u16string pattern;
    std::size_t start;
    std::size_t found;
  };
  const std::u16string row = u"<tr name=\"main_bottom_tr\" height=\"18\">";
  const std::u16string padding(37, u' ');
  const std::vector<Case> cases = {
      {padding + row, row, 0, 37},             // across the blocks, to the last unit
      {padding + row + row, row, 38, 37 + row.size()},
      {padding + row.substr(0, row.size() - 1), row, 0, kNone},  // one unit short at the end
      {u"abc", u"", 2, 2},                     // an empty pattern where it starts
      {u"abc", u"", 3, 3},
      {u"abc", u"", 4, kNone},
      {u"abc", u"c", 4, kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unit_search::Find(c.text, c.pattern, c.start), c.found) << c.start;
  }
}

// The unit at every place of texts around the block sizes, with the same
// unit again after it, and nowhere.
TEST(UnitSearchTest, FindUnitFindsTheFirstAnywhere) {
  for (std::size_t size : {0, 1, 7, 8, 15, 16, 17, 33}) {
    const std::u16string plain(size, u'x');
    EXPECT_EQ(unit_search::FindUnit(plain, u'\x1A'), kNone) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::u16string text = plain;
      text[at] = u'\x1A';
      if (at + 3 < size) text[at + 3] = u'\x1A';
      EXPECT_EQ(unit_search::FindUnit(text, u'\x1A'), at) << size << " " << at;
    }
  }
}

}  // namespace
