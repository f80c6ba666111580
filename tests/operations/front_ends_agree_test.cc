// The menu, the command line and the window run the same drivers: for the
// same installation each comes to the same outcome. The command line and
// the window take the same road and say the same lines; the menu's road
// says its own (a question, a last verdict line) and always looks for the
// messenger, so only what it did to the messenger is compared with theirs.
// Named a whole run: it looks at every process, as the guard does.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/command_mode.h"
#include "app/console_questioner.h"
#include "app/main_menu.h"
#include "messenger/installation.h"
#include "operations/command_line.h"
#include "operations/operation_outcome.h"
#include "operations/said_lines.h"
#include "skin/recipe_fixture.h"
#include "support/console_recorder.h"
#include "support/input_of.h"
#include "support/settings_override.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"
#include "window/window_actions.h"

namespace {

using messenger::kSkinFileTable;

// The chat row is the one whose expected verdict the cases spell out. The main and memo rows are
// only compared between the front ends.
constexpr std::size_t kChat = 1;

// Must keep the order of kSkinFileTable, because Lay uses one row number for the table and for
// both of these arrays.
const std::u16string* const kOriginals[] = {&skin_test::kMainOriginal, &skin_test::kChatOriginal,
                                            &skin_test::kMemoOriginal};
const std::u16string* const kEdits[] = {&skin_test::kMainEdited, &skin_test::kChatEdited,
                                        &skin_test::kMemoEdited};

constexpr char kAllSwitches[] =
    "[TolvekNoAD]\r\nMainView_AD=1\r\nMainView_Blank=1\r\nMainView_InfoPanel=1\r\n"
    "MainView_QuickLaunch=1\r\nMainChat_AD=1\r\nMemoRead_AD=1\r\n";
// Lacks only MainChat_AD. The removal case that uses it expects exit code 4 and no outcome for the
// chat file, although the other five switches are there.
constexpr char kChatSwitchMissing[] =
    "[TolvekNoAD]\r\nMainView_AD=1\r\nMainView_Blank=1\r\nMainView_InfoPanel=1\r\n"
    "MainView_QuickLaunch=1\r\nMemoRead_AD=1\r\n";

// What a skin row holds before the run.
enum class Row { Original, Edited, EditedWithBackup, UnknownLayout, Damaged, Missing, Foreign };

// The state of the disk before a run. The defaults describe a complete installation, so a case
// names only what differs. Lay indexes rows without a check, so there must be an entry for each
// row of kSkinFileTable.
struct Installation {
  const char* name;
  std::vector<Row> rows;  // main, chat, memo
  const char* ini = kAllSwitches;
  bool messenger = true;  // BIN\TolvekMain.exe is there
};

// Runs the front ends one after another in a single temporary folder. A run changes the skin files
// and may leave backups, so each helper calls Lay before it starts its front end; without that the
// second one would meet the work of the first.
class FrontEndsAgreeWholeRun : public ::testing::Test {
 protected:
  // Puts the folder into the given state whatever the last run left there. The three folders are
  // removed first, since a backup or skin file from an earlier case would otherwise turn up in
  // rows that write none.
  void Lay(const Installation& installation) {
    std::filesystem::remove_all(root.Below(u"SKINS"));
    std::filesystem::remove_all(root.Below(u"BackUP"));
    std::filesystem::remove_all(root.Below(u"BIN"));
    // The contents don't matter to these cases, only that the file exists. The wrong folder cases
    // leave it out and expect exit code 6.
    if (installation.messenger) root.Write(u"BIN\\TolvekMain.exe", "placeholder");
    root.Write(u"TolvekNoAD.INI", installation.ini);
    // The override is built anew for each run once the INI file is written, and the old one goes
    // first so that two never overlap.
    ini.reset();
    ini.emplace(root.WideBelow(u"TolvekNoAD.INI"));
    for (std::size_t row = 0; row < kSkinFileTable.size(); ++row) {
      const std::u16string_view skin = kSkinFileTable[row].skin;
      const std::u16string_view backup = kSkinFileTable[row].backup;
      switch (installation.rows[row]) {
        case Row::Original:
          root.Write(skin, test_support::SkinFileBytes(*kOriginals[row]));
          break;
        case Row::Edited:
          root.Write(skin, test_support::SkinFileBytes(*kEdits[row]));
          break;
        case Row::EditedWithBackup:
          root.Write(skin, test_support::SkinFileBytes(*kEdits[row]));
          root.Write(backup, test_support::SkinFileBytes(*kOriginals[row]));
          break;
        case Row::UnknownLayout:
          // Readable text that is neither the original nor the edited skin, which a removal has to
          // report as not recognised rather than as damaged.
          root.Write(skin, test_support::SkinFileBytes(u"<skin/>\n"));
          break;
        case Row::Damaged:
          // Only the UTF-16 byte order mark, with no text behind it.
          root.Write(skin, std::string("\xFF\xFE"));
          break;
        case Row::Missing:
          // Nothing to write: remove_all above has already taken away the file of an earlier run.
          break;
        case Row::Foreign:
          // Edited on top of an update: the backup is not its original.
          root.Write(skin, test_support::SkinFileBytes(u"<!-- version 2 -->\n" + *kEdits[row]));
          root.Write(backup, test_support::SkinFileBytes(*kOriginals[row]));
          break;
      }
    }
  }

