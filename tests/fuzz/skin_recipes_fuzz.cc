// Each recipe's edits over arbitrary text. The first byte picks the recipe
// (and the main window's switches); the rest is the text. Besides the
// sanitizers' checks: the chat and memo edits are made all together or not
// at all, and then, where no anchor can start outside markup, as plain
// search makes them; a comment before the text that holds its anchors
// changes nothing; a text with a document type is not edited; what they
// comment out is one whole element with no comment in it; a well-formed
// text stays well-formed; the judgement says what the recipe does; a
// second run over an edited text changes nothing. The main window's one pass is checked
// against the five replace-alls one after another, and its counts against
// plain counts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "messenger/installation.h"
#include "skin/skin_document.h"
#include "skin/skin_lineage.h"
#include "skin/skin_recipes.h"
#include "skin/skin_status.h"
#include "skin/xml_check.h"
#include "skin/xml_markup.h"

namespace {

using platform::WideString;
using platform::WideView;

constexpr auto kNone = WideString::npos;

// The comment markers around [start, first `close` after it), as a plain
// string gets them; the range commented out goes to `range`.
void CommentOut(WideString& text, std::size_t start, WideView close, WideString& range) {
  if (start == kNone) return;
  const std::size_t end = text.find(close, start);
  if (end == kNone) return;
  range = text.substr(start, end + close.size() - start);
  text.insert(end + close.size(), u"-->");
  text.insert(start, u"<!--");
}

// The chat window's whole chain on a plain string, by plain search: what
// the recipe writes whenever it writes anything.
WideString PlainChat(WideString text, WideString& range) {
  std::size_t at = text.find(u"<control name=\"chat_extended_wnd\" />");
  if (at == kNone) return text;
  text.insert(at + 36, u"<button name=\"ad_ticker_control\" />");
  at = text.find(u"<td width=\"*\"", at);
  if (at == kNone) return text;
  text.insert(at + 13, u" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" ");
  CommentOut(text, text.find(u"<button", at), u"/>", range);
  return text;
}

// What a recipe comments out: where the text was well-formed, one whole
// element, itself a well-formed document; in any text, no comment inside.
void CheckCommentedRange(WideView range, bool wellFormedBefore) {
  FUZZ_CHECK(!range.empty());
  FUZZ_CHECK(range.find(u"--") == kNone);
  FUZZ_CHECK(range.find(u"<![CDATA[") == kNone);
  if (wellFormedBefore) FUZZ_CHECK(CheckXml(range) == XmlVerdict::WellFormed);
}

// No anchor can start outside markup: no '<' or '/' stands in a comment,
// CDATA section, processing instruction, declaration or attribute value.
// Plain search then finds what the chains find.
bool AnchorsOnlyInMarkup(WideView text, const XmlMarkup& markup) {
  for (const XmlMarkup::Stretch& hidden : markup.hidden) {
    if (text.substr(hidden.begin, hidden.end - hidden.begin).find_first_of(u"</") != kNone) {
      return false;
    }
  }
  return true;
}

// The text behind a comment that holds all of it, its dashes turned into
// a unit no anchor holds, so that the comment cannot end early.
WideString BehindItsComment(WideView text) {
  WideString comment(text);
  for (char16_t& unit : comment) {
    if (unit == u'-') unit = u'#';
  }
  return u"<!-- " + comment + u" -->";
}

// What the recipe makes of `text` it makes of the text behind a comment
// that holds the same anchors: a declaration or a mark must stay first.
template <typename Apply>
void CheckCommentBefore(const WideString& text, const WideString& once, Apply&& apply) {
  if (text.starts_with(u"<?xml") || text.starts_with(u"\uFEFF")) return;
  const WideString comment = BehindItsComment(text);
  SkinDocument document(comment + text);
  apply(document);
  FUZZ_CHECK(document.Text() == comment + once);
}

void FuzzChat(const WideString& text) {
  SkinDocument document(text);
  const ChatEdits edits = ApplyChatWindowEdits(document);
  const WideString once = document.Text();
  const bool wellFormed = CheckXml(text) == XmlVerdict::WellFormed;
  const XmlMarkup markup = ScanMarkup(text);
  if (markup.declaresDocumentType) FUZZ_CHECK(once == text);
  CheckCommentBefore(text, once, [](SkinDocument& d) { ApplyChatWindowEdits(d); });

  // All four edits or none.
  FUZZ_CHECK(!(edits.chainApplied && edits.alreadyEdited));
  if (edits.alreadyEdited) FUZZ_CHECK(ChatWindowIsEdited(text));
  if (!edits.chainApplied) {
    FUZZ_CHECK(once == text);
  } else {
    WideString range;
    const WideString plain = PlainChat(text, range);
    if (AnchorsOnlyInMarkup(text, markup)) {
      FUZZ_CHECK(once == plain);
      CheckCommentedRange(range, wellFormed);
    }
    if (wellFormed) FUZZ_CHECK(CheckXml(once) == XmlVerdict::WellFormed);
    FUZZ_CHECK(ChatWindowIsEdited(once));
    FUZZ_CHECK(IsOwnEditOf(messenger::kChatWindowSkin, once, text));
  }
  // The judgement says what the recipe does.
  const SkinStatus status = Classify(CheckChatWindowEdits(text));
  FUZZ_CHECK((status.state == SkinState::Original) == edits.chainApplied);
  FUZZ_CHECK((status.state == SkinState::AdFree) == edits.alreadyEdited);

  const ChatEdits again = ApplyChatWindowEdits(document);
  FUZZ_CHECK(document.Text() == once);
  FUZZ_CHECK(again.alreadyEdited == (edits.alreadyEdited || edits.chainApplied));
}

// A-Z without regard to case, everything else as it is.
char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

std::size_t FindFolded(WideView text, WideView pattern) {
  for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < pattern.size() && Folded(text[i + k]) == Folded(pattern[k])) ++k;
    if (k == pattern.size()) return i;
  }
  return kNone;
}

