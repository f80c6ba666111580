#include "backup/skin_backup.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <optional>
#include <string>

#include "backup/messages.h"
#include "messenger/installation.h"
#include "console/format_text.h"
#include "support/console_recorder.h"
#include "support/settings_override.h"
#include "support/temp_folder.h"

namespace {

using messenger::kSkinFileTable;

const std::u16string kHeadingBackup = backup_text::kCreatingBackups;
const std::u16string kHeadingRestore = backup_text::kRestoringBackups;

std::string Original(std::size_t row) { return "original skin " + std::to_string(row) + "\r\n"; }
std::string Edited(std::size_t row) { return "edited skin " + std::to_string(row) + "\r\n"; }

// An installation folder in a scratch folder, "Tolvek Path" pointing at it
// with its trailing backslash, and the console recorded.
class SkinBackupTest : public ::testing::Test {
 protected:
  std::u16string Install() const { return root.WidePath() + u"\\"; }
  std::u16string Full(WideView relative) const { return Install() + std::u16string(relative); }

  void WriteSkins(std::string (*content)(std::size_t)) {
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      root.Write(kSkinFileTable[row].skin, content(row));
    }
  }

  void ExpectSkins(std::string (*content)(std::size_t)) {
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      EXPECT_EQ(root.Read(kSkinFileTable[row].skin), content(row)) << "row " << row;
    }
  }

  void ExpectBackups(std::string (*content)(std::size_t)) {
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      EXPECT_EQ(root.Read(kSkinFileTable[row].backup), content(row)) << "row " << row;
    }
  }

  const std::u16string& Output() const { return console.Text(); }

  void SetInstallPath(std::u16string_view path) {
    installPath.reset();
    installPath.emplace(path);
  }

  test_support::TempFolder root;
  std::optional<test_support::InstallPathOverride> installPath{std::in_place, Install()};
  test_support::ConsoleRecorder console;
};

TEST_F(SkinBackupTest, FirstBackupCreatesFolderAndCopiesAllThree) {
  WriteSkins(Original);
  BackUpSkinFiles();
  EXPECT_EQ(Output(), kHeadingBackup);
  EXPECT_TRUE(std::filesystem::is_directory(root.Below(messenger::kBackupFolder)));
  ExpectBackups(Original);
  ExpectSkins(Original);
}

TEST_F(SkinBackupTest, LaterBackupKeepsTheFirstCopies) {
  WriteSkins(Original);
  BackUpSkinFiles();
  WriteSkins(Edited);
  BackUpSkinFiles();
  EXPECT_EQ(Output(), kHeadingBackup + kHeadingBackup);
  ExpectBackups(Original);
}

TEST_F(SkinBackupTest, BackupDeletedByHandIsTakenFromTheSkinAsItIsNow) {
  WriteSkins(Original);
  BackUpSkinFiles();
  WriteSkins(Edited);
  std::filesystem::remove(root.Below(kSkinFileTable[1].backup));
  BackUpSkinFiles();
  EXPECT_EQ(root.Read(kSkinFileTable[0].backup), Original(0));
  EXPECT_EQ(root.Read(kSkinFileTable[1].backup), Edited(1));
  EXPECT_EQ(root.Read(kSkinFileTable[2].backup), Original(2));
}

TEST_F(SkinBackupTest, MissingSkinFileIsPassedOverSilently) {
  WriteSkins(Original);
  std::filesystem::remove(root.Below(kSkinFileTable[0].skin));
  BackUpSkinFiles();
  EXPECT_EQ(Output(), kHeadingBackup);
  EXPECT_FALSE(root.Exists(kSkinFileTable[0].backup));
  EXPECT_EQ(root.Read(kSkinFileTable[1].backup), Original(1));
  EXPECT_EQ(root.Read(kSkinFileTable[2].backup), Original(2));
}

TEST_F(SkinBackupTest, CopyOfAnExistingSkinThatFailsIsReported) {
  WriteSkins(Original);
  // A folder where the chat window's skin should be: there, but not copyable.
  std::filesystem::remove(root.Below(kSkinFileTable[1].skin));
  std::filesystem::create_directory(root.Below(kSkinFileTable[1].skin));
  BackUpSkinFiles();
  // Copying a folder is refused with access denied, which is no matter of
  // rights: the plain line with the code.
  EXPECT_EQ(Output(), kHeadingBackup + FormatText(backup_text::kBackupFailed,
                                                  WideView(Full(kSkinFileTable[1].skin)),
                                                  std::int32_t{5}));
  EXPECT_FALSE(root.Exists(kSkinFileTable[1].backup));
  EXPECT_EQ(root.Read(kSkinFileTable[0].backup), Original(0));
  EXPECT_EQ(root.Read(kSkinFileTable[2].backup), Original(2));
}

TEST_F(SkinBackupTest, InstallPathWithoutBackslashIsJoinedAsIs) {
  // D:\Apps\Messenger gives D:\Apps\MessengerBackUP and
  // D:\Apps\MessengerSKINS\DEFSKIN\...
  SetInstallPath(root.WidePath() + u"\\Messenger");
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    root.Write(u"Messenger" + std::u16string(kSkinFileTable[row].skin), Original(row));
  }
  BackUpSkinFiles();
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    EXPECT_EQ(root.Read(u"Messenger" + std::u16string(kSkinFileTable[row].backup)), Original(row));
  }
  EXPECT_FALSE(root.Exists(u"Messenger"));
}

