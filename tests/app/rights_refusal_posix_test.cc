// A write that Windows refuses for rights part way through a run, after the
// run has already made a backup, removed ads or moved a backup back: when
// the work does not go on as administrator, the last lines say which files
// were changed, never that nothing was. The refusal is one rename failing
// with EACCES in a process that is not elevated.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/messages.h"
#include "operations/messages.h"
#include "platform/path_posix.h"
#include "support/messenger_elsewhere.h"
#include "support/native_tool.h"
#include "support/run_text.h"

namespace {

using test_support::AllOf;
using test_support::DemoSkin;
using test_support::kNativeSkins;
using test_support::MaybeNativeFiles;
using test_support::NativeFiles;
using test_support::NativeLayout;
using test_support::NativeRun;
using test_support::NativeTool;
using test_support::kMessengerRunning;
using test_support::Utf8;

constexpr int kNeedsAdministrator = 7;

// A summary line: the file's label and what became of it.
std::string FileLine(const char16_t* label, const char16_t* text) {
  std::string line = Utf8(operation_text::kSummaryLine);
  line.replace(line.find("%s"), 2, Utf8(label));
  line.replace(line.find("%s"), 2, Utf8(text));
  return line;
}

struct Change {
  const char16_t* label;
  const char16_t* text;
};

enum class Start {
  Fresh,      // the messenger's files, no backups
  BackedUp,   // the messenger's files and their backups
  Removed,    // this tool's edits and the backups
  Updated,    // the messenger's files of a later build over the backups
};

struct Case {
  const char* name;
  Start start;
  std::vector<std::string> args;  // none: the menu, answered by `input`
  std::string input;
  int refusedRename;  // which rename is refused, counted from 1
  const char16_t* heading;  // the line before the changed files, or the only line
  std::vector<Change> changes;
  int code;
};

class RightsRefusalWholeRun : public ::testing::Test {
 protected:
  NativeTool tool_;
};

TEST_F(RightsRefusalWholeRun, WhatWasChangedBeforeTheRefusalIsSaid) {
  using namespace app_text;
  using namespace operation_text;
  const Change mainBackedUp = {kMainWindowFile, kChangeBackupMade};
  const Change memoBackedUp = {kMemoReadWindowFile, kChangeBackupMade};
  const std::string removal = "1\n";
  const std::string restore = "2\n";
  const std::string no = "2\n";
  // The removal's saves are renames in the order chat, memo, main; its
  // first backups are links. The restore moves main, chat, memo back.
  const std::vector<Case> cases = {
      {"menu removal: the chat window edited, the memo window's save refused", Start::Fresh, {},
       removal + no, 2, kRelaunchDeclinedAfterChanges,
       {mainBackedUp, {kChatWindowFile, kOutcomeEdited}, memoBackedUp}, 0},
      {"menu removal: the first save refused after the backups", Start::Fresh, {}, removal + no, 1,
       kRelaunchDeclinedAfterChanges,
       {mainBackedUp, {kChatWindowFile, kChangeBackupMade}, memoBackedUp}, 0},
      {"menu removal: the backups there already, the first save refused", Start::BackedUp, {},
       removal + no, 1, kRelaunchDeclined, {}, 0},
      {"menu restore: the main window restored, the chat window's move refused", Start::Removed,
       {}, restore + no, 2, kRelaunchDeclinedAfterChanges,
       {{kMainWindowFile, kRestoreOutcomeRestored}}, 0},
      {"command line removal", Start::Fresh, {"/remove", "/yes"}, "", 2, kChangedBeforeRefusal,
       {mainBackedUp, {kChatWindowFile, kOutcomeEdited}, memoBackedUp}, kNeedsAdministrator},
      {"command line restore", Start::Removed, {"/restore"}, "", 2, kChangedBeforeRefusal,
       {{kMainWindowFile, kRestoreOutcomeRestored}}, kNeedsAdministrator},
      // The first rename keeps the main window's backup in BackUP\old.
      {"menu removal after an update: BackUP\\old refused", Start::Updated, {}, removal + no, 1,
       kRelaunchDeclined, {}, 0},
  };

  NativeFiles originals;
  NativeFiles updated;
  for (std::size_t i = 0; i < kNativeSkins.size(); ++i) {
    originals[i] = DemoSkin(kNativeSkins[i], false);
    updated[i] = DemoSkin(kNativeSkins[i], true);
  }
  tool_.Lay(NativeLayout{AllOf(originals), {}, {}});
  NativeRun first;
  first.args = {"/remove", "/yes"};
  ASSERT_EQ(tool_.Run(first), 0) << tool_.Output();
  const MaybeNativeFiles edited = tool_.Skins();
  tool_.RegisterInstallPath();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaybeNativeFiles skins = c.start == Start::Removed   ? edited
                                   : c.start == Start::Updated ? AllOf(updated)
                                                               : AllOf(originals);
    const MaybeNativeFiles backups = c.start == Start::Fresh ? MaybeNativeFiles{} : AllOf(originals);
    tool_.Lay(NativeLayout{skins, backups, {}});
    NativeRun run;
    run.args = c.args;
    run.noPath = c.args.empty();
    run.input = c.input;
    run.env = {"TOLVEKNOAD_FAIL_CALL=rename:" + std::to_string(c.refusedRename) + ":EACCES"};
    const int code = tool_.Run(run);
    ASSERT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
    EXPECT_EQ(code, c.code) << tool_.Output();

    const std::string output = tool_.Output();
    std::string expected = Utf8(c.heading);
    for (const Change& change : c.changes) expected += FileLine(change.label, change.text);
    EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n---\n" << output;
    // A line that says nothing was changed only where that is true.
    EXPECT_EQ(output.find(Utf8(kRelaunchDeclined)) != std::string::npos, c.changes.empty())
        << output;

    // The files say the same as the lines.
    const MaybeNativeFiles after = tool_.Skins();
    const MaybeNativeFiles backupsAfter = tool_.Backups();
    for (std::size_t i = 0; i < kNativeSkins.size(); ++i) {
      const char16_t* label = i == 0 ? kMainWindowFile : i == 1 ? kChatWindowFile : kMemoReadWindowFile;
      const char16_t* said = nullptr;
      for (const Change& change : c.changes) {
        if (change.label == label) said = change.text;
      }
      SCOPED_TRACE(kNativeSkins[i]);
      if (said == kOutcomeEdited) {
        EXPECT_TRUE(after[i] == edited[i]);
      } else if (said == kRestoreOutcomeRestored) {
        EXPECT_TRUE(after[i] == originals[i]);
        EXPECT_FALSE(backupsAfter[i].has_value());
      } else {
        EXPECT_TRUE(after[i] == skins[i]) << "changed, and not said";
      }
      if (said == kChangeBackupMade || said == kOutcomeEdited) {
        EXPECT_FALSE(backups[i].has_value());
        EXPECT_TRUE(backupsAfter[i] == originals[i]);
      } else if (said == nullptr) {
        EXPECT_TRUE(backupsAfter[i] == backups[i]) << "its backup changed, and not said";
      }
    }
  }
}

}  // namespace
