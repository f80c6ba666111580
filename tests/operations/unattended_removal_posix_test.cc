// The command line's removal of a large main window file against real
// processes: what its check for work read is what it backs up and edits
// while no messenger was running, and what is on the disk once the guard
// ended one.
#include "operations/unattended_removal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "messenger/installation.h"
#include "operations/drivers.h"
#include "platform/stop_switch_posix.h"
#include "process/messages.h"
#include "skin/recipe_fixture.h"
#include "skin/skin_lineage.h"
#include "support/messenger_elsewhere.h"
#include "support/recording_reporter.h"
#include "support/settings_override.h"
#include "support/stand_in_messenger.h"
#include "support/utf16_bytes.h"

namespace {

using messenger::kMainWindowSkin;

// The fixture's main window grown past kPiecesFrom by rows of `filler`,
// so that it is read in pieces.
std::string LargeMainBytes(const std::u16string& text, std::u16string_view filler) {
  std::u16string rows;
  while (2 * (rows.size() + text.size()) < kPiecesFrom + (64 << 10)) {
    ((rows += u"<tr name=\"") += filler) += u"\" height=\"1\"><td>가</td></tr>\n";
  }
  std::u16string large = text;
  large.insert(large.find(u'\n') + 1, rows);
  return test_support::SkinFileBytes(large);
}

// Starts a stand-in messenger when `running`; fails when it does not show
// in the process list, or when another messenger does.
void StartMessengerIf(bool running, std::optional<test_support::StandInMessenger>& messenger) {
  if (running) {
    messenger.emplace();
    ASSERT_TRUE(test_support::AppearsInProcessList(messenger->Pid()));
  }
  const std::vector<pid_t> mine = messenger ? std::vector<pid_t>{messenger->Pid()}
                                            : std::vector<pid_t>{};
  if (auto other = test_support::OtherMessenger(mine)) {
    FAIL() << test_support::kMessengerElsewhere << " (pid " << *other << ")";
  }
}

// Records what is said and, at the first line of `text`, runs `act`.
class ActingReporter final : public Reporter {
 public:
  ActingReporter(std::u16string text, std::function<void()> act)
      : text_(std::move(text)), act_(std::move(act)) {}
  void Report(const ReportedLine& line) override {
    kept.Report(line);
    if (act_ && line.text == text_) std::exchange(act_, nullptr)();
  }
  test_support::RecordingReporter kept;

 private:
  std::u16string text_;
  std::function<void()> act_;
};

TEST(UnattendedRemovalProcessTest, ALargeMainWindowIsReadOnceUnlessTheGuardEndedTheMessenger) {
  struct Case {
    const char* name;
    bool messengerRunning;
    bool endRunning;
    UnattendedRemovalRun::End end;
  };
  const Case cases[] = {
      // The file's bytes are read once in all.
      {"nothing running", false, true, UnattendedRemovalRun::End::Ran},
      // As it ends, the stand-in's file is saved anew, a new file put in
      // its place (by the test, at the guard's line that it runs): that
      // file is backed up and edited.
      {"ended by the guard", true, true, UnattendedRemovalRun::End::Ran},
      // Left running: nothing is written, not even a copy beside the file.
      {"left running", true, false, UnattendedRemovalRun::End::MessengerRunning},
  };
  const std::string original = LargeMainBytes(skin_test::kMainOriginal, u"spare_tr");
  const std::string written = LargeMainBytes(skin_test::kMainOriginal, u"later_tr");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const skin_test::TempFolder root;
    root.Write(u"TolvekNoAD.ini", skin_test::IniBytes(skin_test::kAllSwitchesOn));
    const Installation context =
        test_support::ContextAt(root.InstallPathText(), root.WideBelow(u"TolvekNoAD.ini"));
    root.Write(kMainWindowSkin, original);
    const std::size_t row = messenger::SkinFileIndex(kMainWindowSkin);
    const std::u16string_view backup = messenger::kSkinFileTable[row].backup;
    const std::string skinPath = root.Below(kMainWindowSkin).string();

    std::optional<test_support::StandInMessenger> messenger;
    ASSERT_NO_FATAL_FAILURE(StartMessengerIf(c.messengerRunning, messenger));
    ActingReporter reporter(guard_text::kRunning, [&] {
      root.Write(u"SKINS\\DEFSKIN\\saved.new", written);
      std::filesystem::rename(root.Below(u"SKINS\\DEFSKIN\\saved.new"), skinPath);
    });
    UnattendedRemovalRequest request;
    request.endRunning = c.endRunning;
    UnattendedRemovalRun run;
    platform::posix::CountReadsOf(skinPath);
    {
      InstallationLock lock;
      run = RunUnattendedRemoval(reporter, context, lock, request, {});
    }
    const std::uint64_t readBytes = platform::posix::CountedReadBytes();
    platform::posix::CountReadsOf("");

    EXPECT_EQ(run.end, c.end);
    // The original: read once by the check, and again by the recipe only
    // when it was not replaced meanwhile.
    if (!c.messengerRunning) {
      EXPECT_GE(readBytes, original.size());
      EXPECT_LT(readBytes, 2 * original.size());
    }
    EXPECT_EQ(run.messengerEnded, c.messengerRunning && c.endRunning);
    EXPECT_EQ(root.Names(u"SKINS\\DEFSKIN"), std::vector<std::string>{"Main_View.xml"});
    if (c.end != UnattendedRemovalRun::End::Ran) {
      // Megabytes: compared, never printed.
      EXPECT_TRUE(root.Read(kMainWindowSkin) == (c.messengerRunning ? written : original));
      EXPECT_FALSE(root.Exists(backup));
      continue;
    }
    ASSERT_TRUE(run.removal.files[row].has_value());
    EXPECT_EQ(run.removal.files[row]->result, PatchResult::Saved);
    EXPECT_TRUE(run.removal.files[row]->changed);
    const std::string& judged = c.messengerRunning ? written : original;
    EXPECT_TRUE(root.Read(backup) == judged);
    EXPECT_TRUE(root.Read(kMainWindowSkin) ==
                LargeMainBytes(skin_test::kMainEdited,
                               c.messengerRunning ? std::u16string_view(u"later_tr")
                                                  : std::u16string_view(u"spare_tr")));
  }
}

