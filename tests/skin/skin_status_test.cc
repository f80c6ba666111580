#include "skin/skin_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console_reporter.h"
#include "messenger/installation.h"
#include "operations/recipe_run.h"
#include "settings/switches.h"
#include "skin/recipe_fixture.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"
#include "support/console_recorder.h"
#include "support/utf16_bytes.h"

namespace {

using skin_test::kChatEdited;
using skin_test::kChatOriginal;
using skin_test::kMainEdited;
using skin_test::kMainOriginal;
using skin_test::kMemoEdited;
using skin_test::kMemoOriginal;
using skin_test::MainText;
using skin_test::SkinRecipesFolder;

// Short names keep each row's states readable as a pattern: {M, M, N} is a recipe with two edits
// in place and a third that has nothing to act on.
constexpr auto W = EditState::WouldApply;
constexpr auto M = EditState::AlreadyMade;
// NotFound covers more than a missing element: the main window rows are present with the value 10
// in one case and still give five N, because 10 is neither the original nor the edited value.
constexpr auto N = EditState::NotFound;

// Erases the first occurrence of part from its own copy of text. EXPECT_NE records a failure but
// lets the test go on, so the second check is needed: erase with npos as its position would throw.
// A part that is absent therefore fails the test and returns the text unchanged.
std::u16string Without(std::u16string text, std::u16string_view part) {
  const std::size_t at = text.find(part);
  EXPECT_NE(at, std::u16string::npos);
  if (at != std::u16string::npos) text.erase(at, part.size());
  return text;
}

struct StatusCase {
  const char* name;
  std::u16string skin;  // one of the messenger::k...Skin paths
  std::u16string text;
  // Three entries for chat, two for memo, five for main.
  std::vector<EditState> states;  // in the recipe's order
  SkinState state;
  // True in exactly the rows whose states hold at least one M, whatever the overall state: {M, N}
  // is NotRecognised and still carries edits.
  bool carriesEdits;
  bool halfEdit;  // some of a chat or memo recipe's edits, not all
};

TEST(SkinStatusTest, ClassifiesEachRecipesTexts) {
  const std::u16string chat(messenger::kChatWindowSkin);
  const std::u16string memo(messenger::kMemoReadWindowSkin);
  const std::u16string main(messenger::kMainWindowSkin);
  // The memo skin after a removal that found no ticker mode, or no height.
  const std::u16string memoHeightOnly =
      u"<element name=\"ad_ticker\" height_offset=\"+00\"/>\n<mode name=\"x\"></mode>\n";
  const std::u16string memoCommentOnly =
      Without(kMemoEdited, u"<element name=\"ad_ticker\" height_offset=\"+00\"/>\n");

  const std::vector<StatusCase> cases = {
      {"chat original", chat, kChatOriginal, {W, W, W}, SkinState::Original, false, false},
      {"chat edited", chat, kChatEdited, {M, M, M}, SkinState::AdFree, true, false},
      {"chat without the banner button", chat,
       u"<control name=\"chat_extended_wnd\" />\n<td width=\"*\">\n</td>\n", {N, N, N},
       SkinState::NotRecognised, false, false},
      // What an earlier version left where it found no button after the cell.
      {"chat: the chain cut after the cell", chat,
       u"<control name=\"chat_extended_wnd\" /><button name=\"ad_ticker_control\" />\n"
       u"<td width=\"*\" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" >\n</td>\n",
       {M, M, N}, SkinState::NotRecognised, true, true},
      {"chat without its control", chat,
       Without(kChatOriginal, u"<control name=\"chat_extended_wnd\" />"), {N, N, N},
       SkinState::NotRecognised, false, false},
      {"chat: another skin", chat, kMemoOriginal, {N, N, N}, SkinState::NotRecognised, false, false},
      {"chat empty", chat, u"", {N, N, N}, SkinState::NotRecognised, false, false},
      {"chat: an older control commented out before the control", chat,
       u"<!-- <control name=\"chat_extended_wnd\" /> -->\n" + kChatOriginal, {W, W, W},
       SkinState::Original, false, false},
      {"chat with a document type", chat, u"<!DOCTYPE window>\n" + kChatOriginal, {N, N, N},
       SkinState::NotRecognised, false, false},
      // Earlier versions' edits where no anchor counts now: the button
      // inside a comment, a text with a document type.
      {"chat: the ticker button in a comment", chat,
       u"<w><!-- <control name=\"chat_extended_wnd\" /><button name=\"ad_ticker_control\" /> -->" +
           Without(kChatOriginal, u"<window>"),
       {M, N, N}, SkinState::NotRecognised, true, true},
      {"chat with a document type, edited", chat, u"<!DOCTYPE window>\n" + kChatEdited, {M, N, N},
       SkinState::NotRecognised, true, true},

      {"memo original", memo, kMemoOriginal, {W, W}, SkinState::Original, false, false},
      {"memo edited", memo, kMemoEdited, {M, M}, SkinState::AdFree, true, false},
      {"memo: height zero, no ticker mode", memo, memoHeightOnly, {M, N}, SkinState::NotRecognised,
       true, true},
      {"memo: comment made, no height anchor", memo, memoCommentOnly, {N, M},
       SkinState::NotRecognised, true, true},
      // The comment made by an earlier run, the height put back since: only
      // the original can be edited whole.
      {"memo: comment made, height not", memo,
       u"<element name=\"ad_ticker\" height_offset=\"+62\"/>\n"
       u"<!--<mode name=\"image_ticker_mode\">\n</mode>-->\n",
       {N, M}, SkinState::NotRecognised, true, true},
      {"memo: height zero already, ticker mode there", memo,
       u"<s><element name=\"ad_ticker\" height_offset=\"+00\"/>\n"
       u"<mode name=\"image_ticker_mode\">\n</mode></s>\n",
       {M, W}, SkinState::Partly, true, true},
      {"memo: height only, still 62", memo,
       u"<element name=\"ad_ticker\" height_offset=\"+62\"/>\n", {N, N}, SkinState::NotRecognised,
       false, false},
      {"memo: mode without its end", memo,
       u"<element name=\"ad_ticker\" height_offset=\"+00\"/>\n<mode name=\"image_ticker_mode\">\n",
       {M, N}, SkinState::NotRecognised, true, true},
      {"memo: neither", memo, u"<skin>\n<mode name=\"x\"></mode>\n</skin>\n", {N, N},
       SkinState::NotRecognised, false, false},
      {"memo: a height of three digits", memo,
       std::u16string(kMemoOriginal).replace(kMemoOriginal.find(u"+62") + 1, 2, u"123"), {N, N},
       SkinState::NotRecognised, false, false},
      {"memo with a document type", memo, u"<!DOCTYPE skin>\n" + kMemoOriginal, {N, N},
       SkinState::NotRecognised, false, false},
      {"memo with a document type, edited", memo, u"<!DOCTYPE skin>\n" + kMemoEdited, {N, M},
       SkinState::NotRecognised, true, true},
      {"memo: the comment opened inside a CDATA section", memo,
       u"<s><element name=\"ad_ticker\" height_offset=\"+00\"/><mode name=\"t\"><![CDATA[<!--"
       u"<mode name=\"image_ticker_mode\">]]></mode>--><mode name=\"image_ticker_mode\"></mode></s>",
       {N, M}, SkinState::NotRecognised, true, true},

      // The main window is judged by all five rows, whatever the switches.
      {"main original", main, kMainOriginal, {W, W, W, W, W}, SkinState::Original, false, false},
      {"main edited", main, kMainEdited, {M, M, M, M, M}, SkinState::AdFree, true, false},
      {"main: bottom row left (its switch off)", main, MainText(u"00", u"00", u"18", u"00", u"00"),
       {M, M, W, M, M}, SkinState::Partly, true, false},
      {"main: only the ticker rows there, edited", main,
       u"<tr name=\"image_ticker_tr\" height=\"00\">\n", {N, M, N, N, N}, SkinState::AdFree, true, false},
      {"main: a row edited, its twin not", main,
       u"<tr name=\"image_ticker_tr\" height=\"00\">\n"
       u"<tr name=\"image_ticker_tr\" height=\"62\">\n",
       {N, W, N, N, N}, SkinState::Partly, false, false},
      {"main: other values", main, MainText(u"10", u"10", u"10", u"10", u"10"), {N, N, N, N, N},
       SkinState::NotRecognised, false, false},
  };
  for (const StatusCase& c : cases) {
    const std::vector<EditCheck> checks = CheckSkinEdits(c.skin, c.text);
    std::vector<EditState> states;
    for (const EditCheck& check : checks) states.push_back(check.state);
    EXPECT_EQ(states, c.states) << c.name;
    const SkinStatus status = Classify(checks);
    EXPECT_EQ(status.state, c.state) << c.name;
    EXPECT_EQ(status.carriesEdits, c.carriesEdits) << c.name;
    EXPECT_EQ(IsHalfEdit(checks), c.halfEdit) << c.name;
  }
}

// The states columns above are matched by position, so they mean something only while each recipe
// lists its edits in this fixed order.
TEST(SkinStatusTest, ChecksNameTheRecipesEditsInOrder) {
  auto edits = [](const std::vector<EditCheck>& checks) {
    std::vector<SkinEdit> names;
    for (const EditCheck& check : checks) names.push_back(check.edit);
    return names;
  };
  EXPECT_EQ(edits(CheckChatWindowEdits(kChatOriginal)),
            (std::vector<SkinEdit>{SkinEdit::ChatTickerButton, SkinEdit::ChatCellBackground,
                                   SkinEdit::ChatBannerComment}));
  EXPECT_EQ(edits(CheckMemoReadWindowEdits(kMemoOriginal)),
            (std::vector<SkinEdit>{SkinEdit::MemoTickerHeight, SkinEdit::MemoTickerModeComment}));
  EXPECT_EQ(edits(CheckMainWindowEdits(kMainOriginal)),
            (std::vector<SkinEdit>{SkinEdit::MainTickerElement, SkinEdit::MainTickerRow,
                                   SkinEdit::MainBottomRow, SkinEdit::MainInfoPanelElement,
                                   SkinEdit::MainInfoPanelRow}));
  // The path selects the recipe, not the text: a valid main window text under an unknown path
  // yields no checks at all, rather than a list of NotFound.
  EXPECT_TRUE(CheckSkinEdits(u"SKINS\\DEFSKIN\\Other.xml", kMainOriginal).empty());
}

// What a text is called must agree with what the recipe then does to it:
// an original comes out ad-free, and an ad-free text comes out unchanged.
TEST(SkinStatusTest, AgreesWithTheRecipes) {
  // Plain function pointers are enough because the lambdas below capture nothing. They give the
  // three recipes one signature, although the main window's also takes switches.
  struct Recipe {
    const char* name;
    std::u16string text;
    SkinStatus (*classify)(platform::WideView);
    void (*edit)(SkinDocument&);
  };
  // The main recipe runs with all its switches on because classification judges all five rows;
  // with one off, its rows would stay W and the result would be Partly, not AdFree.
  const std::vector<Recipe> recipes = {
      {"chat", kChatOriginal, &ClassifyChatWindow,
       [](SkinDocument& d) { ApplyChatWindowEdits(d); }},
      {"memo", kMemoOriginal, &ClassifyMemoReadWindow,
       [](SkinDocument& d) { ApplyMemoReadWindowEdits(d); }},
      {"main", kMainOriginal, &ClassifyMainWindow,
       [](SkinDocument& d) { ApplyMainWindowEdits(d, MainSwitches{true, true, true}); }},
  };
  for (const Recipe& r : recipes) {
    EXPECT_EQ(r.classify(r.text).state, SkinState::Original) << r.name;
    SkinDocument once(r.text);
    r.edit(once);
    EXPECT_EQ(r.classify(once.Text()).state, SkinState::AdFree) << r.name;
    // The second pass starts from a new document built from the edited text, so it can rely only
    // on what the text itself shows, as a later run would.
    SkinDocument twice(once.Text());
    r.edit(twice);
    EXPECT_EQ(twice.Text(), once.Text()) << r.name;
  }
}

// ---- What the recipes tell their caller ------------------------------------

struct OutcomeCase {
  // A label for the reader of a failure; gtest prints the failed expression, label included.
  const char* name;
  PatchResult result;
  // Needed beside result, because Saved is also reported when there was nothing to change.
  bool changed;
  // Separates the two unchanged endings: true when the asked edits are already in place, false
  // when none of them was found.
  bool alreadyAdFree;
  bool editsAsked;
};

// Compares the four outcome fields and leaves out the name, which has no counterpart in
// PatchOutcome.
bool Same(const PatchOutcome& outcome, const OutcomeCase& c) {
  return outcome.result == c.result && outcome.changed == c.changed &&
         outcome.alreadyAdFree == c.alreadyAdFree && outcome.editsAsked == c.editsAsked;
}

class PatchOutcomeTest : public SkinRecipesFolder {
 protected:
  // No test reads it. As a member it exists before the test body starts and until after it ends,
  // so it spans every run that reports to the console.
  test_support::ConsoleRecorder quiet_;
};

// The steps build on each other: no file, then a file without a backup, then an installed one.
// Each recipe has its own skin path, so the file is still missing when its turn comes.
TEST_F(PatchOutcomeTest, EachRecipeReportsHowItsRunEnded) {
  struct Recipe {
    const char* name;
    std::u16string_view skin;
    std::u16string original;
    std::u16string edited;
    PatchOutcome (*run)(Reporter&);
  };
  const std::vector<Recipe> recipes = {
      {"chat", messenger::kChatWindowSkin, kChatOriginal, kChatEdited, &PatchChatWindowOutcome},
      {"memo", messenger::kMemoReadWindowSkin, kMemoOriginal, kMemoEdited,
       &PatchMemoReadWindowOutcome},
      {"main", messenger::kMainWindowSkin, kMainOriginal, kMainEdited, &PatchMainWindowOutcome},
  };
  for (const Recipe& r : recipes) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(Same(r.run(ConsoleReporter()), {"missing", PatchResult::NotOpened, false, false, true}));

    folder_.Write(r.skin, test_support::SkinFileBytes(r.original));
    EXPECT_TRUE(Same(r.run(ConsoleReporter()), {"no backup", PatchResult::NoBackup, false, false, true}));

    Install(r.skin, test_support::SkinFileBytes(r.original));
    EXPECT_TRUE(Same(r.run(ConsoleReporter()), {"original", PatchResult::Saved, true, false, true}));
    // Runs on the file the line above has just patched, with no new Install between, so it shows
    // that a second run recognises the first one's output.
    EXPECT_TRUE(Same(r.run(ConsoleReporter()), {"edited", PatchResult::Saved, false, true, true}));

    Install(r.skin, test_support::SkinFileBytes(u"<skin>\n</skin>\n"));
    EXPECT_TRUE(Same(r.run(ConsoleReporter()), {"nothing found", PatchResult::Saved, false, false, true}));

    // UTF-16 units take two bytes, so one extra byte leaves half a unit at the end. The text
    // before it is the original that was patched above, so the refusal can come only from that
    // byte.
    Install(r.skin, test_support::SkinFileBytes(r.original) + "!");
    EXPECT_TRUE(Same(r.run(ConsoleReporter()), {"odd bytes", PatchResult::NotWhollyReadable, false, false, true}));
  }
}

