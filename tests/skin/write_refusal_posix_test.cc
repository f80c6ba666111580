// A refused write is judged before it is said: a file another program holds
// is tried again with growing pauses within the run's one budget, a missing
// right is told at once. The posix layer injects both at the call.
#include "skin/write_refusal.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/read_only_posix.h"
#include "platform/stop_switch_posix.h"
#include "skin/held_file_wait.h"
#include "skin/messages.h"
#include "support/recording_reporter.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using platform::posix::DiskChange;
using std::chrono::milliseconds;

class WriteRefusalTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write(u"skin.xml", "old"); }
  void TearDown() override { platform::posix::InjectDiskFailure(DiskChange::Rename, 0, 0); }

  // A wait of `budget` whose pauses are noted, not slept.
  HeldFileWait Wait(milliseconds budget) {
    return HeldFileWait(budget, [this](milliseconds pause) { pauses_.push_back(pause); });
  }

  WriteTry Save() {
    return WriteWhileHeldWaiting(reporter_, target_, {},
                                 [&] { return platform::ReplaceFileContents(target_, "new"); });
  }

  std::size_t WaitLines() const {
    std::size_t count = 0;
    for (const test_support::KeptLine& line : reporter_.lines) {
      count += line.text == skin_text::kWaitingForHeldFile;
    }
    return count;
  }

  test_support::TempFolder dir_;
  std::u16string target_ = dir_.WideBelow(u"skin.xml");
  test_support::RecordingReporter reporter_;
  std::vector<milliseconds> pauses_;
};

TEST_F(WriteRefusalTest, AHeldFileIsWaitedForAndAMissingRightIsNot) {
  struct Case {
    const char* name;
    std::function<void()> inject;
    bool readOnly;
    unsigned error;
    Refusal refusal;  // when the error is not 0
    std::vector<milliseconds> pauses;
    const char* content;
  };
  const auto held = [](std::uint64_t times) {
    return [times] { platform::posix::InjectHeldFile(DiskChange::Rename, 1, times); };
  };
  const auto failing = [](int error) {
    return [error] { platform::posix::InjectDiskFailure(DiskChange::Rename, 1, error); };
  };
  const Case cases[] = {
      {"let go after two tries", held(2), false, 0, Refusal::Other, {100ms, 200ms}, "new"},
      {"held past the budget", held(100), false, platform::kErrorAccessDenied, Refusal::Held,
       {100ms, 200ms, 400ms, 300ms}, "old"},
      {"a sharing violation, once", failing(EBUSY), false, 0, Refusal::Other, {100ms}, "new"},
      {"a missing right", failing(EACCES), false, platform::kErrorAccessDenied, Refusal::Rights,
       {}, "old"},
      {"a disk that fails", failing(EIO), false, platform::kErrorWriteFault, Refusal::Other, {},
       "old"},
      // The posix layer refuses to delete a read-only file as Windows does;
      // no wait and no rights help there.
      {"deleting a read-only file", [] {}, true, platform::kErrorAccessDenied, Refusal::Other, {}, "old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write(u"skin.xml", "old");
    reporter_.lines.clear();
    pauses_.clear();
    c.inject();
    const std::string native = dir_.Below(u"skin.xml").string();
    if (c.readOnly) {
      ASSERT_EQ(platform::posix::SetReadOnly(native, true), 0);
    }
    const WriteTry tried = [&] {
      const HeldFileWait wait = Wait(1000ms);
      if (!c.readOnly) return Save();
      return WriteWhileHeldWaiting(reporter_, target_, {},
                                   [&] { return platform::DeleteFileAt(target_); });
    }();
    if (c.readOnly) {
      ASSERT_EQ(platform::posix::SetReadOnly(native, false), 0);
    }
    platform::posix::InjectDiskFailure(DiskChange::Rename, 0, 0);

    EXPECT_EQ(tried.error, c.error);
    if (c.error != 0) {
      EXPECT_EQ(tried.refusal, c.refusal);
    }
    EXPECT_EQ(pauses_, c.pauses);
    EXPECT_EQ(WaitLines(), c.pauses.empty() ? 0u : 1u);
    EXPECT_EQ(dir_.Read(u"skin.xml"), c.content);
    // Neither the save's temporary files nor the probes stay.
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"skin.xml"});
  }
}

// The budget is the run's, not the step's: a second held file after the
// budget is spent is named at once, and the wait is said only once.
TEST_F(WriteRefusalTest, TheBudgetAndTheWaitLineAreTheRunsOwn) {
  const HeldFileWait run = Wait(300ms);
  platform::posix::InjectHeldFile(DiskChange::Rename, 1, 100);
  const WriteTry first = Save();
  EXPECT_EQ(first.refusal, Refusal::Held);
  EXPECT_EQ(pauses_, (std::vector<milliseconds>{100ms, 200ms}));
  {
    // A step's own wait inside the run's joins it.
    const HeldFileWait inner = HeldFileWait(5000ms, [](milliseconds) { FAIL() << "paused"; });
    const WriteTry second = Save();
    EXPECT_EQ(second.error, platform::kErrorAccessDenied);
    EXPECT_EQ(second.refusal, Refusal::Held);
  }
  EXPECT_EQ(pauses_.size(), 2u);
  EXPECT_EQ(WaitLines(), 1u);
  EXPECT_EQ(HeldFileWait::Active(), &run);
}

// What each refusal says: the held line names the file and offers no
// rights; the rights line is the installation's.
TEST_F(WriteRefusalTest, EachRefusalHasItsOwnLine) {
  const char16_t* kFailed = u"\t%s failed (%d)\n";
  const std::u16string install = u"C:\\x\\";
  const std::u16string named = u"C:\\x\\Chat_Window.xml";
  struct Case {
    Refusal refusal;
    bool rights;
    std::u16string line;
  };
  const Case cases[] = {
      {Refusal::Held, false, FormatText(skin_text::kHeldByAnotherProgram, platform::WideView(named))},
      {Refusal::Other, false, u"\tC:\\x\\Chat_Window.xml failed (5)\n"},
  };
  for (const Case& c : cases) {
    reporter_.lines.clear();
    EXPECT_EQ(SayWriteFailure(reporter_, install, {platform::kErrorAccessDenied, c.refusal}, kFailed,
                              named),
              c.rights);
    ASSERT_EQ(reporter_.lines.size(), 1u);
    EXPECT_EQ(reporter_.lines[0].text, c.line);
    EXPECT_EQ(reporter_.lines[0].meaning, LineMeaning::Failure);
  }
  reporter_.lines.clear();
  EXPECT_TRUE(SayWriteFailure(reporter_, install, {platform::kErrorAccessDenied, Refusal::Rights},
                              kFailed, named));
  ASSERT_EQ(reporter_.lines.size(), 1u);
  EXPECT_EQ(reporter_.lines[0].text, FormatText(skin_text::kRightsRefused, platform::WideView(install)));
}

}  // namespace
