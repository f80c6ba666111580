/*
 * Checks the text and count that platform::ReadProfileString gives for INI files on disk. Before
 * each test the fixture writes one ANSI file and one UTF-16 file into a scratch folder. Each test
 * then passes a path, section and key to Read, which returns both results as a pair for one
 * comparison.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/test_support_win32.h"

namespace {

using win32_test::ScratchFolder;
using win32_test::U16;
using win32_test::WriteBytes;

// What GetPrivateProfileStringW does with the file beside the executable;
// the posix reader is held to the same results.
constexpr char kAnsiIni[] =
    "[Root]\r\n"
    "Tolvek Path=Z:\\\xC7\xD1\xB1\xDB\\Tolvek\\\r\n"
    "[TolvekNoAD]\r\n"
    "MainView_AD = \"1\" \r\n"
    "MemoRead_AD=0\r\n"
    "MainChat_AD=\r\n";

// Each unit is written low byte first behind the FF FE mark, so U+D55C becomes 5C D5.
std::string Utf16LeIni() {
  const std::u16string text =
      u"[TolvekNoAD]\r\nMainView_Blank=한글\r\nMainView_InfoPanel= 1\r\n";
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

class ProfileWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Ok());
    ASSERT_TRUE(WriteBytes(ansi_, kAnsiIni));
    ASSERT_TRUE(WriteBytes(utf16_, Utf16LeIni()));
  }

  // The value and the count returned, with the buffer pre-filled so that a
  // missing NUL shows.
  std::pair<std::u16string, std::uint32_t> Read(const std::wstring& path,
                                                std::u16string_view section,
                                                std::u16string_view key,
                                                std::uint32_t size = 64) {
    // The buffer holds 64 units whatever size says, so a caller must not pass a larger size.
    std::u16string buffer(64, u'#');
    const std::uint32_t count =
        platform::ReadProfileString(section, key, buffer.data(), size, U16(path));
    return {std::u16string(buffer.c_str()), count};
  }

  ScratchFolder folder_;
  std::wstring ansi_ = folder_ / L"TolvekNoAD.INI";
  std::wstring utf16_ = folder_ / L"Unicode.INI";
};

using Result = std::pair<std::u16string, std::uint32_t>;

TEST_F(ProfileWin32Test, ValuesAreTrimmedAndUnquoted) {
  EXPECT_EQ(Read(ansi_, u"TolvekNoAD", u"MainView_AD"), Result(u"1", 1));
  EXPECT_EQ(Read(ansi_, u"TolvekNoAD", u"MemoRead_AD"), Result(u"0", 1));
  // A key that is present but empty gives the same pair as a missing key.
  EXPECT_EQ(Read(ansi_, u"TolvekNoAD", u"MainChat_AD"), Result(u"", 0));
}

TEST_F(ProfileWin32Test, NamesCompareWithoutRegardToCase) {
  EXPECT_EQ(Read(ansi_, u"tolveknoad", u"MAINVIEW_AD"), Result(u"1", 1));
}

TEST_F(ProfileWin32Test, AnsiFileIsReadInTheAnsiCodePage) {
  // The four high bytes in kAnsiIni spell the two Korean letters just in code page 949. The count
  // is in UTF-16 units, not bytes: 3 + 2 + 1 + 6 + 1 = 13.
  if (GetACP() != 949) GTEST_SKIP() << "ANSI code page is not 949";
  EXPECT_EQ(Read(ansi_, u"Root", u"Tolvek Path"),
            Result(u"Z:\\한글\\Tolvek\\", 13));
}

TEST_F(ProfileWin32Test, Utf16FileWithItsMarkIsRead) {
  EXPECT_EQ(Read(utf16_, u"TolvekNoAD", u"MainView_Blank"), Result(u"한글", 2));
  EXPECT_EQ(Read(utf16_, u"TolvekNoAD", u"MainView_InfoPanel"), Result(u"1", 1));
}

TEST_F(ProfileWin32Test, LongValueIsCutToSizeLessOne) {
  // Of the 4 units one goes to the NUL, which leaves 3 for text.
  EXPECT_EQ(Read(ansi_, u"Root", u"Tolvek Path", 4), Result(u"Z:\\", 3));
}

TEST_F(ProfileWin32Test, MissingFileSectionOrKeyGivesNothing) {
  EXPECT_EQ(Read(ansi_, u"TolvekNoAD", u"MainView_Blank"), Result(u"", 0));
  EXPECT_EQ(Read(ansi_, u"Other", u"MainView_AD"), Result(u"", 0));
  EXPECT_EQ(Read(folder_ / L"absent.INI", u"TolvekNoAD", u"MainView_AD"),
            Result(u"", 0));
}

}  // namespace
