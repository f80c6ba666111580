#include "backup/skin_backup.h"

#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <optional>
#include <string>

#include "app/console_reporter.h"
#include "backup/backup_plan.h"
#include "backup/messages.h"
#include "messenger/installation.h"
#include "platform/files.h"
#include "report/format_text.h"
#include "skin/recipe_fixture.h"
#include "support/console_recorder.h"
#include "support/settings_override.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

namespace {

using messenger::kSkinFileTable;

const std::u16string kHeadingBackup = backup_text::kCreatingBackups;
const std::u16string kHeadingRestore = backup_text::kRestoringBackups;

// Real skin texts in the order of the file table (main, chat, memo), so that
// backup and restore can tell the messenger's files from this tool's edits.
std::string Original(std::size_t row) {
  const std::u16string* texts[] = {&skin_test::kMainOriginal, &skin_test::kChatOriginal,
                                   &skin_test::kMemoOriginal};
  return test_support::SkinFileBytes(*texts[row]);
}
std::string Edited(std::size_t row) {
  const std::u16string* texts[] = {&skin_test::kMainEdited, &skin_test::kChatEdited,
                                   &skin_test::kMemoEdited};
  return test_support::SkinFileBytes(*texts[row]);
}
// The originals as the messenger may write them, without a mark and with
// LF line ends: a save of their text writes other bytes.
std::string OriginalUnmarked(std::size_t row) {
  const std::u16string* texts[] = {&skin_test::kMainOriginal, &skin_test::kChatOriginal,
                                   &skin_test::kMemoOriginal};
  return test_support::Utf16LeBytes(*texts[row]);
}
// The messenger's files after an update: still with their ads, but not the
// files the backups were taken from.
std::string Updated(std::size_t row) {
  return test_support::SkinFileBytes(u"<!-- version 2 -->\n") + Original(row).substr(2);
}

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

  // The backups as a removal leaves them: its recipes replace the skin
  // files, or its end gives each backup a file of its own, so that the
  // skin files written afterwards stand on their own.
  BackupOutcome BackUp() {
    BackupOutcome outcome = BackUpSkinFiles(ConsoleReporter(), Install());
    SeparateBackups(ConsoleReporter(), Install(), outcome);
    return outcome;
  }

  test_support::TempFolder root;
  std::optional<test_support::InstallPathOverride> installPath{std::in_place, Install()};
  test_support::ConsoleRecorder console;
};

TEST_F(SkinBackupTest, FirstBackupCreatesFolderAndCopiesAllThree) {
  WriteSkins(Original);
  BackUpSkinFiles(ConsoleReporter(), Install());
  EXPECT_EQ(Output(), kHeadingBackup);
  EXPECT_TRUE(std::filesystem::is_directory(root.Below(messenger::kBackupFolder)));
  ExpectBackups(Original);
  ExpectSkins(Original);
}

// A first backup is a second name of the skin file: the save of an edit
// replaces the skin file and leaves the original to the backup alone, and a
// file that was not edited gets a backup of its own at the end, which a
// later write into the skin file cannot reach.
TEST_F(SkinBackupTest, AFirstBackupIsASecondNameUntilTheEditOrTheEnd) {
  WriteSkins(Original);
  BackupOutcome outcome = BackUpSkinFiles(ConsoleReporter(), Install());
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    EXPECT_EQ(outcome.files[row], BackupResult::Copied) << row;
    EXPECT_TRUE(platform::IsSameFile(Full(kSkinFileTable[row].skin), Full(kSkinFileTable[row].backup)))
        << row;
  }
  ASSERT_EQ(platform::ReplaceFileContents(Full(kSkinFileTable[1].skin), Edited(1)), 0u);
  SeparateBackups(ConsoleReporter(), Install(), outcome);
  EXPECT_EQ(outcome.notSeparated, (std::array<bool, kSkinFileTable.size()>{}));
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    EXPECT_FALSE(platform::IsSameFile(Full(kSkinFileTable[row].skin), Full(kSkinFileTable[row].backup)))
        << row;
  }
  WriteSkins(Updated);  // in place, as an update may write
  ExpectBackups(Original);
  EXPECT_EQ(root.Names(messenger::kBackupFolder).size(), 3u);
}

