// What the posix build can put in a skin file's place: a pipe, which would
// keep a reader waiting for its writer and then give bytes without a size.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/stat.h>

#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "messenger/installation.h"
#include "platform/stop_switch_posix.h"
#include "skin/skin_document.h"
#include "skin/skin_lineage.h"
#include "skin/skin_recipes.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

namespace {

using test_support::SkinFileBytes;

// A pipe with a writer ready is refused all the same: only a regular file
// is a skin file, for the document and for its pieces.
TEST(SkinDocumentPosixTest, APipeIsNotOpenedAsASkinFile) {
  test_support::TempFolder folder;
  const std::filesystem::path pipe = folder.Below(u"Main_View.xml");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string bytes = SkinFileBytes(u"<window>\n</window>\n");
  const sighandler_t previous = signal(SIGPIPE, SIG_IGN);
  std::thread writer([&] {
    std::ofstream out(pipe, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  });

  SkinDocument document;
  const bool documentOpened = document.Open(folder.WideBelow(u"Main_View.xml"));
  SkinUnitPieces pieces;
  const bool piecesOpened = pieces.Open(folder.WideBelow(u"Main_View.xml"));
  // The writer waits for a reader: give it one, or the test never ends. Not
  // waiting itself, should the opens above have taken the writer already;
  // what it writes fits in the pipe.
  const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  writer.join();
  if (reader >= 0) close(reader);
  signal(SIGPIPE, previous);
  EXPECT_FALSE(documentOpened);
  EXPECT_FALSE(piecesOpened);
}


// Reads of one file fail from a byte on, as at a bad sector; taken back
// when dropped.
class BadSector {
 public:
  BadSector(const std::filesystem::path& file, std::uint64_t offset) {
    platform::posix::InjectReadFailure(file.string(), offset);
  }
  BadSector(const BadSector&) = delete;
  BadSector& operator=(const BadSector&) = delete;
  ~BadSector() { platform::posix::InjectReadFailure(std::string(), 0); }
};

std::u16string Rows(std::size_t bytes) {
  std::u16string text = u"<skin>\r\n";
  while (text.size() * 2 < bytes) {
    text += u"<tr name=\"main_bottom_tr\" height=\"18\">\r\n</tr>\r\n";
  }
  return text + u"</skin>\r\n";
}

// A read that fails anywhere in the file, not only at its first bytes,
// makes it not wholly read, whichever way it is read and judged.
TEST(SkinDocumentPosixTest, AReadErrorPartWayMakesTheFileNotWhole) {
  test_support::TempFolder folder;
  const std::u16string path = folder.WideBelow(u"Main_View.xml");
  const std::string bytes = SkinFileBytes(Rows(200000));
  folder.Write(u"Main_View.xml", bytes);
  for (const std::uint64_t offset : {std::uint64_t{3}, std::uint64_t{70001}, bytes.size() - 1}) {
    SCOPED_TRACE("failing from byte " + std::to_string(offset));
    const BadSector bad(folder.Below(u"Main_View.xml"), offset);
    SkinDocument document;
    ASSERT_TRUE(document.Open(path));
    document.ReadAll();
    EXPECT_EQ(document.ReadProblem(), SkinReadProblem::ReadError);
    EXPECT_EQ(ReadWholeSkinText(path), std::nullopt);
    EXPECT_FALSE(JudgeText(messenger::kMainWindowSkin, ReadWholeSkinText(path)).whole);
    for (const std::size_t piece : {std::size_t{4096}, std::size_t{1} << 20}) {
      SkinUnitPieces pieces(piece);
      ASSERT_TRUE(pieces.Open(path));
      std::u16string units;
      while (pieces.Next(units)) {
      }
      EXPECT_EQ(pieces.Problem(), SkinReadProblem::ReadError) << "pieces of " << piece;
    }
  }
}

// A main window file large enough to be read in pieces, with a bad sector
// past its first pieces: judged not whole, and its edit is not saved.
TEST(SkinDocumentPosixTest, ALargeMainWindowWithABadSectorIsNeitherJudgedNorSaved) {
  test_support::TempFolder folder;
  const std::u16string path = folder.WideBelow(u"Main_View.xml");
  const std::string bytes = SkinFileBytes(Rows(kPiecesFrom + (1 << 20)));
  folder.Write(u"Main_View.xml", bytes);
  const BadSector bad(folder.Below(u"Main_View.xml"), kPiecesFrom - 12345);

  LoadedSkin loaded;
  const SkinJudgement judgement = LoadAndJudge(messenger::kMainWindowSkin, path, loaded);
  EXPECT_TRUE(loaded.pieces.has_value());
  EXPECT_FALSE(judgement.whole);
  EXPECT_FALSE(judgement.CarriesEdits());

  SkinUnitPieces pieces;
  ASSERT_TRUE(pieces.Open(path));
  const MainPiecesSave save =
      SaveMainWindowEditsInPieces(path, pieces, MainSwitches{true, true, true});
  EXPECT_FALSE(save.wholeRead);
  EXPECT_TRUE(folder.Read(u"Main_View.xml") == bytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"Main_View.xml"});
}

}  // namespace
