// Chat and memo skins that differ a little from the layout the recipes are
// for, end to end under Wine: each is either edited whole, its other
// elements intact, or left byte for byte with exit code 8; and the same
// skins as older versions of this tool edited them come back from BackUP
// without /force. Anchors in a comment or a CDATA section are not the
// elements: the real ones are edited, and what the plain-search chains
// wrote in them is left with exit code 8.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

// The chat chain as older versions ran it, by plain search from where the
// step before found its anchor, up to the first anchor missing; `whole`
// tells whether it made every step.
std::string OldChatChain(std::string text, bool& whole) {
  whole = false;
  std::size_t at = text.find("<control name=\"chat_extended_wnd\" />");
  if (at == std::string::npos) return text;
  text.insert(at + 36, "<button name=\"ad_ticker_control\" />");
  at = text.find("<td width=\"*\"", at);
  if (at == std::string::npos) return text;
  text.insert(at + 13, " background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" ");
  at = text.find("<button", at);
  if (at == std::string::npos) return text;
  const std::size_t end = text.find("/>", at);
  if (end == std::string::npos) return text;
  text.insert(end + 2, "-->");
  text.insert(at, "<!--");
  whole = true;
  return text;
}

// The memo edits as older versions made them: two units after the height
// anchor (found in any letter case) overwritten whatever they were, and the
// ticker mode up to the first "</mode>" after it commented out.
std::string OldMemoEdits(std::string text, bool& whole) {
  whole = false;
  const std::string anchor = "<element name=\"ad_ticker\" height_offset=\"+";
  std::string folded = text;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::size_t height = folded.find(anchor);
  if (height != std::string::npos) text.replace(height + anchor.size(), 2, "00");
  const std::size_t mode = text.find("<mode name=\"image_ticker_mode\">");
  if (mode == std::string::npos) return text;
  const std::size_t end = text.find("</mode>", mode);
  if (end == std::string::npos) return text;
  text.insert(end + 7, "-->");
  text.insert(mode, "<!--");
  whole = height != std::string::npos;
  return text;
}

std::string OldEdit(const std::string& skin, const std::string& text, bool& whole) {
  return skin == "Chat_Window.xml" ? OldChatChain(text, whole) : OldMemoEdits(text, whole);
}

struct Variant {
  const char* name;
  const char* skin;
  std::string text;  // UTF-8, LF line ends
  bool edited;       // false: left as it is, with exit code 8
  // What the older chain wrote is no whole edit by today's rules (its
  // anchors where none counts now, a height that is not two digits and its
  // quote): left with exit code 8, however whole that chain's edit was.
  bool oldEditHalf = false;
  std::string edit = {};  // when edited otherwise than the older chain edits
};

// The demo skin with `decoy` put after `after`, and its edit: that of the
// demo skin with the decoy after `afterInEdit` there.
Variant WithDecoy(const char* name, const char* skin, const std::string& after,
                  const std::string& decoy, const std::string& afterInEdit = {}) {
  const std::string demo = DemoSkinText(skin);
  const std::string inEdit = afterInEdit.empty() ? after : afterInEdit;
  bool whole = false;
  return {name, skin, Replaced(demo, after, after + decoy), true, true,
          Replaced(OldEdit(skin, demo, whole), inEdit, inEdit + decoy)};
}

std::vector<Variant> Variants() {
  const std::string chat = DemoSkinText("Chat_Window.xml");
  const std::string memo = DemoSkinText("Memo_Read_View.xml");
  const std::string ad = "<button name=\"ad_banner\" src_image_path=\"chat_ad.bmp\" link=\"ad\" />";
  const std::string send = "<td width=\"40\"><button name=\"send\" /></td>";
  const std::string wideCell = "<td width=\"*\" height=\"29\">";
  const std::string tickerLine = "<control name=\"image_ticker\" src_image_path=\"memo_ad.bmp\" />";
  const std::string control = "<control name=\"chat_extended_wnd\" />";
  return {
      {"chat: the ad button in single quotes, the Send button after it", "Chat_Window.xml",
       Replaced(chat, ad,
                "<button name='ad_banner' src_image_path='chat_ad.bmp' link='ad' />"
                "<button name=\"send\" />"),
       true},
      {"chat: the ad button already in a comment", "Chat_Window.xml",
       Replaced(chat, ad, "<!--" + ad + "-->"), false},
      {"chat: a double dash in the ad button", "Chat_Window.xml",
       Replaced(chat, "link=\"ad\"", "link=\"a--d\""), false},
      {"chat: no ad button, the Send button in the next cell", "Chat_Window.xml",
       Replaced(Replaced(chat, ad, ""), "</td>\n    </tr>\n    <tr name=\"input_tr\"",
                "</td>" + send + "\n    </tr>\n    <tr name=\"input_tr\""),
       false},
      {"chat: the cell's width on the next line", "Chat_Window.xml",
       Replaced(chat, wideCell, "<td\n        width=\"*\" height=\"29\">"), false},
      {"chat: every wide cell in single quotes", "Chat_Window.xml",
       Replaced(Replaced(chat, wideCell, "<td width='*' height='29'>"),
                "<td width=\"*\"><control name=\"chat_input\" />",
                "<td width='*'><control name=\"chat_input\" />"),
       false},
      {"chat: the cell has the background already", "Chat_Window.xml",
       Replaced(chat, wideCell, "<td width=\"*\" height=\"29\" background=\"0,0,0,0\">"), false},
      {"memo: the height anchor in capitals", "Memo_Read_View.xml",
       Replaced(memo, "<element name=\"ad_ticker\" height_offset=",
                "<ELEMENT NAME=\"AD_TICKER\" HEIGHT_OFFSET="),
       true},
      {"memo: a height of one digit", "Memo_Read_View.xml",
       Replaced(memo, "height_offset=\"+62\"", "height_offset=\"+6\""), false, true},
      {"memo: a mode nested in the ticker mode", "Memo_Read_View.xml",
       Replaced(memo, tickerLine, "<mode name=\"inner\">" + tickerLine + "</mode>"), false},
      {"memo: a comment in the ticker mode", "Memo_Read_View.xml",
       Replaced(memo, tickerLine, "<!-- ticker -->" + tickerLine), false},
      {"memo: a height of three digits", "Memo_Read_View.xml",
       Replaced(memo, "height_offset=\"+62\"", "height_offset=\"+123\""), false, true},
      {"chat: a document type", "Chat_Window.xml",
       Replaced(chat, "<window ", "<!DOCTYPE window>\n<window "), false, true},
      {"memo: a document type", "Memo_Read_View.xml",
       Replaced(memo, "<window ", "<!DOCTYPE window>\n<window "), false, true},
      WithDecoy("chat: an older control commented out before it", "Chat_Window.xml",
                "<tr name=\"chat_extended_tr\" height=\"29\">\n      ",
                "<!-- " + control + " -->\n      "),
      WithDecoy("chat: a CDATA section with the cell's anchors after the control",
                "Chat_Window.xml", control,
                "<![CDATA[<td width=\"*\"><button name=\"note\" /></td>]]>",
                control + "<button name=\"ad_ticker_control\" />"),
      WithDecoy("memo: an older height commented out before it", "Memo_Read_View.xml",
                "<layout>\n    ",
                "<!-- old: <element name=\"ad_ticker\" height_offset=\"+40\"/> -->\n    "),
      WithDecoy("memo: a CDATA section with the ticker mode in the mode before it",
                "Memo_Read_View.xml", "<control name=\"memo_text\" />",
                "<![CDATA[<mode name=\"image_ticker_mode\">]]>"),
  };
}

class LayoutVariantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
  }
  void TearDown() override { ClearMessengerRegistry(); }

  // The demo installation again, without backups, with the variant's skin.
  void Install(const Variant& v) {
    fs::remove_all(w.install / "BackUP");
    for (const char* skin : kSkins) WriteBytes(w.Skin(skin), SkinBytes(DemoSkinText(skin)));
    WriteBytes(w.Skin(v.skin), SkinBytes(v.text));
  }

  Workspace w;
};