  // Each front end on a fresh copy of the installation.
  OperationOutcome Menu(const Installation& installation, bool removal, const char* answers) {
    // The answers are the whole input of the menu, one per line. The removal cases pass an empty
    // text, so they must come to their end without an answer.
    Lay(installation);
    ConsoleInput input = test_support::InputOf(answers);
    ConsoleQuestioner questioner(input);
    return removal ? RemoveFromMenu(questioner) : RestoreFromMenu(questioner);
  }
  OperationOutcome CommandLine(const Installation& installation,
                               const std::vector<std::u16string>& arguments) {
    Lay(installation);
    OperationOutcome outcome;
    // The outcome is filled in through the reference. The exit code is checked from there, not
    // from what the call returns.
    RunCommandLine(ParseArguments(arguments), outcome);
    return outcome;
  }
  // All three questions lead to Asked, so a question that a case does not expect shows up in
  // windowQuestions whichever one it is.
  window::ActionResult Window(const Installation& installation, bool removal) {
    Lay(installation);
    window::Questions ask;
    ask.endMessenger = [this] { return Asked(); };
    ask.restoreAnyway = [this] { return Asked(); };
    ask.runAsAdministrator = [this] { return Asked(); };
    return removal ? window::RemoveAds(ask) : window::RestoreSkins(ask);
  }
  // No messenger runs here and every write is allowed: only the restore's
  // question may come, and it is answered no.
  bool Asked() {
    ++windowQuestions;
    return false;
  }

  // Has to stay ahead of installPath, whose initialiser asks root for its path: members are built
  // in the order they are declared.
  test_support::TempFolder root;
  test_support::InstallPathOverride installPath{root.InstallPathText()};
  std::optional<test_support::IniFileOverride> ini;
  test_support::ConsoleRecorder console;
  int windowQuestions = 0;
};

// Everything of two outcomes but their lines and what the guard did.
void ExpectSameWork(const OperationOutcome& a, const OperationOutcome& b, const char* which) {
  SCOPED_TRACE(which);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.exitCode, b.exitCode);
  EXPECT_EQ(a.administratorNeeded, b.administratorNeeded);
  EXPECT_EQ(a.doneByAdministratorCopy, b.doneByAdministratorCopy);
  // Compares only whether the messenger was ended. Two different guard values that both mean it
  // was not ended still count as the same work.
  EXPECT_EQ(a.guard == GuardEnd::Ended, b.guard == GuardEnd::Ended);
  for (std::size_t row = 0; row < a.files.size(); ++row) {
    SCOPED_TRACE(row);
    // Stops this helper when only one side has an outcome for the row, so past the next line both
    // can be dereferenced. The calling test itself goes on.
    ASSERT_EQ(a.files[row].has_value(), b.files[row].has_value());
    if (!a.files[row]) continue;
    EXPECT_EQ(a.files[row]->removal, b.files[row]->removal);
    EXPECT_EQ(a.files[row]->restore, b.files[row]->restore);
    EXPECT_EQ(a.files[row]->path, b.files[row]->path);
    EXPECT_EQ(a.files[row]->trouble, b.files[row]->trouble);
    EXPECT_EQ(a.files[row]->errorCode, b.files[row]->errorCode);
  }
}

