/*
 * Checks how a skin file and its backup are judged together: what state each is in and what a
 * restore would do with them. The first test lays real files on the disk and asks
 * JudgeSkinFileStatus. The second hands the facts straight to BackupStateOf, which also covers
 * failed comparisons that the first never brings about.
 */
#include "operations/skin_file_status.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "messenger/installation.h"
#include "skin/recipe_fixture.h"
#include "support/utf16_bytes.h"

namespace {

using messenger::kSkinFileTable;

std::string Bytes(const std::u16string& text) { return test_support::SkinFileBytes(text); }

// The chat window's row, judged from what lies on the disk.
TEST(SkinFileStatusTest, ChatFileAndBackupJudgedAsTheyLie) {
  const std::size_t chat = messenger::SkinFileIndex(messenger::kChatWindowSkin);
  const std::string original = Bytes(skin_test::kChatOriginal);
  const std::string edited = Bytes(skin_test::kChatEdited);
  // The original with one line in front: its ads are still found, but its bytes no longer equal
  // those of the original.
  const std::string updated = Bytes(u"<!-- version 2 -->\n" + skin_test::kChatOriginal);
  struct Case {
    const char* name;
    // No value here or in backup means that the file is not written at all.
    std::optional<std::string> skin;
    std::optional<std::string> backup;
    SkinFileState state;
    BackupState backup_state;
    RestorePlan restore;
  };
  // A backup is moved back when the edited file came from it, and deleted when the skin already
  // has the same bytes. In the fifth case the backup has a version line that the edited skin
  // lacks, so the skin cannot have come from it and the restore refuses.
  const Case cases[] = {
      {"fresh", original, std::nullopt, SkinFileState::AdsPresent, BackupState::Missing,
       RestorePlan::NothingToRestore},
      {"edited", edited, original, SkinFileState::AdFree, BackupState::Present,
       RestorePlan::MoveBack},
      {"restored already", original, original, SkinFileState::AdsPresent, BackupState::Present,
       RestorePlan::DeleteBackup},
      {"updated since", updated, original, SkinFileState::AdsPresent, BackupState::Older,
       RestorePlan::KeepOlderBackup},
      {"edits of another file", edited, updated, SkinFileState::AdFree,
       BackupState::NotThisFilesBackup, RestorePlan::Refuse},
      {"unknown layout", Bytes(u"<window>\n</window>\n"), std::nullopt,
       SkinFileState::UnknownLayout, BackupState::Missing, RestorePlan::NothingToRestore},
      {"missing", std::nullopt, original, SkinFileState::Missing, BackupState::Present,
       RestorePlan::MoveBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so that a case without a backup does not find the one before it.
    const skin_test::TempFolder root;
    if (c.skin) root.Write(kSkinFileTable[chat].skin, *c.skin);
    if (c.backup) root.Write(kSkinFileTable[chat].backup, *c.backup);
    const SkinFileStatus status = JudgeSkinFileStatus(test_support::ContextAt(root.InstallPathText()), chat);
    EXPECT_EQ(status.state, c.state);
    EXPECT_EQ(status.backup, c.backup_state);
    // Follows the disk alone: a backup that belongs to another file still exists.
    EXPECT_EQ(status.backupExists, c.backup.has_value());
    EXPECT_EQ(status.restore, c.restore);
  }
}

// The backup's state a window shows, from the facts /status prints.
TEST(BackupStateTest, EachCombinationOfFactsHasOneState) {
  struct Case {
    const char* name;
    bool exists;
    BackupComparison comparison;
    RestorePlan restore;
    BackupState state;
  };
  // The comparison alone does not settle the state. NotCompared appears here with Missing,
  // Present, NotThisFilesBackup and NotComparable, and it is the restore plan, or the lack of a
  // backup, that tells them apart.
  const Case cases[] = {
      {"none", false, BackupComparison::NotCompared, RestorePlan::NothingToRestore,
       BackupState::Missing},
      {"edited file, its backup", true, BackupComparison::NotCompared, RestorePlan::MoveBack,
       BackupState::Present},
      {"same bytes", true, BackupComparison::Same, RestorePlan::DeleteBackup,
       BackupState::Present},
      {"updated skin", true, BackupComparison::Differs, RestorePlan::KeepOlderBackup,
       BackupState::Older},
      {"edits of another backup", true, BackupComparison::NotCompared, RestorePlan::Refuse,
       BackupState::NotThisFilesBackup},
      {"comparison failed", true, BackupComparison::NotComparable, RestorePlan::NotComparable,
       BackupState::NotComparable},
      {"edited file unreadable", true, BackupComparison::NotCompared, RestorePlan::NotComparable,
       BackupState::NotComparable},
      {"skin missing", true, BackupComparison::NotCompared, RestorePlan::MoveBack,
       BackupState::Present},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BackupStateOf(c.exists, c.comparison, c.restore), c.state);
  }
}

}  // namespace
