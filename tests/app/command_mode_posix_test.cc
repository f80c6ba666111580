// The logon run's check for work, on whole runs of the Linux build: what it
// must find after an update brought the ads back under any mix of switches,
// and what it must not call "nothing to do".
#include "app/command_mode.h"
#include "operations/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "app/messages.h"
#include "backup/messages.h"
#include "platform/path_posix.h"
#include "skin/skin_lineage.h"
#include "support/disk_log.h"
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

const std::vector<std::string> kLogonRun = {"/remove", "/yes", "/restart", "/quiet"};
const std::vector<std::string> kByHand = {"/remove", "/yes"};

// The messenger's files; `large` pads the main window file past the size
// that is read in pieces, with a comment after its first line.
NativeFiles Originals(bool updated, bool large = false) {
  NativeFiles files;
  for (std::size_t i = 0; i < kNativeSkins.size(); ++i) {
    const std::size_t padding = large && i == 0 ? static_cast<std::size_t>(kPiecesFrom / 2) : 0;
    files[i] = DemoSkin(kNativeSkins[i], updated, padding);
  }
  return files;
}

class LogonWholeRun : public ::testing::Test {
 protected:
  int Run(const std::vector<std::string>& args, std::vector<std::string> env = {},
          bool logged = false) {
    NativeRun run;
    run.args = args;
    run.env = std::move(env);
    run.logged = logged;
    const int code = tool_.Run(run);
    EXPECT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
    return code;
  }

  // The skins and backups a removal with the INI in effect makes of `own`
  // on a fresh installation.
  std::pair<MaybeNativeFiles, MaybeNativeFiles> FreshRemoval(const NativeFiles& own) {
    tool_.Lay(NativeLayout{AllOf(own), {}, {}});
    EXPECT_EQ(Run(kByHand), 0) << tool_.Output();
    return {tool_.Skins(), tool_.Backups()};
  }

  NativeTool tool_;
};

struct SwitchCase {
  const char* name;
  const char* ini;
};

const SwitchCase kMixedSwitches[] = {
    {"no blank row",
     "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=0\nMainView_InfoPanel=1\n"
     "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n"},
    {"chat switch off",
     "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
     "MainView_QuickLaunch=1\nMainChat_AD=0\nMemoRead_AD=1\n"},
    {"main window's info panel alone, memo off",
     "[TolvekNoAD]\nMainView_AD=0\nMainView_Blank=0\nMainView_InfoPanel=1\n"
     "MainView_QuickLaunch=0\nMainChat_AD=1\nMemoRead_AD=0\n"},
    {"main window's ticker alone",
     "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=0\nMainView_InfoPanel=0\n"
     "MainView_QuickLaunch=1\nMainChat_AD=0\nMemoRead_AD=0\n"},
};

// After an update that brought the ads back, whether it wrote the same
// original again or a newer build's, the logon run finds the work and does
// it as a first removal would; the run after it finds nothing to do and
// touches nothing.
TEST_F(LogonWholeRun, FindsTheAdsAnUpdateBroughtBackUnderMixedSwitches) {
  for (const SwitchCase& c : kMixedSwitches) {
    tool_.SetIni(c.ini);
    for (const bool newerBuild : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (newerBuild ? ", a newer build" : ", the same original"));
      const NativeFiles own = Originals(newerBuild);
      const auto [edited, backups] = FreshRemoval(own);
      ASSERT_NE(edited, AllOf(own)) << "the switches edit nothing";

      tool_.Lay(NativeLayout{AllOf(own), AllOf(Originals(false)), {}});
      EXPECT_EQ(Run(kLogonRun), 0) << tool_.Output();
      EXPECT_EQ(tool_.Skins(), edited);
      EXPECT_EQ(tool_.Backups(), backups);

      EXPECT_EQ(Run(kByHand, {}, true), 0);
      EXPECT_NE(tool_.Output().find(Utf8(operation_text::kNothingToDo)), std::string::npos)
          << tool_.Output();
      for (const test_support::DiskCall& call : test_support::ReadDiskLog(tool_.Log())) {
        EXPECT_FALSE(call.path.starts_with(tool_.Install().string()))
            << "the run wrote: " << call.kind << " " << call.path;
      }
      EXPECT_EQ(tool_.Skins(), edited);
    }
  }
}

