// Skin texts before and after the recipes, and an installation folder in a
// temporary folder with its INI file, for the recipe tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "messenger/installation.h"
#include "support/settings_override.h"
#include "support/temp_folder.h"

namespace skin_test {

using test_support::TempFolder;

// Two cells here read width="*", but only the one inside the table differs in kChatEdited, so an
// edit that took the first match would show up. The ad_banner tag also runs over a line break, so
// its end has to be looked for beyond its own line.
inline const std::u16string kChatOriginal =
    u"<window>\n"
    u"<button name=\"close\" />\n"
    u"<td width=\"*\">left</td>\n"
    u"<control name=\"chat_extended_wnd\" />\n"
    u"<button name=\"menu\" />\n"
    u"<table><tr><td width=\"*\">\n"
    u"<button name=\"ad_banner\" src=\"ad.bmp\"\n  />\n"
    u"<button name=\"send\" />\n"
    u"</td></tr></table>\n"
    u"</window>\n";

// The banner is commented out, not removed, with the comment closing after the tag's "/>" on the
// next line. The ticker button follows chat_extended_wnd on the same line, with no line break
// added.
inline const std::u16string kChatEdited =
    u"<window>\n"
    u"<button name=\"close\" />\n"
    u"<td width=\"*\">left</td>\n"
    u"<control name=\"chat_extended_wnd\" /><button name=\"ad_ticker_control\" />\n"
    u"<button name=\"menu\" />\n"
    u"<table><tr><td width=\"*\" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" >\n"
    u"<!--<button name=\"ad_banner\" src=\"ad.bmp\"\n  />-->\n"
    u"<button name=\"send\" />\n"
    u"</td></tr></table>\n"
    u"</window>\n";

inline const std::u16string kMemoOriginal =
    u"<skin>\n"
    u"<element name=\"ad_ticker\" height_offset=\"+62\"/>\n"
    u"<mode name=\"text_mode\"></mode>\n"
    u"<mode name=\"image_ticker_mode\">\n"
    u"  <image src=\"ticker.bmp\"/>\n"
    u"</mode>\n"
    u"<mode name=\"other\"></mode>\n"
    u"</skin>\n";

// Three modes close with the same </mode>, so the comment has to end at the first one after
// image_ticker_mode opens and leave its neighbours alone.
inline const std::u16string kMemoEdited =
    u"<skin>\n"
    u"<element name=\"ad_ticker\" height_offset=\"+00\"/>\n"
    u"<mode name=\"text_mode\"></mode>\n"
    u"<!--<mode name=\"image_ticker_mode\">\n"
    u"  <image src=\"ticker.bmp\"/>\n"
    u"</mode>-->\n"
    u"<mode name=\"other\"></mode>\n"
    u"</skin>\n";

// The offsets are passed as digits only, since the minus sign is part of the fixed text: "62"
// gives height_offset="-62" and "00" gives "-00".
inline std::u16string MainText(std::u16string_view tickerOffset, std::u16string_view tickerHeight,
                        std::u16string_view bottom, std::u16string_view infoOffset,
                        std::u16string_view infoHeight) {
  std::u16string text = u"<skin>\n";
  ((text += u"<element name=\"image_ticker_tr\" height_offset=\"-") += tickerOffset) += u"\"/>\n";
  // Two equal rows, so an edit that stops after its first match does not reach kMainEdited.
  for (int i = 0; i < 2; ++i) {
    ((text += u"<tr name=\"image_ticker_tr\" height=\"") += tickerHeight) += u"\">\n</tr>\n";
  }
  ((text += u"<tr name=\"main_bottom_tr\" height=\"") += bottom) += u"\">\n</tr>\n";
  ((text += u"<element name=\"info_message_panel\" height_offset=\"-") += infoOffset) += u"\"/>\n";
  ((text += u"<tr name=\"info_message_panel\" height=\"") += infoHeight) += u"\">\n</tr>\n";
  // Another letter case is another text: never replaced.
  text += u"<TR name=\"main_bottom_tr\" height=\"18\">\n</skin>\n";
  return text;
}

inline const std::u16string kMainOriginal = MainText(u"62", u"62", u"18", u"21", u"21");
// Built by the same function as kMainOriginal, so the two differ only in the passed values; the
// upper-case TR row keeps its 18 in both.
inline const std::u16string kMainEdited = MainText(u"00", u"00", u"00", u"00", u"00");

// Pairs are written in the order given, with names and values unchecked; an empty list leaves the
// section line alone.
inline std::string IniBytes(const std::vector<std::pair<std::string, std::string>>& switches) {
  std::string text = "[TolvekNoAD]\r\n";
  for (const auto& [name, value] : switches) text += name + "=" + value + "\r\n";
  return text;
}

inline const std::vector<std::pair<std::string, std::string>> kAllSwitchesOn = {
    {"MainView_AD", "1"},          {"MainView_Blank", "1"}, {"MainView_InfoPanel", "1"},
    {"MainView_QuickLaunch", "1"}, {"MainChat_AD", "1"},    {"MemoRead_AD", "1"},
};

// GoogleTest builds a new fixture object for each test, so switches set in one test do not carry
// over to the next.
class SkinRecipesFolder : public testing::Test {
 protected:
  SkinRecipesFolder() { SetSwitches(kAllSwitchesOn); }

  // The text is built from this list alone: a switch left out is missing from it, not kept from an
  // earlier call.
  void SetSwitches(const std::vector<std::pair<std::string, std::string>>& switches) {
    folder_.Write(u"TolvekNoAD.INI", IniBytes(switches));
  }

  // A skin file and its backup, as the backup step would have left them.
  void Install(std::u16string_view skin, std::string_view bytes) {
    folder_.Write(skin, bytes);
    folder_.Write(messenger::BackupOf(skin), bytes);
  }

  // The run context as a run would read it now.
  Installation Context() const {
    return test_support::ContextAt(folder_.InstallPathText(), folder_.WideBelow(u"TolvekNoAD.INI"));
  }

  // Joined without a separator, so the install path text has to end in one.
  std::u16string PathOf(std::u16string_view skin) const {
    return folder_.InstallPathText() + std::u16string(skin);
  }

  TempFolder folder_;
};

}  // namespace skin_test
