// Each recipe's edits over arbitrary text. The first byte picks the recipe
// (and the main window's switches); the rest is the text. Besides the
// sanitizers' checks: a chain ends at the first anchor it cannot find, the
// comment markers come in pairs, the result is the one a plain string
// reaches by the same steps (for the main window, its one pass against the
// five replace-alls one after another, and its counts against plain
// counts), and a second run over an edited text changes nothing.
#include <array>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"

namespace {

using platform::WideString;
using platform::WideView;

constexpr auto kNone = WideString::npos;

// The comment markers come in pairs: an opening one is written only when
// its end follows, or the rest of the file would be commented out.
void CommentOut(WideString& text, std::size_t start, WideView close, bool& opened, bool& closed) {
  if (start == kNone) return;
  const std::size_t end = text.find(close, start);
  if (end == kNone) return;
  text.insert(end + close.size(), u"-->");
  text.insert(start, u"<!--");
  opened = closed = true;
}

// The chat window's chain on a plain string.
WideString ExpectedChat(WideString text, ChatEdits& expected) {
  std::size_t at = text.find(u"<control name=\"chat_extended_wnd\" />");
  if (at == kNone) return text;
  text.insert(at + 36, u"<button name=\"ad_ticker_control\" />");
  expected.buttonInserted = true;
  at = text.find(u"<td width=\"*\"", at);
  if (at == kNone) return text;
  text.insert(at + 13, u" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\" ");
  expected.cellDecorated = true;
  CommentOut(text, text.find(u"<button", at), u"/>", expected.commentOpened,
             expected.commentClosed);
  return text;
}

void FuzzChat(const WideString& text) {
  SkinDocument document(text);
  const ChatEdits edits = ApplyChatWindowEdits(document);
  const WideString once = document.Text();

  ChatEdits expected;
  if (ChatWindowIsEdited(text)) {
    expected.alreadyEdited = true;
    FUZZ_CHECK(once == text);
  } else {
    FUZZ_CHECK(once == ExpectedChat(text, expected));
  }
  FUZZ_CHECK(edits.alreadyEdited == expected.alreadyEdited);
  FUZZ_CHECK(edits.buttonInserted == expected.buttonInserted);
  FUZZ_CHECK(edits.cellDecorated == expected.cellDecorated);
  FUZZ_CHECK(edits.commentOpened == expected.commentOpened);
  FUZZ_CHECK(edits.commentClosed == expected.commentClosed);
  FUZZ_CHECK(edits.commentOpened == edits.commentClosed);
  if (edits.buttonInserted) FUZZ_CHECK(ChatWindowIsEdited(once));

  const ChatEdits again = ApplyChatWindowEdits(document);
  FUZZ_CHECK(document.Text() == once);
  FUZZ_CHECK(again.alreadyEdited == (edits.alreadyEdited || edits.buttonInserted));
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

WideString ExpectedMemo(WideString text, MemoReadEdits& expected) {
  constexpr WideView kTickerHeight = u"<element name=\"ad_ticker\" height_offset=\"+";
  const std::size_t height = FindFolded(text, kTickerHeight);
  if (height != kNone) {
    text.erase(height + kTickerHeight.size(), 2);
    text.insert(height + kTickerHeight.size(), u"00");
    expected.tickerHeightZeroed = true;
  }
  if (MemoReadWindowIsEdited(text)) {
    expected.alreadyEdited = true;
    return text;
  }
  CommentOut(text, text.find(u"<mode name=\"image_ticker_mode\">"), u"</mode>",
             expected.commentOpened, expected.commentClosed);
  return text;
}

void FuzzMemoRead(const WideString& text) {
  SkinDocument document(text);
  const MemoReadEdits edits = ApplyMemoReadWindowEdits(document);
  const WideString once = document.Text();

  MemoReadEdits expected;
  FUZZ_CHECK(once == ExpectedMemo(text, expected));
  FUZZ_CHECK(edits.tickerHeightZeroed == expected.tickerHeightZeroed);
  FUZZ_CHECK(edits.alreadyEdited == expected.alreadyEdited);
  FUZZ_CHECK(edits.commentOpened == expected.commentOpened);
  FUZZ_CHECK(edits.commentClosed == expected.commentClosed);
  FUZZ_CHECK(edits.commentOpened == edits.commentClosed);
  if (edits.commentOpened) FUZZ_CHECK(MemoReadWindowIsEdited(once));

  const MemoReadEdits again = ApplyMemoReadWindowEdits(document);
  FUZZ_CHECK(document.Text() == once);
  FUZZ_CHECK(again.tickerHeightZeroed == edits.tickerHeightZeroed);
  FUZZ_CHECK(!edits.tickerHeightChanged || edits.tickerHeightZeroed);
  FUZZ_CHECK(!again.tickerHeightChanged);
  FUZZ_CHECK(again.alreadyEdited == (edits.alreadyEdited || edits.commentOpened));
  FUZZ_CHECK(!again.commentOpened && !again.commentClosed);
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