// Answers the question whether to end the messenger, and counts it.
class CountingQuestioner final : public Questioner {
 public:
  GuardAnswer AskMessengerRunning() override {
    ++asked;
    return GuardAnswer::EndMessenger;
  }
  Answer AskRestoreAnyway() override { return Answer::No; }
  Answer AskAdministrator() override { return Answer::No; }
  int asked = 0;
};

// The window's removal asks about a running messenger before it takes the
// lock; while none runs it looks at no file for that, so each file is read
// once, the large main window included.
TEST(UnattendedRemovalProcessTest, TheWindowsRoadReadsEachFileOnceWhileNoMessengerRuns) {
  const std::string large = LargeMainBytes(skin_test::kMainOriginal, u"spare_tr");
  const std::string chat = test_support::SkinFileBytes(skin_test::kChatOriginal);
  for (const bool running : {false, true}) {
    for (const std::u16string_view counted : {kMainWindowSkin, messenger::kChatWindowSkin}) {
      SCOPED_TRACE(std::string(running ? "running, " : "nothing running, ") +
                   (counted == kMainWindowSkin ? "the main window" : "the chat window"));
      const skin_test::TempFolder root;
      root.Write(u"TolvekNoAD.ini", skin_test::IniBytes(skin_test::kAllSwitchesOn));
      const Installation context =
          test_support::ContextAt(root.InstallPathText(), root.WideBelow(u"TolvekNoAD.ini"));
      root.Write(u"BIN\\TolvekMain.exe", "stand-in");
      root.Write(kMainWindowSkin, large);
      root.Write(messenger::kChatWindowSkin, chat);
      root.Write(messenger::kMemoReadWindowSkin, test_support::SkinFileBytes(skin_test::kMemoOriginal));
      const std::string& bytes = counted == kMainWindowSkin ? large : chat;
      std::optional<test_support::StandInMessenger> messenger;
      ASSERT_NO_FATAL_FAILURE(StartMessengerIf(running, messenger));
      CountingQuestioner questioner;
      test_support::RecordingReporter reporter;
      RemovalRequest request;
      request.unattended = true;
      request.askFirst = true;
      platform::posix::CountReadsOf(root.Below(counted).string());
      const OperationOutcome outcome = DriveRemoval(context, questioner, reporter, request);
      const std::uint64_t readBytes = platform::posix::CountedReadBytes();
      platform::posix::CountReadsOf("");

      EXPECT_EQ(outcome.exitCode, 0);
      EXPECT_EQ(questioner.asked, running ? 1 : 0);
      EXPECT_GE(readBytes, bytes.size());
      // An ended messenger may have written its files: read again then.
      if (!running) {
        EXPECT_LT(readBytes, 2 * bytes.size());
      }
      EXPECT_TRUE(root.Read(messenger::BackupOf(counted)) == bytes);
    }
  }
}

}  // namespace
