#include "skin/skin_plausibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/recipe_fixture.h"

namespace {

struct PlausibilityCase {
  const char* name;
  std::u16string text;
  bool plausible;
};

const std::vector<PlausibilityCase>& Cases() {
  static const std::vector<PlausibilityCase> cases = {
      // What a failed update or another program leaves.
      {"empty", u"", false},
      {"only white space", u" \r\n\t", false},
      {"zero units", std::u16string(64, u'\0'), false},
      {"plain text", u"hello", false},
      {"cut inside the root", u"<skin><a/>", false},
      {"cut inside the end tag", u"<skin><a/></ski", false},
      {"cut inside a comment", u"<skin><!-- </skin>", false},
      {"cut inside a value", u"<skin a=\"</skin>", false},
      {"an end tag of another name last", u"<skin><a></a></other>", false},
      {"text after the root", u"<skin></skin>tail", false},
      {"a second root after an empty one", u"<a/><b></b>", false},
      {"an end tag first", u"</skin>", false},
      {"a CDATA section before the root", u"<![CDATA[x]]><skin></skin>", false},
      {"zero units after the root", u"<skin></skin>" + std::u16string(4, u'\0'), false},
      {"a root name past any skin's", u"<" + std::u16string(2000, u'a') + u"></" +
                                          std::u16string(2000, u'a') + u">",
       false},
      {"an inner name past any skin's", u"<skin><" + std::u16string(1025, u'a') + u"/></skin>",
       false},
      // Skins, also of names and forms an update may bring.
      {"an inner name as long as any skin's",
       u"<skin><" + std::u16string(1024, u'a') + u"/><b></" + std::u16string(1024, u'b') +
           u"></skin>",
       true},
      {"dashes in a comment, question marks in a PI, brackets in CDATA",
       u"<skin><!-- a - b -- c ---><?p a ?? b ?><![CDATA[ ] ]] ]]]></skin>", true},
      {"a root of any name", u"<window></window>", true},
      {"an empty-element root", u"<skin/>", true},
      {"declaration, comment, document type", u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                                              u"<!-- made by hand -->\n"
                                              u"<!DOCTYPE skin [<!ENTITY a \"]>\">]>\n"
                                              u"<skin></skin>",
       true},
      {"a mark as the first unit", u"\xFEFF<skin></skin>", true},
      {"white space, comments and PIs after", u"<skin></skin>\r\n<!-- x --><?pi y?>\n", true},
      {"tags that do not nest", u"<skin><TR name=\"a\"><td></skin>\n", true},
      {"stray markup inside", u"<skin>a < b <<c> </> </x y> <!x></skin>", true},
      {"end tag text hidden in comment, CDATA and PI",
       u"<skin><!--</skin>--><![CDATA[</skin>]]><?p </skin>?></skin>", true},
      {"a closing bracket in a value", u"<skin a=\"x\"><a b=\"/>\"/></skin>", true},
      {"a value that lost its closing quote", u"<skin><e h=\"+00/>\n<f a=\"1\"/></skin>", true},
      {"a root start tag cut by a quote", u"<skin a=\"x></skin>", false},
      {"the root's end tag with white space", u"<skin></skin \r\n>", true},
      {"more content after an inner end tag of the root's name",
       u"<skin><skin></skin><a/></skin>", true},
      {"the chat window", skin_test::kChatOriginal, true},
      {"the memo window", skin_test::kMemoOriginal, true},
      {"the main window", skin_test::kMainOriginal, true},
      {"the chat window edited", skin_test::kChatEdited, true},
  };
  return cases;
}

TEST(SkinPlausibilityTest, OneRootFromItsStartToItsEndIsASkin) {
  for (const PlausibilityCase& c : Cases()) {
    EXPECT_EQ(IsPlausibleSkinText(c.text), c.plausible) << c.name;
  }
}

// A large file is judged in pieces: any cut gives the judgement of the whole.
TEST(SkinPlausibilityTest, PiecesOfAnySizeGiveTheJudgementOfTheWhole) {
  for (const PlausibilityCase& c : Cases()) {
    for (std::size_t size : {1u, 2u, 3u, 7u}) {
      PlausibilityScan scan;
      for (std::size_t at = 0; at < c.text.size(); at += size) {
        scan.Feed(std::u16string_view(c.text).substr(at, size));
      }
      EXPECT_EQ(scan.Plausible(), c.plausible) << c.name << ", pieces of " << size;
    }
  }
}

}  // namespace