// Both memo edits on a plain string; false in `twoDigits` when the height
// is not two digits and the value's end.
WideString PlainMemo(WideString text, WideString& range, bool& twoDigits) {
  constexpr WideView kTickerHeight = u"<element name=\"ad_ticker\" height_offset=\"+";
  const std::size_t height = FindFolded(text, kTickerHeight);
  twoDigits = false;
  if (height != kNone) {
    const std::size_t digits = height + kTickerHeight.size();
    auto isDigit = [&text](std::size_t at) {
      return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
    };
    twoDigits = isDigit(digits) && isDigit(digits + 1) && digits + 2 < text.size() &&
                text[digits + 2] == u'"';
    text.replace(digits, 2, u"00");
  }
  CommentOut(text, text.find(u"<mode name=\"image_ticker_mode\">"), u"</mode>", range);
  return text;
}

void FuzzMemoRead(const WideString& text) {
  SkinDocument document(text);
  const MemoReadEdits edits = ApplyMemoReadWindowEdits(document);
  const WideString once = document.Text();
  const bool wellFormed = CheckXml(text) == XmlVerdict::WellFormed;
  const XmlMarkup markup = ScanMarkup(text);
  if (markup.declaresDocumentType) FUZZ_CHECK(once == text);
  CheckCommentBefore(text, once, [](SkinDocument& d) { ApplyMemoReadWindowEdits(d); });

  // The height goes only with the comment, and only over two digits.
  FUZZ_CHECK(!edits.tickerHeightChanged || edits.modeCommented);
  FUZZ_CHECK(!edits.tickerHeightChanged || !edits.heightMade);
  FUZZ_CHECK(!edits.heightMade || edits.heightFound);
  if (!edits.modeCommented) {
    FUZZ_CHECK(once == text);
  } else {
    FUZZ_CHECK(edits.heightFound && !edits.alreadyEdited);
    WideString range;
    bool twoDigits = false;
    const WideString plain = PlainMemo(text, range, twoDigits);
    if (AnchorsOnlyInMarkup(text, markup)) {
      FUZZ_CHECK(once == plain);
      FUZZ_CHECK(twoDigits);
      CheckCommentedRange(range, wellFormed);
    }
    if (wellFormed) FUZZ_CHECK(CheckXml(once) == XmlVerdict::WellFormed);
    FUZZ_CHECK(MemoReadWindowIsEdited(once));
    FUZZ_CHECK(IsOwnEditOf(messenger::kMemoReadWindowSkin, once, text));
  }
  const SkinStatus status = Classify(CheckMemoReadWindowEdits(text));
  FUZZ_CHECK((status.state == SkinState::Original || status.state == SkinState::Partly) ==
             edits.modeCommented);
  FUZZ_CHECK((status.state == SkinState::AdFree) == (edits.heightMade && edits.alreadyEdited));

  const MemoReadEdits again = ApplyMemoReadWindowEdits(document);
  FUZZ_CHECK(document.Text() == once);
  FUZZ_CHECK(!again.tickerHeightChanged && !again.modeCommented);
  if (edits.modeCommented) FUZZ_CHECK(again.heightMade && again.alreadyEdited);
}

