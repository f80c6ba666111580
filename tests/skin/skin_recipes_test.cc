/*
 * Checks the ad-removing edits of the chat, memo and main window skins, first on plain strings and
 * then through the recipes on a scratch installation folder. The string tests hand a text to
 * SkinDocument, apply one window's edits and compare both the resulting text and the returned
 * flags or counts. The chat and memo edits are chains that either happen whole or leave the text
 * untouched, while the main window's rows are replaced one kind at a time, as its switches say.
 * The folder tests install a skin with its backup, run a recipe, and compare the console output
 * with the bytes left on disk. A recipe that has nothing to change must not rewrite the file,
 * which is why several tests also look at its write time.
 */
#include "skin/skin_recipes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/console_reporter.h"
#include "messenger/installation.h"
#include "operations/recipe_run.h"
#include "operations/removal_need.h"
#include "report/format_text.h"
#include "settings/switches.h"
#include "skin/messages.h"
#include "skin/recipe_fixture.h"
#include "skin/skin_document.h"
#include "skin/skin_lineage.h"
#include "skin/xml_check.h"
#include "support/console_recorder.h"
#include "support/settings_override.h"
#include "support/utf16_bytes.h"

namespace {

using skin_test::kAllSwitchesOn;
using skin_test::kChatEdited;
using skin_test::kChatOriginal;
using skin_test::kMainEdited;
using skin_test::kMainOriginal;
using skin_test::kMemoEdited;
using skin_test::kMemoOriginal;
using skin_test::MainText;
using skin_test::SkinRecipesFolder;
using test_support::ConsoleRecorder;
using test_support::InstallPathOverride;
using test_support::SkinFileBytes;
using test_support::Utf16LeBytes;

// ---- Edits on the text alone -----------------------------------------------

struct ChatCase {
  const char* name;
  std::u16string before;
  std::u16string after;  // the same as before: nothing edited
  // Tells the two kinds of unchanged text apart: true where the edits stand already, false where
  // the chain refused the text. Both have equal before and after texts, so the flag must be given
  // by hand.
  bool alreadyEdited = false;
};

// The chain starts from this element: the ticker button goes directly behind it, with nothing in
// between, and only cells after it are looked at.
constexpr char16_t kControl[] = u"<control name=\"chat_extended_wnd\" />";
constexpr char16_t kTickerButton[] = u"<button name=\"ad_ticker_control\" />";
// Goes in right behind width="*", so the leading space parts it from that attribute and the
// trailing one stays in front of whatever followed. A plain cell thus becomes <td width="*"
// background=... src_image_path=... >, with a space before the bracket.
constexpr char16_t kCellAttributes[] = u" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" ";

// A well-formed chat skin whose wide cell is written as given.
std::u16string ChatText(std::u16string_view cell, std::u16string_view control = kControl) {
  // Each += returns the same string, so the nested brackets append from the inside out: control,
  // table start, cell, table end, root end. The result is well-formed as long as the cell and
  // control passed in are, which lets a case fail on a single rule of the chain rather than on a
  // broken frame.
  std::u16string text = u"<window>\n";
  ((((text += control) += u"\n<table><tr>") += cell) += u"</tr></table>\n") += u"</window>\n";
  return text;
}

// Three edits belong together: the ticker button behind the control, the added attributes in the
// wide cell, and a comment around the button that comes first in that cell. If one of them has no
// place, the other two must not be made either.
TEST(SkinRecipesEditTest, ChatWindowEditsAllOrNothingTable) {
  const std::u16string control = kControl;
  const std::u16string button = kTickerButton;
  // Has the first two edits but no button after the cell, so the chain can't be completed. It must
  // count neither as edited before nor as something to edit further.
  const std::u16string cellOnly = control + button + u"\n<td width=\"*\"" + kCellAttributes + u">\n";
  const std::u16string ad = u"<button name=\"ad\" src=\"ad.bmp\" />";
  const std::u16string send = u"<button name=\"send\" />";
  // Two buttons share the cell, so that commenting out too much shows: only the first may end up
  // between the comment marks, and the Send button must stay live.
  const std::u16string adCell = u"<td width=\"*\">" + ad + send + u"</td>";
  const std::u16string adCellEdited = u"<td width=\"*\"" + std::u16string(kCellAttributes) +
                                      u"><!--" + ad + u"-->" + send + u"</td>";
  const std::u16string older = u"<!-- <control name=\"chat_extended_wnd\" /> -->\n";
  // Not well-formed: it has no root end. Only the element bounds hold it back.
  const std::u16string unclosed = control + u"<td width=\"*\" background=\"x\">" + ad + u"</td>";
  // A row with equal texts expects a refusal. For example, with <image /> ahead of the ad button
  // the cell doesn't begin with a button, so even the ticker button behind the control, which
  // could have been placed, must be absent. The refusals also cover buttons that can't be wrapped:
  // a double dash isn't allowed inside an XML comment, and a button with content ends at a
  // separate closing tag.
  const std::vector<ChatCase> cases = {
      {"every step", kChatOriginal, kChatEdited},
      {"the ad button in single quotes",
       ChatText(u"<td width=\"*\">\n  <button name='ad' tip='a\"b' />\n</td>"),
       ChatText(u"<td width=\"*\"" + std::u16string(kCellAttributes) +
                    u">\n  <!--<button name='ad' tip='a\"b' />-->\n</td>",
                control + button)},
      {"the ad button before the Send button", ChatText(adCell),
       ChatText(adCellEdited, control + button)},
      {"no control", u"<td width=\"*\"><button /></td>", u"<td width=\"*\"><button /></td>"},
      {"cell only before the control", u"<td width=\"*\">\n" + control + u"\n<button a />",
       u"<td width=\"*\">\n" + control + u"\n<button a />"},
      {"no cell at all", control + u"<button a />", control + u"<button a />"},
      {"cell attribute on the next line", ChatText(u"<td\n width=\"*\">" + ad + u"</td>"),
       ChatText(u"<td\n width=\"*\">" + ad + u"</td>")},
      {"cell attribute in single quotes", ChatText(u"<td width='*'>" + ad + u"</td>"),
       ChatText(u"<td width='*'>" + ad + u"</td>")},
      {"no button after the cell", u"<button a />\n" + control + u"\n<td width=\"*\">\n",
       u"<button a />\n" + control + u"\n<td width=\"*\">\n"},
      {"no element end after the button", control + u"<td width=\"*\"><button a>",
       control + u"<td width=\"*\"><button a>"},
      {"ad button missing: the Send button in the next cell",
       ChatText(u"<td width=\"*\"></td><td>" + send + u"</td>"),
       ChatText(u"<td width=\"*\"></td><td>" + send + u"</td>")},
      {"an empty wide cell", ChatText(u"<td width=\"*\"/><td>" + send + u"</td>"),
       ChatText(u"<td width=\"*\"/><td>" + send + u"</td>")},
      {"another element first in the cell", ChatText(u"<td width=\"*\"><image />" + ad + u"</td>"),
       ChatText(u"<td width=\"*\"><image />" + ad + u"</td>")},
      {"text first in the cell", ChatText(u"<td width=\"*\">x" + ad + u"</td>"),
       ChatText(u"<td width=\"*\">x" + ad + u"</td>")},
      {"the ad button already in a comment",
       ChatText(u"<td width=\"*\"><!--" + ad + u"-->" + send + u"</td>"),
       ChatText(u"<td width=\"*\"><!--" + ad + u"-->" + send + u"</td>")},
      {"a double dash in the button", ChatText(u"<td width=\"*\"><button tip=\"a--b\" /></td>"),
       ChatText(u"<td width=\"*\"><button tip=\"a--b\" /></td>")},
      {"an element end inside a value", ChatText(u"<td width=\"*\"><button tip=\"a/>b\" /></td>"),
       ChatText(u"<td width=\"*\"" + std::u16string(kCellAttributes) +
                    u"><!--<button tip=\"a/>b\" />--></td>",
                control + button)},
      {"a button with content", ChatText(u"<td width=\"*\"><button><image /></button></td>"),
       ChatText(u"<td width=\"*\"><button><image /></button></td>")},
      {"another element whose name starts alike", ChatText(u"<td width=\"*\"><buttonbar /></td>"),
       ChatText(u"<td width=\"*\"><buttonbar /></td>")},
      {"the button's end after the cell's", control + u"<td width=\"*\"><button a=\"</td>\" />",
       control + u"<td width=\"*\"><button a=\"</td>\" />"},
      // Well-formed before, not after: the cell would hold the attribute twice.
      {"the cell has the added attribute",
       ChatText(u"<td width=\"*\" background=\"x\">" + ad + u"</td>"),
       ChatText(u"<td width=\"*\" background=\"x\">" + ad + u"</td>")},
      {"the same in a text that is not well-formed", unclosed,
       control + button + u"<td width=\"*\"" + kCellAttributes + u" background=\"x\"><!--" + ad +
           u"--></td>"},
      // Anchors count in markup only.
      {"an older control commented out before the control", ChatText(adCell, older + control),
       ChatText(adCellEdited, older + control + button)},
      {"a CDATA section with the cell's anchors after the control",
       ChatText(u"<td><![CDATA[<td width=\"*\">" + send + u"</td>]]></td>" + adCell),
       ChatText(u"<td><![CDATA[<td width=\"*\">" + send + u"</td>]]></td>" + adCellEdited,
                control + button)},
      {"the cell's anchors in a processing instruction",
       ChatText(u"<?note <td width=\"*\">" + send + u"</td>?>" + adCell),
       ChatText(u"<?note <td width=\"*\">" + send + u"</td>?>" + adCellEdited, control + button)},
      {"the control only in a comment", ChatText(adCell, older), ChatText(adCell, older)},
      {"the control only in an attribute value", ChatText(adCell, u"<note text='" + control + u"'/>"),
       ChatText(adCell, u"<note text='" + control + u"'/>")},
      {"the button only in a CDATA section",
       ChatText(u"<td width=\"*\"><![CDATA[" + ad + u"]]></td>"),
       ChatText(u"<td width=\"*\"><![CDATA[" + ad + u"]]></td>")},
      {"a document type", u"<!DOCTYPE window>\n" + kChatOriginal,
       u"<!DOCTYPE window>\n" + kChatOriginal},
      {"edited before", kChatEdited, kChatEdited, true},
      {"edited before, chain cut after the cell", cellOnly, cellOnly},
      {"edited before, chain cut after the button",
       control + button + u"<td width=\"*\">" + ad + u"</td>",
       control + button + u"<td width=\"*\">" + ad + u"</td>"},
  };
  for (const ChatCase& c : cases) {
    SkinDocument document(c.before);
    const ChatEdits edits = ApplyChatWindowEdits(document);
    EXPECT_EQ(document.Text(), c.after) << c.name;
    // The expected flag comes from the two texts, so a row can't claim an edit that its texts
    // don't show.
    const bool applied = c.after != c.before;
    EXPECT_EQ(edits.chainApplied, applied) << c.name;
    EXPECT_EQ(edits.alreadyEdited, c.alreadyEdited) << c.name;
    // The separate query must agree with the chain: true after a fresh edit and for a text edited
    // before, false after every refusal. The two rows with a chain cut short are the telling ones,
    // since parts of the edit are present there and the answer is still no.
    EXPECT_EQ(ChatWindowIsEdited(document.Text()), applied || c.alreadyEdited) << c.name;
  }
}

struct MemoCase {
  const char* name;
  std::u16string before;
  std::u16string after;  // the same as before: nothing edited
  bool adFree = false;   // both edits stand already
};

// A well-formed memo skin with the given height element and ticker mode.
std::u16string MemoText(std::u16string_view height, std::u16string_view mode) {
  // The height element comes before the ticker mode, with a harmless closed mode between them.
  // That extra </mode> catches a search that takes a mode end standing before the ticker mode for
  // the ticker mode's own.
  std::u16string text = u"<skin>\n";
  (((text += height) += u"\n<mode name=\"text_mode\"></mode>\n") += mode) += u"\n</skin>\n";
  return text;
}

// Two edits belong together here: the ad height goes to zero and the whole ticker mode is put in a
// comment. The height may already be zero, in which case only the mode is left to do, but a mode
// already commented with a height of 62 is left as it is.
TEST(SkinRecipesEditTest, MemoReadWindowEditsAllOrNothingTable) {
  const std::u16string mode = u"<mode name=\"image_ticker_mode\">";
  // Stops just before the digits, so that each case supplies its own digits and closing. Appending
  // 62"/> gives the normal form, and appending nothing gives an anchor that runs into the end of
  // the text.
  const std::u16string height = u"<element name=\"ad_ticker\" height_offset=\"+";
  const std::u16string ticker = mode + u"<image src=\"t.bmp\"/></mode>";
  const std::u16string tickerCommented =
      u"<!--<mode name=\"image_ticker_mode\"><image src=\"t.bmp\"/></mode>-->";
  // The height needs exactly two digits followed by the quote: 62" becomes 00", while 6", 123" and
  // 62 with a space before the quote are refused, and the ticker mode then stays live too. Modes
  // that hold a comment, a double dash or another mode are refused because wrapping them would end
  // the comment early, be invalid XML, or stop at the inner mode's end. A height inside the ticker
  // mode is refused as well, as it would vanish into the comment.
  const std::vector<MemoCase> cases = {
      {"every step", kMemoOriginal, kMemoEdited},
      {"height anchor in capitals",
       MemoText(u"<ELEMENT NAME=\"AD_TICKER\" Height_Offset=\"+62\"/>", ticker),
       MemoText(u"<ELEMENT NAME=\"AD_TICKER\" Height_Offset=\"+00\"/>", tickerCommented)},
      {"three digits", MemoText(height + u"123\"/>", ticker), MemoText(height + u"123\"/>", ticker)},
      {"two digits and a space", MemoText(height + u"62 \"/>", ticker),
       MemoText(height + u"62 \"/>", ticker)},
      {"two digits and the text's end", ticker + height + u"62", ticker + height + u"62"},
      {"height zero already", MemoText(height + u"00\"/>", ticker),
       MemoText(height + u"00\"/>", tickerCommented)},
      {"ticker mode commented already, height not", MemoText(height + u"62\"/>", tickerCommented),
       MemoText(height + u"62\"/>", tickerCommented)},
      {"no height anchor", MemoText(u"<element/>", ticker), MemoText(u"<element/>", ticker)},
      {"one digit", MemoText(height + u"6\"/>", ticker), MemoText(height + u"6\"/>", ticker)},
      {"a sign instead of a digit", MemoText(height + u"-6\"/>", ticker),
       MemoText(height + u"-6\"/>", ticker)},
      {"height anchor ends the text", ticker + height, ticker + height},
      {"no ticker mode", MemoText(height + u"62\"/>", u""), MemoText(height + u"62\"/>", u"")},
      {"mode end only before the mode", u"</mode>\n" + height + u"62\"/>" + mode + u"\n",
       u"</mode>\n" + height + u"62\"/>" + mode + u"\n"},
      {"a mode nested in the ticker mode",
       MemoText(height + u"62\"/>", mode + u"<mode name=\"in\"></mode></mode>"),
       MemoText(height + u"62\"/>", mode + u"<mode name=\"in\"></mode></mode>")},
      {"a comment in the ticker mode", MemoText(height + u"62\"/>", mode + u"<!-- x --></mode>"),
       MemoText(height + u"62\"/>", mode + u"<!-- x --></mode>")},
      {"a double dash in the ticker mode", MemoText(height + u"62\"/>", mode + u"a--b</mode>"),
       MemoText(height + u"62\"/>", mode + u"a--b</mode>")},
      {"a CDATA section in the ticker mode",
       MemoText(height + u"62\"/>", mode + u"<![CDATA[x]]></mode>"),
       MemoText(height + u"62\"/>", mode + u"<![CDATA[x]]></mode>")},
      // Anchors count in markup only.
      {"an older height commented out before the height",
       MemoText(u"<!-- old: " + height + u"40\"/> -->" + height + u"62\"/>", ticker),
       MemoText(u"<!-- old: " + height + u"40\"/> -->" + height + u"00\"/>", tickerCommented)},
      {"the height only in a comment", MemoText(u"<!-- " + height + u"62\"/> -->", ticker),
       MemoText(u"<!-- " + height + u"62\"/> -->", ticker)},
      {"a CDATA section with the ticker mode in the mode before it",
       u"<skin>" + height + u"62\"/><mode name=\"text_mode\"><![CDATA[" + mode + u"]]></mode>" +
           ticker + u"</skin>",
       u"<skin>" + height + u"00\"/><mode name=\"text_mode\"><![CDATA[" + mode + u"]]></mode>" +
           tickerCommented + u"</skin>"},
      {"the height inside the ticker mode", MemoText(u"", mode + height + u"62\"/></mode>"),
       MemoText(u"", mode + height + u"62\"/></mode>")},
      {"the ticker mode only in a CDATA section",
       MemoText(height + u"62\"/>", u"<![CDATA[" + ticker + u"]]>"),
       MemoText(height + u"62\"/>", u"<![CDATA[" + ticker + u"]]>")},
      {"a document type", u"<!DOCTYPE skin>\n" + kMemoOriginal,
       u"<!DOCTYPE skin>\n" + kMemoOriginal},
      {"edited before", kMemoEdited, kMemoEdited, true},
      {"edited before, height only", MemoText(height + u"00\"/>", u""),
       MemoText(height + u"00\"/>", u"")},
  };
  for (const MemoCase& c : cases) {
    SkinDocument document(c.before);
    const MemoReadEdits edits = ApplyMemoReadWindowEdits(document);
    EXPECT_EQ(document.Text(), c.after) << c.name;
    // Neither flag is enough alone: the first speaks for the height and the second for the ticker
    // mode. A height of 00 with no ticker mode at all, as in the last row, must not pass as free
    // of ads.
    EXPECT_EQ(edits.heightMade && edits.alreadyEdited, c.adFree) << c.name;
    // Once edited, every edit stands.
    SkinDocument again(document.Text());
    // Runs the chain on its own result. A text edited in the first round must now report both
    // edits as standing, a refused one must still be refused, and neither may change again, so no
    // second comment can be put around the first.
    const MemoReadEdits second = ApplyMemoReadWindowEdits(again);
    EXPECT_EQ(second.heightMade && second.alreadyEdited, c.adFree || c.after != c.before) << c.name;
    EXPECT_EQ(again.Text(), document.Text()) << c.name;
  }
}

// The memo chain's own rules, not the check of well-formedness, keep a text
// that is not well-formed from a broken edit: each of these has no root.
TEST(SkinRecipesEditTest, MemoReadWindowRulesHoldOnTextsThatAreNotWellFormed) {
  const std::u16string mode = u"<mode name=\"image_ticker_mode\">";
  const std::u16string height = u"<element name=\"ad_ticker\" height_offset=\"+";
  const std::u16string image = u"<image src=\"t.bmp\"/>";
  // The row that meets every rule is edited although it has no root, which shows that a malformed
  // text isn't refused as such. The refusals beside it therefore come from the chain's own rules.
  // The last row has a </mode> inside a quoted value, and the comment must reach past it to the
  // real mode end.
  const std::vector<MemoCase> cases = {
      {"a mode opened inside the ticker mode",
       height + u"62\"/>" + mode + u"<mode name=\"in\"></mode></mode>",
       height + u"62\"/>" + mode + u"<mode name=\"in\"></mode></mode>"},
      {"three digits", height + u"123\"/>" + mode + image + u"</mode>",
       height + u"123\"/>" + mode + image + u"</mode>"},
      {"one digit and the quote", height + u"6\"/>" + mode + image + u"</mode>",
       height + u"6\"/>" + mode + image + u"</mode>"},
      {"two digits, then a sign", height + u"62+\"/>" + mode + image + u"</mode>",
       height + u"62+\"/>" + mode + image + u"</mode>"},
      {"the ticker mode only in an attribute value",
       height + u"62\"/><note text='" + mode + u"'/></mode>",
       height + u"62\"/><note text='" + mode + u"'/></mode>"},
      {"every rule met", height + u"62\"/>" + mode + image + u"</mode>",
       height + u"00\"/><!--" + mode + image + u"</mode>-->"},
      {"a mode end in an attribute value of the ticker mode",
       height + u"62\"/>" + mode + u"<image tip=\"</mode>\"/></mode><x/>",
       height + u"00\"/><!--" + mode + u"<image tip=\"</mode>\"/></mode>--><x/>"},
  };
  for (const MemoCase& c : cases) {
    // Guards the purpose of the table: a row that became well-formed through a later change would
    // no longer show which of the two checks refused it.
    ASSERT_EQ(CheckXml(c.before), XmlVerdict::Malformed) << c.name;
    SkinDocument document(c.before);
    const MemoReadEdits edits = ApplyMemoReadWindowEdits(document);
    EXPECT_EQ(document.Text(), c.after) << c.name;
    EXPECT_EQ(edits.modeCommented, c.after != c.before) << c.name;
  }
}

// These queries must not simply search for the edited pieces: the pieces have to stand where the
// chain itself would put them, in a text that the chain would accept.
TEST(SkinRecipesEditTest, MemoReadWindowIsEditedLooksWhereTheChainActs) {
  EXPECT_FALSE(MemoReadWindowIsEdited(kMemoOriginal));
  EXPECT_TRUE(MemoReadWindowIsEdited(kMemoEdited));
  EXPECT_FALSE(MemoReadWindowIsEdited(u""));
  // The mode directly follows a finished comment, so it is live. Only a comment opening right
  // before the mode marks it as edited.
  EXPECT_FALSE(MemoReadWindowIsEdited(u"<!-- --><mode name=\"image_ticker_mode\">"));
  // This tool's marker where no anchor counts.
  EXPECT_FALSE(MemoReadWindowIsEdited(u"<s><![CDATA[<!--<mode name=\"image_ticker_mode\">]]></s>"));
  // The chains refuse a text with a document type, so even a fully edited one is reported as not
  // edited once it has such a line.
  EXPECT_FALSE(MemoReadWindowIsEdited(u"<!DOCTYPE skin>\n" + kMemoEdited));
  EXPECT_FALSE(ChatWindowIsEdited(u"<!DOCTYPE window>\n" + kChatEdited));
  EXPECT_FALSE(ChatWindowIsEdited(kChatOriginal));
  EXPECT_TRUE(ChatWindowIsEdited(kChatEdited));
  // The button somewhere else is not this tool's edit.
  EXPECT_FALSE(ChatWindowIsEdited(std::u16string(kControl) + u"\n" + kTickerButton));
  // Nor is the button alone all of it.
  EXPECT_FALSE(ChatWindowIsEdited(std::u16string(kControl) + kTickerButton + u"<td width=\"*\">"));
}

// The main window's edits swap two digits for two digits inside exactly
// matched texts, so they cannot make a well-formed text ill-formed,
// wherever the patterns stand: hence it is not checked.
TEST(SkinRecipesEditTest, MainWindowEditsKeepAWellFormedTextWellFormed) {
  // Holds each of the five patterns once, with its unedited value: 62 twice for the ticker, 18 for
  // the bottom row and 21 twice for the info panel. They stand side by side with nothing between
  // them.
  const std::u16string rows =
      u"<element name=\"image_ticker_tr\" height_offset=\"-62\"/>"
      u"<tr name=\"image_ticker_tr\" height=\"62\"></tr>"
      u"<tr name=\"main_bottom_tr\" height=\"18\"></tr>"
      u"<element name=\"info_message_panel\" height_offset=\"-21\"/>"
      u"<tr name=\"info_message_panel\" height=\"21\"></tr>";
  // The same rows as live markup, in a comment, in a CDATA section and in a processing
  // instruction. Unlike the chat and memo anchors, the main window's patterns are replaced in all
  // four places.
  const std::vector<std::u16string> texts = {
      u"<skin>" + rows + u"</skin>",
      u"<skin><!--" + rows + u"--></skin>",
      u"<skin><![CDATA[" + rows + u"]]></skin>",
      u"<skin><?p " + rows + u"?></skin>",
  };
  for (const std::u16string& text : texts) {
    ASSERT_EQ(CheckXml(text), XmlVerdict::WellFormed);
    // Counts through the switch combinations with one bit per switch: bit 0 for ads, bit 1 for the
    // blank row, bit 2 for the info panel. Setting 5 turns on ads and info panel but not the blank
    // row, so the bottom row count must be 0, and setting 6 makes it 1.
    for (unsigned setting = 0; setting < 8; ++setting) {
      SkinDocument document(text);
      const MainEdits edits = ApplyMainWindowEdits(
          document, MainSwitches{(setting & 1) != 0, (setting & 2) != 0, (setting & 4) != 0});
      // Makes sure that the edits really took place in this text. Without it, a document left
      // untouched would pass the check of well-formedness below.
      EXPECT_EQ(edits.bottomRow, (setting & 2) != 0 ? 1u : 0u) << setting;
      EXPECT_EQ(CheckXml(document.Text()), XmlVerdict::WellFormed) << setting;
    }
  }
}

struct MainCase {
  MainSwitches switches;
  std::u16string after;
  // Expected numbers of replacements, not flags, since a pattern may occur more than once in a
  // text.
  std::size_t tickerElement, tickerRow, bottomRow, infoElement, infoRow;
};

TEST(SkinRecipesEditTest, MainWindowSwitchTable) {
  // The ad switch governs two patterns and the info panel switch two more, while the blank switch
  // governs only the bottom row. The ticker row is expected twice because the sample text has it
  // twice, so an edit that stops at the first match gives 1 and fails. The arguments of MainText
  // follow the same grouping: two ticker values, the bottom row, two info panel values.
  const std::vector<MainCase> cases = {
      {{false, false, false}, kMainOriginal, 0, 0, 0, 0, 0},
      {{true, false, false}, MainText(u"00", u"00", u"18", u"21", u"21"), 1, 2, 0, 0, 0},
      {{false, true, false}, MainText(u"62", u"62", u"00", u"21", u"21"), 0, 0, 1, 0, 0},
      {{false, false, true}, MainText(u"62", u"62", u"18", u"00", u"00"), 0, 0, 0, 1, 1},
      {{true, true, true}, kMainEdited, 1, 2, 1, 1, 1},
  };
  for (const MainCase& c : cases) {
    SkinDocument document(kMainOriginal);
    const MainEdits edits = ApplyMainWindowEdits(document, c.switches);
    EXPECT_EQ(document.Text(), c.after);
    EXPECT_EQ(edits.tickerElement, c.tickerElement);
    EXPECT_EQ(edits.tickerRow, c.tickerRow);
    EXPECT_EQ(edits.bottomRow, c.bottomRow);
    EXPECT_EQ(edits.infoPanelElement, c.infoElement);
    EXPECT_EQ(edits.infoPanelRow, c.infoRow);

    // Once more: nothing left to replace.
    const MainEdits again = ApplyMainWindowEdits(document, c.switches);
    EXPECT_EQ(document.Text(), c.after);
    EXPECT_EQ(again.tickerElement + again.tickerRow + again.bottomRow + again.infoPanelElement +
                  again.infoPanelRow,
              0u);
  }
}

// The five replace-alls are made, and the edited forms counted, in one pass:
// on texts pieced together from the rows' forms, their near misses and the
// units around them, each must come out as the replace-alls one after
// another on a plain string have it.
TEST(SkinRecipesEditTest, MainWindowOnePassAgreesWithPlainReplaceAlls) {
  struct Row {
    std::u16string pattern, replacement;
  };
  // The order matters: the expected counts, the switch list and the flattened results below are
  // all matched to these rows by position. In each pair both texts have the same length, as two
  // digits replace two digits.
  const std::vector<Row> rows = {
      {u"<element name=\"image_ticker_tr\" height_offset=\"-62\"/>",
       u"<element name=\"image_ticker_tr\" height_offset=\"-00\"/>"},
      {u"<tr name=\"image_ticker_tr\" height=\"62\">", u"<tr name=\"image_ticker_tr\" height=\"00\">"},
      {u"<tr name=\"main_bottom_tr\" height=\"18\">", u"<tr name=\"main_bottom_tr\" height=\"00\">"},
      {u"<element name=\"info_message_panel\" height_offset=\"-21\"/>",
       u"<element name=\"info_message_panel\" height_offset=\"-00\"/>"},
      {u"<tr name=\"info_message_panel\" height=\"21\">",
       u"<tr name=\"info_message_panel\" height=\"00\">"},
  };
  // Short pieces that begin a row, break one off or stand between rows, with a unit outside ASCII
  // among them. Joined at random they produce false starts, such as one row's opening directly
  // followed by a whole row.
  std::vector<std::u16string> pieces = {u"<tr name=\"", u"<element name=\"", u"<", u"\"",
                                        u"\n", u"x", u"가", u"<tr name=\"main_", u"62"};
  // Adds three pieces for each of the ten forms: whole, without its last unit, and with its middle
  // unit changed. With the nine pieces above that makes 39 to draw from.
  for (const Row& row : rows) {
    for (const std::u16string& form : {row.pattern, row.replacement}) {
      pieces.push_back(form);
      pieces.push_back(form.substr(0, form.size() - 1));  // cut short
      std::u16string other = form;
      other[other.size() / 2] = u'X';  // one unit off
      pieces.push_back(other);
    }
  }
  // Counts matches that don't overlap, going on behind each whole match, in the way a replace-all
  // would meet them.
  auto count = [](const std::u16string& text, const std::u16string& pattern) {
    std::size_t n = 0;
    for (std::size_t at = text.find(pattern); at != std::u16string::npos;
         at = text.find(pattern, at + pattern.size())) {
      ++n;
    }
    return n;
  };
  // Puts the named counts into a list in the order of the rows above, so that one comparison
  // covers all five. A field moved here without its row would compare the wrong counts.
  auto fields = [](const MainEdits& e) {
    return std::vector<std::size_t>{e.tickerElement, e.tickerRow, e.bottomRow, e.infoPanelElement,
                                    e.infoPanelRow};
  };
  // The fixed seed gives the same texts on each run, and the generator's sequence is laid down by
  // the C++ standard. The remainders are taken directly because the library's distributions may
  // differ between platforms, so a failing round number can be run again elsewhere.
  std::mt19937 random(20261222);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    // Joins 0 to 11 pieces, so the empty text is among the inputs.
    for (std::size_t n = random() % 12; n != 0; --n) text += pieces[random() % pieces.size()];

    std::vector<std::size_t> patterns, forms;
    for (const Row& row : rows) {
      patterns.push_back(count(text, row.pattern));
      forms.push_back(count(text, row.replacement));
    }
    // Counted on the text before any edit. The edited forms found here were already in it and must
    // not be mixed up with replacements made later.
    const MainRowCounts counts = CountMainWindowRows(text);
    ASSERT_EQ(fields(counts.patterns), patterns) << round;
    ASSERT_EQ(fields(counts.editedForms), forms) << round;
    ASSERT_EQ(fields(CountMainWindowEditedForms(text)), forms) << round;

    // The low three bits of the round number go through the eight switch combinations in turn,
    // each of them 375 times in 3000 rounds.
    const MainSwitches switches{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
    // One entry per row, in the same order: the ad switch stands twice for the ticker element and
    // row, the info panel switch twice for its own pair.
    const bool on[] = {switches.ad, switches.ad, switches.blank, switches.infoPanel,
                       switches.infoPanel};
    std::u16string expected = text;
    std::vector<std::size_t> replaced;
    // The plain model to compare with: each row goes over the whole text before the next one
    // starts, working on what the earlier rows left.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::size_t n = 0;
      // A row whose switch is off starts at npos, so its loop never runs and its count stays 0.
      // Otherwise the search goes on behind the replacement and doesn't look at it again.
      for (std::size_t at = on[r] ? expected.find(rows[r].pattern) : std::u16string::npos;
           at != std::u16string::npos;
           at = expected.find(rows[r].pattern, at + rows[r].replacement.size())) {
        expected.replace(at, rows[r].pattern.size(), rows[r].replacement);
        ++n;
      }
      replaced.push_back(n);
    }
    SkinDocument document(text);
    ASSERT_EQ(fields(ApplyMainWindowEdits(document, switches)), replaced) << round;
    ASSERT_EQ(document.Text(), expected) << round;
  }
}

