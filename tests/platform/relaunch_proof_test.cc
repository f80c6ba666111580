/*
 * Checks a proof text, a process id and a random-looking token joined by a dash, that holds just
 * while the RelaunchProof object behind it lives. The first test follows that lifetime through
 * scopes, forged texts and a second object; the other checks how the text is split and built.
 */
#include "platform/relaunch_proof.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::RelaunchProof;
using platform::RelaunchProofHolds;

TEST(RelaunchProofTest, OnlyTheTokenThatTheLiveObjectHoldsProvesAnything) {
  // Declared outside the block so that the text outlives its proof and can be tried again
  // afterwards.
  std::u16string text;
  {
    const RelaunchProof proof;
    text = proof.Text();
    ASSERT_FALSE(text.empty()) << proof.Error();
    EXPECT_TRUE(RelaunchProofHolds(text));

    std::u16string otherToken = text;
    // Swaps the last digit for one that surely differs and is still valid hex, so the refusal is
    // due to the token and not to its form.
    otherToken.back() = otherToken.back() == u'0' ? u'1' : u'0';
    EXPECT_FALSE(RelaunchProofHolds(otherToken));
    const std::size_t dash = text.find(u'-');
    EXPECT_FALSE(RelaunchProofHolds(u"1" + text)) << "another process's id";
    EXPECT_FALSE(RelaunchProofHolds(text.substr(0, dash) + u"-" +
                                    std::u16string(32, u'0')));

    // Two proofs of one process at once: the second is refused, never
    // shares the first's object.
    const RelaunchProof second;
    EXPECT_TRUE(second.Text().empty());
    EXPECT_TRUE(RelaunchProofHolds(text)) << "the first stays whole";
  }
  EXPECT_FALSE(RelaunchProofHolds(text)) << "gone with the first process's object";

  // A new proof is a new token.
  const RelaunchProof again;
  ASSERT_FALSE(again.Text().empty());
  EXPECT_NE(again.Text(), text);
  EXPECT_TRUE(RelaunchProofHolds(again.Text()));
}

TEST(RelaunchProofTest, TextIsTheProcessIdAndThirtyTwoLowerHexDigits) {
  const std::u16string hex32(32, u'a');
  struct Case {
    const char* name;
    std::u16string text;
    std::optional<unsigned long> id;
  };
  // 4294967295 is the largest 32-bit value, so one more must be refused and not wrap to 0.
  const Case cases[] = {
      {"plain", u"1234-" + hex32, 1234},
      {"largest id", u"4294967295-" + hex32, 4294967295UL},
      {"id too large", u"4294967296-" + hex32, std::nullopt},
      {"no id", u"-" + hex32, std::nullopt},
      {"no dash", u"1234" + hex32, std::nullopt},
      {"upper-case hex", u"1234-" + std::u16string(32, u'A'), std::nullopt},
      {"short token", u"1234-" + std::u16string(31, u'a'), std::nullopt},
      {"long token", u"1234-" + std::u16string(33, u'a'), std::nullopt},
      {"sign in id", u"+12-" + hex32, std::nullopt},
      {"empty", u"", std::nullopt},
  };
  for (const Case& c : cases) {
    unsigned long id = 0;
    std::u16string token;
    const bool split = platform::relaunch::SplitProofText(c.text, id, token);
    EXPECT_EQ(split, c.id.has_value()) << c.name;
    // Cases that should fail have no id to compare, and reading an empty optional would be
    // undefined.
    if (!split || !c.id) continue;
    EXPECT_EQ(id, *c.id) << c.name;
    EXPECT_EQ(token, hex32) << c.name;
  }
  // The bytes not listed are zero. Each byte gives two digits with leading zeros kept, so 0x00,
  // 0x1f starts as "001f".
  const unsigned char token[platform::relaunch::kTokenBytes] = {0x00, 0x1f, 0xa0, 0xff};
  EXPECT_EQ(platform::relaunch::ProofText(77, token), u"77-001fa0ff000000000000000000000000");
}

}  // namespace