// Unlike classification, which would call this text Partly, the outcome is judged by the requested
// rows alone. Each SetSwitches call names all three switches, so none keeps a value from the step
// before.
TEST_F(PatchOutcomeTest, MainWindowCountsOnlyTheRowsItsSwitchesAskFor) {
  const std::u16string_view skin = messenger::kMainWindowSkin;
  // The ticker edited, the bottom row not.
  const std::string bytes =
      test_support::SkinFileBytes(MainText(u"00", u"00", u"18", u"21", u"21"));

  SetSwitches({{"MainView_AD", "1"}, {"MainView_Blank", "0"}, {"MainView_InfoPanel", "0"}});
  // Installed once for all three runs. The first two change nothing, so the third still finds the
  // bottom row at 18.
  Install(skin, bytes);
  EXPECT_TRUE(Same(PatchMainWindowOutcome(ConsoleReporter()),
                   {"ticker asked, done", PatchResult::Saved, false, true, true}));

  // With nothing asked, alreadyAdFree is false although the ticker rows are at 00: no row was
  // requested, so none can count as done.
  SetSwitches({{"MainView_AD", "0"}, {"MainView_Blank", "0"}, {"MainView_InfoPanel", "0"}});
  EXPECT_TRUE(Same(PatchMainWindowOutcome(ConsoleReporter()),
                   {"nothing asked", PatchResult::Saved, false, false, false}));

  // The ticker rows are done and the info panel is not asked for, so changed can come only from
  // the bottom row's 18.
  SetSwitches({{"MainView_AD", "0"}, {"MainView_Blank", "1"}, {"MainView_InfoPanel", "0"}});
  EXPECT_TRUE(Same(PatchMainWindowOutcome(ConsoleReporter()),
                   {"bottom asked", PatchResult::Saved, true, false, true}));
}

}  // namespace
