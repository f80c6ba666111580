// The texts the chat and memo recipes search for and write: shared by the
// recipes and by the judgement of what earlier versions of them wrote.
#pragma once

#include "platform/wide.h"

namespace recipe_anchors {

using platform::WideView;

// Chat window.
inline constexpr WideView kExtendedControl = u"<control name=\"chat_extended_wnd\" />";
inline constexpr WideView kTickerButton = u"<button name=\"ad_ticker_control\" />";
inline constexpr WideView kWideCell = u"<td width=\"*\"";
inline constexpr WideView kCellBackground =
    u" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" ";
inline constexpr WideView kButtonStart = u"<button";
inline constexpr WideView kButtonStartCommented = u"<!--<button";
inline constexpr WideView kElementEnd = u"/>";
inline constexpr WideView kElementEndCommented = u"/>-->";
inline constexpr WideView kCellEnd = u"</td>";
static_assert(kExtendedControl.size() == 36 && kTickerButton.size() == 35);
static_assert(kWideCell.size() == 13 && kCellBackground.size() == 58);

// Memo-reading window.
inline constexpr WideView kTickerHeight = u"<element name=\"ad_ticker\" height_offset=\"+";
inline constexpr WideView kZeroDigits = u"00";
inline constexpr WideView kTickerMode = u"<mode name=\"image_ticker_mode\">";
inline constexpr WideView kModeStart = u"<mode";
inline constexpr WideView kModeStartCommented = u"<!--<mode";
inline constexpr WideView kModeEnd = u"</mode>";
inline constexpr WideView kModeEndCommented = u"</mode>-->";
inline constexpr WideView kCommentStart = u"<!--";
inline constexpr WideView kCommentEnd = u"-->";
static_assert(kTickerHeight.size() == 42 && kTickerMode.size() == 31);

}  // namespace recipe_anchors