// ---- Recipes on a real installation folder ----------------------------------

struct RecipeCase {
  const char* name;
  void (*run)(Reporter&);
  std::u16string_view skin;
  // Given without the two line breaks that the console prints ahead of it; Heading() adds them.
  std::u16string heading;
  std::u16string openingBefore;  // the opening message is these around the path
  std::u16string openingAfter;
  std::u16string original;
  std::u16string edited;
};

// GoogleTest finds this function through the type's namespace and prints the case by its name.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.name; }

// Runs each test below once per recipe. The expected output is built up from parts: the heading
// alone if the file isn't opened, the heading and the opening line if it is, and one more line if
// the recipe then gives up.
class SkinRecipesFileTest : public SkinRecipesFolder,
                            public testing::WithParamInterface<RecipeCase> {
 protected:
  const RecipeCase& Recipe() const { return GetParam(); }

  std::u16string Heading() const { return u"\n\n" + Recipe().heading; }
  std::u16string Opening() const {
    return Heading() + Recipe().openingBefore + PathOf(Recipe().skin) + Recipe().openingAfter;
  }
  std::u16string Line(const char16_t* format) const {
    return FormatText(format, PathOf(Recipe().skin));
  }
};

// Runs the recipe twice on one file. The second run meets its own edits and must print the same
// lines and leave the same bytes. The backup must still hold the unedited bytes, and the skin
// folder just the one file, so a save leaves no temporary file behind.
TEST_P(SkinRecipesFileTest, EditsOnceAndLeavesItsOwnEditsAlone) {
  const std::string originalBytes = SkinFileBytes(Recipe().original);
  Install(Recipe().skin, originalBytes);
  ConsoleRecorder output;

  Recipe().run(ConsoleReporter());
  EXPECT_EQ(output.Text(), Opening());
  const std::optional<std::string> first = folder_.Read(Recipe().skin);
  EXPECT_EQ(first, SkinFileBytes(Recipe().edited));

  output.Clear();
  Recipe().run(ConsoleReporter());
  EXPECT_EQ(output.Text(), Opening());
  EXPECT_EQ(folder_.Read(Recipe().skin), first);

  EXPECT_EQ(folder_.Read(messenger::BackupOf(Recipe().skin)), originalBytes);
  EXPECT_EQ(folder_.Names(u"SKINS\\DEFSKIN").size(), 1u);
}