// The read-only attribute would be shared by both names: such a file is
// copied, and its copy is writable.
TEST_F(SkinBackupTest, AReadOnlySkinFileIsCopied) {
  WriteSkins(Original);
  const std::filesystem::path skin = root.Below(kSkinFileTable[2].skin);
  std::filesystem::permissions(skin, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  EXPECT_EQ(BackUpSkinFiles(ConsoleReporter(), Install()).files[2], BackupResult::Copied);
  EXPECT_FALSE(platform::IsSameFile(Full(kSkinFileTable[2].skin), Full(kSkinFileTable[2].backup)));
  EXPECT_TRUE(platform::IsReadOnly(Full(kSkinFileTable[2].skin)));
  EXPECT_FALSE(platform::IsReadOnly(Full(kSkinFileTable[2].backup)));
  ExpectBackups(Original);
}

TEST_F(SkinBackupTest, LaterBackupKeepsTheFirstCopies) {
  WriteSkins(Original);
  BackUp();
  WriteSkins(Edited);
  BackUp();
  EXPECT_EQ(Output(), kHeadingBackup + kHeadingBackup);
  ExpectBackups(Original);
}

// The same text in other bytes is no update: the backup holds the
// original's bytes, which a renewal would lose.
TEST_F(SkinBackupTest, ASaveOfTheSameTextKeepsTheOriginalBytes) {
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    root.Write(kSkinFileTable[row].skin, Original(row));
    root.Write(kSkinFileTable[row].backup, OriginalUnmarked(row));
  }
  const BackupOutcome outcome = BackUp();
  EXPECT_EQ(Output(), kHeadingBackup);
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    EXPECT_EQ(outcome.files[row], BackupResult::AlreadyBackedUp) << row;
    EXPECT_EQ(root.Read(kSkinFileTable[row].backup), OriginalUnmarked(row)) << row;
  }
}

TEST_F(SkinBackupTest, AnEditedFileIsNeverTakenForTheOriginal) {
  WriteSkins(Original);
  BackUp();
  WriteSkins(Edited);
  std::filesystem::remove(root.Below(kSkinFileTable[1].backup));
  const BackupOutcome outcome = BackUp();
  EXPECT_EQ(Output(), kHeadingBackup + kHeadingBackup +
                          FormatText(backup_text::kNoOriginalKept,
                                     WideView(Full(kSkinFileTable[1].skin))));
  EXPECT_EQ(outcome.files[1], BackupResult::NoOriginal);
  EXPECT_FALSE(root.Exists(kSkinFileTable[1].backup));
  EXPECT_EQ(root.Read(kSkinFileTable[0].backup), Original(0));
  EXPECT_EQ(root.Read(kSkinFileTable[2].backup), Original(2));
  ExpectSkins(Edited);
}

// The messenger rewrote its skins: the backups follow, one line each.
TEST_F(SkinBackupTest, AnUpdateRenewsTheBackupsOfUneditedFiles) {
  WriteSkins(Original);
  BackUp();
  WriteSkins(Updated);
  root.Write(kSkinFileTable[2].skin, Edited(2));  // this one was edited since
  const BackupOutcome outcome = BackUp();
  EXPECT_EQ(Output(), kHeadingBackup + kHeadingBackup +
                          FormatText(backup_text::kBackupRenewed,
                                     WideView(Full(kSkinFileTable[0].skin))) +
                          FormatText(backup_text::kBackupRenewed,
                                     WideView(Full(kSkinFileTable[1].skin))));
  EXPECT_EQ(outcome.files[0], BackupResult::Renewed);
  EXPECT_EQ(outcome.files[2], BackupResult::AlreadyBackedUp);
  EXPECT_EQ(root.Read(kSkinFileTable[0].backup), Updated(0));
  EXPECT_EQ(root.Read(kSkinFileTable[1].backup), Updated(1));
  EXPECT_EQ(root.Read(kSkinFileTable[2].backup), Original(2));
  // The replaced backups are the one generation before, in BackUP\old.
  EXPECT_EQ(root.Names(messenger::kBackupFolder).size(), 4u);
  EXPECT_EQ(root.Read(PreviousBackupOf(0)), Original(0));
  EXPECT_EQ(root.Read(PreviousBackupOf(1)), Original(1));
  EXPECT_FALSE(root.Exists(PreviousBackupOf(2)));

  // A second update keeps only the generation just before.
  WriteSkins([](std::size_t row) {
    return test_support::SkinFileBytes(u"<!-- version 3 -->\n") + Original(row).substr(2);
  });
  root.Write(kSkinFileTable[2].skin, Edited(2));
  BackUp();
  EXPECT_EQ(root.Read(PreviousBackupOf(0)), Updated(0));
  EXPECT_EQ(root.Names(kPreviousBackupFolder).size(), 2u);
}