// Relative to the current folder, which is the scratch folder meanwhile.
TEST_F(SkinBackupTest, EmptyInstallPathWorksInTheCurrentFolder) {
  WriteSkins(Original);
  SetInstallPath(u"");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root.Path());
  BackUpSkinFiles();
  std::filesystem::current_path(previous);
  EXPECT_EQ(Output(), kHeadingBackup);
  ExpectBackups(Original);
}

TEST_F(SkinBackupTest, BackupFolderPathTooLongIsNamedAndNothingIsCreated) {
  WriteSkins(Original);
  // 254 characters of installation folder: with BackUP, 260.
  std::u16string install = Install();
  const std::size_t name = 254 - install.size() - 1;
  install += std::u16string(name, u'x') + u"\\";
  ASSERT_EQ(install.size(), 254u);
  SetInstallPath(install);

  BackUpSkinFiles();
  RestoreSkinFiles();
  // The backup names the folder it could not make; the restore finds no
  // folder and has nothing to bring back.
  EXPECT_EQ(Output(), kHeadingBackup +
                          FormatText(backup_text::kBackupFolderFailed,
                                     WideView(install + u"BackUP"), std::int32_t{161}) +
                          kHeadingRestore);
  EXPECT_FALSE(root.Exists(std::u16string(name, u'x')));
}

class SkinBackupRestoreTest : public SkinBackupTest {
 protected:
  void WriteBackups(std::string (*content)(std::size_t)) {
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      root.Write(kSkinFileTable[row].backup, content(row));
    }
  }
};

TEST_F(SkinBackupRestoreTest, AllThreeBackupsAreMovedBackAndTheFolderRemoved) {
  WriteSkins(Edited);
  WriteBackups(Original);
  RestoreSkinFiles();
  EXPECT_EQ(Output(), kHeadingRestore);
  ExpectSkins(Original);
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, BackupThenRestoreGivesTheOriginalsBack) {
  WriteSkins(Original);
  BackUpSkinFiles();
  WriteSkins(Edited);
  RestoreSkinFiles();
  ExpectSkins(Original);
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, NoBackupFolderLeavesSkinsAndNoFolder) {
  WriteSkins(Edited);
  RestoreSkinFiles();
  EXPECT_EQ(Output(), kHeadingRestore);
  ExpectSkins(Edited);
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, OnlyExistingBackupsAreMoved) {
  WriteSkins(Edited);
  root.Write(kSkinFileTable[2].backup, Original(2));
  RestoreSkinFiles();
  EXPECT_EQ(Output(), kHeadingRestore);
  EXPECT_EQ(root.Read(kSkinFileTable[0].skin), Edited(0));
  EXPECT_EQ(root.Read(kSkinFileTable[1].skin), Edited(1));
  EXPECT_EQ(root.Read(kSkinFileTable[2].skin), Original(2));
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, MissingInstallFolderIsCreatedAndOnlyBackUPRemoved) {
  SetInstallPath(root.WidePath() + u"\\new\\deeper\\");
  RestoreSkinFiles();
  EXPECT_EQ(Output(), kHeadingRestore);
  EXPECT_TRUE(std::filesystem::is_directory(root.Below(u"new\\deeper")));
  EXPECT_FALSE(root.Exists(u"new\\deeper\\BackUP"));
}

TEST_F(SkinBackupRestoreTest, FourthFileKeepsTheFolder) {
  WriteSkins(Edited);
  WriteBackups(Original);
  root.Write(u"BackUP\\notes.txt", "mine");
  RestoreSkinFiles();
  EXPECT_EQ(Output(), kHeadingRestore);
  ExpectSkins(Original);
  EXPECT_EQ(root.Read(u"BackUP\\notes.txt"), "mine");
  for (const messenger::SkinFile& file : kSkinFileTable) EXPECT_FALSE(root.Exists(file.backup));
}

TEST_F(SkinBackupRestoreTest, FailedMoveIsReportedAndTheOthersRestored) {
  WriteSkins(Edited);
  WriteBackups(Original);
  // A folder with something in it cannot be replaced by a file.
  std::filesystem::remove(root.Below(kSkinFileTable[1].skin));
  root.Write(std::u16string(kSkinFileTable[1].skin) + u"\\inside", "x");

  RestoreSkinFiles();
  EXPECT_EQ(Output(), kHeadingRestore + FormatText(backup_text::kRestoreFailed,
                                                   WideView(Full(kSkinFileTable[1].skin))));
  EXPECT_EQ(root.Read(kSkinFileTable[0].skin), Original(0));
  EXPECT_EQ(root.Read(kSkinFileTable[2].skin), Original(2));
  EXPECT_EQ(root.Read(kSkinFileTable[1].backup), Original(1));
  EXPECT_FALSE(root.Exists(kSkinFileTable[0].backup));
  EXPECT_FALSE(root.Exists(kSkinFileTable[2].backup));
}

}  // namespace
