// A large main window file is read, judged and edited a piece at a time:
// whatever the pieces' size, that must come to exactly what reading it
// whole does.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "skin/skin_document.h"
#include "skin/skin_encoding.h"
#include "skin/skin_lineage.h"
#include "skin/skin_plausibility.h"
#include "skin/skin_recipes.h"
#include "skin/skin_text_pieces.h"
#include "messenger/installation.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

namespace {

using test_support::TempFolder;

// Piece sizes around a unit, a CR LF and a row, and large ones.
const std::size_t kPieceSizes[] = {4, 5, 6, 7, 9, 64, 111, 4096, 1 << 20};

struct WholeRead {
  bool opened = false;
  std::u16string text;
  SkinReadProblem problem = SkinReadProblem::None;
};

WholeRead ReadWhole(const std::u16string& path) {
  WholeRead read;
  SkinDocument document;
  read.opened = document.Open(path);
  if (!read.opened) return read;
  document.ReadAll();
  read.text = document.Text();
  read.problem = document.ReadProblem();
  return read;
}

// Every piece appended, and the problem at the end.
WholeRead ReadInPieces(const std::u16string& path, std::size_t pieceBytes) {
  WholeRead read;
  SkinUnitPieces pieces(pieceBytes);
  read.opened = pieces.Open(path);
  if (!read.opened) return read;
  while (pieces.Next(read.text)) {
  }
  read.problem = pieces.Problem();
  return read;
}

std::string Utf16(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

// The pieces hold the file's units, and end with the problem a whole read
// tells.
void ExpectTheFileAndItsProblem(const TempFolder& folder, const std::string& bytes,
                                const char* label) {
  folder.Write(u"Main_View.xml", bytes);
  const std::u16string path = folder.WideBelow(u"Main_View.xml");
  const WholeRead whole = ReadWhole(path);
  ASSERT_TRUE(whole.opened) << label;
  for (const std::size_t piece : kPieceSizes) {
    const WholeRead pieces = ReadInPieces(path, piece);
    ASSERT_TRUE(pieces.opened) << label << ", pieces of " << piece;
    EXPECT_TRUE(pieces.text == test_support::UnitsOfUtf16Le(bytes))
        << label << ", pieces of " << piece;
    EXPECT_EQ(pieces.problem, whole.problem) << label << ", pieces of " << piece;
    // Decoded a piece at a time, the text of the whole read; past a cut at
    // U+001A the pieces go on, as they only serve to tell the file whole.
    SkinUnitPieces units(piece);
    ASSERT_TRUE(units.Open(path));
    SkinTextPieces decoded(units);
    std::u16string text;
    while (decoded.Next(text)) {
    }
    EXPECT_EQ(decoded.Problem(), whole.problem) << label << ", pieces of " << piece;
    if (whole.problem != SkinReadProblem::CutAtEndOfText) {
      EXPECT_TRUE(text == whole.text) << label << ", text in pieces of " << piece;
    }
  }
}

TEST(SkinUnitPiecesTest, UnitsAndProblemAreThoseOfTheFile) {
  TempFolder folder;
  const std::string mark = "\xFF\xFE";
  const struct {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"the mark alone", mark},
      {"one byte", "x"},
      {"no mark", Utf16(u"<a/>\r\n<b/>\n")},
      {"CR LF, lone CR, CR CR LF, CR at the end", mark + Utf16(u"a\r\nb\rc\r\r\nd\r")},
      {"CR before the end of text", mark + Utf16(u"a\r\x1A tail\r\n")},
      {"cut at U+001A", mark + Utf16(u"<row/>\r\n\x1Arest")},
      {"odd last byte", mark + Utf16(u"<row/>\r\n") + "z"},
      {"cut and odd", mark + Utf16(u"a\x1A") + "z"},
      {"CR LF across every boundary", mark + Utf16(std::u16string(40, u'\r') + u"\n\r\n\r\n")},
      {"Korean text", mark + Utf16(u"<text value=\"친구 목록\"/>\r\n")},
  };
  for (const auto& c : cases) ExpectTheFileAndItsProblem(folder, c.bytes, c.label);
}

TEST(SkinUnitPiecesTest, Utf8AndBigEndianFilesAreNotReadInPieces) {
  TempFolder folder;
  for (const std::string& bytes : {std::string("\xEF\xBB\xBF<a/>"), std::string("\xFE\xFF\0<", 4)}) {
    folder.Write(u"a.xml", bytes);
    SkinUnitPieces pieces;
    EXPECT_FALSE(pieces.Open(folder.WideBelow(u"a.xml")));
  }
  SkinUnitPieces missing;
  EXPECT_FALSE(missing.Open(folder.WideBelow(u"none.xml")));
}

TEST(SkinUnitPiecesTest, RandomFilesComeOutAsTheyAre) {
  TempFolder folder;
  std::mt19937 random(20261222);
  const std::u16string alphabet = u"<>\"= ab\r\n\r\n\x1A\xD55C";
  for (int round = 0; round < 200; ++round) {
    std::u16string text;
    const std::size_t length = random() % 300;
    for (std::size_t i = 0; i < length; ++i) {
      // U+001A is rare, as in real files, so that most texts are whole.
      char16_t unit = alphabet[random() % alphabet.size()];
      if (unit == u'\x1A' && random() % 8 != 0) unit = u'x';
      text.push_back(unit);
    }
    std::string bytes = random() % 4 != 0 ? std::string("\xFF\xFE") : std::string();
    bytes += Utf16(text);  // appended: GCC 12 warns falsely (-Wrestrict) on string + string
    if (random() % 5 == 0) bytes.push_back('q');
    ExpectTheFileAndItsProblem(folder, bytes, ("round " + std::to_string(round)).c_str());
  }
}

// The main window's five rows, their edited forms, near misses and line
// ends, so that pieces cut through rows of every kind.
std::u16string RandomMainText(std::mt19937& random) {
  const std::u16string parts[] = {
      u"<element name=\"image_ticker_tr\" height_offset=\"-62\"/>",
      u"<element name=\"image_ticker_tr\" height_offset=\"-00\"/>",
      u"<tr name=\"image_ticker_tr\" height=\"62\">",
      u"<tr name=\"image_ticker_tr\" height=\"00\">",
      u"<tr name=\"main_bottom_tr\" height=\"18\">",
      u"<tr name=\"main_bottom_tr\" height=\"00\">",
      u"<element name=\"info_message_panel\" height_offset=\"-21\"/>",
      u"<element name=\"info_message_panel\" height_offset=\"-00\"/>",
      u"<tr name=\"info_message_panel\" height=\"21\">",
      u"<tr name=\"info_message_panel\" height=\"00\">",
      u"<tr name=\"main_bottom_tr\" height=\"17\">",
      u"<tr name=\"image_ticker",
      u"\r\n",
      u"\n",
      u"\r",
      u"\r\r\n",
      u"  ",
      u"</tr>",
  };
  std::u16string text;
  const std::size_t count = random() % 60;
  for (std::size_t i = 0; i < count; ++i) text += parts[random() % std::size(parts)];
  return text;
}

struct WholeEdit {
  std::string bytes;
  MainEdits edits;
  MainRowCounts counts;
};

WholeEdit EditWhole(const std::u16string& path, const MainSwitches& switches) {
  SkinDocument document;
  EXPECT_TRUE(document.Open(path));
  document.ReadAll();
  WholeEdit whole;
  whole.counts = CountMainWindowRows(document.Text());
  whole.edits = ApplyMainWindowEdits(document, switches);
  whole.bytes = EncodeSkinText(document.Text());
  return whole;
}

void ExpectSameEdits(const MainEdits& a, const MainEdits& b, const std::string& where) {
  EXPECT_EQ(a.tickerElement, b.tickerElement) << where;
  EXPECT_EQ(a.tickerRow, b.tickerRow) << where;
  EXPECT_EQ(a.bottomRow, b.bottomRow) << where;
  EXPECT_EQ(a.infoPanelElement, b.infoPanelElement) << where;
  EXPECT_EQ(a.infoPanelRow, b.infoPanelRow) << where;
}

TEST(MainWindowPiecesTest, CountsEditsAndSavedBytesAreThoseOfTheWholeText) {
  TempFolder folder;
  std::mt19937 random(7);
  const std::u16string path = folder.WideBelow(u"Main_View.xml");
  for (int round = 0; round < 120; ++round) {
    const std::string original =
        (round % 3 != 0 ? std::string("\xFF\xFE") : std::string()) + Utf16(RandomMainText(random));
    const MainSwitches switches{round % 2 == 0, round % 3 != 1, round % 5 != 2};
    folder.Write(u"Main_View.xml", original);
    const WholeEdit whole = EditWhole(path, switches);
    // What the judge of a file read in pieces is fed: the file's own units.
    const bool plausible = IsPlausibleSkinText(test_support::UnitsOfUtf16Le(original));
    for (const std::size_t piece : kPieceSizes) {
      const std::string where = "round " + std::to_string(round) + ", pieces of " +
                                std::to_string(piece);
      folder.Write(u"Main_View.xml", original);
      // Counted, then read again from its start and edited, as a removal
      // judges the file before its backup and edits it after.
      SkinUnitPieces pieces(piece);
      ASSERT_TRUE(pieces.Open(path)) << where;
      BackgroundPlausibilityScan countJudge;
      const MainRowCounts counts = CountMainWindowRows(pieces, &countJudge);
      EXPECT_EQ(countJudge.Plausible(), plausible) << where;
      ExpectSameEdits(counts.patterns, whole.counts.patterns, where);
      ExpectSameEdits(counts.editedForms, whole.counts.editedForms, where);
      ASSERT_TRUE(pieces.Rewind()) << where;
      const MainPiecesSave save = SaveMainWindowEditsInPieces(path, pieces, switches);
      EXPECT_EQ(save.error, 0u) << where;
      EXPECT_TRUE(save.wholeRead) << where;
      ExpectSameEdits(save.edits, whole.edits, where);
      ExpectSameEdits(save.editedForms, whole.counts.editedForms, where);
      EXPECT_TRUE(folder.Read(u"Main_View.xml") == whole.bytes) << where;
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"Main_View.xml"}) << where;

      // Counted and written edited in one read, as a removal whose backup
      // judges the file: the copy stands beside the file, untouched until
      // it is put in place, and is made only when the edits change it.
      folder.Write(u"Main_View.xml", original);
      SkinUnitPieces once(piece);
      ASSERT_TRUE(once.Open(path)) << where;
      EditedCopy copy;
      // Its judge sees the units as the edits leave them, and judges them
      // as the file's own.
      BackgroundPlausibilityScan judge;
      const MainRowCounts onceCounts =
          CountAndCopyMainWindowRows(path, once, switches, copy, &judge);
      once.Close();
      EXPECT_EQ(judge.Plausible(), plausible) << where;
      ExpectSameEdits(onceCounts.patterns, whole.counts.patterns, where);
      ExpectSameEdits(onceCounts.editedForms, whole.counts.editedForms, where);
      const bool changes = AnySwitchedOn(switches, whole.counts.patterns);
      ASSERT_EQ(copy.file.has_value(), changes) << where;
      EXPECT_TRUE(folder.Read(u"Main_View.xml") == original) << where;
      EXPECT_EQ(folder.Names().size(), changes ? 2u : 1u) << where;
      if (!changes) continue;
      const EditSummary expected = MainSummary(switches, whole.edits, whole.counts.editedForms);
      EXPECT_EQ(copy.summary.changed, expected.changed) << where;
      EXPECT_EQ(copy.summary.alreadyAdFree, expected.alreadyAdFree) << where;
      EXPECT_EQ(copy.file->ReplaceTarget(), 0u) << where;
      EXPECT_TRUE(folder.Read(u"Main_View.xml") == whole.bytes) << where;
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"Main_View.xml"}) << where;
    }
  }
}

