#include "platform/relaunch_proof.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::RelaunchChannel;
using platform::RelaunchReply;
namespace relaunch = platform::relaunch;

// Tokens of the test's choosing: each call gives the next byte value.
relaunch::TokenSource Tokens(std::vector<unsigned char> fills) {
  return [fills, next = std::size_t{0}](relaunch::Token& token) mutable {
    if (next == fills.size()) return false;
    std::memset(token, fills[next++], sizeof token);
    return true;
  };
}

TEST(RelaunchChannelTest, OnlyTheLiveObjectOfTheTokenOpensAndCarriesPiecesBack) {
  std::u16string text;
  {
    const RelaunchChannel channel;
    text = channel.Text();
    ASSERT_TRUE(relaunch::IsTokenText(text)) << channel.Error();

    std::u16string otherToken = text;
    otherToken.back() = otherToken.back() == u'0' ? u'1' : u'0';
    EXPECT_FALSE(RelaunchReply::Open(otherToken));
    EXPECT_FALSE(RelaunchReply::Open(u"1234-" + text)) << "the old form with a process id";

    std::optional<RelaunchReply> reply = RelaunchReply::Open(text);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->Append("first"));
    EXPECT_TRUE(reply->Append(""));
    EXPECT_TRUE(reply->Append(std::string("with\0zero", 9)));
    EXPECT_EQ(channel.Received(),
              (std::vector<std::string>{"first", "", std::string("with\0zero", 9)}));

    // Two at once: each its own object.
    const RelaunchChannel second;
    ASSERT_TRUE(relaunch::IsTokenText(second.Text()));
    EXPECT_NE(second.Text(), text);
    EXPECT_TRUE(second.Received().empty());
  }
  EXPECT_FALSE(RelaunchReply::Open(text)) << "gone with the first process's object";
}

// An object made in advance under the name of a token blocks nothing: the
// channel is made under the next token, and the other object stays unread.
TEST(RelaunchChannelTest, ANameThatIsThereAlreadyIsTriedAgainWithANewToken) {
  const RelaunchChannel squatter(Tokens({0x11}));
  ASSERT_EQ(squatter.Text(), std::u16string(32, u'1'));
  const RelaunchChannel channel(Tokens({0x11, 0x22}));
  EXPECT_EQ(channel.Text(), std::u16string(32, u'2')) << channel.Error();
  const RelaunchChannel none(Tokens({0x11, 0x22}));
  EXPECT_TRUE(none.Text().empty()) << "no token left to try";
}

TEST(RelaunchChannelTest, APieceThatDoesNotFitIsRefusedAndTheEarlierOnesStay) {
  const RelaunchChannel channel;
  std::optional<RelaunchReply> reply = RelaunchReply::Open(channel.Text());
  ASSERT_TRUE(reply);
  const std::string half(relaunch::kObjectBytes / 2, 'x');
  EXPECT_TRUE(reply->Append(half));
  EXPECT_FALSE(reply->Append(half)) << "the header and the lengths take room too";
  EXPECT_TRUE(reply->Append("end"));
  EXPECT_EQ(channel.Received(), (std::vector<std::string>{half, "end"}));
}

// What the reader makes of an object that someone else wrote into: never
// more than the used count says, never past a length that overruns it.
TEST(RelaunchChannelTest, PiecesAreReadOnlyAsFarAsTheyAreWhole) {
  std::vector<unsigned char> object(relaunch::kObjectBytes);
  const std::u16string token(32, u'c');
  relaunch::StartObject(object.data(), token);
  EXPECT_TRUE(relaunch::ObjectHoldsToken(object.data(), token));
  EXPECT_FALSE(relaunch::ObjectHoldsToken(object.data(), std::u16string(32, u'd')));
  EXPECT_FALSE(relaunch::ObjectHoldsToken(object.data(), u"cc"));
  ASSERT_TRUE(relaunch::AppendPiece(object.data(), "one"));
  ASSERT_TRUE(relaunch::AppendPiece(object.data(), "two"));

  std::uint32_t used = 0;
  std::memcpy(&used, object.data() + 32, sizeof used);
  struct Case {
    const char* name;
    std::uint32_t used;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"as written", used, {"one", "two"}},
      {"the second cut", used - 1, {"one"}},
      {"only a length", 4, {}},
      {"past the object", 0xFFFFFFFFu, {}},
  };
  for (const Case& c : cases) {
    std::memcpy(object.data() + 32, &c.used, sizeof c.used);
    EXPECT_EQ(relaunch::PiecesOf(object.data()), c.pieces) << c.name;
  }
  // A length that overruns what is used ends the list there.
  std::memcpy(object.data() + 32, &used, sizeof used);
  const std::uint32_t huge = 0x7FFFFFFFu;
  std::memcpy(object.data() + 64 + 4 + 3, &huge, sizeof huge);
  EXPECT_EQ(relaunch::PiecesOf(object.data()), (std::vector<std::string>{"one"}));
}

TEST(RelaunchChannelTest, TokenTextIsThirtyTwoLowerHexDigits) {
  const relaunch::Token token = {0x00, 0x1f, 0xa0, 0xff};
  EXPECT_EQ(relaunch::TokenText(token), u"001fa0ff000000000000000000000000");
  EXPECT_EQ(relaunch::ObjectName(u"ab"), u"TolvekNoAD-relaunch-ab");
  struct Case {
    std::u16string text;
    bool token;
  };
  const Case cases[] = {
      {std::u16string(32, u'a'), true},
      {std::u16string(32, u'A'), false},
      {std::u16string(31, u'a'), false},
      {std::u16string(33, u'a'), false},
      {std::u16string(31, u'a') + u'g', false},
      {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(relaunch::IsTokenText(c.text), c.token) << c.text.size();
}

}  // namespace
