/*
 * Follows a folder from the user's answer to the stored installation path. TypedFolder and
 * FolderAboveBin work on text alone and are checked with tables. AcceptInstallFolder looks on the
 * disk for BIN\TolvekMain.exe and stores the folder with a closing backslash, and AcceptPathOption
 * does the same for a path that may be relative. Their tests share a fixture with a small
 * installation in a temporary folder.
 */
#include "operations/install_folder.h"
#include "operations/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/messages.h"
#include "report/format_text.h"
#include "messenger/installation.h"
#include "settings/path_text.h"
#include "settings/settings_store.h"
#include "support/recording_reporter.h"
#include "support/settings_override.h"
#include "support/temp_folder.h"

namespace {

TEST(InstallFolderTest, TypedAnswerLosesOuterBlanksAndOnePairOfQuotes) {
  struct Case {
    std::u16string answer;
    std::u16string folder;
  };
  // Blanks go first, then one pair of quotes, and nothing after that, so blanks inside the quotes
  // stay. A single quote character is no pair and stays as it is, while two of them leave an empty
  // text.
  const Case cases[] = {
      {u"C:\\Program Files\\Tolvek", u"C:\\Program Files\\Tolvek"},
      {u"  \t C:\\Program Files\\Tolvek\\ \t", u"C:\\Program Files\\Tolvek\\"},
      {u"\"C:\\Program Files\\Tolvek\"", u"C:\\Program Files\\Tolvek"},
      {u" \t\"C:\\Program Files\\Tolvek\\BIN\\TolvekMain.exe\"\t ",
       u"C:\\Program Files\\Tolvek\\BIN\\TolvekMain.exe"},
      {u"\" C:\\a b \"", u" C:\\a b "},           // inside the quotes all is kept
      {u"\"\"C:\\x\"\"", u"\"C:\\x\""},           // one pair only
      {u"\"C:\\x", u"\"C:\\x"},                   // a lone quote stays
      {u"C:\\x\"", u"C:\\x\""},
      {u"\"", u"\""},
      {u"\"\"", u""},
      {u" \t ", u""},
      {u"", u""},
      {u"D:\\톨벡 메신저", u"D:\\톨벡 메신저"},
  };
  for (const Case& c : cases) {
    // The text after << only labels a failure. It cuts each character down to one byte, so Korean
    // names are not readable there.
    EXPECT_EQ(TypedFolder(c.answer), c.folder) << std::string(c.answer.begin(), c.answer.end());
  }
}

TEST(InstallFolderTest, BinFolderAndMainExecutableStandForTheFolderAboveBin) {
  struct Case {
    std::u16string path;
    std::optional<std::u16string> folder;
  };
  const Case cases[] = {
      {u"C:\\Program Files\\Tolvek\\BIN", u"C:\\Program Files\\Tolvek\\"},
      {u"C:\\Program Files\\Tolvek\\BIN\\", u"C:\\Program Files\\Tolvek\\"},
      {u"C:\\Program Files\\Tolvek\\bin", u"C:\\Program Files\\Tolvek\\"},
      {u"C:\\Program Files\\Tolvek\\BIN\\TolvekMain.exe", u"C:\\Program Files\\Tolvek\\"},
      {u"C:\\Program Files\\Tolvek\\Bin\\tolvekmain.EXE\\", u"C:\\Program Files\\Tolvek\\"},
      {u"\\BIN", u"\\"},
      {u"D:\\톨벡\\BIN\\TolvekMain.exe", u"D:\\톨벡\\"},
      {u"C:\\Program Files\\Tolvek", std::nullopt},
      {u"C:\\Program Files\\Tolvek\\", std::nullopt},
      {u"C:\\Tolvek\\MYBIN", std::nullopt},      // BIN only as a whole name
      {u"C:\\Tolvek\\BIN\\Other.exe", std::nullopt},
      {u"C:\\Tolvek\\TolvekMain.exe", std::nullopt},
      {u"C:\\Tolvek\\XBIN\\TolvekMain.exe", std::nullopt},
      {u"BIN", std::nullopt},                    // no folder above it named
      {u"BIN\\TolvekMain.exe", std::nullopt},
      {u"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderAboveBin(c.path), c.folder) << std::string(c.path.begin(), c.path.end());
  }
}

// An installation on disk, "Tolvek Path" restored afterwards and the
// lines said kept.
class AcceptInstallFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { root.Write(u"Tolvek\\BIN\\TolvekMain.exe", "x"); }
  std::u16string Stored() const { return InstallPath(); }

  test_support::TempFolder root;
  // A value no test would store, so a refused folder can be told from an accepted one.
  test_support::InstallPathOverride installPath{u"unchanged\\"};
  test_support::RecordingReporter reporter;
};

TEST_F(AcceptInstallFolderTest, FolderBinOrExecutableBecomesTheInstallationFolder) {
  const std::u16string install = root.WideBelow(u"Tolvek") + u"\\";
  const std::u16string given[] = {
      root.WideBelow(u"Tolvek"),
      install,
      install + u"BIN",
      install + u"bin\\",
      install + u"BIN\\TolvekMain.exe",
      install + u"BIN\\TOLVEKMAIN.EXE\\",
  };
  for (const std::u16string& path : given) {
    // Set back before each path; otherwise the folder stored for the path before would let the
    // check below pass.
    theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(u"unchanged\\"));
    EXPECT_TRUE(AcceptInstallFolder(reporter, path)) << std::string(path.begin(), path.end());
    EXPECT_EQ(Stored(), install);
  }
  EXPECT_EQ(reporter.Text(), u"");
}