// Nothing is installed for the first run, so the recipe must end after its heading and must not
// create the file.
TEST_P(SkinRecipesFileTest, MissingOrBigEndianFileEndsAfterTheHeading) {
  ConsoleRecorder output;
  Recipe().run(ConsoleReporter());
  EXPECT_EQ(output.Text(), Heading());
  EXPECT_FALSE(folder_.Exists(Recipe().skin));

  // The length is given because the bytes include zeros: without it the string would end after the
  // two bytes of the mark. The eight bytes are a big-endian mark and then <s> in UTF-16.
  const std::string bigEndian("\xFE\xFF\x00<\x00s\x00>", 8);
  Install(Recipe().skin, bigEndian);
  output.Clear();
  Recipe().run(ConsoleReporter());
  EXPECT_EQ(output.Text(), Heading());
  EXPECT_EQ(folder_.Read(Recipe().skin), bigEndian);
}

TEST_P(SkinRecipesFileTest, FileWithoutBackupIsNotEdited) {
  const std::string bytes = SkinFileBytes(Recipe().original);
  // Written directly rather than through Install, which would also put a backup in place. The
  // recipe still announces the opening before it says that there is no backup.
  folder_.Write(Recipe().skin, bytes);
  ConsoleRecorder output;
  Recipe().run(ConsoleReporter());
  EXPECT_EQ(output.Text(), Opening() + Line(skin_text::kNoBackup));
  EXPECT_EQ(folder_.Read(Recipe().skin), bytes);
}

