/*
 * Holds CheckXml to the shared table, to the recipe fixtures before and after their edits, and to
 * every cut of one sample.
 */
#include "skin/xml_check.h"

#include <gtest/gtest.h>

#include "skin/recipe_fixture.h"
#include "skin/xml_cases.h"

namespace {

TEST(XmlCheckTest, JudgesEachTextOfTheTable) {
  for (const skin_test::XmlCase& c : skin_test::XmlCases()) {
    EXPECT_EQ(CheckXml(c.text), c.verdict) << c.name;
  }
}

TEST(XmlCheckTest, TheRecipeFixturesAreWellFormedBeforeAndAfter) {
  for (const std::u16string& text : {skin_test::kChatOriginal, skin_test::kChatEdited,
                                     skin_test::kMemoOriginal, skin_test::kMemoEdited}) {
    // Narrowing each unit serves only the failure message; units past ASCII come out garbled
    // there.
    EXPECT_EQ(CheckXml(text), XmlVerdict::WellFormed) << std::string(text.begin(), text.end());
  }
}

// Every prefix of a well-formed text but itself is cut off inside it.
TEST(XmlCheckTest, NoProperPrefixOfAWellFormedTextIsWellFormed) {
  const std::u16string text = u"<a b=\"1\"><!-- c --><![CDATA[x]]><?p q?>&amp;<d/></a>";
  // Without this, a malformed sample could let the loop pass while showing nothing about cuts.
  ASSERT_EQ(CheckXml(text), XmlVerdict::WellFormed);
  for (std::size_t size = 0; size < text.size(); ++size) {
    EXPECT_EQ(CheckXml(std::u16string_view(text).substr(0, size)), XmlVerdict::Malformed) << size;
  }
}

}  // namespace