TEST_F(AcceptInstallFolderTest, InstallationInAFolderNamedBinIsTakenAsGiven) {
  // The given folder ends in BIN but holds a BIN of its own. Going up to Outer would be wrong, as
  // there is no Outer\BIN\TolvekMain.exe.
  root.Write(u"Outer\\BIN\\BIN\\TolvekMain.exe", "x");
  EXPECT_TRUE(AcceptInstallFolder(reporter, root.WideBelow(u"Outer\\BIN")));
  EXPECT_EQ(Stored(), root.WideBelow(u"Outer\\BIN") + u"\\");
}

TEST_F(AcceptInstallFolderTest, NotFoundNamesTheFileLookedForLast) {
  struct Case {
    std::u16string given;
    std::u16string lookedFor;
  };
  const std::u16string nowhere = root.WideBelow(u"Nowhere");
  // For Nowhere\BIN the folder above is tried last, so the message names
  // Nowhere\BIN\TolvekMain.exe and not a path with BIN twice. Other.exe does not stand for a
  // folder above, so the path is taken as a folder just as it was given.
  const Case cases[] = {
      {nowhere, nowhere + u"\\BIN\\TolvekMain.exe"},
      {nowhere + u"\\BIN", nowhere + u"\\BIN\\TolvekMain.exe"},
      {nowhere + u"\\BIN\\TolvekMain.exe", nowhere + u"\\BIN\\TolvekMain.exe"},
      {root.WideBelow(u"Tolvek\\BIN\\Other.exe"),
       root.WideBelow(u"Tolvek\\BIN\\Other.exe") + u"\\BIN\\TolvekMain.exe"},
  };
  for (const Case& c : cases) {
    // The reporter keeps collecting, and the check below compares its whole text with one message.
    reporter.lines.clear();
    EXPECT_FALSE(AcceptInstallFolder(reporter, c.given));
    EXPECT_EQ(reporter.Text(), FormatText(operation_text::kFolderNotFound, WideView(c.lookedFor)));
    EXPECT_EQ(Stored(), u"unchanged\\");
  }
}

// A relative /path is taken against the current folder, so that the
// folder stored (and written into a logon entry) names the same one from
// anywhere.
TEST_F(AcceptInstallFolderTest, ARelativePathOptionIsMadeFull) {
  // The current folder belongs to the whole process, so it is kept here and put back at the end
  // for the tests that follow.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(root.Path());
  const std::u16string install = root.WideBelow(u"Tolvek") + u"\\";
  for (const std::u16string given : {u"Tolvek", u"Tolvek\\", u"Tolvek\\BIN"}) {
    theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(u"unchanged\\"));
    EXPECT_TRUE(AcceptPathOption(reporter, given)) << std::string(given.begin(), given.end());
    EXPECT_EQ(Stored(), install);
  }
  theSettings.SetDefault(messenger::kInstallPathKey, SettingValue(u"unchanged\\"));
  EXPECT_FALSE(AcceptPathOption(reporter, u"Nowhere"));
  // The message shows the full path although only Nowhere was given. As this is all the reporter
  // holds, the three accepted paths said nothing.
  EXPECT_EQ(reporter.Text(), FormatText(operation_text::kFolderNotFound,
                                       WideView(root.WideBelow(u"Nowhere\\BIN\\TolvekMain.exe"))));
  EXPECT_EQ(Stored(), u"unchanged\\");
  // Reached even after a failed check, because EXPECT goes on; an ASSERT above would leave the
  // process in the temporary folder.
  std::filesystem::current_path(before);
}

}  // namespace
