/*
 * Checks how the tool tells its own edit of a skin text from other changes, using pairs of
 * original and current text built from a few shared markup fragments. The first test holds full
 * and partial edits that must be recognised, from the current text alone and together with its
 * original. It then runs the matching recipe on each edited text and expects no change. The second
 * test holds near misses that must be refused. The skin name given with a pair decides which
 * window's rules apply, so a pair accepted for one window can be refused for another.
 */
#include "skin/skin_lineage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messenger/installation.h"
#include "skin/recipe_fixture.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"

namespace {

using skin_test::kChatEdited;
using skin_test::kChatOriginal;
using skin_test::kMemoEdited;
using skin_test::kMemoOriginal;

// Anchor of the chat edit: in the edited texts spelt out below, the ticker button stands directly
// after this tag.
const std::u16string kControl = u"<control name=\"chat_extended_wnd\" />";
const std::u16string kTicker = u"<button name=\"ad_ticker_control\" />";
// Goes between the closing quote of width="*" and the tag's ">", hence the space at both ends. The
// judgement compares exact text, so the spaces count.
const std::u16string kBackground =
    u" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" ";
// Stops after the plus sign so that each case supplies its own digits and tag end, such as 62"/>
// before the edit and 00"/> after it.
const std::u16string kHeight = u"<element name=\"ad_ticker\" height_offset=\"+";
const std::u16string kMode = u"<mode name=\"image_ticker_mode\">";

// Original comes before current here, while IsOwnEditOf takes current first. Both are plain
// strings, so a swap would still compile.
struct LineageCase {
  const char* name;
  std::u16string_view skin;
  std::u16string original;
  std::u16string current;  // as some version of this tool left it
};

// What the earlier, plain-search chains wrote, spelt out by hand: each is
// this tool's edit of its original, so a restore takes it back unasked.
TEST(SkinLineageTest, WhatTheOlderChainsWroteIsThisToolsEdit) {
  const std::u16string_view chat = messenger::kChatWindowSkin;
  const std::u16string_view memo = messenger::kMemoReadWindowSkin;
  const std::u16string send = u"<button name=\"send\" />";
  // The line break inside the td tag keeps the cell from being found, so the expected edit has the
  // button but neither background nor comment.
  const std::u16string nextLine =
      u"<w>" + kControl + u"<td\n width=\"*\"><button name=\"ad\" /></td></w>";
  const std::u16string sendOnly =
      u"<w>" + kControl + u"<td width=\"*\"></td><td>" + send + u"</td></w>";
  const std::u16string noButton = u"<w>" + kControl + u"<td width=\"*\"></td></w>";
  // The button has no "/>" to end the comment at, so the expected edit opens a comment and leaves
  // it open.
  const std::u16string noEnd = u"<w>" + kControl + u"<td width=\"*\"><button a></button></td></w>";
  // The first </mode> belongs to the inner mode, so the comment closes there and the outer end tag
  // stays outside it.
  const std::u16string nested =
      u"<s>" + kHeight + u"62\"/>" + kMode + u"<mode name=\"i\"></mode></mode></s>";
  // Serves two cases, one with the height zeroed and one with 62 kept: the memo's two steps are
  // recognised together or apart.
  const std::u16string noModeEnd = u"<s>" + kHeight + u"62\"/>" + kMode + u"</s>";
  const std::u16string noTicker = u"<s>" + kHeight + u"62\"/></s>";
  const std::u16string noHeight = u"<s>" + kMode + u"</mode></s>";
  const std::u16string ad = u"<button name=\"ad\" />";
  // The memo height step overwrites two units after the plus sign, whatever they are: 62" becomes
  // 00", 123" becomes 003", and 6" becomes 00 with its quote gone.
  const std::vector<LineageCase> cases = {
      {"chat, whole edit", chat, kChatOriginal, kChatEdited},
      {"chat, cut after the button: the cell on the next line", chat, nextLine,
       u"<w>" + kControl + kTicker + u"<td\n width=\"*\"><button name=\"ad\" /></td></w>"},
      {"chat, cut after the cell: no button after it", chat, noButton,
       u"<w>" + kControl + kTicker + u"<td width=\"*\"" + kBackground + u"></td></w>"},
      {"chat, comment opened only: no element end", chat, noEnd,
       u"<w>" + kControl + kTicker + u"<td width=\"*\"" + kBackground +
           u"><!--<button a></button></td></w>"},
      {"chat, the Send button commented out", chat, sendOnly,
       u"<w>" + kControl + kTicker + u"<td width=\"*\"" + kBackground + u"></td><td><!--" + send +
           u"--></td></w>"},
      {"memo, whole edit", memo, kMemoOriginal, kMemoEdited},
      {"memo, the comment ended at the inner mode", memo, nested,
       u"<s>" + kHeight + u"00\"/><!--" + kMode + u"<mode name=\"i\"></mode>--></mode></s>"},
      {"memo, height and an open comment", memo, noModeEnd,
       u"<s>" + kHeight + u"00\"/><!--" + kMode + u"</s>"},
      {"memo, an open comment alone", memo, noModeEnd,
       u"<s>" + kHeight + u"62\"/><!--" + kMode + u"</s>"},
      {"memo, height alone", memo, noTicker, u"<s>" + kHeight + u"00\"/></s>"},
      {"memo, the comment alone", memo, noHeight, u"<s><!--" + kMode + u"</mode>--></s>"},
      {"memo, one digit and its quote overwritten", memo,
       u"<s>" + kHeight + u"6\"/>" + kMode + u"</mode></s>",
       u"<s>" + kHeight + u"00/><!--" + kMode + u"</mode>--></s>"},
      // Anchors found by plain search inside a comment, a CDATA section or
      // a text with a document type, and the edit made there.
      {"chat, the ticker button inside a comment that holds an older control", chat,
       u"<w><!-- " + kControl + u" -->" + kControl + u"<td width=\"*\">" + ad + u"</td></w>",
       u"<w><!-- " + kControl + kTicker + u" -->" + kControl + u"<td width=\"*\"" + kBackground +
           u"><!--" + ad + u"--></td></w>"},
      {"chat, cell and comment inside a CDATA section after the control", chat,
       u"<w>" + kControl + u"<![CDATA[<td width=\"*\">" + send + u"</td>]]><td width=\"*\">" + ad +
           u"</td></w>",
       u"<w>" + kControl + kTicker + u"<![CDATA[<td width=\"*\"" + kBackground + u"><!--" + send +
           u"--></td>]]><td width=\"*\">" + ad + u"</td></w>"},
      {"chat, a text with a document type", chat, u"<!DOCTYPE window>\n" + kChatOriginal,
       u"<!DOCTYPE window>\n" + kChatEdited},
      {"memo, the height inside a comment that holds an older line", memo,
       u"<s><!-- old: " + kHeight + u"40\"/> -->" + kHeight + u"62\"/>" + kMode + u"</mode></s>",
       u"<s><!-- old: " + kHeight + u"00\"/> -->" + kHeight + u"62\"/><!--" + kMode +
           u"</mode>--></s>"},
      {"memo, the comment opened inside a CDATA section, closed after the mode before", memo,
       u"<s>" + kHeight + u"62\"/><mode name=\"text_mode\"><![CDATA[" + kMode + u"]]></mode>" +
           kMode + u"<image/></mode></s>",
       u"<s>" + kHeight + u"00\"/><mode name=\"text_mode\"><![CDATA[<!--" + kMode +
           u"]]></mode>-->" + kMode + u"<image/></mode></s>"},
      {"memo, two of a height's three digits", memo,
       u"<s>" + kHeight + u"123\"/>" + kMode + u"</mode></s>",
       u"<s>" + kHeight + u"003\"/><!--" + kMode + u"</mode>--></s>"},
      {"memo, a text with a document type", memo, u"<!DOCTYPE skin>\n" + kMemoOriginal,
       u"<!DOCTYPE skin>\n" + kMemoEdited},
  };
  for (const LineageCase& c : cases) {
    // Judged without the original, from the marks the edit left in the text.
    EXPECT_TRUE(CarriesOwnEdits(c.skin, c.current)) << c.name;
    EXPECT_TRUE(IsOwnEditOf(c.skin, c.current, c.original)) << c.name;
    // Nothing of it can be finished on the edited text: it is not ad-free,
    // unless all of the edit is there.
    SkinDocument again(c.current);
    // Picks the recipe by skin name; anything but the chat window is treated as the memo window.
    if (c.skin == chat) {
      ApplyChatWindowEdits(again);
    } else {
      ApplyMemoReadWindowEdits(again);
    }
    // Exact equality also rules out a second button or a second comment being added to a text that
    // already has one.
    EXPECT_EQ(again.Text(), c.current) << c.name;
  }
}

// Only IsOwnEditOf is asked here, as a text may carry the tool's edits and still not stem from the
// given original: kChatEdited passes CarriesOwnEdits above, yet is refused against an original one
// line break longer.
TEST(SkinLineageTest, OtherTextsAreNotThisToolsEdit) {
  const std::u16string_view chat = messenger::kChatWindowSkin;
  const std::u16string_view memo = messenger::kMemoReadWindowSkin;
  const std::u16string cell = u"<w>" + kControl + u"<td width=\"*\"></td></w>";
  // In the chat chain the button comes first, so a background without it is no partial edit. The
  // memo case skips the plus sign and turns +62 into +10, a change of the same length but with a
  // value the tool does not write.
  const std::vector<LineageCase> cases = {
      {"the original itself", chat, kChatOriginal, kChatOriginal},
      {"the cell decorated, the button not inserted", chat, cell,
       u"<w>" + kControl + u"<td width=\"*\"" + kBackground + u"></td></w>"},
      {"the ticker button elsewhere", chat, cell,
       u"<w>" + kControl + u"<td width=\"*\">" + kTicker + u"</td></w>"},
      {"the chat edit of another original", chat, kChatOriginal + u"\n", kChatEdited},
      {"memo height set to another value", memo, kMemoOriginal,
       std::u16string(kMemoOriginal).replace(kMemoOriginal.find(u"+62") + 1, 2, u"10")},
      {"a chat edit judged as a memo file", memo, kChatOriginal, kChatEdited},
  };
  for (const LineageCase& c : cases) {
    EXPECT_FALSE(IsOwnEditOf(c.skin, c.current, c.original)) << c.name;
  }
}

}  // namespace
