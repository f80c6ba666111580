// Loads the posix build can make happen with a pipe: a file that has no size
// to go by, or keeps growing past the size it had when the load began.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "skin/skin_document.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

namespace {

using test_support::SkinFileBytes;

// The load's buffer starts from the size the system gives (none for a
// pipe) and must keep growing until the writer is done.
TEST(SkinDocumentPosixTest, LoadReadsToTheEndOfWhatHasNoSize) {
  test_support::TempFolder folder;
  const std::filesystem::path pipe = folder.Below(u"Main_View.xml");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

  std::u16string text;
  while (text.size() < (600u << 10)) text += u"<row id=\"가\"/>\n";
  const std::string bytes = SkinFileBytes(text);
  // A load that stops early must fail the test, not kill it.
  const sighandler_t previous = signal(SIGPIPE, SIG_IGN);
  // Pieces of odd sizes, so that reads end anywhere in a unit.
  std::thread writer([&] {
    std::ofstream out(pipe, std::ios::binary);
    for (std::size_t at = 0; at < bytes.size(); at += 4097) {
      out.write(bytes.data() + at, static_cast<std::streamsize>(std::min<std::size_t>(4097, bytes.size() - at)));
      out.flush();
    }
  });

  SkinDocument document;
  const bool opened = document.Open(folder.WideBelow(u"Main_View.xml"));
  if (opened) {
    document.ReadAll();
  } else {
    // The writer waits for a reader: give it one, or the test never ends.
    std::ifstream in(pipe, std::ios::binary);
    in.ignore(std::numeric_limits<std::streamsize>::max());
  }
  writer.join();
  signal(SIGPIPE, previous);
  ASSERT_TRUE(opened);
  EXPECT_EQ(document.ReadProblem(), SkinReadProblem::None);
  EXPECT_EQ(document.Text().size(), text.size());
  EXPECT_TRUE(document.Text() == text);  // too long to print
}

}  // namespace