TEST_F(SkinBackupTest, MissingSkinFileIsPassedOverSilently) {
  WriteSkins(Original);
  std::filesystem::remove(root.Below(kSkinFileTable[0].skin));
  BackUpSkinFiles(ConsoleReporter(), Install());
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
  BackUpSkinFiles(ConsoleReporter(), Install());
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
  const std::u16string messenger = root.WidePath() + u"\\Messenger";
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    root.Write(u"Messenger" + std::u16string(kSkinFileTable[row].skin), Original(row));
  }
  BackUpSkinFiles(ConsoleReporter(), messenger);
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    EXPECT_EQ(root.Read(u"Messenger" + std::u16string(kSkinFileTable[row].backup)), Original(row));
  }
  EXPECT_FALSE(root.Exists(u"Messenger"));
}

// Relative to the current folder, which is the scratch folder meanwhile.
TEST_F(SkinBackupTest, EmptyInstallPathWorksInTheCurrentFolder) {
  WriteSkins(Original);
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root.Path());
  BackUpSkinFiles(ConsoleReporter(), u"");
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

  BackUpSkinFiles(ConsoleReporter(), install);
  RestoreSkinFiles(ConsoleReporter(), install);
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
  RestoreSkinFiles(ConsoleReporter(), Install());
  EXPECT_EQ(Output(), kHeadingRestore);
  ExpectSkins(Original);
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, BackupThenRestoreGivesTheOriginalsBack) {
  WriteSkins(Original);
  BackUp();
  WriteSkins(Edited);
  RestoreSkinFiles(ConsoleReporter(), Install());
  ExpectSkins(Original);
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, NoBackupFolderLeavesSkinsAndNoFolder) {
  WriteSkins(Edited);
  RestoreSkinFiles(ConsoleReporter(), Install());
  EXPECT_EQ(Output(), kHeadingRestore);
  ExpectSkins(Edited);
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, OnlyExistingBackupsAreMoved) {
  WriteSkins(Edited);
  root.Write(kSkinFileTable[2].backup, Original(2));
  RestoreSkinFiles(ConsoleReporter(), Install());
  EXPECT_EQ(Output(), kHeadingRestore);
  EXPECT_EQ(root.Read(kSkinFileTable[0].skin), Edited(0));
  EXPECT_EQ(root.Read(kSkinFileTable[1].skin), Edited(1));
  EXPECT_EQ(root.Read(kSkinFileTable[2].skin), Original(2));
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

TEST_F(SkinBackupRestoreTest, MissingInstallFolderIsNotCreated) {
  RestoreSkinFiles(ConsoleReporter(), root.WidePath() + u"\\new\\deeper\\");
  EXPECT_EQ(Output(), kHeadingRestore);
  EXPECT_FALSE(root.Exists(u"new"));
}

TEST_F(SkinBackupRestoreTest, FourthFileKeepsTheFolder) {
  WriteSkins(Edited);
  WriteBackups(Original);
  root.Write(u"BackUP\\notes.txt", "mine");
  RestoreSkinFiles(ConsoleReporter(), Install());
  EXPECT_EQ(Output(), kHeadingRestore);
  ExpectSkins(Original);
  EXPECT_EQ(root.Read(u"BackUP\\notes.txt"), "mine");
  for (const messenger::SkinFile& file : kSkinFileTable) EXPECT_FALSE(root.Exists(file.backup));
}

TEST_F(SkinBackupRestoreTest, AFileThatCannotBeComparedIsAskedAboutThenAFailedMoveReported) {
  WriteSkins(Edited);
  WriteBackups(Original);
  // A folder with something in it: no skin text to compare, and no file
  // can replace it.
  std::filesystem::remove(root.Below(kSkinFileTable[1].skin));
  root.Write(std::u16string(kSkinFileTable[1].skin) + u"\\inside", "x");

  int asked = 0;
  const RestoreOutcome outcome = RestoreSkinFiles(ConsoleReporter(), Install(), [&asked] { return ++asked == 1; });
  EXPECT_EQ(asked, 1);
  const std::u16string& out = Output();
  const std::u16string refused =
      FormatText(backup_text::kRestoreNotComparable, WideView(Full(kSkinFileTable[1].skin)));
  ASSERT_EQ(out.substr(0, kHeadingRestore.size() + refused.size()), kHeadingRestore + refused);
  std::u16string failedStart = u"\t";  // appended: GCC 12's false -Wrestrict on literal + string
  failedStart += Full(kSkinFileTable[1].skin) + u" 파일을 복원하지 못했습니다 (오류 코드 ";
  EXPECT_EQ(out.substr(kHeadingRestore.size() + refused.size(), failedStart.size()), failedStart);
  EXPECT_EQ(outcome.files[1], RestoreResult::MoveFailed);
  EXPECT_EQ(root.Read(kSkinFileTable[0].skin), Original(0));
  EXPECT_EQ(root.Read(kSkinFileTable[2].skin), Original(2));
  EXPECT_EQ(root.Read(kSkinFileTable[1].backup), Original(1));
  EXPECT_FALSE(root.Exists(kSkinFileTable[0].backup));
  EXPECT_FALSE(root.Exists(kSkinFileTable[2].backup));
}

// Each row of a restore against what is beside its backup.
struct RestoreRuleCase {
  const char* name;
  std::string (*skin)(std::size_t);
  std::string (*backup)(std::size_t);
  RestoreResult result;
  const char16_t* line;  // nullptr: the heading alone
  std::string (*skinAfter)(std::size_t);
  bool backupStays;
};

std::string EditedUpdate(std::size_t row) {
  // The updated file with this tool's edits made on top of it: not an
  // edit of the older backup.
  const std::u16string* texts[] = {&skin_test::kMainEdited, &skin_test::kChatEdited,
                                   &skin_test::kMemoEdited};
  return test_support::SkinFileBytes(u"<!-- version 2 -->\n" + *texts[row]);
}

TEST_F(SkinBackupRestoreTest, ABackupIsMovedBackOnlyWhereItIsTheOriginal) {
  const RestoreRuleCase cases[] = {
      {"edited from this backup", Edited, Original, RestoreResult::Restored, nullptr, Original,
       false},
      {"has its ads, equal", Original, Original, RestoreResult::BackupDeleted,
       backup_text::kRestoreNotNeeded, Original, false},
      // An earlier save of the original's text: only the backup has its bytes.
      {"has its ads, same text in other bytes", Original, OriginalUnmarked,
       RestoreResult::Restored, nullptr, OriginalUnmarked, false},
      {"has its ads, backup older", Updated, Original, RestoreResult::BackupKept,
       backup_text::kRestoreBackupOlder, Updated, true},
      {"edited on top of an update", EditedUpdate, Original, RestoreResult::Refused,
       backup_text::kRestoreRefused, EditedUpdate, true},
  };
  for (const RestoreRuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    console.Clear();
    WriteSkins(c.skin);
    WriteBackups(c.backup);
    const RestoreOutcome outcome = RestoreSkinFiles(ConsoleReporter(), Install());
    std::u16string expected = kHeadingRestore;
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      if (c.line != nullptr) expected += FormatText(c.line, WideView(Full(kSkinFileTable[row].skin)));
    }
    // The deletions are said as they happen, after the refusals' lines.
    EXPECT_EQ(Output(), expected);
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      EXPECT_EQ(outcome.files[row], c.result) << row;
      EXPECT_EQ(root.Read(kSkinFileTable[row].skin), c.skinAfter(row)) << row;
      EXPECT_EQ(root.Exists(kSkinFileTable[row].backup), c.backupStays) << row;
    }
    EXPECT_EQ(root.Exists(messenger::kBackupFolder), c.backupStays);
    std::filesystem::remove_all(root.Below(messenger::kBackupFolder));
  }
}

