// A main window file read, counted and edited in pieces against the same
// file read whole, edited and saved. The first byte picks the switches and
// whether the file has its mark, the second the size of the pieces; the
// rest is the text, one unit a byte, so that CR, LF and U+001A are there to
// be cut through. The counts, the saved bytes and whether anything was saved
// at all must be the same both ways, and so must the saved file's lineage
// from the original, judged in pieces and on the whole texts, and the
// judgement whether it is a skin, made on the edited pieces.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "messenger/installation.h"
#include "platform/wide.h"
#include "skin/skin_document.h"
#include "skin/skin_encoding.h"
#include "skin/skin_lineage.h"
#include "skin/skin_plausibility.h"
#include "skin/skin_recipes.h"
#include "skin/skin_text_pieces.h"
#include "support/utf16_bytes.h"

namespace {

// One scratch folder for the whole run.
const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/tolvek-pieces-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    return std::string(name);
  }();
  return folder;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Same(const MainEdits& a, const MainEdits& b) {
  return a.tickerElement == b.tickerElement && a.tickerRow == b.tickerRow &&
         a.bottomRow == b.bottomRow && a.infoPanelElement == b.infoPanelElement &&
         a.infoPanelRow == b.infoPanelRow;
}

std::u16string Native(const std::string& path) { return std::u16string(path.begin(), path.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader input(data, size);
  const std::uint8_t selector = input.Byte();
  const std::size_t pieceBytes = 4 + input.Byte() % 61;
  const MainSwitches switches{(selector & 1) != 0, (selector & 2) != 0, (selector & 4) != 0};
  std::string bytes = (selector & 8) != 0 ? "\xFF\xFE" : "";
  for (const char16_t unit : fuzz::Widen(input.Rest())) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  if ((selector & 16) != 0) bytes.push_back('x');  // an odd last byte

  const std::string path = Folder() + "/Main_View.xml";
  WriteFile(path, bytes);
  SkinDocument document;
  if (!document.Open(Native(path))) return 0;
  document.ReadAll();
  const bool whole = document.ReadProblem() == SkinReadProblem::None;
  const MainRowCounts counts = CountMainWindowRows(document.Text());
  const MainEdits edits = ApplyMainWindowEdits(document, switches);
  const std::string saved = EncodeSkinText(document.Text());

  SkinUnitPieces pieces(pieceBytes);
  FUZZ_CHECK(pieces.Open(Native(path)));
  const MainRowCounts pieceCounts = CountMainWindowRows(pieces);
  FUZZ_CHECK((pieces.Problem() == SkinReadProblem::None) == whole);
  FUZZ_CHECK(pieces.Problem() == document.ReadProblem());
  if (whole) {
    FUZZ_CHECK(Same(pieceCounts.patterns, counts.patterns));
    FUZZ_CHECK(Same(pieceCounts.editedForms, counts.editedForms));
  }
  // A judge fed the pieces as the edits leave them, their storage handed
  // over, tells what the whole check tells of the file's own units.
  if (whole) {
    BackgroundPlausibilityScan judge;
    EditedCopy copy;
    FUZZ_CHECK(pieces.Rewind());
    CountAndCopyMainWindowRows(Native(path), pieces, switches, copy, &judge);
    FUZZ_CHECK(judge.Plausible() == IsPlausibleSkinText(test_support::UnitsOfUtf16Le(bytes)));
  }
  FUZZ_CHECK(pieces.Rewind());
  const MainPiecesSave save = SaveMainWindowEditsInPieces(Native(path), pieces, switches);
  FUZZ_CHECK(save.error == 0);
  FUZZ_CHECK(save.wholeRead == whole);
  if (whole) {
    FUZZ_CHECK(Same(save.edits, edits));
    FUZZ_CHECK(Same(save.editedForms, counts.editedForms));
    FUZZ_CHECK(ReadFile(path) == saved);
  } else {
    FUZZ_CHECK(ReadFile(path) == bytes);
  }

  // The saved file against the original, in pieces, is what IsOwnEditOf
  // tells of the two texts.
  const std::string originalPath = Folder() + "/original.xml";
  WriteFile(originalPath, bytes);
  SkinUnitPieces current(pieceBytes);
  SkinUnitPieces original(pieceBytes + 1);
  FUZZ_CHECK(current.Open(Native(path)) && original.Open(Native(originalPath)));
  SkinTextPieces currentText(current);
  SkinTextPieces originalText(original);
  const std::optional<bool> lineage = IsMainWindowEditInPieces(currentText, originalText);
  if (whole) {
    SkinDocument before;
    FUZZ_CHECK(before.Open(Native(originalPath)));
    before.ReadAll();
    FUZZ_CHECK(lineage ==
               std::optional<bool>(IsOwnEditOf(messenger::kMainWindowSkin,
                                               document.Text(), before.Text())));
  } else {
    FUZZ_CHECK(!lineage.has_value());
  }
  return 0;
}
