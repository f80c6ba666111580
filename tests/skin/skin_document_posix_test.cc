// What the posix build can put in a skin file's place: a pipe, which would
// keep a reader waiting for its writer and then give bytes without a size.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <thread>

#include "skin/skin_document.h"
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

}  // namespace