TEST_P(SkinRecipesFileTest, FileNotWhollyReadIsNotEdited) {
  // The anchors are all there, so an edit would show.
  const std::string marked = SkinFileBytes(Recipe().original);
  // Four ways in which reading can't reach a proper end: a control-Z as the last character, one
  // with more text behind it, a single byte too many for UTF-16, and a UTF-8 mark followed by a
  // byte that UTF-8 never uses. The last has no anchors, so there the printed line is what tells.
  for (const std::string& bytes :
       {marked + Utf16LeBytes(u"\x1A"), marked + Utf16LeBytes(u"\x1A<tail/>"), marked + "!",
        "\xEF\xBB\xBF\xFF" + std::string(marked.size(), 'a')}) {
    Install(Recipe().skin, bytes);
    ConsoleRecorder output;
    Recipe().run(ConsoleReporter());
    EXPECT_EQ(output.Text(), Opening() + Line(skin_text::kNotWhollyReadable));
    EXPECT_EQ(folder_.Read(Recipe().skin), bytes);
  }
}

TEST_P(SkinRecipesFileTest, FileWithNothingToEditKeepsItsBytesAndTime) {
  // Each of these would come back from a save in other bytes: a mark, CR LF
  // line ends, UTF-16 for UTF-8.
  for (const std::string& bytes :
       {Utf16LeBytes(u"<skin>\n</skin>\n"), std::string("\xEF\xBB\xBF<skin>\n</skin>\n"),
        std::string(), std::string("\xFF\xFE"), SkinFileBytes(u"<skin>\n</skin>\n")}) {
    Install(Recipe().skin, bytes);
    const std::filesystem::path file = folder_.Below(Recipe().skin);
    // Two days back, so that a write now would show.
    const auto stamp = std::filesystem::last_write_time(file) - std::chrono::hours(48);
    std::filesystem::last_write_time(file, stamp);
    // Makes sure that the file system keeps the time exactly as set. If it were rounded, the
    // comparison after the run would fail without any write having happened.
    ASSERT_EQ(std::filesystem::last_write_time(file), stamp);
    ConsoleRecorder output;
    Recipe().run(ConsoleReporter());
    EXPECT_EQ(output.Text(), Opening());
    EXPECT_EQ(folder_.Read(Recipe().skin), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
  }
}

// The Korean lines are spelled out here, so a changed message makes these tests fail. The names at
// the front become part of the test names, so they must differ from each other and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    SkinRecipes, SkinRecipesFileTest,
    testing::Values(
        RecipeCase{"Chat", &PatchChatWindow, messenger::kChatWindowSkin,
                   u"\t대화창 광고 수정 시작\n", u"\t대화창 파일 : ", u" 열기\n", kChatOriginal,
                   kChatEdited},
        RecipeCase{"MemoRead", &PatchMemoReadWindow, messenger::kMemoReadWindowSkin,
                   u"\t쪽지읽기창 광고 수정\n", u"\t쪽지읽기창 파일 : ", u" 열기\n", kMemoOriginal,
                   kMemoEdited},
        RecipeCase{"Main", &PatchMainWindow, messenger::kMainWindowSkin, u"\t주 화면 광고 수정\n",
                   u"\t주 화면 파일 : ", u" 열기\n", kMainOriginal, kMainEdited}),
    [](const testing::TestParamInfo<RecipeCase>& info) { return std::string(info.param.name); });

