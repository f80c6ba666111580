// A program that holds a skin file open (a virus scanner, an indexer), as
// the posix layer injects it at the call, during whole runs: the run says
// once that it waits, goes on when the file is let go, and otherwise names
// the held file and ends with 5. Never the rights line, exit code 7 or the
// administrator's copy for it; a missing right injected at the same call
// still is one.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/messages.h"
#include "backup/messages.h"
#include "platform/path_posix.h"
#include "skin/messages.h"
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
using test_support::Occurrences;

// The part of a line after its file name.
std::string AfterName(const char16_t* line) {
  const std::string text = Utf8(line);
  return text.substr(text.find("%s") + 2, 40);
}

constexpr char kChatOff[] =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=0\nMemoRead_AD=1\n";

enum class Start { Fresh, Removed };
enum class After {
  Edited,        // every skin edited, the backups the originals
  Untouched,     // as the run found them
  Restored,      // the originals back, no backups
  ChatLeftOut,   // the chat window as it was, the others edited
};

struct Case {
  const char* name;
  Start start;
  const char* ini;
  std::vector<std::string> args;  // none: the menu, answered by `input`
  std::string input;
  std::string fail;    // TOLVEKNOAD_FAIL_CALL
  int waitMs;          // TOLVEKNOAD_HELD_WAIT_MS
  int code;            // -1 for the menu, which ends with 0 whatever it did
  bool waits;          // the wait line, once
  const char16_t* failure;  // the line after the file's name, if any
  bool rights;
  After after;
};

TEST(HeldFileWholeRun, IsWaitedForThenNamedAndNeverARightsRefusal) {
  NativeTool tool;
  NativeFiles originals;
  for (std::size_t i = 0; i < kNativeSkins.size(); ++i) originals[i] = DemoSkin(kNativeSkins[i], false);
  tool.Lay(NativeLayout{AllOf(originals), {}, {}});
  NativeRun first;
  first.args = {"/remove", "/yes"};
  const int firstCode = tool.Run(first);
  ASSERT_NE(firstCode, kMessengerRunning) << test_support::kMessengerElsewhere;
  ASSERT_EQ(firstCode, 0) << tool.Output();
  const MaybeNativeFiles edited = tool.Skins();
  tool.RegisterInstallPath();

  const std::vector<std::string> removal = {"/remove", "/yes"};
  const std::vector<std::string> restore = {"/restore"};
  const char16_t* held = skin_text::kHeldByAnotherProgram;
  // The removal's saves are renames in the order chat, memo, main; its
  // first backups are links, and a backup still a link of an unedited file
  // is separated at the end by a copy renamed into place. The restore
  // moves main, chat, memo back.
  const Case cases[] = {
      {"removal, let go within the wait", Start::Fresh, test_support::kAllSwitchesOn, removal, "",
       "rename:1:HELD:2", 1000, 0, true, nullptr, false, After::Edited},
      {"removal, held past the wait", Start::Fresh, test_support::kAllSwitchesOn, removal, "",
       "rename:1:HELD:1000", 300, 5, true, held, false, After::Untouched},
      {"menu removal, held past the wait", Start::Fresh, test_support::kAllSwitchesOn, {}, "1\n",
       "rename:1:HELD:1000", 300, -1, true, held, false, After::Untouched},
      {"restore, let go within the wait", Start::Removed, test_support::kAllSwitchesOn, restore, "",
       "rename:2:HELD:3", 1000, 0, true, nullptr, false, After::Restored},
      {"restore, held past the wait", Start::Removed, test_support::kAllSwitchesOn, restore, "",
       "rename:1:HELD:1000", 300, 5, true, held, false, After::Untouched},
      {"menu restore, held past the wait", Start::Removed, test_support::kAllSwitchesOn, {}, "2\n",
       "rename:1:HELD:1000", 300, -1, true, held, false, After::Untouched},
      {"removal, a missing right at the same call", Start::Fresh, test_support::kAllSwitchesOn,
       removal, "", "rename:1:EACCES", 1000, 7, false, nullptr, true, After::Untouched},
      {"restore, a missing right at the same call", Start::Removed, test_support::kAllSwitchesOn,
       restore, "", "rename:1:EACCES", 1000, 7, false, nullptr, true, After::Untouched},
      {"separation of an unedited file's backup fails", Start::Fresh, kChatOff, removal, "",
       "rename:3:EIO", 1000, 5, false, backup_text::kSeparateFailed, false, After::ChatLeftOut},
      {"separation of an unedited file's backup is held", Start::Fresh, kChatOff, removal, "",
       "rename:3:HELD:1000", 300, 5, true, held, false, After::ChatLeftOut},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tool.SetIni(c.ini);
    const MaybeNativeFiles skins = c.start == Start::Removed ? edited : AllOf(originals);
    const MaybeNativeFiles backups = c.start == Start::Fresh ? MaybeNativeFiles{} : AllOf(originals);
    tool.Lay(NativeLayout{skins, backups, {}});
    NativeRun run;
    run.args = c.args;
    run.noPath = c.args.empty();
    run.input = c.input;
    run.env = {"TOLVEKNOAD_FAIL_CALL=" + c.fail,
               "TOLVEKNOAD_HELD_WAIT_MS=" + std::to_string(c.waitMs)};
    const int code = tool.Run(run);
    ASSERT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
    const std::string output = tool.Output();
    if (c.code >= 0) {
      EXPECT_EQ(code, c.code) << output;
    }

    EXPECT_EQ(Occurrences(output, Utf8(skin_text::kWaitingForHeldFile)),
              c.waits ? 1u : 0u)
        << output;
    if (c.failure != nullptr) {
      EXPECT_NE(output.find(AfterName(c.failure)), std::string::npos) << output;
    }
    if (c.failure != held) {
      EXPECT_EQ(output.find(AfterName(held)), std::string::npos) << output;
    }
    // Neither the rights line nor the administrator's copy or its offer.
    EXPECT_EQ(output.find("관리자 권한") != std::string::npos, c.rights) << output;

    const MaybeNativeFiles after = tool.Skins();
    const MaybeNativeFiles backupsAfter = tool.Backups();
    for (std::size_t i = 0; i < kNativeSkins.size(); ++i) {
      SCOPED_TRACE(kNativeSkins[i]);
      switch (c.after) {
        case After::Edited:
          EXPECT_TRUE(after[i] == edited[i]);
          EXPECT_TRUE(backupsAfter[i] == originals[i]);
          break;
        case After::Untouched:
          EXPECT_TRUE(after[i] == skins[i]);
          // A backup made before the refusal is the original.
          if (backupsAfter[i] || c.start == Start::Removed) {
            EXPECT_TRUE(backupsAfter[i] == originals[i]);
          }
          break;
        case After::Restored:
          EXPECT_TRUE(after[i] == originals[i]);
          EXPECT_FALSE(backupsAfter[i].has_value());
          break;
        case After::ChatLeftOut:
          EXPECT_TRUE(after[i] == (i == 1 ? AllOf(originals)[i] : edited[i]));
          EXPECT_TRUE(backupsAfter[i] == originals[i]);
          break;
      }
    }
    EXPECT_EQ(tool.Leftovers(), std::set<std::string>());
  }
}

}  // namespace
