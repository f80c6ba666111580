/*
 * Tests the console functions on Windows by replacing the process's standard handles with files,
 * pipes or null. StdHandleSwap puts the replacement in place and restores the old handle when its
 * scope ends. Output tests then close the file and compare its bytes, while input tests read from
 * a prepared pipe or file. The standard handles belong to the whole process, so a swap must end
 * before other code needs them.
 */
#include "platform/console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/handle_win32.h"
#include "platform/test_support_win32.h"

namespace {

using platform::win32::UniqueFileHandle;
using platform::win32::UniqueHandle;
using win32_test::ReadBytes;
using win32_test::ScratchFolder;
using win32_test::WriteBytes;

// Points one standard handle elsewhere for the length of a test.
class StdHandleSwap {
 public:
  // The current handle is saved in the initialiser list, before the body replaces it. The
  // replacement is only borrowed and is not closed here, so its owner must be declared before the
  // swap.
  StdHandleSwap(DWORD which, HANDLE replacement)
      : which_(which), saved_(GetStdHandle(which)) {
    SetStdHandle(which_, replacement);
  }
  // A copy would restore the saved handle a second time, possibly undoing a later swap.
  StdHandleSwap(const StdHandleSwap&) = delete;
  StdHandleSwap& operator=(const StdHandleSwap&) = delete;
  ~StdHandleSwap() { SetStdHandle(which_, saved_); }

 private:
  DWORD which_;
  HANDLE saved_;
};

UniqueFileHandle OpenForWriting(const std::wstring& path) {
  return UniqueFileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
}

class StdoutToFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Ok());
    file_ = OpenForWriting(path_);
    ASSERT_TRUE(file_.Valid());
  }

  // What reached the file once standard output is back.
  std::string Captured() {
    // Closes the file before reading it, so this may be called only after the last write.
    file_.Close();
    return ReadBytes(path_).value_or("<unreadable>");
  }

  // The folder must stay the first member: path_ is built from it, and members are initialised in
  // the order of declaration. Destruction runs the other way, so file_ goes before the folder.
  ScratchFolder folder_;
  std::wstring path_ = folder_ / L"stdout.txt";
  UniqueFileHandle file_;
};

TEST_F(StdoutToFileTest, BytesGoOutWithEachLineFeedAsCarriageReturnLineFeed) {
  {
    StdHandleSwap swap(STD_OUTPUT_HANDLE, file_.Get());
    EXPECT_FALSE(platform::StdoutIsConsole());
    EXPECT_TRUE(platform::WriteStdoutBytes("\t\xC7\xD1\n"));
    // A carriage return already there is kept and each line feed gains one: these 5 bytes become
    // 7, with CR CR LF and then CR LF between the letters.
    EXPECT_TRUE(platform::WriteStdoutBytes("a\r\n\nb"));
    EXPECT_TRUE(platform::WriteStdoutBytes(""));
  }
  EXPECT_EQ(Captured(), "\t\xC7\xD1\r\na\r\r\n\r\nb");
}

TEST_F(StdoutToFileTest, ConsoleOnlyCallsDoNothingToAFile) {
  {
    StdHandleSwap swap(STD_OUTPUT_HANDLE, file_.Get());
    // The caller falls back to bytes when the console write fails.
    EXPECT_FALSE(platform::WriteConsoleText(u"한글"));
    platform::ClearConsole();
  }
  EXPECT_EQ(Captured(), "");
}

TEST(StdoutWin32Test, WriteFailsWithoutAStandardOutput) {
  StdHandleSwap swap(STD_OUTPUT_HANDLE, nullptr);
  EXPECT_FALSE(platform::WriteStdoutBytes("lost\n"));
}

std::string ReadAllStdin(long* last) {
  std::string read;
  // Three bytes force several reads for the longer pipe text, cutting it without regard to line
  // ends or characters. The loop stops at 0 or below, and the caller learns from the last count
  // whether it was the end or an error.
  char chunk[3];
  long got = 0;
  while ((got = platform::ReadStdin(chunk, sizeof chunk)) > 0) {
    read.append(chunk, got);
  }
  *last = got;
  return read;
}

TEST(StdinWin32Test, PipeIsReadToItsEndThenGivesZero) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  UniqueHandle reader(read);
  UniqueHandle writer(write);
  const std::string sent = "1\r\nZ:\\tmp\\x \xC7\xD1\n";
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(writer.Get(), sent.data(), sent.size(), &written,
                        nullptr));
  // A pipe ends only when its last writing handle is closed; with this one open, the read loop
  // would wait forever after the last byte.
  writer.Close();

  StdHandleSwap swap(STD_INPUT_HANDLE, reader.Get());
  EXPECT_FALSE(platform::StdinIsConsole());
  // 99 is neither the end nor an error, so the check below cannot pass on a value that was never
  // set.
  long last = 99;
  EXPECT_EQ(ReadAllStdin(&last), sent);  // bytes as sent, CR LF included
  EXPECT_EQ(last, 0);
}

TEST(StdinWin32Test, FileIsReadToItsEndThenGivesZero) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.Ok());
  const std::wstring path = folder / L"stdin.txt";
  ASSERT_TRUE(WriteBytes(path, "3\n"));
  UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
  ASSERT_TRUE(file.Valid());

  StdHandleSwap swap(STD_INPUT_HANDLE, file.Get());
  long last = 99;
  EXPECT_EQ(ReadAllStdin(&last), "3\n");
  EXPECT_EQ(last, 0);
}

TEST(StdinWin32Test, UnreadableInputGivesMinusOne) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
  UniqueHandle reader(read);
  UniqueHandle writer(write);

  // The writing end of a pipe cannot be read from.
  StdHandleSwap swap(STD_INPUT_HANDLE, writer.Get());
  char chunk[8];
  EXPECT_EQ(platform::ReadStdin(chunk, sizeof chunk), -1);
}

}  // namespace