// Refused rows moved back after a yes keep their refusal lines (the
// question refers to them) and get a line each that they were moved all
// the same; with /force only that line is said.
TEST_F(SkinBackupRestoreTest, RefusedRowsMovedAllTheSameSaySo) {
  struct Case {
    const char* name;
    bool forced;
  };
  for (const Case c : {Case{"asked, answered yes", false}, Case{"forced", true}}) {
    SCOPED_TRACE(c.name);
    console.Clear();
    WriteSkins(EditedUpdate);
    WriteBackups(Original);
    int asked = 0;
    const RestoreOutcome outcome = c.forced ? RestoreSkinFilesForced(ConsoleReporter(), Install()) : RestoreSkinFiles(ConsoleReporter(), Install(), [&asked] {
      ++asked;
      return true;
    });
    EXPECT_EQ(asked, c.forced ? 0 : 1);
    std::u16string expected = kHeadingRestore;
    for (std::size_t row = 0; !c.forced && row < kSkinFileTable.size(); ++row) {
      expected += FormatText(backup_text::kRestoreRefused, WideView(Full(kSkinFileTable[row].skin)));
    }
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      expected += FormatText(backup_text::kRestoredAnyway, WideView(Full(kSkinFileTable[row].skin)));
      EXPECT_EQ(outcome.files[row], RestoreResult::RestoredAnyway) << row;
    }
    EXPECT_EQ(Output(), expected);
    ExpectSkins(Original);
    EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
  }
}

