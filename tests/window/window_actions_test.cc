// The window's operations over a scratch installation: the rows it judges
// and the restore's question.
#include "window/window_actions.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "backup/backup_plan.h"
#include "messenger/installation.h"
#include "operations/messages.h"
#include "platform/process_lock.h"
#include "skin/recipe_fixture.h"
#include "support/console_recorder.h"
#include "support/settings_override.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

namespace window {
namespace {

using messenger::kSkinFileTable;

// The entries stand in the row order of kSkinFileTable, since the tests use one row number for
// both; that table may have no more rows than there are entries here. Only addresses are kept, so
// the strings are first read when a test runs.
const std::u16string* const kOriginals[] = {&skin_test::kMainOriginal, &skin_test::kChatOriginal,
                                            &skin_test::kMemoOriginal};
const std::u16string* const kEdits[] = {&skin_test::kMainEdited, &skin_test::kChatEdited,
                                        &skin_test::kMemoEdited};

std::string Original(std::size_t row) { return test_support::SkinFileBytes(*kOriginals[row]); }
std::string Edited(std::size_t row) { return test_support::SkinFileBytes(*kEdits[row]); }
// An update of the messenger: another file, still with its ads.
std::string Updated(std::size_t row) {
  // The extra line is joined on before the conversion, so it stands behind the mark and ends in CR
  // LF like the others.
  return test_support::SkinFileBytes(u"<!-- version 2 -->\n" + *kOriginals[row]);
}
// This tool's edits made on top of an update: not an edit of the older
// backup.
std::string EditedUpdate(std::size_t row) {
  return test_support::SkinFileBytes(u"<!-- version 2 -->\n" + *kEdits[row]);
}

class WindowActionsTest : public ::testing::Test {
 protected:
  WindowActionsTest() {
    root.Write(u"BIN\\TolvekMain.exe", "placeholder");
    root.Write(u"TolvekNoAD.INI",
               "[TolvekNoAD]\r\nMainView_AD=1\r\nMainView_Blank=1\r\nMainView_InfoPanel=1\r\n"
               "MainView_QuickLaunch=1\r\nMainChat_AD=1\r\nMemoRead_AD=1\r\n");
    settings.store =
        test_support::StoreAt(root.InstallPathText(), root.WideBelow(u"TolvekNoAD.INI"));
  }

  test_support::TempFolder root;
  RunSettings settings;
  test_support::ConsoleRecorder console;
};

TEST_F(WindowActionsTest, RowsAreJudgedAsTheStatusReportJudgesThem) {
  struct Case {
    const char* name;
    std::string (*skin)(std::size_t);  // nullptr: no skin file
    std::string (*backup)(std::size_t);  // nullptr: no backup
    FileState state;
    BackupState backupState;
  };
  const Case cases[] = {
      {"fresh", Original, nullptr, FileState::HasAds, BackupState::Missing},
      {"edited", Edited, Original, FileState::AdFree, BackupState::Present},
      {"updated since the backup", Updated, Original, FileState::HasAds, BackupState::Older},
      {"edited on top of an update", EditedUpdate, Original, FileState::AdFree,
       BackupState::NotThisFile},
      {"missing file", nullptr, Original, FileState::Missing, BackupState::Present},
      {"unknown layout", [](std::size_t) { return test_support::SkinFileBytes(u"<skin/>\n"); },
       nullptr, FileState::UnknownLayout, BackupState::Missing},
      {"not whole", [](std::size_t) { return std::string("\xFF\xFE<\0s", 5); }, nullptr,
       FileState::Unreadable, BackupState::Missing},
      {"damaged", [](std::size_t) { return std::string("\xFF\xFE"); }, Original,
       FileState::Damaged, BackupState::Present},
      {"a damaged backup", Original, [](std::size_t) { return std::string(); },
       FileState::HasAds, BackupState::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      std::filesystem::remove(root.Below(kSkinFileTable[row].skin));
      std::filesystem::remove(root.Below(kSkinFileTable[row].backup));
      if (c.skin) root.Write(kSkinFileTable[row].skin, c.skin(row));
      if (c.backup) root.Write(kSkinFileTable[row].backup, c.backup(row));
    }
    const Snapshot snapshot = ReadSnapshot(settings);
    EXPECT_EQ(snapshot.folder, FolderCheck::Found);
    EXPECT_EQ(snapshot.folderPath, root.InstallPathText());
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      EXPECT_EQ(snapshot.files[row].state, c.state) << row;
      EXPECT_EQ(snapshot.files[row].backup, c.backupState) << row;
    }
    EXPECT_TRUE(console.Text().empty());
  }

