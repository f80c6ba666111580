/*
 * Checks the judgement that a text is one complete skin, from the start of its root to its end,
 * with much tolerance for odd markup in between. A shared table of texts and expected answers is
 * run through the whole-text check and through a scan fed in small cuts. The later tests take the
 * whole-text check as the reference for the judge that works on its own thread, first on main
 * window texts after their edits, then on long texts in pieces of mixed length. A scan serves one
 * text: it is fed in order and asked once at the end.
 */
#include "skin/skin_plausibility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/main_window_rows.h"
#include "skin/recipe_fixture.h"
#include "skin/skin_document.h"

namespace {

struct PlausibilityCase {
  const char* name;
  // Owns its text, as many cases are joined from parts, and keeps its length, so that zero units
  // inside it count.
  std::u16string text;
  bool plausible;
};

// Built on the first call, when a test is already running, so the fixture texts copied into it are
// initialised by then. The reference stays good for later calls.
const std::vector<PlausibilityCase>& Cases() {
  // The edges worth knowing: a name of 1024 units passes and one of 1025 fails. The last end tag
  // must carry the root's name, and just white space, comments and PIs may follow it. A lost quote
  // is tolerated in an inner tag, since the memo edit can leave height_offset="+00/> behind, but
  // not in the root's start tag.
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
  // With pieces of one unit, marks such as <!-- or ]]> arrive split, so the scan has to carry its
  // state from one Feed to the next.
  for (const PlausibilityCase& c : Cases()) {
    for (std::size_t size : {1u, 2u, 3u, 7u}) {
      PlausibilityScan scan;
      // The last piece may be shorter, as substr stops at the end of the text. The empty text gets
      // no Feed at all, and must still be judged no skin.
      for (std::size_t at = 0; at < c.text.size(); at += size) {
        scan.Feed(std::u16string_view(c.text).substr(at, size));
      }
      EXPECT_EQ(scan.Plausible(), c.plausible) << c.name << ", pieces of " << size;
    }
  }
}

// A large main window is judged from its pieces as its edits leave them
// (CountAndCopyMainWindowRows): wherever the rows stand, in markup or
// outside it, the edits never change the judgement. The judge on its own
// thread, handed the pieces with their storage, judges as the whole check.
TEST(SkinPlausibilityTest, TheMainWindowsEditsNeverChangeTheJudgement) {
  // The five rows as they stand before an edit. Editing puts zeros in place of the digits,
  // height="18" becoming height="00", so length, quotes and brackets stay as they were.
  const std::u16string rows = u"<element name=\"image_ticker_tr\" height_offset=\"-62\"/>"
                              u"<tr name=\"image_ticker_tr\" height=\"62\">"
                              u"<tr name=\"main_bottom_tr\" height=\"18\">"
                              u"<element name=\"info_message_panel\" height_offset=\"-21\"/>"
                              u"<tr name=\"info_message_panel\" height=\"21\">";
  // No answers are listed, because some of these places make the text a skin and others do not.
  // What matters is that the answer is the same before and after the edits.
  const std::pair<const char*, std::u16string> places[] = {
      {"inside the root", u"<skin>" + rows + u"</skin>"},
      {"as the root", rows + u"</tr>"},
      {"before the root", rows + u"<skin></skin>"},
      {"after the root", u"<skin></skin>" + rows},
      {"after a lone <", u"<skin><" + rows + u"</skin>"},
      {"after </", u"<skin></" + rows + u"</skin>"},
      {"in a value", u"<skin a=\"" + rows + u"\"></skin>"},
      {"in a comment", u"<skin><!--" + rows + u"--></skin>"},
      {"in a comment before the root", u"<!--" + rows + u"--><skin></skin>"},
      {"in CDATA", u"<skin><![CDATA[" + rows + u"]]></skin>"},
      {"in a PI", u"<?p " + rows + u"?><skin></skin>"},
      {"in a document type", u"<!DOCTYPE skin [" + rows + u"]><skin></skin>"},
      {"in an end tag", u"<skin></skin " + rows + u">"},
      {"after <!", u"<skin><!" + rows + u"></skin>"},
      {"after <!-", u"<skin><!-" + rows + u"></skin>"},
      {"the main window", skin_test::kMainOriginal},
  };
  for (const auto& [name, text] : places) {
    SCOPED_TRACE(name);
    // Edits a copy, so that text remains the unedited side of the comparison.
    SkinDocument document{std::u16string(text)};
    const MainEdits edits = ApplyMainWindowEdits(document, MainSwitches{true, true, true});
    // Without at least one edited row, the comparison below would set a text against itself and
    // prove nothing.
    EXPECT_NE(edits.tickerElement + edits.bottomRow + edits.infoPanelRow, 0u);
    const bool plausible = IsPlausibleSkinText(text);
    EXPECT_EQ(IsPlausibleSkinText(document.Text()), plausible);
    for (std::size_t size : {1u, 5u, 64u}) {
      BackgroundPlausibilityScan judge;
      for (std::size_t at = 0; at < document.Text().size(); at += size) {
        // Takes a string from the judge, fills it and moves it back, so storage can go round
        // instead of being allocated for each piece. assign replaces whatever the spare string
        // held.
        std::u16string piece = judge.Spare();
        piece.assign(std::u16string_view(document.Text()).substr(at, size));
        judge.Feed(std::move(piece));
      }
      // The edited text, cut up and judged on the other thread, is held against the answer for the
      // unedited whole.
      EXPECT_EQ(judge.Plausible(), plausible) << "pieces of " << size;
    }
  }
}

// The judge on its own thread gathers short pieces before it hands them
// over and hands long ones over as they come: mixed, in order, through both
// ways of feeding it, they give the judgement of the whole, wherever the
// fault lies.
TEST(SkinPlausibilityTest, ShortAndLongPiecesMixedOnTheJudgesThreadGiveTheJudgementOfTheWhole) {
  // Each row has 47 units, so the loop stops at 4256 rows, or 200032 units: enough for several
  // long pieces. The ">" inside a value must not be taken for a tag end when a cut falls near it.
  std::u16string body;
  while (body.size() < 200000) body += u"<tr name=\"row\" note=\"a > b\" height=\"18\"></tr>\r\n";
  const std::u16string whole = u"<skin>" + body + u"</skin>";
  // Cutting the last 3 units leaves </sk at the end, a fault that shows in the last piece. The
  // open comment has no --> after it, so it swallows the root's end tag.
  const std::pair<const char*, std::u16string> texts[] = {
      {"a skin", whole},
      {"cut early", whole.substr(0, 100)},
      {"cut late", whole.substr(0, whole.size() - 3)},
      {"a comment left open in the middle", whole.substr(0, 120000) + u"<!--" + whole.substr(120000)},
  };
  // Short pieces still being gathered must go ahead of a long one that follows them. In the third
  // cycle, two single units wait when the piece of 50000 arrives, and handing that over first
  // would swap the text's order.
  const std::vector<std::size_t> cycles[] = {{3, 70000, 5}, {40000}, {1, 1, 50000, 9, 33000}};
  for (const auto& [name, text] : texts) {
    const bool plausible = IsPlausibleSkinText(text);
    for (std::size_t c = 0; c < std::size(cycles); ++c) {
      // Runs both overloads of Feed: a string moved in with its storage, and a view of text, which
      // outlives the judge.
      for (const bool handed : {false, true}) {
        BackgroundPlausibilityScan judge;
        std::size_t turn = 0;
        for (std::size_t at = 0; at < text.size(); ++turn) {
          const std::size_t size = cycles[c][turn % cycles[c].size()];
          const std::u16string_view piece = std::u16string_view(text).substr(at, size);
          if (handed) {
            std::u16string storage = judge.Spare();
            storage.assign(piece);
            judge.Feed(std::move(storage));
          } else {
            judge.Feed(piece);
          }
          // Steps by the piece's real length, which the end of the text may have cut short. The
          // text of 100 units comes as 3 and 97 in the first cycle, and at then stands exactly at
          // its end.
          at += piece.size();
        }
        EXPECT_EQ(judge.Plausible(), plausible) << name << ", cycle " << c << (handed ? ", handed" : "");
      }
    }
  }
  // Index 3 is the open comment, so this depends on the order of texts. If that text passed as a
  // skin, the loop above would agree with itself without testing a fault in the middle.
  EXPECT_FALSE(IsPlausibleSkinText(texts[3].second)) << "the open comment must be a fault";
}

}  // namespace