// Forced, a row that could not even be compared and then not moved says
// only its failure; the rows beside it are restored as usual.
TEST_F(SkinBackupRestoreTest, AForcedRowThatCannotBeMovedSaysOnlyItsFailure) {
  WriteSkins(Edited);
  WriteBackups(Original);
  std::filesystem::remove(root.Below(kSkinFileTable[1].skin));
  root.Write(std::u16string(kSkinFileTable[1].skin) + u"\\inside", "x");

  const RestoreOutcome outcome = RestoreSkinFilesForced(ConsoleReporter(), Install());
  const std::u16string failedStart =
      kHeadingRestore + u"\t" + Full(kSkinFileTable[1].skin) + u" 파일을 복원하지 못했습니다 (오류 코드 ";
  EXPECT_EQ(Output().substr(0, failedStart.size()), failedStart);
  EXPECT_EQ(Output().find(u"그래도"), std::u16string::npos) << "no row was moved all the same";
  EXPECT_EQ(outcome.files[0], RestoreResult::Restored);
  EXPECT_EQ(outcome.files[1], RestoreResult::MoveFailed);
  EXPECT_EQ(outcome.files[2], RestoreResult::Restored);
  EXPECT_EQ(root.Read(kSkinFileTable[1].backup), Original(1));
}

// Leftovers of an earlier run's cut-off copy are never taken for backups.
TEST_F(SkinBackupRestoreTest, NoTemporaryFileCountsAsABackup) {
  WriteSkins(Edited);
  WriteBackups(Original);
  root.Write(std::u16string(kSkinFileTable[0].backup) + u".4242-1.tmp", "part of a cop");
  RestoreSkinFiles(ConsoleReporter(), Install());
  ExpectSkins(Original);
  EXPECT_FALSE(root.Exists(messenger::kBackupFolder));
}

}  // namespace

namespace {

// The chat window's row, where the cases below put their files.
constexpr std::size_t kRow = 1;
const std::string kHello = test_support::SkinFileBytes(u"hello");
const std::string kCut = Original(kRow).substr(0, Original(kRow).size() / 2 & ~std::size_t{1});

struct DamageCase {
  const char* name;
  std::optional<std::string> skin, backup, previous;  // nullopt: no such file
  BackupPlan removal;
  RestorePlan restore;
  // After a restore without /force:
  std::optional<std::string> skinAfter, backupAfter, previousAfter;
};

const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"a damaged skin, a backup", kHello, Original(kRow), std::nullopt, BackupPlan::Damaged,
       RestorePlan::MoveBackOverDamaged, Original(kRow), std::nullopt, kHello},
      {"a skin cut short, a backup", kCut, Original(kRow), std::nullopt, BackupPlan::Damaged,
       RestorePlan::MoveBackOverDamaged, Original(kRow), std::nullopt, kCut},
      {"an empty skin is not kept", "", Original(kRow), std::nullopt, BackupPlan::Damaged,
       RestorePlan::MoveBackOverDamaged, Original(kRow), std::nullopt, std::nullopt},
      {"a damaged skin keeps a previous backup in its place", kHello, Original(kRow),
       Updated(kRow), BackupPlan::Damaged, RestorePlan::MoveBackOverDamaged, Original(kRow),
       std::nullopt, Updated(kRow)},
      {"a damaged skin, no backup", kHello, std::nullopt, std::nullopt,
       BackupPlan::DamagedNoBackup, RestorePlan::NothingToRestore, kHello, std::nullopt,
       std::nullopt},
      // The same bytes are no reason to delete a backup that is no original.
      {"the same damaged bytes", kHello, kHello, std::nullopt, BackupPlan::DamagedBackupDamaged,
       RestorePlan::BackupDamaged, kHello, kHello, std::nullopt},
      {"both damaged", "", "\xFF\xFE", std::nullopt, BackupPlan::DamagedBackupDamaged,
       RestorePlan::BackupDamaged, "", "\xFF\xFE", std::nullopt},
      {"a damaged backup of the messenger's file", Original(kRow), kCut, std::nullopt,
       BackupPlan::RenewDamaged, RestorePlan::BackupDamaged, Original(kRow), kCut, std::nullopt},
      {"a damaged backup of an edited file", Edited(kRow), kHello, std::nullopt,
       BackupPlan::Keep, RestorePlan::BackupDamaged, Edited(kRow), kHello, std::nullopt},
  };
  return cases;
}

}  // namespace

