/*
 * Runs the file layer's calls against real files in a temporary folder and checks three things
 * after nearly every step: the returned Windows-style error code, the bytes on disk, and the exact
 * set of names left in the folder. Paths go in as UTF-16, often with backslashes, while the checks
 * look at the same files through POSIX paths. Replacing, copying, linking and moving come first,
 * then the read-only attribute, then leftovers of interrupted saves. The last tests provoke a full
 * disk, inject a failure into single disk calls and occupy temporary names in advance, to show
 * that an operation either completes or leaves the target as it was.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <thread>
#include <vector>

#include "platform/read_only_posix.h"
#include "platform/stop_switch_posix.h"
#include "platform/temporary_name.h"
#include "platform/test_support_posix.h"

namespace platform {
namespace {

using posix::testing::Exists;
using posix::testing::ReadBytes;
using posix::testing::TempDir;
using posix::testing::Wide;
using posix::testing::WriteBytes;

// Windows callers pass backslashes; the layer has to turn them round.
std::u16string Backslashed(const std::string& path) {
  // Each slash is turned, the leading one too, so "/tmp/a.xml" goes in as "\tmp\a.xml" and the
  // layer must recognise that as an absolute path.
  std::u16string wide = Wide(path);
  for (char16_t& c : wide) {
    if (c == u'/') c = u'\\';
  }
  return wide;
}

// Makes bytes in which a lost, doubled or swapped block shows. Byte 1 is 131, byte 2 is 262 & 0xFF
// = 6, and byte 251 is (32881 + 1) & 0xFF = 114. Without the i / 251 term the bytes would repeat
// every 256, and power-of-two blocks would look alike; with it they repeat after 251 * 256 = 64256
// bytes, and no power of two is a multiple of that. The value depends on the index alone, so a
// shorter pattern is the start of a longer one.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  }
  return bytes;
}

// GoogleTest builds a new fixture object for each test, so dir_ is not carried from one test to
// the next. Many tests compare the folder's names with an exact set, so any file added to a test
// has to be added to its expected sets as well.
class FilesTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test works with paths of a
  // folder that could not be made.
  void SetUp() override { ASSERT_TRUE(dir_.Ok()); }
  TempDir dir_;
};

// The length 14 has to be given for the first content: built from the literal alone, the string
// would end at the first NUL, after 3 bytes.
TEST_F(FilesTest, ReplaceWritesExactBytesAndLeavesNoTemporary) {
  const std::string target = dir_.File("Main_View.xml");
  // Bytes a text mode would change: NULs, CR LF, a lone LF, a ^Z.
  const std::string first("\xFF\xFE<\0x\0\r\0\n\0\n\0\x1A\0", 14);
  ASSERT_EQ(ReplaceFileContents(Backslashed(target), first), kErrorSuccess);
  EXPECT_EQ(ReadBytes(target), first);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Main_View.xml"});

  // The new content arrives in a newly made file, whose mode would otherwise come from the umask.
  // 0640 shows that the mode is taken over from the file being replaced.
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  const std::string second = Pattern(3 * 1024 * 1024 + 17);
  ASSERT_EQ(ReplaceFileContents(Wide(target), second), kErrorSuccess);
  EXPECT_EQ(ReadBytes(target), second);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Main_View.xml"});
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permission bits and the
  // set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // Empty content is a valid save: it has to leave an existing file of zero bytes, neither the old
  // content nor a missing file.
  ASSERT_EQ(ReplaceFileContents(Wide(target), std::string()), kErrorSuccess);
  EXPECT_EQ(ReadBytes(target), "");
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Main_View.xml"});
}

// A missing parent folder and a target that is itself a folder give different codes. In both cases
// no temporary file may stay, neither beside the folder nor inside it.
TEST_F(FilesTest, ReplaceFailsCleanly) {
  ASSERT_EQ(mkdir(dir_.File("folder").c_str(), 0755), 0);
  EXPECT_EQ(ReplaceFileContents(Wide(dir_.File("missing/x.xml")), "new"),
            kErrorPathNotFound);
  EXPECT_EQ(ReplaceFileContents(Wide(dir_.File("folder")), "new"),
            kErrorAccessDenied);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"folder"});
  EXPECT_TRUE(posix::testing::TempDir::NamesIn(dir_.File("folder")).empty());
}

// The blocks of a save, in order, whatever their sizes; past eight
// megabytes, so the disk has been asked to start writing before the flush.
TEST_F(FilesTest, ReplaceWithBlocksWritesThemAllInOrder) {
  const std::string target = dir_.File("Main_View.xml");
  WriteBytes(target, "old");
  const std::string big = Pattern(9 * 1024 * 1024 + 5);
  // The sizes are 0, 2, 1, 0, 3145728 and 6291460 bytes, which together make the 2 + 9437189 bytes
  // expected below. The views point into big, so it has to live until the save is over.
  const std::vector<std::string_view> blocks = {
      "", "\xFF\xFE", std::string_view(big).substr(0, 1), "",
      std::string_view(big).substr(1, 3 * 1024 * 1024), std::string_view(big).substr(1 + 3 * 1024 * 1024)};
  std::size_t given = 0;
  ASSERT_EQ(ReplaceFileWith(Backslashed(target),
                            [&](std::string_view& block) {
                              // Only the return value ends the input. The empty blocks at
                              // positions 0 and 3 come with true, so a writer that took an empty
                              // block for the end would stop too early.
                              if (given == blocks.size()) return false;
                              block = blocks[given++];
                              return true;
                            }),
            kErrorSuccess);
  const std::string written = ReadBytes(target);
  EXPECT_EQ(written.size(), 2 + big.size());
  EXPECT_TRUE(written == "\xFF\xFE" + big);  // no dump of megabytes
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Main_View.xml"});
}

// A source that fails part-way (here by throwing) has written into the new
// file only: the old one stays and the new one goes.
TEST_F(FilesTest, ReplaceWithAFailingSourceLeavesTheOldFile) {
  const std::string target = dir_.File("Chat_Window.xml");
  WriteBytes(target, "old bytes");
  const std::string block = Pattern(2 * 1024 * 1024);
  // Calls 1 and 2 hand over 2 MiB each and call 3 throws, so the failure comes after 4 MiB were
  // supplied. The exception has to reach the caller, and the temporary file has to be gone by
  // then.
  int calls = 0;
  EXPECT_THROW(ReplaceFileWith(Wide(target),
                               [&](std::string_view& next) {
                                 if (++calls == 3) throw std::runtime_error("source failed");
                                 next = block;
                                 return true;
                               }),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(target), "old bytes");
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Chat_Window.xml"});
}

TEST_F(FilesTest, CopyCopiesWithoutEverReplacing) {
  const std::string from = dir_.File("from.xml");
  const std::string to = dir_.File("to.xml");
  const std::string bytes = Pattern(200 * 1024 + 3);
  WriteBytes(from, bytes);
  ASSERT_EQ(CopyFileNoReplace(Backslashed(from), Backslashed(to)), kErrorSuccess);
  EXPECT_EQ(ReadBytes(to), bytes);

  WriteBytes(from, "changed");
  EXPECT_EQ(CopyFileNoReplace(Wide(from), Wide(to)), kErrorFileExists);
  EXPECT_EQ(ReadBytes(to), bytes);
  // With source and target the same, the name is taken, so the copy is refused like any other.
  // Opening the target for truncation before that check would empty the source.
  EXPECT_EQ(CopyFileNoReplace(Wide(from), Wide(from)), kErrorFileExists);
  EXPECT_EQ(ReadBytes(from), "changed");
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"from.xml", "to.xml"}));
}

// A second name never replaces anything, and stays the same file until a
// save replaces one of the names.
TEST_F(FilesTest, LinkGivesASecondNameUntilAReplaceSeparatesThem) {
  const std::string from = dir_.File("from.xml");
  const std::string to = dir_.File("to.xml");
  WriteBytes(from, "original");
  ASSERT_EQ(LinkFileNoReplace(Backslashed(from), Backslashed(to)), kErrorSuccess);
  EXPECT_EQ(ReadBytes(to), "original");
  EXPECT_TRUE(IsSameFile(Wide(from), Wide(to)));

  EXPECT_EQ(LinkFileNoReplace(Wide(from), Wide(to)), kErrorFileExists);
  // The save puts a new file under from.xml instead of writing into the shared one. That is why
  // the other name keeps the original bytes; writing in place would change both names at once.
  ASSERT_EQ(ReplaceFileContents(Wide(from), "edited"), kErrorSuccess);
  EXPECT_FALSE(IsSameFile(Wide(from), Wide(to)));
  EXPECT_EQ(ReadBytes(to), "original");
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"from.xml", "to.xml"}));

  EXPECT_EQ(LinkFileNoReplace(Wide(dir_.File("none.xml")), Wide(dir_.File("other.xml"))),
            kErrorFileNotFound);
  // Two equal paths are not the same file when nothing is there: the answer depends on an existing
  // file, not on the text of the paths.
  EXPECT_FALSE(IsSameFile(Wide(dir_.File("none.xml")), Wide(dir_.File("none.xml"))));
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"from.xml", "to.xml"}));
}

// The copy goes in blocks of up to a megabyte: sizes around one block and
// past the point where the disk is asked to start writing.
TEST_F(FilesTest, CopyIsExactAtEverySize) {
  // The sizes are an empty file, exactly one block of 1048576 bytes, one byte more, which needs a
  // second block, and 9437187 bytes, which ends in a partial block.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1} << 20, (std::size_t{1} << 20) + 1,
                                 std::size_t{9} * 1024 * 1024 + 3}) {
    SCOPED_TRACE(size);
    const std::string bytes = Pattern(size);
    WriteBytes(dir_.File("from.xml"), bytes);
    ASSERT_EQ(CopyFileNoReplace(Wide(dir_.File("from.xml")), Wide(dir_.File("to.xml"))),
              kErrorSuccess);
    const std::string copied = ReadBytes(dir_.File("to.xml"));
    // The size is compared first because it prints usefully on failure; the bytes are compared as
    // a bool so that megabytes are not dumped into the log.
    EXPECT_EQ(copied.size(), size);
    EXPECT_TRUE(copied == bytes);
    EXPECT_EQ(dir_.Names(), (std::set<std::string>{"from.xml", "to.xml"}));
    // The copy has to go before the next round, since CopyFileNoReplace would otherwise stop with
    // kErrorFileExists.
    ASSERT_EQ(unlink(dir_.File("to.xml").c_str()), 0);
  }
}

TEST_F(FilesTest, CopyFailuresLeaveNothingBehind) {
  WriteBytes(dir_.File("from.xml"), "data");
  ASSERT_EQ(mkdir(dir_.File("folder").c_str(), 0755), 0);
  struct Case {
    const char* from;
    const char* to;
    unsigned error;
    unsigned renewalError;  // of CopyFileReplace
  };
  // The two codes differ in the last row only. A folder under the target name counts as an
  // existing name for the copy that never replaces, while the replacing copy gets as far as
  // finding that a folder cannot be replaced.
  const Case cases[] = {
      {"absent.xml", "to.xml", kErrorFileNotFound, kErrorFileNotFound},
      {"nowhere/absent.xml", "to.xml", kErrorPathNotFound, kErrorPathNotFound},
      {"from.xml", "nowhere/to.xml", kErrorPathNotFound, kErrorPathNotFound},
      {"folder", "to.xml", kErrorAccessDenied, kErrorAccessDenied},
      {"from.xml", "folder", kErrorFileExists, kErrorAccessDenied},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(CopyFileNoReplace(Wide(dir_.File(c.from)), Wide(dir_.File(c.to))),
              c.error);
    EXPECT_EQ(dir_.Names(), (std::set<std::string>{"folder", "from.xml"}));
  }
  // A renewal that fails leaves the old file as it was.
  WriteBytes(dir_.File("to.xml"), "old");
  // The same rows run again, now with a to.xml in place. The first, second and fourth rows aim at
  // it and fail because of their source, so its old bytes must survive.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("renewal ") + c.from + " -> " + c.to);
    EXPECT_EQ(CopyFileReplace(Wide(dir_.File(c.from)), Wide(dir_.File(c.to))), c.renewalError);
    EXPECT_EQ(ReadBytes(dir_.File("to.xml")), "old");
    EXPECT_EQ(dir_.Names(), (std::set<std::string>{"folder", "from.xml", "to.xml"}));
    EXPECT_TRUE(TempDir::NamesIn(dir_.File("folder")).empty());
  }
}

// Only a regular file is read or copied: a pipe would keep the open
// waiting for a writer, a device would give bytes without end. Should an
// open wait all the same, a writer comes after a while, so that the test
// fails instead of hanging; a copy without end stops at the size limit.
TEST_F(FilesTest, OnlyRegularFilesAreReadCopiedOrLinked) {
  ASSERT_EQ(mkfifo(dir_.File("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink(dir_.File("pipe").c_str(), dir_.File("link to pipe").c_str()), 0);
  ASSERT_EQ(mkdir(dir_.File("folder").c_str(), 0755), 0);
  WriteBytes(dir_.File("kept.xml"), "old");
  std::atomic<bool> done{false};
  // From here to the join only EXPECT checks are used. An ASSERT would return from the test while
  // the thread is still joinable, and destroying such a std::thread ends the program.
  std::thread releaser([&] {
    for (int tick = 0; !done; ++tick) {
      if (tick >= 30) {
        // After 30 ticks of 100 ms, about three seconds, a writer is offered. O_NONBLOCK makes
        // this open fail at once when nobody is reading the pipe, so the helper thread never hangs
        // itself. If a reader is stuck in its open, this releases it, and the close then gives it
        // an end of file.
        const int fd = open(dir_.File("pipe").c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  struct rlimit previous {};
  getrlimit(RLIMIT_FSIZE, &previous);
  struct rlimit limited = previous;
  // Only the soft limit is lowered, to 1 MiB. The hard limit stays, so the old value can be set
  // again afterwards without privileges.
  limited.rlim_cur = 1 << 20;
  setrlimit(RLIMIT_FSIZE, &limited);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write fails with an error instead and the test can report it.
  const sighandler_t oldSignal = signal(SIGXFSZ, SIG_IGN);

  // Expected for paths that exist but are neither a regular file nor a folder; a folder gives
  // kErrorAccessDenied instead. The link to the pipe gives the same code as the pipe, so the check
  // has to look at what a link leads to.
  constexpr unsigned kOpenFailed = 110;
  const struct {
    std::string path;
    unsigned error;
  } cases[] = {
      {dir_.File("pipe"), kOpenFailed},
      {dir_.File("link to pipe"), kOpenFailed},
      {"/dev/zero", kOpenFailed},
      {dir_.File("folder"), kErrorAccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Starts as success, so an Open that fails without setting the code is noticed.
    unsigned error = kErrorSuccess;
    EXPECT_FALSE(InputFile::Open(Wide(c.path), &error).has_value());
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(CopyFileNoReplace(Wide(c.path), Wide(dir_.File("copy.xml"))), c.error);
    EXPECT_EQ(CopyFileReplace(Wide(c.path), Wide(dir_.File("kept.xml"))), c.error);
    EXPECT_EQ(LinkFileNoReplace(Wide(c.path), Wide(dir_.File("linked.xml"))), c.error);
    EXPECT_EQ(ReadBytes(dir_.File("kept.xml")), "old");
    EXPECT_EQ(dir_.Names(),
              (std::set<std::string>{"folder", "kept.xml", "link to pipe", "pipe"}));
  }
  signal(SIGXFSZ, oldSignal);
  setrlimit(RLIMIT_FSIZE, &previous);
  // Has to be set before the join, as the thread's loop ends on nothing else. The signal handling
  // and the size limit belong to the whole process, so they are put back first for the tests that
  // follow.
  done = true;
  releaser.join();
}

// A missing last part and a missing parent have different codes: "absent" gives kErrorFileNotFound
// on removal, "a/b" without "a" gives kErrorPathNotFound. A file used as the parent, as in
// "file/b", counts as a missing path too, although POSIX reports it with an errno of its own.
TEST_F(FilesTest, FolderCodesMatchWindows) {
  WriteBytes(dir_.File("file"), "x");
  ASSERT_EQ(mkdir(dir_.File("full").c_str(), 0755), 0);
  WriteBytes(dir_.File("full/inside"), "x");

  EXPECT_EQ(CreateDirectoryLevel(Backslashed(dir_.File("new"))), kErrorSuccess);
  EXPECT_TRUE(IsDirectory(Backslashed(dir_.File("new"))));
  EXPECT_EQ(CreateDirectoryLevel(Wide(dir_.File("new"))), kErrorAlreadyExists);
  // A name taken by a file gives the same code as one taken by a folder, so a caller that accepts
  // kErrorAlreadyExists still has to ask IsDirectory.
  EXPECT_EQ(CreateDirectoryLevel(Wide(dir_.File("file"))), kErrorAlreadyExists);
  EXPECT_EQ(CreateDirectoryLevel(Wide(dir_.File("a/b"))), kErrorPathNotFound);
  EXPECT_EQ(CreateDirectoryLevel(Wide(dir_.File("file/b"))), kErrorPathNotFound);

  EXPECT_EQ(RemoveDirectoryLevel(Wide(dir_.File("full"))), kErrorDirNotEmpty);
  EXPECT_EQ(RemoveDirectoryLevel(Wide(dir_.File("absent"))), kErrorFileNotFound);
  EXPECT_EQ(RemoveDirectoryLevel(Wide(dir_.File("a/b"))), kErrorPathNotFound);
  EXPECT_EQ(RemoveDirectoryLevel(Backslashed(dir_.File("new"))), kErrorSuccess);
  EXPECT_FALSE(PathExists(Wide(dir_.File("new"))));
  EXPECT_TRUE(PathExists(Backslashed(dir_.File("file"))));
  EXPECT_FALSE(IsDirectory(Wide(dir_.File("file"))));
  EXPECT_FALSE(PathExists(u""));
}

TEST_F(FilesTest, MoveReplacesTheTarget) {
  WriteBytes(dir_.File("backup.xml"), "old skin");
  WriteBytes(dir_.File("skin.xml"), "patched skin");
  ASSERT_EQ(MoveFileReplace(Backslashed(dir_.File("backup.xml")),
                            Backslashed(dir_.File("skin.xml"))),
            kErrorSuccess);
  EXPECT_EQ(ReadBytes(dir_.File("skin.xml")), "old skin");
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"skin.xml"});

  // The first move used up backup.xml, so now the source is missing. Neither this failure nor the
  // missing target folder below may cost the skin.xml already in place.
  EXPECT_EQ(MoveFileReplace(Wide(dir_.File("backup.xml")), Wide(dir_.File("skin.xml"))),
            kErrorFileNotFound);
  EXPECT_EQ(MoveFileReplace(Wide(dir_.File("skin.xml")), Wide(dir_.File("no/skin.xml"))),
            kErrorPathNotFound);
  EXPECT_EQ(ReadBytes(dir_.File("skin.xml")), "old skin");
}

// 70000 is not a multiple of the 4096-byte buffer: 17 full reads give 69632 bytes, and 368 are
// left for a short one.
TEST_F(FilesTest, InputFileReadsToTheEnd) {
  const std::string bytes = Pattern(70000);
  // A Korean name: the path reaches the kernel as UTF-8.
  const std::string path = dir_.File("\xED\x95\x9C.xml");
  WriteBytes(path, bytes);
  // A value that is not the success code, so the check below proves that Open writes the code on
  // success as well.
  unsigned error = 99;
  auto file = InputFile::Open(Backslashed(path), &error);
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(error, kErrorSuccess);
  std::string read;
  char buffer[4096];
  long count = 0;
  while ((count = file->Read(buffer, sizeof buffer)) > 0) read.append(buffer, count);
  // A failed read would also end the loop if it returned a negative count; only 0 means that the
  // end of the file was reached.
  EXPECT_EQ(count, 0);
  EXPECT_EQ(read, bytes);

  // Asked after everything was read, so the size must not depend on the read position.
  EXPECT_EQ(file->Size(), std::optional<std::uint64_t>(bytes.size()));

  EXPECT_FALSE(InputFile::Open(Wide(dir_.File("absent")), &error).has_value());
  EXPECT_EQ(error, kErrorFileNotFound);
  EXPECT_FALSE(InputFile::Open(Wide(dir_.File("no/absent")), &error).has_value());
  EXPECT_EQ(error, kErrorPathNotFound);
  EXPECT_FALSE(InputFile::Open(Wide(dir_.Path()), &error).has_value());
  EXPECT_EQ(error, kErrorAccessDenied);
  // The error pointer may be left out, and a failed open still has to return an empty optional.
  EXPECT_FALSE(InputFile::Open(Wide(dir_.File("absent"))).has_value());
}

// A large file is read through a mapping of it: it reads to the same bytes
// in any pieces, goes on past the mapping when the file grew, and tells a
// file that shrank under the mapping by what is left, never by a crash.
TEST_F(FilesTest, ALargeFileReadsTheSameAsItChangesUnderTheRead) {
  const std::string path = dir_.File("Main_View.xml");
  const std::string bytes = Pattern(3 * 1024 * 1024 + 5);
  // Reads to the end in pieces of the given size and returns the last count, so a caller can tell
  // the end of the file, 0, from a failure.
  auto readRest = [](InputFile& file, std::size_t piece, std::string& into) {
    std::string buffer(piece, '\0');
    long count = 0;
    while ((count = file.Read(buffer.data(), buffer.size())) > 0) into.append(buffer.data(), count);
    return count;
  };
  // 8 MiB is more than the whole file of 3145733 bytes, so even the first read asks for more than
  // there is.
  for (const std::size_t piece : {std::size_t{4096}, std::size_t{1} << 20, std::size_t{8} << 20}) {
    SCOPED_TRACE(piece);
    WriteBytes(path, bytes);
    auto file = InputFile::Open(Wide(path));
    ASSERT_TRUE(file.has_value());
    std::string read;
    EXPECT_EQ(readRest(*file, piece, read), 0);
    EXPECT_TRUE(read == bytes);
  }

  WriteBytes(path, bytes);
  auto grown = InputFile::Open(Wide(path));
  ASSERT_TRUE(grown.has_value());
  {
    // The inner block closes the stream, which flushes "tail" to the file before reading starts.
    // The file was opened before that, so its mapping cannot count on covering these four bytes.
    std::ofstream more(path, std::ios::binary | std::ios::app);
    more << "tail";
  }
  std::string read;
  EXPECT_EQ(readRest(*grown, 1 << 20, read), 0);
  EXPECT_TRUE(read == bytes + "tail");

  WriteBytes(path, bytes);
  auto shrunk = InputFile::Open(Wide(path));
  ASSERT_TRUE(shrunk.has_value());
  read.assign(1 << 20, '\0');
  // This has to be one full read, because the numbers below rest on a read position of exactly
  // 1048576.
  ASSERT_EQ(shrunk->Read(read.data(), read.size()), 1 << 20);
  // The file now ends at 1048676, so 100 bytes are left. Touching a mapped page wholly beyond the
  // new end raises SIGBUS, and the rest of the last page reads as zeros. The read therefore has to
  // go by the current size, not by the one at opening.
  ASSERT_EQ(::truncate(path.c_str(), (1 << 20) + 100), 0);
  std::string rest;
  EXPECT_EQ(readRest(*shrunk, 1 << 20, rest), 0);
  EXPECT_TRUE(rest == bytes.substr(1 << 20, 100));
}

// The size is the file's as it is now: one that grows while open says so.
TEST_F(FilesTest, InputFileSizeFollowsTheFile) {
  const std::string path = dir_.File("Main_View.xml");
  WriteBytes(path, "");
  auto file = InputFile::Open(Wide(path));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->Size(), std::optional<std::uint64_t>(0));
  // The file stays open while it grows from 0 to 70001 bytes, so a size remembered by Open would
  // still answer 0.
  WriteBytes(path, Pattern(70001));
  EXPECT_EQ(file->Size(), std::optional<std::uint64_t>(70001));
}

// ---- Read-only files --------------------------------------------------------

mode_t ModeOf(const std::string& path) {
  // If stat fails, the result is 07777, a mode that no check here expects, so a missing file shows
  // up as a mismatch.
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 07777;
}

// A new file's mode as the umask leaves it.
mode_t Created(mode_t mode) {
  // The umask can only be read by setting it, so it is 0 for a moment and then put back. This
  // holds for the whole process: a file made by another thread in between would get too wide a
  // mode. With a umask of 077, Created(0644) is 0600.
  const mode_t mask = umask(0);
  umask(mask);
  return mode & ~mask;
}

// Windows' rule, which the layer applies even for root: a file without any
// write bit is neither replaced by a rename nor deleted.
TEST_F(FilesTest, RenameOntoOrDeleteOfAReadOnlyFileIsRefused) {
  WriteBytes(dir_.File("new.xml"), "new");
  WriteBytes(dir_.File("skin.xml"), "old");
  // POSIX rename and unlink look at the permissions of the folder, not at those of the file, so
  // the refusal has to come from the layer itself. These two functions return the errno value
  // directly.
  for (const mode_t mode : {0444, 0400, 0000, 0555}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(chmod(dir_.File("skin.xml").c_str(), mode), 0);
    EXPECT_EQ(posix::RenameAsOnWindows(dir_.File("new.xml"), dir_.File("skin.xml")), EACCES);
    EXPECT_EQ(posix::UnlinkAsOnWindows(dir_.File("skin.xml")), EACCES);
    EXPECT_EQ(ReadBytes(dir_.File("skin.xml")), "old");
    EXPECT_EQ(ReadBytes(dir_.File("new.xml")), "new");
  }
  // One write bit of any class makes it an ordinary file.
  ASSERT_EQ(chmod(dir_.File("skin.xml").c_str(), 0464), 0);
  EXPECT_EQ(posix::RenameAsOnWindows(dir_.File("new.xml"), dir_.File("skin.xml")), 0);
  EXPECT_EQ(ReadBytes(dir_.File("skin.xml")), "new");
  EXPECT_EQ(posix::UnlinkAsOnWindows(dir_.File("skin.xml")), 0);
  EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(FilesTest, IsReadOnlyMeansAFileWithoutWriteBits) {
  struct Case {
    mode_t mode;
    bool readOnly;
  };
  // What counts is mode & 0222: 0555 gives 0 and is read-only, while 0464 leaves 0020 and 0446
  // leaves 0002, which are not. 0200 is writable although nobody may read it.
  const Case cases[] = {{0444, true}, {0400, true}, {0000, true},  {0555, true},
                        {0644, false}, {0464, false}, {0446, false}, {0200, false}};
  const std::string path = dir_.File("skin.xml");
  WriteBytes(path, "x");
  for (const Case& c : cases) {
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(IsReadOnly(Backslashed(path)), c.readOnly) << std::oct << c.mode;
  }
  // A folder is never reported as read-only, even without write bits, and neither is a missing
  // file. False therefore does not mean that a writable file exists.
  ASSERT_EQ(mkdir(dir_.File("folder").c_str(), 0555), 0);
  EXPECT_FALSE(IsReadOnly(Wide(dir_.File("folder"))));
  EXPECT_FALSE(IsReadOnly(Wide(dir_.File("absent"))));
}

// The restore's move: the skin file in place is read-only; the file that
// takes its place is too, and only the attribute changes hands, not the
// other bits.
TEST_F(FilesTest, MoveOntoAReadOnlyFileReplacesItAndKeepsTheAttribute) {
  const std::string backup = dir_.File("backup.xml");
  const std::string skin = dir_.File("skin.xml");
  WriteBytes(backup, "original");
  WriteBytes(skin, "edited");
  ASSERT_EQ(chmod(backup.c_str(), 0640), 0);
  ASSERT_EQ(chmod(skin.c_str(), 0444), 0);
  ASSERT_EQ(MoveFileReplace(Backslashed(backup), Backslashed(skin)), kErrorSuccess);
  EXPECT_EQ(ReadBytes(skin), "original");
  // The moved file's 0640 loses its write bits, 0640 & ~0222 = 0440. Taking over the old file's
  // whole mode would give 0444 and open the file to others.
  EXPECT_EQ(ModeOf(skin), 0440u);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"skin.xml"});

  // The other way round: a read-only file moved onto a writable one loses
  // the attribute, which the old file did not have.
  WriteBytes(backup, "read-only backup");
  ASSERT_EQ(chmod(backup.c_str(), 0444), 0);
  ASSERT_EQ(chmod(skin.c_str(), 0644), 0);
  ASSERT_EQ(MoveFileReplace(Wide(backup), Wide(skin)), kErrorSuccess);
  EXPECT_EQ(ReadBytes(skin), "read-only backup");
  EXPECT_FALSE(IsReadOnly(Wide(skin)));

  // Onto no file at all the moved file keeps what it has.
  ASSERT_EQ(chmod(skin.c_str(), 0444), 0);
  ASSERT_EQ(MoveFileReplace(Wide(skin), Wide(backup)), kErrorSuccess);
  EXPECT_EQ(ModeOf(backup), 0444u);
}

// The source is missing, so the move has to fail. Whatever it changes on the read-only target to
// make the rename possible has to be undone before it returns.
TEST_F(FilesTest, AFailedMoveOntoAReadOnlyFilePutsTheAttributeBack) {
  const std::string skin = dir_.File("skin.xml");
  WriteBytes(skin, "edited");
  ASSERT_EQ(chmod(skin.c_str(), 0444), 0);
  EXPECT_EQ(MoveFileReplace(Wide(dir_.File("absent.xml")), Wide(skin)), kErrorFileNotFound);
  EXPECT_EQ(ModeOf(skin), 0444u);
  EXPECT_EQ(ReadBytes(skin), "edited");
}

TEST_F(FilesTest, ReplaceOfAReadOnlyFileKeepsItReadOnly) {
  const std::string skin = dir_.File("Main_View.xml");
  WriteBytes(skin, "old");
  ASSERT_EQ(chmod(skin.c_str(), 0444), 0);
  ASSERT_EQ(ReplaceFileContents(Backslashed(skin), "new"), kErrorSuccess);
  EXPECT_EQ(ReadBytes(skin), "new");
  EXPECT_EQ(ModeOf(skin), 0444u);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Main_View.xml"});

  // The source throws at its first call, before any block is given. Both the content and the
  // read-only mode of the target have to come through unchanged.
  EXPECT_THROW(ReplaceFileWith(Wide(skin),
                               [](std::string_view&) -> bool {
                                 throw std::runtime_error("source failed");
                               }),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(skin), "new");
  EXPECT_EQ(ModeOf(skin), 0444u);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Main_View.xml"});
}

// The backup of a read-only skin file is ours and must stay renewable.
TEST_F(FilesTest, CopiesOfAReadOnlyFileAreWritable) {
  const std::string skin = dir_.File("skin.xml");
  WriteBytes(skin, "original");
  ASSERT_EQ(chmod(skin.c_str(), 0444), 0);
  ASSERT_EQ(CopyFileNoReplace(Wide(skin), Wide(dir_.File("backup.xml"))), kErrorSuccess);
  EXPECT_EQ(ReadBytes(dir_.File("backup.xml")), "original");
  // The copy gets the mode of any new file, for example 0644 under a umask of 022, and not the
  // source's 0444. Otherwise the next renewal would meet a read-only backup.
  EXPECT_EQ(ModeOf(dir_.File("backup.xml")), Created(0644));
  ASSERT_EQ(CopyFileReplace(Wide(skin), Wide(dir_.File("renewed.xml"))), kErrorSuccess);
  EXPECT_EQ(ModeOf(dir_.File("renewed.xml")), Created(0644));
  EXPECT_EQ(ModeOf(skin), 0444u);
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"backup.xml", "renewed.xml", "skin.xml"}));
}

TEST_F(FilesTest, CopyReplaceRenewsTheTarget) {
  const std::string skin = dir_.File("skin.xml");
  const std::string backup = dir_.File("backup.xml");
  const std::string bytes = Pattern(3 * 1024 * 1024 + 1);
  WriteBytes(skin, bytes);
  ASSERT_EQ(CopyFileReplace(Backslashed(skin), Backslashed(backup)), kErrorSuccess);
  EXPECT_TRUE(ReadBytes(backup) == bytes);

  // Ten bytes replace more than 3 MiB, so a renewal that wrote over the old file without
  // shortening it would leave a tail and be noticed.
  WriteBytes(skin, "newer skin");
  ASSERT_EQ(CopyFileReplace(Wide(skin), Wide(backup)), kErrorSuccess);
  EXPECT_EQ(ReadBytes(backup), "newer skin");

  // A read-only target is renewed and stays read-only.
  ASSERT_EQ(chmod(backup.c_str(), 0444), 0);
  WriteBytes(skin, "newest skin");
  ASSERT_EQ(CopyFileReplace(Wide(skin), Wide(backup)), kErrorSuccess);
  EXPECT_EQ(ReadBytes(backup), "newest skin");
  // The attribute comes from the target being replaced. The source is writable here, so taking its
  // mode over would lose it.
  EXPECT_EQ(ModeOf(backup), 0444u);
  EXPECT_EQ(dir_.Names(), (std::set<std::string>{"backup.xml", "skin.xml"}));
}

// ---- Temporary leftovers ----------------------------------------------------

TEST_F(FilesTest, LeftoversAreOurTemporaryNamesForTheTargetOnly) {
  ASSERT_EQ(mkdir(dir_.File("BackUP").c_str(), 0755), 0);
  // Each name misses the form "<target>.<number>-<number>.tmp" in one way: no numbers, something
  // after ".tmp", different case, another target, or a folder instead of a file. None of them may
  // be listed or removed.
  const std::set<std::string> others = {
      "Main_View.xml", "Main_View.xml.tmp", "Main_View.xml.1-2.tmp.old", "MAIN_VIEW.XML.1-1.TMP",
      "Chat_Window.xml.5-5.tmp", "Main_View.xml.7-7.tmp"};  // the last one a folder
  for (const std::string& name : others) {
    if (name != "Main_View.xml.7-7.tmp") WriteBytes(dir_.File("BackUP/" + name), "x");
  }
  ASSERT_EQ(mkdir(dir_.File("BackUP/Main_View.xml.7-7.tmp").c_str(), 0755), 0);
  WriteBytes(dir_.File("BackUP/Main_View.xml.123-1.tmp"), "part of a copy");
  WriteBytes(dir_.File("BackUP/Main_View.xml.4-55.tmp"), "a read-only part");
  // A leftover may be read-only, and UnlinkAsOnWindows refuses such files, so the cleanup has to
  // deal with the attribute first.
  ASSERT_EQ(chmod(dir_.File("BackUP/Main_View.xml.4-55.tmp").c_str(), 0444), 0);

  const std::u16string target = Backslashed(dir_.File("BackUP/Main_View.xml"));
  // "Main_View.xml" has 13 characters, so folder keeps its trailing backslash. The search returns
  // full paths in the same style as the target it was given.
  const std::u16string folder = target.substr(0, target.size() - 13);
  std::vector<std::u16string> found = FindTemporaryLeftovers(target);
  // A folder listing has no fixed order, so the result is sorted before it is compared.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::u16string>{folder + u"Main_View.xml.123-1.tmp",
                                                folder + u"Main_View.xml.4-55.tmp"}));

  EXPECT_EQ(RemoveTemporaryLeftovers(target), kErrorSuccess);
  EXPECT_EQ(TempDir::NamesIn(dir_.File("BackUP")), others);
  EXPECT_TRUE(FindTemporaryLeftovers(target).empty());
  // With nothing left to remove, the cleanup still succeeds, and so it does below for a folder
  // that does not exist. It can be called without checking first.
  EXPECT_EQ(RemoveTemporaryLeftovers(target), kErrorSuccess);

  EXPECT_TRUE(FindTemporaryLeftovers(Wide(dir_.File("absent/Main_View.xml"))).empty());
  EXPECT_EQ(RemoveTemporaryLeftovers(Wide(dir_.File("absent/Main_View.xml"))), kErrorSuccess);
}

// A name without a folder looks in the current one.
TEST_F(FilesTest, LeftoversOfARelativeNameAreInTheCurrentFolder) {
  WriteBytes(dir_.File("Chat_Window.xml.9-9.tmp"), "x");
  WriteBytes(dir_.File("Chat_Window.xml"), "x");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
  // The results are kept in variables and checked after the old folder is set again. The current
  // folder belongs to the whole process, and a failing check in between could leave later tests in
  // the wrong place.
  const std::vector<std::u16string> found = FindTemporaryLeftovers(u"Chat_Window.xml");
  const unsigned removed = RemoveTemporaryLeftovers(u"Chat_Window.xml");
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(found, std::vector<std::u16string>{u"Chat_Window.xml.9-9.tmp"});
  EXPECT_EQ(removed, kErrorSuccess);
  EXPECT_EQ(dir_.Names(), std::set<std::string>{"Chat_Window.xml"});
}

// What a crash in the middle of a save would leave is what the search finds.
TEST_F(FilesTest, LeftoversSearchFindsTheTemporaryFileOfASave) {
  const std::string skin = dir_.File("Memo_Read_View.xml");
  WriteBytes(skin, "old");
  std::vector<std::u16string> during;
  bool given = false;
  ASSERT_EQ(ReplaceFileWith(Backslashed(skin),
                            [&](std::string_view& block) {
                              during = FindTemporaryLeftovers(Backslashed(skin));
                              block = "new";
                              // std::exchange returns the old value: the first call gives false,
                              // so "new" is handed over; the second gives true, which ends the
                              // input and leaves its block unused. The search runs in both calls,
                              // and the temporary file has to exist in each.
                              return !std::exchange(given, true);
                            }),
            kErrorSuccess);
  // Fatal, because the next line reads during[0].
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during[0].substr(0, Backslashed(skin).size() + 1), Backslashed(skin) + u".");
  EXPECT_TRUE(FindTemporaryLeftovers(Wide(skin)).empty());
}

// Runs `body` in a child process that has its own mount namespace with a
// 64 KiB tmpfs on `mountPoint`, so that the disk is really full and no
// mount outlives the child. Returns false with `skip` set when the system
// does not allow that (no privilege to unshare or mount).
bool RunOnSmallDisk(const std::string& mountPoint,
                    const std::function<std::string()>& body, bool* skip,
                    std::string* failure) {
  // The child sends its failure text through this pipe and its outcome as exit status: 0 for
  // passed, 1 for a failure, 2 when the small disk could not be set up.
  int channel[2];
  if (pipe(channel) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    int status = 0;
    std::string message;
    // The order matters. The process first gets its own mount namespace, then all mounts are made
    // private so that nothing spreads back to the system, and only then is the tmpfs mounted. The
    // first failing step skips the rest.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
      status = 2;
    } else {
      message = body();
      status = message.empty() ? 0 : 1;
    }
    if (!message.empty()) {
      [[maybe_unused]] ssize_t n = write(channel[1], message.data(), message.size());
    }
    // _exit leaves without running exit handlers or flushing the stdio buffers copied from the
    // parent, so the child neither repeats output nor goes on with the test program.
    _exit(status);
  }
  // The parent has to close its own writing end first; while it is open, the read loop would never
  // see the end of the pipe.
  close(channel[1]);
  char buffer[1024];
  ssize_t count = 0;
  // Reading comes before waitpid: a child with more text than the pipe holds would block in its
  // write, and both would wait for each other.
  while ((count = read(channel[0], buffer, sizeof buffer)) > 0) {
    failure->append(buffer, static_cast<std::size_t>(count));
  }
  close(channel[0]);
  int status = 0;
  // A failed fork is caught here as well; child is then negative, and the pipe has already been
  // drained and closed.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    *failure += " (child did not exit normally)";
    return false;
  }
  *skip = WEXITSTATUS(status) == 2;
  return WEXITSTATUS(status) == 0;
}

TEST_F(FilesTest, DiskFullKeepsTheOldFileAndLeavesNoTemporary) {
  const std::string disk = dir_.File("disk");
  ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
  const std::string source = dir_.File("big.xml");
  WriteBytes(source, Pattern(256 * 1024));

  bool skip = false;
  std::string failure;
  // The body runs in the child, where a failed GoogleTest check would not reach the parent's
  // result, so it returns a text instead; an empty one means success. The old 8 KiB fit on the 64
  // KiB disk, the 256 KiB of new data do not.
  const bool passed = RunOnSmallDisk(disk, [&]() -> std::string {
    const std::string target = disk + "/Chat_Window.xml";
    const std::string old = Pattern(8 * 1024);
    WriteBytes(target, old);
    if (ReadBytes(target) != old) return "could not write the old file";
    const unsigned replace = ReplaceFileContents(Wide(target), Pattern(256 * 1024));
    if (replace != kErrorDiskFull) {
      return "replace gave " + std::to_string(replace);
    }
    if (ReadBytes(target) != old) return "the old file changed";
    if (TempDir::NamesIn(disk) != std::set<std::string>{"Chat_Window.xml"}) {
      return "replace left a file behind";
    }
    // The source lies outside the small disk, so only the writing can fail. The half-written copy
    // must not stay, under its final name or a temporary one.
    const unsigned copy = CopyFileNoReplace(Wide(source), Wide(disk + "/copy.xml"));
    if (copy != kErrorDiskFull) return "copy gave " + std::to_string(copy);
    if (TempDir::NamesIn(disk) != std::set<std::string>{"Chat_Window.xml"}) {
      return "copy left a file behind";
    }
    // A renewal that does not fit keeps the old file whole.
    const unsigned renewal = CopyFileReplace(Wide(source), Wide(target));
    if (renewal != kErrorDiskFull) return "renewal gave " + std::to_string(renewal);
    if (ReadBytes(target) != old) return "the renewal changed the old file";
    if (TempDir::NamesIn(disk) != std::set<std::string>{"Chat_Window.xml"}) {
      return "renewal left a file behind";
    }
    return std::string();
  }, &skip, &failure);
  // Has to be asked before passed, which is false as well when the disk could not be set up.
  if (skip) GTEST_SKIP() << "no private mount namespace for a full disk";
  EXPECT_TRUE(passed) << failure;
}


// Every call that makes a new file count, failed at the call itself as a
// failing or full disk fails it: the operation fails with the disk's code,
// the target keeps what it held, and no temporary file stays.
TEST_F(FilesTest, EachFailingCallFailsTheWriteAndKeepsTheTarget) {
  using posix::DiskChange;
  enum class Op { Replace, CopyReplace, CopyNoReplace, Link };
  struct Case {
    Op op;
    DiskChange kind;
  };
  // Lists, for each operation, the disk calls it has to go through. An operation that no longer
  // made one of them would succeed despite the armed failure and break the check of its result.
  // The replacing operations end in a rename; those that must not replace end in a link, which
  // fails when the name is taken.
  const Case cases[] = {
      {Op::Replace, DiskChange::Create},       {Op::Replace, DiskChange::SetAttributes},
      {Op::Replace, DiskChange::Write},        {Op::Replace, DiskChange::Flush},
      {Op::Replace, DiskChange::Close},        {Op::Replace, DiskChange::Rename},
      {Op::CopyReplace, DiskChange::Create},   {Op::CopyReplace, DiskChange::Copy},
      {Op::CopyReplace, DiskChange::Flush},    {Op::CopyReplace, DiskChange::Close},
      {Op::CopyReplace, DiskChange::Rename},   {Op::CopyNoReplace, DiskChange::Create},
      {Op::CopyNoReplace, DiskChange::Copy},   {Op::CopyNoReplace, DiskChange::Flush},
      {Op::CopyNoReplace, DiskChange::Close},  {Op::CopyNoReplace, DiskChange::Link},
      {Op::Link, DiskChange::Flush},           {Op::Link, DiskChange::Link},
  };
  const std::string source = dir_.File("source.xml");
  const std::string target = dir_.File("target.xml");
  const std::string old = Pattern(3000);
  WriteBytes(source, Pattern(70000));
  // The 18 rows run once for each error, 36 times in all: EIO has to come back as kErrorWriteFault
  // and ENOSPC as kErrorDiskFull, whichever call fails.
  for (const auto& [error, code] : {std::pair{EIO, kErrorWriteFault}, {ENOSPC, kErrorDiskFull}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(posix::DiskChangeName(c.kind)) + " failing with " +
                   std::strerror(error) + " in operation " +
                   std::to_string(static_cast<int>(c.op)));
      const bool replacing = c.op == Op::Replace || c.op == Op::CopyReplace;
      // Clears what the round before left, since the operations that never replace need a free
      // name. That there may be nothing to remove does not matter.
      std::remove(target.c_str());
      if (replacing) WriteBytes(target, old);
      // Armed only after the target was prepared and disarmed straight after the operation, so
      // that neither the checks nor the preparation of the next round can run into the failure.
      posix::InjectDiskFailure(c.kind, 1, error);
      unsigned result = 0;
      switch (c.op) {
        case Op::Replace:
          result = ReplaceFileContents(Wide(target), Pattern(70000));
          break;
        case Op::CopyReplace:
          result = CopyFileReplace(Wide(source), Wide(target));
          break;
        case Op::CopyNoReplace:
          result = CopyFileNoReplace(Wide(source), Wide(target));
          break;
        case Op::Link:
          result = LinkFileNoReplace(Wide(source), Wide(target));
          break;
      }
      posix::InjectDiskFailure(c.kind, 0, 0);
      EXPECT_EQ(result, code);
      if (replacing) {
        EXPECT_EQ(ReadBytes(target), old);
      } else {
        EXPECT_FALSE(Exists(target));
      }
      EXPECT_EQ(TempDir::NamesIn(dir_.Path()),
                (replacing ? std::set<std::string>{"source.xml", "target.xml"}
                           : std::set<std::string>{"source.xml"}));
    }
  }
}

// A name of the scheme that is there already, a planted link to another
// file included, is passed over: never followed, truncated or removed.
TEST_F(FilesTest, TemporaryFilesAreCreatedOnlyUnderNewNames) {
  const std::string target = dir_.File("Chat_Window.xml");
  const std::string victim = dir_.File("victim.txt");
  const std::string old = Pattern(100);
  const std::string victimBytes = "not to be touched";
  const std::string planted = "planted by somebody else";
  // Temporary names are built from the target, the process id and a counter. If
  // NextTemporaryCounter returns 7 in process 123, the names with "123-8", "123-9" and "123-10"
  // are planted below, and the operation has to go on to a later number.
  const std::string suffixOfPid = "." + std::to_string(getpid()) + "-";
  for (int op = 0; op < 2; ++op) {
    SCOPED_TRACE(op == 0 ? "replace" : "copy");
    WriteBytes(target, old);
    WriteBytes(victim, victimBytes);
    // The names the next three attempts would take.
    const unsigned long next = NextTemporaryCounter() + 1;
    const std::string link = target + suffixOfPid + std::to_string(next) + ".tmp";
    const std::string dangling = target + suffixOfPid + std::to_string(next + 1) + ".tmp";
    const std::string file = target + suffixOfPid + std::to_string(next + 2) + ".tmp";
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
    // A link to nothing is the sharpest case: creating a file without O_EXCL would follow it and
    // make "nowhere". With O_EXCL the link itself counts as an existing name.
    ASSERT_EQ(symlink(dir_.File("nowhere").c_str(), dangling.c_str()), 0);
    WriteBytes(file, planted);

    const std::string bytes = Pattern(5000);
    // The copy reads from the victim file, so in that round the target has to end up with the
    // victim's bytes, while the victim itself stays as it was.
    const unsigned result = op == 0 ? ReplaceFileContents(Wide(target), bytes)
                                    : CopyFileReplace(Wide(victim), Wide(target));
    EXPECT_EQ(result, kErrorSuccess);
    EXPECT_EQ(ReadBytes(target), op == 0 ? bytes : victimBytes);
    EXPECT_EQ(ReadBytes(victim), victimBytes);
    EXPECT_EQ(ReadBytes(file), planted);
    EXPECT_FALSE(Exists(dir_.File("nowhere")));
    struct stat info;
    // lstat looks at the link itself; stat would follow it, and would fail on the dangling one.
    EXPECT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(lstat(dangling.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    std::remove(link.c_str());
    std::remove(dangling.c_str());
    std::remove(file.c_str());
  }
}

}  // namespace
}  // namespace platform