// A copy dropped before it is put in place goes, and the file stays.
TEST(MainWindowPiecesTest, ACopyDroppedLeavesTheFileAlone) {
  TempFolder folder;
  const std::u16string path = folder.WideBelow(u"Main_View.xml");
  const std::string bytes = "\xFF\xFE" + Utf16(u"<tr name=\"main_bottom_tr\" height=\"18\">\r\n");
  folder.Write(u"Main_View.xml", bytes);
  {
    SkinUnitPieces pieces(8);
    ASSERT_TRUE(pieces.Open(path));
    EditedCopy copy;
    CountAndCopyMainWindowRows(path, pieces, MainSwitches{true, true, true}, copy);
    ASSERT_TRUE(copy.file.has_value());
    EXPECT_EQ(folder.Names().size(), 2u);
  }
  EXPECT_TRUE(folder.Read(u"Main_View.xml") == bytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Main_View.xml"});
}

// The lineage of two texts read in pieces is the one IsOwnEditOf tells of
// the whole texts: edits under each setting saved in the tool's form, some
// rows of a switch left, a unit changed elsewhere, a text longer or shorter.
TEST(MainWindowPiecesTest, LineageInPiecesIsThatOfTheWholeTexts) {
  TempFolder folder;
  std::mt19937 random(11);
  const std::u16string originalPath = folder.WideBelow(u"BackUP.xml");
  const std::u16string currentPath = folder.WideBelow(u"Main_View.xml");
  int own = 0;
  int notOwn = 0;
  for (int round = 0; round < 150; ++round) {
    // The text as a read decodes it: what the lineage is about.
    folder.Write(u"BackUP.xml", (round % 2 == 0 ? std::string("\xFF\xFE") : std::string()) +
                                    Utf16(RandomMainText(random)));
    const std::u16string original = ReadWhole(originalPath).text;
    SkinDocument edited{std::u16string(original)};
    ApplyMainWindowEdits(edited, MainSwitches{random() % 2 == 0, random() % 2 == 0,
                                              random() % 2 == 0});
    std::u16string current = edited.Text();
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < current.size(); ++i) {
      if (current[i] != original[i]) changed.push_back(i);
    }
    switch (round % 5) {
      case 1:  // one row put back: its switch is then half applied
        if (!changed.empty()) {
          const std::size_t at = changed[random() % changed.size() & ~std::size_t{1}];
          current.replace(at, 2, original, at, 2);
        }
        break;
      case 2:
        if (!current.empty()) current[random() % current.size()] = u'x';
        break;
      case 3:
        current += random() % 2 == 0 ? u"<tr>" : u"\n";
        break;
      case 4:
        if (!current.empty()) current.pop_back();
        break;
    }
    const bool expected = IsOwnEditOf(messenger::kMainWindowSkin, current, original);
    (expected ? own : notOwn) += 1;
    folder.Write(u"Main_View.xml", EncodeSkinText(current));
    for (const std::size_t piece : kPieceSizes) {
      const std::string where = "round " + std::to_string(round) + ", pieces of " +
                                std::to_string(piece);
      SkinUnitPieces currentUnits(piece);
      SkinUnitPieces originalUnits(piece + 3);
      ASSERT_TRUE(currentUnits.Open(currentPath) && originalUnits.Open(originalPath)) << where;
      SkinTextPieces currentText(currentUnits);
      SkinTextPieces originalText(originalUnits);
      EXPECT_EQ(IsMainWindowEditInPieces(currentText, originalText), std::optional<bool>(expected))
          << where;
    }
  }
  // Both answers were put to the test.
  EXPECT_GT(own, 10);
  EXPECT_GT(notOwn, 10);
}