// Stricter than ExpectSameWork, for the two front ends that take the same road: the guard's exact
// value and the text of the lines must match too. The window's result also carries its own copy of
// the lines and the exit code, and these must not drift from its outcome.
void ExpectSameOutcome(const OperationOutcome& commandLine, const window::ActionResult& window) {
  ExpectSameWork(commandLine, window.outcome, "command line and window");
  EXPECT_EQ(commandLine.guard, window.outcome.guard);
  EXPECT_EQ(LinesText(commandLine), LinesText(window.outcome));
  EXPECT_EQ(window.lines, LinesText(window.outcome)) << "the lines shown are the lines said";
  EXPECT_EQ(window.exitCode, window.outcome.exitCode);
}

TEST_F(FrontEndsAgreeWholeRun, Removal) {
  struct Case {
    Installation installation;
    int exitCode;
    std::optional<FileVerdict> chat;  // empty: no file outcomes at all
    FileTrouble chatTrouble;
  };
  using R = Row;
  // One failing row decides the exit code even when the others can be edited: an unknown chat
  // layout gives 8 whether main and memo are still original or already ad-free, and a damaged one
  // gives 5 both times. An edited file without a backup is no failure and ends with 0.
  const Case cases[] = {
      {{"fresh", {R::Original, R::Original, R::Original}}, 0, FileVerdict::Edited, FileTrouble::None},
      {{"ad-free already", {R::EditedWithBackup, R::EditedWithBackup, R::EditedWithBackup}},
       0, FileVerdict::AlreadyAdFree, FileTrouble::None},
      {{"partly edited", {R::EditedWithBackup, R::Original, R::EditedWithBackup}},
       0, FileVerdict::Edited, FileTrouble::None},
      {{"edited, no original", {R::Original, R::Edited, R::Original}},
       0, FileVerdict::NoOriginal, FileTrouble::None},
      {{"unknown layout", {R::Original, R::UnknownLayout, R::Original}},
       8, FileVerdict::NotRecognised, FileTrouble::UnknownLayout},
      {{"unknown layout alone", {R::EditedWithBackup, R::UnknownLayout, R::EditedWithBackup}},
       8, FileVerdict::NotRecognised, FileTrouble::UnknownLayout},
      {{"damaged", {R::Original, R::Damaged, R::Original}}, 5, FileVerdict::Damaged,
       FileTrouble::Damaged},
      {{"damaged alone", {R::EditedWithBackup, R::Damaged, R::EditedWithBackup}}, 5,
       FileVerdict::Damaged, FileTrouble::Damaged},
      {{"missing file", {R::Original, R::Missing, R::Original}}, 5, FileVerdict::Missing,
       FileTrouble::Missing},
      {{"missing switch", {R::Original, R::Original, R::Original}, kChatSwitchMissing}, 4,
       std::nullopt, FileTrouble::None},
      {{"wrong folder", {R::Original, R::Original, R::Original}, kAllSwitches, false}, 6,
       std::nullopt, FileTrouble::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installation.name);
    const OperationOutcome menu = Menu(c.installation, true, "");
    const OperationOutcome commandLine = CommandLine(c.installation, {u"/remove"});
    const window::ActionResult window = Window(c.installation, true);
    // The counter is not set back between these cases, so zero here means that no case so far has
    // asked anything.
    EXPECT_EQ(windowQuestions, 0);
    EXPECT_EQ(commandLine.kind, OperationKind::Removal);
    EXPECT_EQ(commandLine.exitCode, c.exitCode);
    // An ASSERT, because the lines below dereference the chat outcome whenever the case expects
    // one.
    ASSERT_EQ(commandLine.files[kChat].has_value(), c.chat.has_value());
    if (c.chat) {
      EXPECT_EQ(commandLine.files[kChat]->removal, c.chat);
      EXPECT_EQ(commandLine.files[kChat]->trouble, c.chatTrouble);
      EXPECT_EQ(commandLine.files[kChat]->path, root.InstallPathText() +
                                                     std::u16string(kSkinFileTable[kChat].skin));
    }
    EXPECT_NE(commandLine.guard, GuardEnd::Ended);
    EXPECT_FALSE(commandLine.lines.empty());
    ExpectSameOutcome(commandLine, window);
    ExpectSameWork(commandLine, menu, "command line and menu");
  }
}