  // What BackUP\old holds is shown beside the backup.
  root.Write(PreviousBackupOf(1), Original(1));
  const Snapshot snapshot = ReadSnapshot(settings);
  EXPECT_FALSE(snapshot.files[0].previousKept);
  EXPECT_TRUE(snapshot.files[1].previousKept);
}

TEST_F(WindowActionsTest, SwitchesAndAFolderWithoutTheMessenger) {
  root.Write(u"TolvekNoAD.INI", "[TolvekNoAD]\r\nMainView_AD=1\r\nMainView_Blank=0\r\n");
  std::filesystem::remove(root.Below(u"BIN\\TolvekMain.exe"));
  const Snapshot snapshot = ReadSnapshot(settings);
  EXPECT_EQ(snapshot.folder, FolderCheck::NoMessenger);
  EXPECT_TRUE(snapshot.iniFound);
  EXPECT_EQ(snapshot.switches[0], std::optional<bool>(true));
  EXPECT_EQ(snapshot.switches[1], std::optional<bool>(false));
  for (std::size_t i = 2; i < kSwitchCount; ++i) EXPECT_FALSE(snapshot.switches[i]) << i;
}

// A folder picked in the window: it, its BIN or BIN\TolvekMain.exe is the
// installation; one without the messenger is shown as picked, for the
// window to say so beside it.
TEST_F(WindowActionsTest, APickedFolderIsTheInstallationOrIsSaidToHoldNoMessenger) {
  const test_support::TempFolder other;
  other.Write(u"BIN\\TolvekMain.exe", "placeholder");
  const std::u16string picks[] = {other.WidePath(), other.WideBelow(u"BIN"),
                                  other.WideBelow(u"BIN\\TolvekMain.exe")};
  for (const std::u16string& pick : picks) {
    const ActionResult result = ChooseFolder(settings, pick);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.lines.empty());
    const Snapshot snapshot = ReadSnapshot(settings);
    EXPECT_EQ(snapshot.folderPath, other.InstallPathText());
    EXPECT_EQ(snapshot.folder, FolderCheck::Found);
  }

  const test_support::TempFolder empty;
  const ActionResult result = ChooseFolder(settings, empty.WidePath());
  EXPECT_EQ(result.exitCode, 6);
  EXPECT_NE(result.lines.find(u"TolvekMain.exe"), std::u16string::npos);
  const Snapshot snapshot = ReadSnapshot(settings);
  EXPECT_EQ(snapshot.folderPath, empty.InstallPathText());
  EXPECT_EQ(snapshot.folder, FolderCheck::NoMessenger);
  EXPECT_TRUE(console.Text().empty());
}

// A backup that is not the original of its file goes back only on yes,
// and the lines of the restore are the window's to show.
TEST_F(WindowActionsTest, TheRestoreAsksBeforeMovingBackAForeignBackup) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      root.Write(kSkinFileTable[row].skin, EditedUpdate(row));
      root.Write(kSkinFileTable[row].backup, Original(row));
    }
    int asked = 0;
    Questions questions;
    questions.restoreAnyway = [&] {
      ++asked;
      return yes;
    };
    questions.runAsAdministrator = [] {
      ADD_FAILURE() << "no rights were refused";
      return false;
    };
    const ActionResult result = RestoreSkins(settings, questions);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(result.exitCode, yes ? 0 : 5);
    EXPECT_NE(result.lines.find(u"결과 :"), std::u16string::npos);
    // Captured for the window, not printed.
    EXPECT_TRUE(console.Text().empty());
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      EXPECT_EQ(root.Read(kSkinFileTable[row].skin), yes ? Original(row) : EditedUpdate(row)) << row;
    }
  }
}

// Another run's hold on the installation's lock: a thread of its own
// takes it and lets go when told to (a lock is let go by the thread that
// took it).
class HeldElsewhere {
 public:
  explicit HeldElsewhere(std::u16string folder)
      : thread_([this, folder = std::move(folder)] {
          platform::ProcessLock lock(platform::LockKind::Installation, folder);
          const bool taken = lock.Take(0) == platform::LockTake::Taken;
          std::unique_lock<std::mutex> guard(mutex_);
          taken_ = taken;
          ready_ = true;
          changed_.notify_all();
          changed_.wait(guard, [this] { return letGo_; });
        }) {
    std::unique_lock<std::mutex> guard(mutex_);
    changed_.wait(guard, [this] { return ready_; });
  }
  ~HeldElsewhere() {
    LetGo();
    thread_.join();
  }
  bool Taken() const { return taken_; }
  void LetGo() {
    const std::lock_guard<std::mutex> guard(mutex_);
    letGo_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false;
  bool taken_ = false;
  bool letGo_ = false;
  std::thread thread_;
};

// While the work waits for another run's lock, the window shows the wait
// line at once: the other run lets go only once the line is shown, so a
// window that showed the lines only at the end would wait in vain and end
// with 9.
TEST_F(WindowActionsTest, TheWaitForAnotherRunIsShownWhileItLasts) {
  struct Case {
    const char* name;
    ActionResult (*action)(RunSettings&, const Questions&, const LinesSoFar&);
  };
  const Case cases[] = {
      {"removal",
       [](RunSettings& s, const Questions& q, const LinesSoFar& l) { return RemoveAds(s, q, l); }},
      {"restore", &RestoreSkins}};
  const std::u16string waitLine = operation_text::kAnotherRunWaiting;
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    root.Write(kSkinFileTable[row].skin, Edited(row));
    root.Write(kSkinFileTable[row].backup, Original(row));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeldElsewhere held(root.InstallPathText());
    ASSERT_TRUE(held.Taken());
    bool shownDuringTheWait = false;
    const LinesSoFar shown = [&](platform::WideView lines) {
      if (!shownDuringTheWait && lines.find(waitLine) != platform::WideView::npos) {
        shownDuringTheWait = true;
        held.LetGo();
      }
    };
    Questions questions;
    questions.runAsAdministrator = [] {
      ADD_FAILURE() << "no rights were refused";
      return false;
    };
    const ActionResult result = c.action(settings, questions, shown);
    EXPECT_TRUE(shownDuringTheWait);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.lines.find(waitLine), std::u16string::npos);
    EXPECT_EQ(result.lines.find(operation_text::kAnotherRunStillWorking), std::u16string::npos);
    EXPECT_TRUE(console.Text().empty());
  }
  // The removal found nothing to do; the restore moved every backup back.
  for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
    EXPECT_EQ(root.Read(kSkinFileTable[row].skin), Original(row)) << row;
  }
}

}  // namespace
}  // namespace window