TEST_F(SkinBackupRestoreTest, ADamagedFileIsNeverAnOriginalAndADamagedSkinGetsItsBackupBack) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(root.Below(messenger::kBackupFolder));
    WriteSkins(Original);
    WriteBackups(Original);
    const auto put = [this](WideView path, const std::optional<std::string>& bytes) {
      std::filesystem::remove(root.Below(path));
      if (bytes) root.Write(path, *bytes);
    };
    put(kSkinFileTable[kRow].skin, c.skin);
    put(kSkinFileTable[kRow].backup, c.backup);
    put(PreviousBackupOf(kRow), c.previous);
    EXPECT_EQ(PlanBackup(Install(), kRow), c.removal);
    EXPECT_EQ(PlanRestore(Install(), kRow), c.restore);

    const RestoreOutcome outcome = RestoreSkinFiles(ConsoleReporter(), Install());
    // A refused row says why, for the log.
    if (RefusedRestore(c.restore)) {
      EXPECT_EQ(outcome.files[kRow], RestoreResult::Refused);
      EXPECT_EQ(outcome.refusedFor[kRow], c.restore);
    }
    EXPECT_EQ(root.Read(kSkinFileTable[kRow].skin), c.skinAfter);
    EXPECT_EQ(root.Read(kSkinFileTable[kRow].backup), c.backupAfter);
    EXPECT_EQ(root.Read(PreviousBackupOf(kRow)), c.previousAfter);
    // The other rows are restored as ever.
    EXPECT_EQ(root.Read(kSkinFileTable[0].skin), Original(0));
  }
}

// A removal copies and edits nothing of a damaged row, and says which of
// the three it is; a damaged backup gives way to the messenger's file and
// goes to BackUP\old where that holds nothing better.
TEST_F(SkinBackupTest, ARemovalKeepsNothingOfADamagedFile) {
  struct Case {
    std::optional<std::string> backup;
    const char16_t* line;
  };
  const Case cases[] = {
      {Original(kRow), backup_text::kSkinDamagedBackupKept},
      {std::nullopt, backup_text::kSkinDamagedNoBackup},
      {kCut, backup_text::kSkinDamagedBackupDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backup ? (*c.backup == kCut ? "a damaged backup" : "a backup") : "no backup");
    std::filesystem::remove_all(root.Below(messenger::kBackupFolder));
    console.Clear();
    WriteSkins(Original);
    root.Write(kSkinFileTable[kRow].skin, kHello);
    if (c.backup) root.Write(kSkinFileTable[kRow].backup, *c.backup);
    const BackupOutcome outcome = BackUp();
    EXPECT_EQ(outcome.files[kRow], BackupResult::Damaged);
    EXPECT_EQ(Output(), kHeadingBackup + FormatText(c.line, WideView(Full(kSkinFileTable[kRow].skin))));
    EXPECT_EQ(root.Read(kSkinFileTable[kRow].backup), c.backup);
    EXPECT_EQ(root.Read(kSkinFileTable[kRow].skin), kHello);
  }

  for (const bool previousPlausible : {false, true}) {
    SCOPED_TRACE(previousPlausible ? "a previous backup in BackUP\\old" : "a damaged one there");
    std::filesystem::remove_all(root.Below(messenger::kBackupFolder));
    WriteSkins(Original);
    BackUp();
    const std::string previous = previousPlausible ? Updated(kRow) : kHello;
    root.Write(kSkinFileTable[kRow].backup, kCut);
    root.Write(PreviousBackupOf(kRow), previous);
    const BackupOutcome outcome = BackUp();
    EXPECT_EQ(outcome.files[kRow], BackupResult::Renewed);
    EXPECT_EQ(root.Read(kSkinFileTable[kRow].backup), Original(kRow));
    EXPECT_EQ(root.Read(PreviousBackupOf(kRow)), previousPlausible ? previous : kCut);
  }
}