TEST_F(FrontEndsAgreeWholeRun, Restore) {
  struct Case {
    Installation installation;
    int exitCode;
    std::optional<RestoreResult> chat;
    FileTrouble chatTrouble;
  };
  using R = Row;
  // In the third case the chat skin is the edited text with a version line in front. Its backup
  // lacks that line, so putting it back would lose the update. That calls for the question, and
  // the answer no ends in Refused and exit code 5.
  const Case cases[] = {
      {{"after a removal", {R::EditedWithBackup, R::EditedWithBackup, R::EditedWithBackup}}, 0,
       RestoreResult::Restored, FileTrouble::None},
      {{"nothing to restore", {R::Original, R::Original, R::Original}}, 0,
       RestoreResult::NoBackup, FileTrouble::None},
      {{"not the original, answered no", {R::EditedWithBackup, R::Foreign, R::EditedWithBackup}},
       5, RestoreResult::Refused, FileTrouble::Refused},
      {{"wrong folder", {R::EditedWithBackup, R::EditedWithBackup, R::EditedWithBackup},
        kAllSwitches, false},
       6, std::nullopt, FileTrouble::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.installation.name);
    // Set back for each case, since the check below expects exactly one question when the restore
    // is refused and none otherwise.
    windowQuestions = 0;
    // 2 answers the restore's question no.
    const OperationOutcome menu = Menu(c.installation, false, "2\n");
    const OperationOutcome commandLine = CommandLine(c.installation, {u"/restore"});
    const window::ActionResult window = Window(c.installation, false);
    EXPECT_EQ(windowQuestions, c.chat == RestoreResult::Refused ? 1 : 0);
    EXPECT_EQ(commandLine.kind, OperationKind::Restore);
    EXPECT_EQ(commandLine.exitCode, c.exitCode);
    ASSERT_EQ(commandLine.files[kChat].has_value(), c.chat.has_value());
    if (c.chat) {
      EXPECT_EQ(commandLine.files[kChat]->restore, c.chat);
      EXPECT_EQ(commandLine.files[kChat]->trouble, c.chatTrouble);
    }
    // Compares the work only, not the guard's exact value or the lines of the two. The window's
    // lines are still held against its own outcome below.
    ExpectSameWork(commandLine, window.outcome, "command line and window");
    ExpectSameWork(commandLine, menu, "command line and menu");
    EXPECT_EQ(window.lines, LinesText(window.outcome));
  }
}

// The logon entry has no menu choice: the command line's and the window's.
TEST_F(FrontEndsAgreeWholeRun, LogonEntry) {
  const Installation installation{"fresh", {Row::Original, Row::Original, Row::Original}};
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    const OperationOutcome commandLine =
        CommandLine(installation, {u"/autostart", on ? u"on" : u"off"});
    // Runs on top of what the command line has just done, without laying the folder again.
    // Switching on what is already on, or off what is already off, must therefore give the same
    // outcome and the same lines.
    const window::ActionResult logon = window::SetAutostart(on, false);
    EXPECT_EQ(commandLine.kind, on ? OperationKind::LogonOn : OperationKind::LogonOff);
    ExpectSameOutcome(commandLine, logon);
  }
}

}  // namespace