TEST(MainWindowPiecesTest, LineageOfAFileNotWhollyReadableIsUnknown) {
  TempFolder folder;
  const std::string row = Utf16(u"<tr name=\"main_bottom_tr\" height=\"18\">\r\n");
  const std::string edited = Utf16(u"<tr name=\"main_bottom_tr\" height=\"00\">\r\n");
  const struct {
    std::string current;
    std::string original;
  } cases[] = {
      {edited + Utf16(u"\x1A"), row + Utf16(u"\x1A")},
      {edited, row + "z"},
      {edited + "z", row},
  };
  for (const auto& c : cases) {
    folder.Write(u"a.xml", c.current);
    folder.Write(u"b.xml", c.original);
    SkinUnitPieces currentUnits(8);
    SkinUnitPieces originalUnits(8);
    ASSERT_TRUE(currentUnits.Open(folder.WideBelow(u"a.xml")));
    ASSERT_TRUE(originalUnits.Open(folder.WideBelow(u"b.xml")));
    SkinTextPieces currentText(currentUnits);
    SkinTextPieces originalText(originalUnits);
    EXPECT_EQ(IsMainWindowEditInPieces(currentText, originalText), std::nullopt);
  }
}

// Known only at its end, a file that is not wholly readable is not saved.
TEST(MainWindowPiecesTest, AFileNotWhollyReadableKeepsItsBytes) {
  TempFolder folder;
  const std::u16string path = folder.WideBelow(u"Main_View.xml");
  const std::string row = Utf16(u"<tr name=\"main_bottom_tr\" height=\"18\">\r\n");
  for (const std::string& bytes :
       {"\xFF\xFE" + row + Utf16(u"\x1A"), "\xFF\xFE" + row + "z"}) {
    folder.Write(u"Main_View.xml", bytes);
    SkinUnitPieces pieces(8);
    ASSERT_TRUE(pieces.Open(path));
    const MainPiecesSave save = SaveMainWindowEditsInPieces(path, pieces, MainSwitches{true, true, true});
    EXPECT_FALSE(save.wholeRead);
    EXPECT_TRUE(folder.Read(u"Main_View.xml") == bytes);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Main_View.xml"});
    // Nor is an edited copy of it kept.
    SkinUnitPieces again(8);
    ASSERT_TRUE(again.Open(path));
    EditedCopy copy;
    CountAndCopyMainWindowRows(path, again, MainSwitches{true, true, true}, copy);
    EXPECT_FALSE(copy.file.has_value());
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"Main_View.xml"});
  }
}

}  // namespace