TEST_F(LayoutVariantTest, EachVariantIsEditedWholeOrLeftWithExitCode8) {
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    Install(v);
    const std::string original = SkinBytes(v.text);
    bool whole = false;
    const std::string oldEdit = OldEdit(v.skin, v.text, whole);
    EXPECT_TRUE(whole || !v.edited);
    const std::string edit = v.edit.empty() ? oldEdit : v.edit;

    RunResult removal = RunCli(w, {"/remove"});
    EXPECT_EQ(removal.exitCode, v.edited ? 0 : 8) << removal.out;
    // Where it is edited, it is edited as the whole chain edits the demo
    // skin; the Send button and the text mode stay outside the comment.
    EXPECT_EQ(ReadBytes(w.Skin(v.skin)), v.edited ? SkinBytes(edit) : original);
    EXPECT_EQ(ReadBytes(w.Backup(v.skin)), original);

    const auto files = Tree(w.install);
    RunResult again = RunCli(w, {"/remove"});
    EXPECT_EQ(again.exitCode, v.edited ? 0 : 8);
    EXPECT_EQ(Tree(w.install), files);

    RunResult restore = RunCli(w, {"/restore", "/yes"});
    EXPECT_EQ(restore.exitCode, 0);
    EXPECT_EQ(ReadBytes(w.Skin(v.skin)), original);
    EXPECT_FALSE(fs::exists(w.install / "BackUP"));
  }
}

TEST_F(LayoutVariantTest, WhatOlderVersionsWroteIsRestoredWithoutForce) {
  for (const Variant& v : Variants()) {
    SCOPED_TRACE(v.name);
    const std::string original = SkinBytes(v.text);
    bool whole = false;
    const std::string oldEdit = SkinBytes(OldEdit(v.skin, v.text, whole));
    ASSERT_NE(oldEdit, original);
    Install(v);
    WriteBytes(w.Skin(v.skin), oldEdit);
    WriteBytes(w.Backup(v.skin), original);

    // The removal never builds on what the older chain left: the file is
    // ad-free where that chain made all its edits where they count, else
    // left with 8.
    const int code = whole && !v.oldEditHalf ? 0 : 8;
    RunResult removal = RunCli(w, {"/remove"});
    EXPECT_EQ(removal.exitCode, code);
    EXPECT_EQ(ReadBytes(w.Skin(v.skin)), oldEdit);
    EXPECT_EQ(ReadBytes(w.Backup(v.skin)), original);
    // The check for work and the dry run, with the other files ad-free now,
    // judge it alike.
    const auto files = Tree(w.install);
    EXPECT_EQ(RunCli(w, {"/remove"}).exitCode, code);
    EXPECT_EQ(RunCli(w, {"/remove", "/dry-run"}).exitCode, code);
    EXPECT_EQ(Tree(w.install), files);

    RunResult restore = RunCli(w, {"/restore", "/yes"});
    EXPECT_EQ(restore.exitCode, 0);
    EXPECT_EQ(ReadBytes(w.Skin(v.skin)), original);
    EXPECT_FALSE(fs::exists(w.install / "BackUP"));
  }
}

}  // namespace
}  // namespace e2e