// A skin file that fails to read part way through is not wholly readable:
// the logon run says so and fails, instead of "nothing to do", and nothing
// is saved or renewed from it. The main window file is large enough to be
// read in pieces, its bad sector past the first of them.
TEST_F(LogonWholeRun, ABadSectorPartWayIsReportedAndNothingIsWrittenFromIt) {
  const NativeFiles own = Originals(false, true);
  const NativeFiles newer = Originals(true, true);
  const auto [edited, backups] = FreshRemoval(own);
  ASSERT_EQ(backups, AllOf(own));

  struct State {
    const char* name;
    MaybeNativeFiles skins;
  };
  const State states[] = {
      {"ad-free already", edited},
      {"updated to a newer build", AllOf(newer)},
  };
  for (const State& state : states) {
    for (const std::size_t row : {std::size_t{0}, std::size_t{1}}) {
      SCOPED_TRACE(std::string(state.name) + ", a bad sector in " + kNativeSkins[row]);
      tool_.Lay(NativeLayout{state.skins, AllOf(own), {}});
      const std::size_t size = state.skins[row]->size();
      const std::size_t offset = row == 0 ? size - (1 << 20) : size / 2;
      ASSERT_GT(offset, 16u);
      const std::string bad = "TOLVEKNOAD_FAIL_READ=" + std::to_string(offset) + ":" +
                              tool_.Skin(kNativeSkins[row]).string();

      EXPECT_EQ(Run(kLogonRun, {bad}), 5) << tool_.Output();
      const std::string output = tool_.Output();
      EXPECT_EQ(output.find(Utf8(operation_text::kNothingToDo)), std::string::npos) << output;
      EXPECT_NE(output.find(Utf8(operation_text::kOutcomeNotWhollyReadable)), std::string::npos)
          << output;
      const MaybeNativeFiles skins = tool_.Skins();
      EXPECT_TRUE(skins[row] == state.skins[row]) << kNativeSkins[row] << " was written";
      EXPECT_TRUE(tool_.Backups()[row] == own[row]) << "its backup was renewed";
      EXPECT_EQ(tool_.Leftovers(), std::set<std::string>());
    }
  }
}

// Switches that turn every edit off leave the files unread: neither the
// removal nor the dry run may call skins full of ads ad-free. The switch
// that no edit reads does not count.
TEST_F(LogonWholeRun, SwitchesThatTurnEveryEditOffAreSaidAsSuch) {
  struct Settings {
    const char* name;
    const char* ini;
  };
  const Settings settings[] = {
      {"all six off",
       "[TolvekNoAD]\nMainView_AD=0\nMainView_Blank=0\nMainView_InfoPanel=0\n"
       "MainView_QuickLaunch=0\nMainChat_AD=0\nMemoRead_AD=0\n"},
      {"only the unread switch on",
       "[TolvekNoAD]\nMainView_AD=0\nMainView_Blank=0\nMainView_InfoPanel=0\n"
       "MainView_QuickLaunch=1\nMainChat_AD=0\nMemoRead_AD=0\n"},
  };
  const NativeFiles own = Originals(false);
  for (const Settings& setting : settings) {
    tool_.SetIni(setting.ini);
    for (const std::vector<std::string>& args :
         {kByHand, kLogonRun, std::vector<std::string>{"/remove", "/dry-run"}}) {
      SCOPED_TRACE(std::string(setting.name) + ", " + args.back());
      tool_.Lay(NativeLayout{AllOf(own), {}, {}});
      EXPECT_EQ(Run(args), 0) << tool_.Output();
      const std::string output = tool_.Output();
      // The logon run prints nothing when it has nothing to do.
      if (args != kLogonRun) {
        EXPECT_NE(output.find(Utf8(operation_text::kNothingToDoEveryEditOff)), std::string::npos)
            << output;
      }
      EXPECT_EQ(output.find(Utf8(operation_text::kNothingToDo)), std::string::npos) << output;
      EXPECT_EQ(tool_.Skins(), AllOf(own));
      EXPECT_FALSE(std::filesystem::exists(tool_.Install() / "BackUP"));
    }
  }
}

