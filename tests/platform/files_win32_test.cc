/*
 * Checks the platform file calls on real files: replacing, copying, linking, moving, folder
 * levels, leftover temporary files and reading. Each test plants files in a scratch folder of its
 * own, makes the call, and compares the returned code (0 for success), the bytes on the disk and
 * the full list of names, so that a forgotten temporary file fails the test as well. Failures are
 * provoked with missing paths, folders in the way and handles that share too little. Such handles
 * must be closed before the bytes are read back whenever they shut out readers too.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle_win32.h"
#include "platform/temporary_name.h"
#include "platform/test_support_win32.h"

namespace {

using platform::InputFile;
using win32_test::ReadBytes;
using win32_test::ScratchFolder;
using win32_test::U16;
using win32_test::WriteBytes;

// Gives each test a fresh folder, so a test may list all names in it and expect exactly its own.
class FilesWin32Test : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test body, so nothing is written when
  // the folder could not be made.
  void SetUp() override { ASSERT_TRUE(folder_.Ok()); }

  // Uses EXPECT because gtest's ASSERT macros work only in functions that return void. The path is
  // therefore returned even when the write failed, and the test goes on with a failure recorded.
  std::wstring Put(std::wstring_view name, std::string_view bytes) {
    const std::wstring path = folder_ / name;
    EXPECT_TRUE(WriteBytes(path, bytes));
    return path;
  }

  ScratchFolder folder_;
};

// The expected listing when one entry is left; any stray temporary file makes the comparison fail.
std::vector<std::wstring> Only(std::wstring name) { return {std::move(name)}; }

// A name of the scheme that is there already is passed over: its file is
// never truncated or removed.
TEST_F(FilesWin32Test, TemporaryFilesAreCreatedOnlyUnderNewNames) {
  const std::wstring target = Put(L"Chat_Window.xml", "old");
  const std::wstring source = Put(L"source.xml", "copied");
  for (int op = 0; op < 2; ++op) {
    SCOPED_TRACE(op == 0 ? "replace" : "copy");
    // The call itself uses up a number, so the next name carries the one after it. If it returns
    // 7, the names ending in -8.tmp and -9.tmp are planted, and the operation has to pass over
    // both before it finds a free one.
    const unsigned long next = platform::NextTemporaryCounter() + 1;
    const std::wstring pid = std::to_wstring(GetCurrentProcessId());
    std::vector<std::wstring> planted;
    for (unsigned long n = next; n < next + 2; ++n) {
      planted.push_back(Put(L"Chat_Window.xml." + pid + L"-" + std::to_wstring(n) + L".tmp",
                            "planted"));
    }
    const unsigned result = op == 0 ? platform::ReplaceFileContents(U16(target), "new")
                                    : platform::CopyFileReplace(U16(source), U16(target));
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(ReadBytes(target), op == 0 ? "new" : "copied");
    // The planted bytes are compared as well as the names, since a file opened with truncation
    // would still be listed.
    for (const std::wstring& path : planted) {
      EXPECT_EQ(ReadBytes(path), "planted");
      DeleteFileW(path.c_str());
    }
  }
}

// --- ReplaceFileContents --------------------------------------------------

struct ReplaceCase {
  // Becomes the end of the test's name through the generator below, so it may hold only characters
  // that gtest allows there: letters, digits and underscores.
  const char* label;
  bool targetExists;
  std::string before;  // the target's bytes when it exists
  std::string after;
};

// The parameter comes from WithParamInterface and not from TestWithParam, because FilesWin32Test
// already brings the ::testing::Test base and a second one would make the class ambiguous.
class ReplaceFileContentsTest
    : public FilesWin32Test,
      public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceFileContentsTest, LeavesExactlyTheNewBytesAndNoTemporaryFile) {
  const ReplaceCase& c = GetParam();
  const std::wstring target = folder_ / L"Main_View.xml";
  // Without a target nothing is planted, and the call has to create the file and not fail for want
  // of one to replace.
  if (c.targetExists) {
    ASSERT_TRUE(WriteBytes(target, c.before));
  }

  EXPECT_EQ(platform::ReplaceFileContents(U16(target), c.after), 0u);

  const auto written = ReadBytes(target);
  ASSERT_TRUE(written.has_value());
  // Checked apart from the bytes so that a failure shows two readable numbers, as the next check
  // prints nothing of the contents.
  EXPECT_EQ(written->size(), c.after.size());
  EXPECT_TRUE(*written == c.after);  // no dump of megabytes on a failure
  EXPECT_EQ(folder_.Names(), Only(L"Main_View.xml"));
}

// The contents cover a shrinking file, one growing to 3 MiB, an empty one and raw bytes. RawBytes
// needs its explicit length: a, LF, b, CR, LF, NUL, c and 0x1A make 8, while a string built
// without it would end before the NUL with 5.
INSTANTIATE_TEST_SUITE_P(
    Contents, ReplaceFileContentsTest,
    ::testing::Values(
        ReplaceCase{"Shorter", true, std::string(5000, 'x'), "\xFF\xFE<a/>"},
        ReplaceCase{"Longer", true, "old", std::string(3 << 20, '\x5A')},
        ReplaceCase{"Emptied", true, "old", ""},
        // Line ends and NULs go out as they are: there is no text mode here.
        ReplaceCase{"RawBytes", true, "old", std::string("a\nb\r\n\0c\x1A", 8)},
        ReplaceCase{"NewFile", false, "", "made"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FilesWin32Test, ReplaceFailsWhileTheTargetIsHeldWithoutSharing) {
  const std::wstring target = Put(L"Chat_Window.xml", "old bytes");
  {
    // A share mode of 0 makes further opens for reading, writing or deleting fail, in this process
    // too, for as long as the holder lives.
    platform::win32::UniqueFileHandle holder(
        CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.Valid());

    EXPECT_NE(platform::ReplaceFileContents(U16(target), "new bytes"), 0u);
  }
  // Read only after the block, because the holder would have shut out this read as well.
  EXPECT_EQ(ReadBytes(target), "old bytes");
  EXPECT_EQ(folder_.Names(), Only(L"Chat_Window.xml"));
}

// What tells a held file from a missing right: a handle with full sharing
// grants delete access, one that shares no delete gives a sharing
// violation; the probe beside it works and leaves nothing.
TEST_F(FilesWin32Test, DeleteAccessAndTheProbeBesideAHeldFile) {
  const std::wstring target = Put(L"Chat_Window.xml", "old bytes");
  struct Case {
    const char* name;
    DWORD sharing;
    unsigned deleteAccess;
  };
  const Case cases[] = {
      {"full sharing", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0},
      {"no delete sharing", FILE_SHARE_READ | FILE_SHARE_WRITE, ERROR_SHARING_VIOLATION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The holder belongs to the loop body and closes before the next round, so the sharing of one
    // case cannot affect the other.
    platform::win32::UniqueFileHandle holder(CreateFileW(
        target.c_str(), GENERIC_READ, c.sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        nullptr));
    ASSERT_TRUE(holder.Valid());
    EXPECT_EQ(platform::OpenForDelete(U16(target)), c.deleteAccess);
    // Succeeds in both rounds, because the holder restricts the file itself and not the creation
    // of another one in its folder. Together with the result above this separates a held file from
    // a folder that cannot be written.
    EXPECT_EQ(platform::ProbeWriteBeside(U16(target)), 0u);
    EXPECT_EQ(ReadBytes(target), "old bytes");
    EXPECT_EQ(folder_.Names(), Only(L"Chat_Window.xml"));
  }
  // The two codes differ by what is missing: the file in a folder that exists, or the folder
  // itself.
  EXPECT_EQ(platform::OpenForDelete(U16(folder_ / L"none.xml")), unsigned{ERROR_FILE_NOT_FOUND});
  EXPECT_EQ(platform::ProbeWriteBeside(U16(folder_ / L"none\\x.xml")),
            unsigned{ERROR_PATH_NOT_FOUND});
}

TEST_F(FilesWin32Test, ReplaceIntoAMissingFolderFailsAndCreatesNothing) {
  const std::wstring target = folder_ / L"absent\\Main_View.xml";

  EXPECT_EQ(platform::ReplaceFileContents(U16(target), "bytes"),
            platform::kErrorPathNotFound);
  // Names lists folders as well, as the next test relies on, so an empty list also shows that the
  // missing folder was not made on the way.
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(FilesWin32Test, ReplaceOverAFolderFailsAndLeavesNoTemporaryFile) {
  const std::wstring target = folder_ / L"SKINS";
  ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));

  EXPECT_NE(platform::ReplaceFileContents(U16(target), "bytes"), 0u);
  EXPECT_EQ(folder_.Names(), Only(L"SKINS"));
}

// A name without a backslash lives in the current folder, and so must the
// temporary file.
TEST_F(FilesWin32Test, ReplaceOfARelativeNameWorksInTheCurrentFolder) {
  Put(L"relative.xml", "old");
  wchar_t previous[MAX_PATH + 1] = {};
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
  // The current folder belongs to the whole process, and Windows does not remove a folder while it
  // is a current one. The old folder is therefore kept, and put back before the result is checked.
  ASSERT_TRUE(SetCurrentDirectoryW(folder_.Path().c_str()));

  const unsigned result = platform::ReplaceFileContents(u"relative.xml", "new");

  ASSERT_TRUE(SetCurrentDirectoryW(previous));
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(ReadBytes(folder_ / L"relative.xml"), "new");
  EXPECT_EQ(folder_.Names(), Only(L"relative.xml"));
}

// A save hands its bytes over in blocks: all of them arrive, in order,
// whatever their sizes.
TEST_F(FilesWin32Test, ReplaceWithBlocksWritesThemAllInOrder) {
  const std::wstring target = Put(L"Main_View.xml", "old");
  std::string big(3 << 20, '\0');
  // Bytes 256 apart would be equal with the first term alone; the second shifts them, so positions
  // 0 and 256 hold 0 and 1. A block that is lost, doubled or out of place thus changes the
  // comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 131 + i / 251);
  // The sizes are 0, 2, 1, 0, 1048576 and 2097151 bytes: the two marker bytes and then the 3145728
  // of `big` without a gap. The empty blocks, at the start and between others, must not be taken
  // for the end.
  const std::vector<std::string_view> blocks = {
      "", "\xFF\xFE", std::string_view(big).substr(0, 1), "",
      std::string_view(big).substr(1, 1 << 20), std::string_view(big).substr(1 + (1 << 20))};
  std::size_t given = 0;
  EXPECT_EQ(platform::ReplaceFileWith(U16(target),
                                      [&](std::string_view& block) {
                                        // Only returning false ends the save. The views point into
                                        // `big` and into literals, which outlive the call.
                                        if (given == blocks.size()) return false;
                                        block = blocks[given++];
                                        return true;
                                      }),
            0u);
  const auto written = ReadBytes(target);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(written->size(), 2 + big.size());
  EXPECT_TRUE(*written == "\xFF\xFE" + big);
  EXPECT_EQ(folder_.Names(), Only(L"Main_View.xml"));
}

// A source that fails part-way (here by throwing) has written into the new
// file only: the old one stays and the new one is deleted.
TEST_F(FilesWin32Test, ReplaceWithAFailingSourceLeavesTheOldFile) {
  const std::wstring target = Put(L"Chat_Window.xml", "old bytes");
  const std::string block(1 << 20, 'n');
  int calls = 0;
  // The exception has to reach the caller with its type kept, and the new file has to be gone by
  // then.
  EXPECT_THROW(platform::ReplaceFileWith(U16(target),
                                         [&](std::string_view& next) {
                                           // Two blocks of 1 MiB have been handed over before the
                                           // third call throws, so the failure does not come
                                           // before the first data.
                                           if (++calls == 3) {
                                             throw std::runtime_error("source failed");
                                           }
                                           next = block;
                                           return true;
                                         }),
               std::runtime_error);
  EXPECT_EQ(ReadBytes(target), "old bytes");
  EXPECT_EQ(folder_.Names(), Only(L"Chat_Window.xml"));
}

// --- Copy, move, folders --------------------------------------------------

TEST_F(FilesWin32Test, CopyNoReplaceCopiesToANewName) {
  // The length of 9 takes in the NUL and the four letters after it; a copy that treated the bytes
  // as text would stop after "skin".
  const std::wstring from = Put(L"a.xml", std::string("skin\0text", 9));
  const std::wstring to = folder_ / L"b.xml";

  EXPECT_EQ(platform::CopyFileNoReplace(U16(from), U16(to)), 0u);
  EXPECT_EQ(ReadBytes(to), std::string("skin\0text", 9));
  EXPECT_EQ(ReadBytes(from), std::string("skin\0text", 9));
}

TEST_F(FilesWin32Test, CopyNoReplaceNeverOverwrites) {
  const std::wstring from = Put(L"a.xml", "new");
  const std::wstring to = Put(L"b.xml", "backup");

  // The code for a taken name is checked exactly, so a caller can tell a backup that is already
  // there from a copy that failed.
  EXPECT_EQ(platform::CopyFileNoReplace(U16(from), U16(to)),
            platform::kErrorFileExists);
  EXPECT_EQ(ReadBytes(to), "backup");
}

TEST_F(FilesWin32Test, CopyNoReplaceOfAMissingFileReportsFileNotFound) {
  EXPECT_EQ(platform::CopyFileNoReplace(U16(folder_ / L"none.xml"),
                                        U16(folder_ / L"b.xml")),
            platform::kErrorFileNotFound);
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(FilesWin32Test, LinkGivesASecondNameUntilAReplaceSeparatesThem) {
  const std::wstring from = Put(L"a.xml", "original");
  const std::wstring to = folder_ / L"b.xml";
  // The link is a second name for the same file and not a copy, which IsSameFile shows and equal
  // bytes alone would not.
  ASSERT_EQ(platform::LinkFileNoReplace(U16(from), U16(to)), 0u);
  EXPECT_EQ(ReadBytes(to), "original");
  EXPECT_TRUE(platform::IsSameFile(U16(from), U16(to)));

  EXPECT_EQ(platform::LinkFileNoReplace(U16(from), U16(to)), platform::kErrorFileExists);
  // The replace puts a new file under the first name and leaves the old one to the second. Writing
  // into the file in place would change the bytes under both names, and a backup made as a link
  // would be lost.
  ASSERT_EQ(platform::ReplaceFileContents(U16(from), "edited"), 0u);
  EXPECT_FALSE(platform::IsSameFile(U16(from), U16(to)));
  EXPECT_EQ(ReadBytes(to), "original");
  EXPECT_EQ(ReadBytes(from), "edited");

  EXPECT_EQ(platform::LinkFileNoReplace(U16(folder_ / L"none.xml"), U16(folder_ / L"c.xml")),
            platform::kErrorFileNotFound);
  // Only a.xml and b.xml are left: the link from a missing file did not create c.xml.
  EXPECT_EQ(folder_.Names().size(), 2u);
}

// A file another program holds without letting it be written gets no
// second name: the caller copies it instead.
TEST_F(FilesWin32Test, LinkOfAFileHeldWithoutWriteSharingIsRefusedAndLeavesNoName) {
  const std::wstring from = Put(L"a.xml", "original");
  // Others may only read while this handle is open, so an open that asks for write access gets a
  // sharing violation.
  platform::win32::UniqueFileHandle held(CreateFileW(from.c_str(), GENERIC_READ,
                                                     FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(held.Valid());
  EXPECT_EQ(platform::LinkFileNoReplace(U16(from), U16(folder_ / L"b.xml")),
            static_cast<unsigned>(ERROR_SHARING_VIOLATION));
  held.Close();
  EXPECT_EQ(folder_.Names().size(), 1u);
}

TEST_F(FilesWin32Test, MoveReplaceMovesOverAnExistingFile) {
  const std::wstring from = Put(L"BackUP.xml", "backup");
  const std::wstring to = Put(L"Main_View.xml", "edited");

  EXPECT_EQ(platform::MoveFileReplace(U16(from), U16(to)), 0u);
  EXPECT_EQ(ReadBytes(to), "backup");
  // A single name left shows that the source was moved and not copied.
  EXPECT_EQ(folder_.Names(), Only(L"Main_View.xml"));
}

TEST_F(FilesWin32Test, MoveReplaceOfAMissingFileReportsFileNotFound) {
  const std::wstring to = Put(L"Main_View.xml", "edited");

  EXPECT_EQ(platform::MoveFileReplace(U16(folder_ / L"none.xml"), U16(to)),
            platform::kErrorFileNotFound);
  EXPECT_EQ(ReadBytes(to), "edited");
}

TEST_F(FilesWin32Test, CreateDirectoryLevelCodes) {
  const std::wstring made = folder_ / L"BackUP";
  EXPECT_EQ(platform::CreateDirectoryLevel(U16(made)), 0u);
  EXPECT_TRUE(platform::IsDirectory(U16(made)));

  // A folder that is there already gives kErrorAlreadyExists, while the copy and link calls report
  // a taken name as kErrorFileExists; a caller has to test for the constant that belongs to the
  // call.
  EXPECT_EQ(platform::CreateDirectoryLevel(U16(made)),
            platform::kErrorAlreadyExists);
  // A file in the way is reported the same way as a folder.
  const std::wstring file = Put(L"file", "x");
  EXPECT_EQ(platform::CreateDirectoryLevel(U16(file)),
            platform::kErrorAlreadyExists);
  // Only the last level is made: `no` is missing, so the call fails and does not create the
  // parent.
  EXPECT_EQ(platform::CreateDirectoryLevel(U16(folder_ / L"no\\deeper")),
            platform::kErrorPathNotFound);
}

TEST_F(FilesWin32Test, RemoveDirectoryLevelRemovesOnlyAnEmptyFolder) {
  const std::wstring dir = folder_ / L"BackUP";
  ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  Put(L"BackUP\\Main_View.xml", "x");

  // The code tells a folder that still holds something from other failures, and the contents stay
  // where they are.
  EXPECT_EQ(platform::RemoveDirectoryLevel(U16(dir)), platform::kErrorDirNotEmpty);
  EXPECT_TRUE(platform::IsDirectory(U16(dir)));

  ASSERT_TRUE(DeleteFileW((dir + L"\\Main_View.xml").c_str()));
  EXPECT_EQ(platform::RemoveDirectoryLevel(U16(dir)), 0u);
  EXPECT_FALSE(platform::PathExists(U16(dir)));
}

TEST_F(FilesWin32Test, ExistenceAndFolderTests) {
  const std::wstring file = Put(L"TolvekMain.exe", "MZ");
  const std::wstring dir = folder_ / L"BIN";
  ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  const std::wstring missing = folder_ / L"missing";

  EXPECT_TRUE(platform::PathExists(U16(file)));
  EXPECT_FALSE(platform::IsDirectory(U16(file)));
  EXPECT_TRUE(platform::PathExists(U16(dir)));
  EXPECT_TRUE(platform::IsDirectory(U16(dir)));
  // The installation folder is kept with a trailing backslash.
  EXPECT_TRUE(platform::IsDirectory(U16(dir + L"\\")));
  EXPECT_FALSE(platform::PathExists(U16(missing)));
  EXPECT_FALSE(platform::IsDirectory(U16(missing)));
}

// --- Read-only files --------------------------------------------------------
// Under Wine as root the attribute stops neither a write nor a rename; what
// can be checked here is where it ends up and that a failure puts it back.

bool HasReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would count
  // as read-only.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Replaces the whole set of attributes and does not add to it; the result is false when the file
// is missing.
bool MakeReadOnly(const std::wstring& path) {
  return SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY) != FALSE;
}

TEST_F(FilesWin32Test, ReadOnlyAttributeIsSeen) {
  const std::wstring file = Put(L"Main_View.xml", "x");
  EXPECT_FALSE(platform::IsReadOnly(U16(file)));
  ASSERT_TRUE(MakeReadOnly(file));
  EXPECT_TRUE(platform::IsReadOnly(U16(file)));
  // A missing path gives false and not an error, so the question can be put before the target
  // exists.
  EXPECT_FALSE(platform::IsReadOnly(U16(folder_ / L"absent")));
  EXPECT_FALSE(platform::IsReadOnly(U16(folder_.Path())));
}

// The save, the restore's move and a backup's renewal onto a read-only file.
TEST_F(FilesWin32Test, AFileTakingThePlaceOfAReadOnlyOneIsReadOnly) {
  struct Case {
    const char* label;
    std::function<unsigned(const std::wstring& from, const std::wstring& to)> put;
  };
  // All three ways must leave the bytes "new", so that the checks in the loop can be shared. The
  // replace takes them from its literal and ignores `from`.
  const Case cases[] = {
      {"replace", [](const std::wstring&, const std::wstring& to) {
         return platform::ReplaceFileContents(U16(to), "new");
       }},
      {"move", [](const std::wstring& from, const std::wstring& to) {
         return platform::MoveFileReplace(U16(from), U16(to));
       }},
      {"copy", [](const std::wstring& from, const std::wstring& to) {
         return platform::CopyFileReplace(U16(from), U16(to));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::wstring from = Put(L"new.xml", "new");
    const std::wstring skin = Put(L"Main_View.xml", "old");
    ASSERT_TRUE(MakeReadOnly(skin));
    EXPECT_EQ(c.put(from, skin), 0u);
    EXPECT_EQ(ReadBytes(skin), "new");
    EXPECT_TRUE(HasReadOnly(skin));
    // DeleteFileW refuses a file with the read-only attribute, so it is cleared first. The
    // deletion of `from` below goes unchecked because the move case has already taken that file
    // away.
    ASSERT_TRUE(SetFileAttributesW(skin.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(DeleteFileW(skin.c_str()));
    DeleteFileW(from.c_str());
    EXPECT_TRUE(folder_.Names().empty());
  }
}

// CopyFileW carries the attribute; the backup must not have it.
TEST_F(FilesWin32Test, CopiesOfAReadOnlyFileAreNotReadOnly) {
  const std::wstring skin = Put(L"skin.xml", "original");
  ASSERT_TRUE(MakeReadOnly(skin));
  EXPECT_EQ(platform::CopyFileNoReplace(U16(skin), U16(folder_ / L"backup.xml")), 0u);
  EXPECT_EQ(ReadBytes(folder_ / L"backup.xml"), "original");
  EXPECT_FALSE(HasReadOnly(folder_ / L"backup.xml"));
  // The first copy made backup.xml, so this one replaces an existing file that is not read-only.
  // The attribute follows the file being replaced and not the source, the reverse of the copy case
  // in the test before.
  EXPECT_EQ(platform::CopyFileReplace(U16(skin), U16(folder_ / L"backup.xml")), 0u);
  EXPECT_FALSE(HasReadOnly(folder_ / L"backup.xml"));
  EXPECT_TRUE(HasReadOnly(skin));
  EXPECT_EQ(folder_.Names(), (std::vector<std::wstring>{L"backup.xml", L"skin.xml"}));
}

// A move that fails leaves the read-only file as it was, attribute and all.
TEST_F(FilesWin32Test, AFailedMoveOntoAReadOnlyFilePutsTheAttributeBack) {
  const std::wstring skin = Put(L"skin.xml", "edited");
  ASSERT_TRUE(MakeReadOnly(skin));
  EXPECT_EQ(platform::MoveFileReplace(U16(folder_ / L"absent.xml"), U16(skin)),
            platform::kErrorFileNotFound);
  EXPECT_TRUE(HasReadOnly(skin));

  const std::wstring backup = Put(L"backup.xml", "original");
  {
    // The holder shares nothing, so the move, the save and the copy below all fail on the same
    // target, and one set of checks after the block covers the three.
    platform::win32::UniqueFileHandle holder(CreateFileW(skin.c_str(), GENERIC_READ, 0,
                                                         nullptr, OPEN_EXISTING,
                                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder.Valid());
    EXPECT_NE(platform::MoveFileReplace(U16(backup), U16(skin)), 0u);
    EXPECT_NE(platform::ReplaceFileContents(U16(skin), "new"), 0u);
    EXPECT_NE(platform::CopyFileReplace(U16(backup), U16(skin)), 0u);
  }
  EXPECT_EQ(ReadBytes(skin), "edited");
  EXPECT_TRUE(HasReadOnly(skin));
  // That backup.xml is still listed shows that the failed move kept its source, and no other name
  // shows that the failed save and copy cleaned up.
  EXPECT_EQ(folder_.Names(), (std::vector<std::wstring>{L"backup.xml", L"skin.xml"}));
}

TEST_F(FilesWin32Test, CopyReplaceRenewsTheTarget) {
  const std::wstring skin = Put(L"skin.xml", "skin");
  const std::wstring backup = folder_ / L"backup.xml";
  // The first call has no target yet and creates it, the second overwrites it with other bytes of
  // a different length.
  EXPECT_EQ(platform::CopyFileReplace(U16(skin), U16(backup)), 0u);
  EXPECT_EQ(ReadBytes(backup), "skin");
  ASSERT_TRUE(WriteBytes(skin, "newer skin"));
  EXPECT_EQ(platform::CopyFileReplace(U16(skin), U16(backup)), 0u);
  EXPECT_EQ(ReadBytes(backup), "newer skin");
  // A missing source must leave the earlier copy whole, so the target may not be emptied or
  // deleted before the source is known to open.
  EXPECT_EQ(platform::CopyFileReplace(U16(folder_ / L"absent.xml"), U16(backup)),
            platform::kErrorFileNotFound);
  EXPECT_EQ(ReadBytes(backup), "newer skin");
  EXPECT_EQ(folder_.Names(), (std::vector<std::wstring>{L"backup.xml", L"skin.xml"}));
}

// --- Temporary files ----------------------------------------------------------

TEST_F(FilesWin32Test, LeftoversAreOurTemporaryNamesForTheTargetOnly) {
  ASSERT_TRUE(CreateDirectoryW((folder_ / L"BackUP").c_str(), nullptr));
  // Each name misses the scheme in one way: another target, the target itself, text after .tmp, a
  // folder, and no numbers. The list must stay sorted, because it is compared with a sorted
  // listing below.
  const std::vector<std::wstring> others = {
      L"Chat_Window.xml.5-5.tmp", L"Main_View.xml", L"Main_View.xml.1-2.tmp.old",
      L"Main_View.xml.7-7.tmp", L"Main_View.xml.tmp"};
  for (const std::wstring& name : others) {
    if (name != L"Main_View.xml.7-7.tmp") Put(L"BackUP\\" + name, "x");
  }
  // The name fits the scheme, but a folder under it is neither reported nor removed.
  ASSERT_TRUE(CreateDirectoryW((folder_ / L"BackUP\\Main_View.xml.7-7.tmp").c_str(), nullptr));
  Put(L"BackUP\\Main_View.xml.123-1.tmp", "part of a copy");
  // Names ignore case on Windows.
  Put(L"BackUP\\MAIN_VIEW.XML.4-55.TMP", "a read-only part");
  ASSERT_TRUE(MakeReadOnly(folder_ / L"BackUP\\MAIN_VIEW.XML.4-55.TMP"));

  const std::wstring target = folder_ / L"BackUP\\Main_View.xml";
  std::vector<platform::WideString> found = platform::FindTemporaryLeftovers(U16(target));
  // Sorted so that the test does not depend on the order in which the folder is listed. Capitals
  // come before small letters, so MAIN_VIEW is expected first.
  std::sort(found.begin(), found.end());
  const platform::WideString prefix = U16(folder_ / L"BackUP\\");
  EXPECT_EQ(found, (std::vector<platform::WideString>{prefix + u"MAIN_VIEW.XML.4-55.TMP",
                                                      prefix + u"Main_View.xml.123-1.tmp"}));

  // The read-only leftover has to go too, although a plain DeleteFileW would refuse it.
  EXPECT_EQ(platform::RemoveTemporaryLeftovers(U16(target)), 0u);
  std::vector<std::wstring> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / L"BackUP")) {
    left.push_back(entry.path().filename().wstring());
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, others);
  // A folder that is missing holds no leftovers, so this counts as success and not as an error.
  EXPECT_EQ(platform::RemoveTemporaryLeftovers(U16(folder_ / L"absent\\Main_View.xml")), 0u);
  EXPECT_TRUE(platform::FindTemporaryLeftovers(U16(folder_ / L"absent\\Main_View.xml")).empty());
}

// A target just short of MAX_PATH works with the plain calls; its temporary
// file's longer name must not make the save or the copy fail. (Wine does
// not hold plain paths to MAX_PATH; Windows does.)
TEST_F(FilesWin32Test, ATargetNearMaxPathIsSavedAndCopied) {
  std::wstring sub = folder_.Path();
  // MAX_PATH is 260 and each pass adds 21 characters. From a folder path of 50 the lengths run 71,
  // 92 and on to 218, which is still below 220, and then 239, where the loop ends.
  while (sub.size() < MAX_PATH - 40) {
    sub += L"\\" + std::wstring(20, L'd');
    ASSERT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
  }
  // Fills the path up to 258 characters, leaving one for the backslash: with a `sub` of 239 the
  // name gets 18. The shortest addition of the scheme, such as .1-1.tmp, is 8 characters, which
  // makes 266 and passes the limit.
  const std::wstring name(MAX_PATH - 2 - sub.size() - 1, L'n');
  const std::wstring target = sub + L"\\" + name;
  ASSERT_EQ(target.size(), static_cast<std::size_t>(MAX_PATH - 2));
  ASSERT_TRUE(WriteBytes(target, "old"));
  // Read-only, so that carrying the attribute over is tried at this length as well.
  ASSERT_TRUE(MakeReadOnly(target));

  EXPECT_EQ(platform::ReplaceFileContents(U16(target), "new"), 0u);
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_TRUE(HasReadOnly(target));
  // As long as the target's name, so the copies run into the same limit. The first call below
  // creates the file and the second replaces it.
  const std::wstring copy = sub + L"\\" + std::wstring(name.size(), L'c');
  EXPECT_EQ(platform::CopyFileNoReplace(U16(target), U16(copy)), 0u);
  EXPECT_EQ(platform::CopyFileReplace(U16(target), U16(copy)), 0u);
  EXPECT_EQ(ReadBytes(copy), "new");
  EXPECT_TRUE(platform::FindTemporaryLeftovers(U16(target)).empty());
  EXPECT_TRUE(platform::FindTemporaryLeftovers(U16(copy)).empty());
}

// The temporary file's "\\?\" path is made from the full path: "..", "."
// and slashes in the target must mean what they mean to the plain calls.
TEST_F(FilesWin32Test, TargetsWithDotsAndSlashesAreSavedInTheRightFolder) {
  ASSERT_TRUE(CreateDirectoryW((folder_ / L"SKINS").c_str(), nullptr));
  const std::wstring skin = Put(L"Main_View.xml", "old");
  std::wstring odd = folder_ / L"SKINS\\..\\.\\Main_View.xml";
  // The first three characters, a drive root such as C:\, keep their backslash; the rest becomes
  // something like C:\x/SKINS/.././Main_View.xml. Windows does not resolve dots or slashes behind
  // the "\\?\" prefix, so putting it before the raw target would name a path that does not exist.
  std::replace(odd.begin() + 3, odd.end(), L'\\', L'/');
  EXPECT_EQ(platform::ReplaceFileContents(U16(odd), "new"), 0u);
  EXPECT_EQ(ReadBytes(skin), "new");
  EXPECT_EQ(platform::CopyFileReplace(U16(skin), U16(folder_ / L"SKINS\\..\\backup.xml")), 0u);
  EXPECT_EQ(ReadBytes(folder_ / L"backup.xml"), "new");
  Put(L"Main_View.xml.77-1.tmp", "left over");
  EXPECT_EQ(platform::RemoveTemporaryLeftovers(U16(odd)), 0u);
  // The planted 77-1 file is gone, so the removal resolved the odd path to the same folder as the
  // save did.
  EXPECT_EQ(folder_.Names(), (std::vector<std::wstring>{L"Main_View.xml", L"SKINS", L"backup.xml"}));
}

// --- InputFile ------------------------------------------------------------

TEST_F(FilesWin32Test, InputFileReadsEverythingThenZero) {
  // At 100000 bytes the file does not divide evenly by the buffer: with full reads that is 24
  // times 4096 and a last one of 1696, so a short read before the end has to be handled.
  std::string content(100000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) {
    content[i] = static_cast<char>(i * 7);
  }
  const std::wstring path = Put(L"Memo_Read_View.xml", content);

  auto file = InputFile::Open(U16(path));
  ASSERT_TRUE(file.has_value());
  std::string read;
  char chunk[4096];
  long got = 0;
  while ((got = file->Read(chunk, sizeof chunk)) > 0) read.append(chunk, got);
  // The loop stops at any value that is not positive, so this check is what separates the end of
  // the file from a read that failed.
  EXPECT_EQ(got, 0);
  EXPECT_EQ(read, content);
}

// The size is the file's as it is now: one that another handle makes
// longer while it is open says so.
TEST_F(FilesWin32Test, InputFileSizeFollowsTheFile) {
  const std::wstring path = Put(L"Main_View.xml", std::string(70001, 'x'));
  auto file = InputFile::Open(U16(path));
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->Size(), std::optional<std::uint64_t>(70001));

  // FILE_APPEND_DATA without the right to write elsewhere puts the bytes at the end, so 70001
  // becomes 70005. The writer has to share reading because `file` is already open, and a size kept
  // from the opening would still say 70001.
  platform::win32::UniqueFileHandle writer(CreateFileW(
      path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(writer.Valid());
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(writer.Get(), "more", 4, &written, nullptr));
  EXPECT_EQ(file->Size(), std::optional<std::uint64_t>(70005));
}

TEST_F(FilesWin32Test, InputFileOpenOfAMissingFileGivesTheError) {
  // The error argument is optional; the other tests leave it out and look only at whether a file
  // came back.
  unsigned error = 0;
  EXPECT_FALSE(InputFile::Open(U16(folder_ / L"none.xml"), &error).has_value());
  EXPECT_EQ(error, platform::kErrorFileNotFound);
}

// The messenger may hold its skin open for writing; reading must still work.
TEST_F(FilesWin32Test, InputFileOpensAFileAnotherHandleWrites) {
  const std::wstring path = Put(L"Main_View.xml", "skin");
  // Here the writer comes first. Windows checks a new open against the access that handles already
  // hold, so InputFile must itself share writing: an open that shared only reading would fail with
  // a sharing violation.
  platform::win32::UniqueFileHandle writer(CreateFileW(
      path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(writer.Valid());

  auto file = InputFile::Open(U16(path));
  ASSERT_TRUE(file.has_value());
  char chunk[16];
  // Fewer bytes than the buffer holds is a normal result: 16 are asked for and the file's 4 are
  // returned.
  EXPECT_EQ(file->Read(chunk, sizeof chunk), 4);
}

}  // namespace