// A main window file large enough to be read in pieces is not written
// either where its edits change nothing: already edited, its switches off,
// or nothing of its rows there.
TEST_F(SkinRecipesFolder, LargeMainWindowWithNothingToEditIsNotWritten) {
  // The limit is halved because each of these characters takes two bytes in UTF-16, so the encoded
  // file reaches at least kPiecesFrom bytes. The filler rows resemble real ones but match none of
  // the patterns.
  std::u16string filler;
  while (filler.size() < kPiecesFrom / 2) filler += u"<tr name=\"spare_tr\" height=\"1\"></tr>\n";
  // Turns off only the three switches of the main window and leaves the others on, so the test
  // would notice if one of those took effect here.
  const std::vector<std::pair<std::string, std::string>> mainOff = {
      {"MainView_AD", "0"},          {"MainView_Blank", "0"}, {"MainView_InfoPanel", "0"},
      {"MainView_QuickLaunch", "1"}, {"MainChat_AD", "1"},    {"MemoRead_AD", "1"},
  };
  const struct {
    const char* name;
    std::string bytes;
    const std::vector<std::pair<std::string, std::string>>* switches;
  } cases[] = {
      {"already edited", SkinFileBytes(filler + kMainEdited), &kAllSwitchesOn},
      {"switches off", SkinFileBytes(filler + kMainOriginal), &mainOff},
      {"no rows, no mark, LF", Utf16LeBytes(filler + u"<skin>\n</skin>\n"), &kAllSwitchesOn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSwitches(*c.switches);
    Install(messenger::kMainWindowSkin, c.bytes);
    const std::filesystem::path file = folder_.Below(messenger::kMainWindowSkin);
    const auto stamp = std::filesystem::last_write_time(file) - std::chrono::hours(48);
    std::filesystem::last_write_time(file, stamp);
    SkinReading loaded;
    ConsoleRecorder output;
    // Loads the file in a step of its own rather than through PatchMainWindow, so that the test
    // can see how it was read before the recipe uses it.
    loaded.judgement =
        LoadAndJudge(messenger::kMainWindowSkin, PathOf(messenger::kMainWindowSkin), loaded.file);
    // Without pieces the file would have gone the way of a small one, and the checks below would
    // pass without touching the case meant here.
    ASSERT_TRUE(loaded.file.pieces.has_value());
    const PatchOutcome outcome =
        PatchMainWindowOutcome(ConsoleReporter(), loaded, ReadMainWindowSwitches());
    // Saved is also the result when there was nothing to write; only the changed flag tells the
    // two apart. Code that needs to know whether the file was written must not go by the result
    // alone.
    EXPECT_EQ(outcome.result, PatchResult::Saved);
    EXPECT_FALSE(outcome.changed);
    // Compared inside EXPECT_TRUE so that a failure doesn't print two large files.
    EXPECT_TRUE(folder_.Read(messenger::kMainWindowSkin) == c.bytes);
    EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
  }
}

TEST_F(SkinRecipesFolder, InstallPathIsJoinedWithoutSeparator) {
  // The install path has no backslash at its end, and the skin's relative path is put straight
  // behind it: inst and SKINS become instSKINS. The backup path is joined in the same way, so its
  // folder here is instBackUP.
  InstallPathOverride noSlash(folder_.WidePath() + u"\\inst");
  folder_.Write(u"instSKINS\\DEFSKIN\\Chat_Window.xml", SkinFileBytes(kChatOriginal));
  folder_.Write(u"instBackUP\\Chat_Window.xml", SkinFileBytes(kChatOriginal));
  ConsoleRecorder output;
  PatchChatWindow(ConsoleReporter());
  EXPECT_EQ(folder_.Read(u"instSKINS\\DEFSKIN\\Chat_Window.xml"), SkinFileBytes(kChatEdited));
  EXPECT_NE(output.Text().find(folder_.WidePath() + u"\\instSKINS\\DEFSKIN\\Chat_Window.xml"),
            std::u16string::npos);
}

TEST_F(SkinRecipesFolder, MainWindowFollowsItsSwitches) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> switches;
    std::u16string after;
  };
  // A switch that isn't listed counts as off, so the empty list leaves the file alone. Values that
  // only resemble 1 are off too: with "1 " for the info panel its two heights stay 21, while the
  // blank row, set to a plain 1, goes to 00.
  const std::vector<Case> cases = {
      {{{"MainView_AD", "0"}, {"MainView_Blank", "0"}, {"MainView_InfoPanel", "0"}},
       kMainOriginal},
      {{}, kMainOriginal},
      {{{"MainView_AD", "1"}}, MainText(u"00", u"00", u"18", u"21", u"21")},
      {{{"MainView_Blank", "1"}, {"MainView_InfoPanel", "\"1 \""}},
       MainText(u"62", u"62", u"00", u"21", u"21")},
      {{{"MainView_AD", "01"}, {"MainView_InfoPanel", "1"}},
       MainText(u"62", u"62", u"18", u"00", u"00")},
  };
  for (const Case& c : cases) {
    SetSwitches(c.switches);
    // Puts the unedited file back for each case, since the zeros left by the case before can't be
    // undone by turning a switch off.
    Install(messenger::kMainWindowSkin, SkinFileBytes(kMainOriginal));
    ConsoleRecorder output;
    PatchMainWindow(ConsoleReporter());
    EXPECT_EQ(folder_.Read(messenger::kMainWindowSkin), SkinFileBytes(c.after));
  }
}

TEST_F(SkinRecipesFolder, SwitchIsOnOnlyForExactlyOne) {
  struct Case {
    const char* value;  // as the INI file spells it; nullptr: no such key
    bool on;
  };
  // The value is compared as text and not as a number, so 01 is off. Quotes keep the spaces inside
  // them, which is why the quoted values with a space before or after the 1 are off as well.
  const std::vector<Case> cases = {
      {"1", true},       {"0", false},     {"01", false},   {"\"1 \"", false},
      {"\" 1\"", false}, {"true", false},  {"11", false},   {"2", false},
      {"", false},       {nullptr, false},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> switches;
    // A null value leaves the key out altogether, which is a different case from a key with an
    // empty value; both must read as off.
    if (c.value != nullptr) switches.emplace_back("MainView_AD", c.value);
    SetSwitches(switches);
    EXPECT_EQ(IsSwitchOn(u"MainView_AD"), c.on) << (c.value ? c.value : "(missing)");
  }
}

}  // namespace