// The block's last line names a failure whenever a file failed, whatever
// became of the others, and the command line ends with 5: a backup that
// could not be renewed for a file whose switch is off, a save that failed
// beside files edited, a backup that could not be moved back beside
// backups restored.
TEST_F(LogonWholeRun, TheVerdictNamesAFailureWhateverTheOtherFilesCameTo) {
  const NativeFiles own = Originals(false);
  const NativeFiles newer = Originals(true);
  const MaybeNativeFiles edited = FreshRemoval(own).first;
  const char* const chatOff =
      "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
      "MainView_QuickLaunch=1\nMainChat_AD=0\nMemoRead_AD=1\n";
  struct Case {
    const char* name;
    const char* ini;
    MaybeNativeFiles skins;
    MaybeNativeFiles backups;
    std::string failure;  // for TOLVEKNOAD_FAIL_CALL
    bool restore;
    const char16_t* verdict;
    const char16_t* notSaid;  // the verdict had nothing failed
  };
  const Case cases[] = {
      {"renewal of a switched-off file", chatOff, {own[0], newer[1], own[2]},
       {std::nullopt, own[1], std::nullopt}, "copy:1:EIO", false, operation_text::kVerdictSomeFailed,
       operation_text::kVerdictRemoved},
      {"a save beside edited files", test_support::kAllSwitchesOn, AllOf(own), {}, "rename:1:EIO",
       false, operation_text::kVerdictSomeFailed, operation_text::kVerdictRemoved},
      {"a move back beside restored files", test_support::kAllSwitchesOn, edited, AllOf(own),
       "rename:1:EIO", true, operation_text::kVerdictSomeNotRestored, operation_text::kVerdictRestored},
  };
  tool_.RegisterInstallPath();
  for (const Case& c : cases) {
    tool_.SetIni(c.ini);
    for (const bool menu : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (menu ? ", the menu" : ", the command line"));
      tool_.Lay(NativeLayout{c.skins, c.backups, {}});
      NativeRun run;
      if (menu) {
        run.input = c.restore ? "2\n" : "1\n";
        run.noPath = true;
      } else {
        run.args = c.restore ? std::vector<std::string>{"/restore", "/yes"} : kByHand;
      }
      run.env = {"TOLVEKNOAD_FAIL_CALL=" + c.failure};
      const int code = tool_.Run(run);
      ASSERT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
      const std::string output = tool_.Output();
      EXPECT_EQ(code, menu ? 0 : 5) << output;
      // The command line's removal ends with its file lines and the exit code.
      if (menu || c.restore) {
        EXPECT_NE(output.find(Utf8(c.verdict)), std::string::npos) << output;
      }
      EXPECT_EQ(output.find(Utf8(c.notSaid)), std::string::npos) << output;
      // The others went on: the failure is not a stop.
      EXPECT_NE(tool_.Skins(), c.skins) << output;
    }
  }
}

// A restore with a file it refuses (an edit, but not of the backup beside
// it): on the command line it fails unless /force is given; the menu asks
// "restore anyway" only then; and the administrator's copy after a refusal
// for rights gets /force only when it was given or answered. The refusal
// for rights is the first rename failing with EACCES; the copy meets the
// same failure at its own first rename, a file it is not asked about.
TEST_F(LogonWholeRun, ARefusedFileIsRestoredOnlyWhenTheUserSaidSo) {
  const NativeFiles own = Originals(false);
  const MaybeNativeFiles edited = FreshRemoval(own).first;
  const MaybeNativeFiles newerEdited = FreshRemoval(Originals(true)).first;
  ASSERT_NE(newerEdited[1], edited[1]);
  const std::string rightsRefused = "TOLVEKNOAD_FAIL_CALL=rename:1:EACCES";
  const std::string menu = "2\n";
  const std::string no = "2\n";
  const std::string yes = "1\n";

  struct Case {
    const char* name;
    bool refused;  // the chat window's file is not an edit of its backup
    std::vector<std::string> args;  // none: the menu, with `input`
    std::string input;
    bool failRename;
    bool chatRestored;
    int code;
  };
  const Case cases[] = {
      {"command line", true, {"/restore"}, "", false, false, 5},
      {"command line, /force", true, {"/restore", "/force"}, "", false, true, 0},
      {"command line, all this tool's edits", false, {"/restore"}, "", false, true, 0},
      {"relaunched", true, {"/restore", "/elevate"}, "", true, false, 5},
      {"relaunched with /force", true, {"/restore", "/force", "/elevate"}, "", true, true, 5},
      {"menu, left as it is", true, {}, menu + no, false, false, 0},
      {"menu, restored anyway", true, {}, menu + yes, false, true, 0},
      {"menu, nothing refused", false, {}, menu, false, true, 0},
      {"menu, left as it is, relaunched", true, {}, menu + no + yes, true, false, 5},
      {"menu, restored anyway, relaunched", true, {}, menu + yes + yes, true, true, 5},
  };
  tool_.RegisterInstallPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MaybeNativeFiles skins = edited;
    if (c.refused) skins[1] = newerEdited[1];
    tool_.Lay(NativeLayout{skins, AllOf(own), {}});
    NativeRun run;
    run.args = c.args;
    run.noPath = c.args.empty();
    run.input = c.input;
    if (c.failRename) run.env = {rightsRefused};
    const int code = tool_.Run(run);
    ASSERT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
    EXPECT_EQ(code, c.code) << tool_.Output();
    EXPECT_EQ(tool_.Output().find(Utf8(app_text::kRestoreAnywayQuestion)) != std::string::npos,
              c.args.empty() && c.refused)
        << tool_.Output();
    EXPECT_TRUE(tool_.Skins()[1] == (c.chatRestored ? own[1] : skins[1]))
        << "the chat window's file is " << (c.chatRestored ? "not " : "") << "restored\n"
        << tool_.Output();
    EXPECT_TRUE(tool_.Backups()[1] == (c.chatRestored ? std::nullopt : std::optional(own[1])));
  }
}

}  // namespace