// The main window's rows in the order their replace-alls run.
struct MainRow {
  WideView pattern;
  WideView replacement;
};
constexpr MainRow kMainRows[] = {
    {u"<element name=\"image_ticker_tr\" height_offset=\"-62\"/>",
     u"<element name=\"image_ticker_tr\" height_offset=\"-00\"/>"},
    {u"<tr name=\"image_ticker_tr\" height=\"62\">", u"<tr name=\"image_ticker_tr\" height=\"00\">"},
    {u"<tr name=\"main_bottom_tr\" height=\"18\">", u"<tr name=\"main_bottom_tr\" height=\"00\">"},
    {u"<element name=\"info_message_panel\" height_offset=\"-21\"/>",
     u"<element name=\"info_message_panel\" height_offset=\"-00\"/>"},
    {u"<tr name=\"info_message_panel\" height=\"21\">",
     u"<tr name=\"info_message_panel\" height=\"00\">"},
};

std::size_t PlainCount(WideView text, WideView pattern) {
  std::size_t count = 0;
  for (std::size_t at = text.find(pattern); at != kNone; at = text.find(pattern, at + pattern.size())) {
    ++count;
  }
  return count;
}

std::array<std::size_t, 5> Fields(const MainEdits& e) {
  return {e.tickerElement, e.tickerRow, e.bottomRow, e.infoPanelElement, e.infoPanelRow};
}

void FuzzMain(const WideString& text, std::uint8_t selector) {
  const MainSwitches switches{(selector & 4) != 0, (selector & 8) != 0, (selector & 16) != 0};
  SkinDocument document(text);
  const MainEdits edits = ApplyMainWindowEdits(document, switches);
  const WideString once = document.Text();

  // The one pass against the replace-alls one after another on a plain
  // string, and its counts against plain counts.
  const bool on[] = {switches.ad, switches.ad, switches.blank, switches.infoPanel,
                     switches.infoPanel};
  WideString expected = text;
  std::array<std::size_t, 5> replaced{}, patterns{}, forms{};
  for (std::size_t r = 0; r < std::size(kMainRows); ++r) {
    const MainRow& row = kMainRows[r];
    patterns[r] = PlainCount(text, row.pattern);
    forms[r] = PlainCount(text, row.replacement);
    if (!on[r]) continue;
    for (std::size_t at = expected.find(row.pattern); at != kNone;
         at = expected.find(row.pattern, at + row.replacement.size())) {
      expected.replace(at, row.pattern.size(), row.replacement);
      ++replaced[r];
    }
  }
  FUZZ_CHECK(once == expected);
  FUZZ_CHECK(Fields(edits) == replaced);
  const MainRowCounts counts = CountMainWindowRows(text);
  FUZZ_CHECK(Fields(counts.patterns) == patterns);
  FUZZ_CHECK(Fields(counts.editedForms) == forms);

  if (!switches.ad) FUZZ_CHECK(edits.tickerElement == 0 && edits.tickerRow == 0);
  if (!switches.blank) FUZZ_CHECK(edits.bottomRow == 0);
  if (!switches.infoPanel) FUZZ_CHECK(edits.infoPanelElement == 0 && edits.infoPanelRow == 0);

  // Every replacement writes "00" over two other digits and nothing else.
  FUZZ_CHECK(once.size() == text.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) changed += text[i] != once[i];
  const std::size_t total = edits.tickerElement + edits.tickerRow + edits.bottomRow +
                            edits.infoPanelElement + edits.infoPanelRow;
  FUZZ_CHECK(changed == 2 * total);

  if (switches.ad) {
    FUZZ_CHECK(once.find(u"<element name=\"image_ticker_tr\" height_offset=\"-62\"/>") == kNone);
    FUZZ_CHECK(once.find(u"<tr name=\"image_ticker_tr\" height=\"62\">") == kNone);
  }
  if (switches.blank) FUZZ_CHECK(once.find(u"<tr name=\"main_bottom_tr\" height=\"18\">") == kNone);
  if (switches.infoPanel) {
    FUZZ_CHECK(once.find(u"<element name=\"info_message_panel\" height_offset=\"-21\"/>") == kNone);
    FUZZ_CHECK(once.find(u"<tr name=\"info_message_panel\" height=\"21\">") == kNone);
  }

  const MainEdits again = ApplyMainWindowEdits(document, switches);
  FUZZ_CHECK(document.Text() == once);
  FUZZ_CHECK(again.tickerElement == 0 && again.tickerRow == 0 && again.bottomRow == 0 &&
             again.infoPanelElement == 0 && again.infoPanelRow == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  const std::uint8_t selector = input.Byte();
  const WideString text = fuzz::Widen(input.Rest());
  switch (selector % 3) {
    case 0: FuzzChat(text); break;
    case 1: FuzzMemoRead(text); break;
    default: FuzzMain(text, selector); break;
  }
  return 0;
}
