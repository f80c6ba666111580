/*
 * Checks how lock names are built and how ProcessLock behaves between threads of one process. The
 * name tests go from the hash through the object name to the name of a real folder. The lock tests
 * let a Holder keep a lock on its own thread while the test thread tries to take the same one or
 * others. Holder's constructor returns only after its attempt to take the lock, so a test can rely
 * on Took() at once.
 */
#include "platform/process_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/lock_name.h"
#include "support/temp_folder.h"

namespace {

using platform::LockKind;
using platform::LockTake;
using platform::ProcessLock;
using Clock = std::chrono::steady_clock;

// Values published for 64-bit FNV-1a.
TEST(LockNameTest, HashIsTheFixedFnv1a) {
  EXPECT_EQ(platform::Fnv1a64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(platform::Fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(platform::Fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

TEST(LockNameTest, NameCarriesTheKindAndTheHashOfTheUtf16Bytes) {
  // "a" as UTF-16LE is the bytes 61 00.
  const std::uint64_t hash = platform::Fnv1a64(std::string("a\0", 2));
  // Sixteen digits and the terminator. The zero padding keeps the length fixed, which the copy of
  // exactly 16 characters below relies on.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  const std::u16string expected = u"Local\\TolvekNoAD-install-" + std::u16string(hex, hex + 16);
  EXPECT_EQ(platform::LockObjectName(u"install", u"a"), expected);
  EXPECT_NE(platform::LockObjectName(u"log", u"a"), platform::LockObjectName(u"install", u"a"));
  EXPECT_NE(platform::LockObjectName(u"install", u"C:\\A"),
            platform::LockObjectName(u"install", u"C:\\B"));
  // A unit's high byte counts: U+0141 and U+0041 differ.
  EXPECT_NE(platform::LockObjectName(u"install", u"\u0141"),
            platform::LockObjectName(u"install", u"A"));
}

TEST(LockNameTest, OneFolderWithOrWithoutItsTrailingSeparatorIsOneName) {
  test_support::TempFolder folder;
  const std::u16string name = platform::ProcessLockName(LockKind::Installation, folder.WidePath());
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(platform::ProcessLockName(LockKind::Installation, folder.InstallPathText()), name);
  // This folder has to exist: a missing one gives an empty name, which would differ from the first
  // name without proving anything.
  folder.MakeFolder(u"other");
  EXPECT_NE(platform::ProcessLockName(LockKind::Installation, folder.WideBelow(u"other")), name);
  EXPECT_EQ(platform::ProcessLockName(LockKind::Installation, folder.WideBelow(u"missing")),
            u"");
}

// Holds a lock on a thread of its own (a mutex belongs to the thread that
// took it) until Release.
class Holder {
 public:
  // Starts the thread and blocks until it has tried to take the lock. The lock object is created,
  // taken and released on that one thread.
  Holder(LockKind kind, std::u16string path) {
    thread_ = std::thread([this, kind, path] {
      ProcessLock lock(kind, path);
      taken_.set_value(lock.Take(0));
      release_.get_future().wait();
      // Comes before released_ is set, so that whoever waits in Release() finds the lock free on
      // return.
      lock.Release();
      released_.set_value();
    });
    took_ = taken_.get_future().get();
  }
  // The thread sleeps until release_ is set, so the join would never end without the Release
  // before it.
  ~Holder() {
    Release();
    thread_.join();
  }
  LockTake Took() const { return took_; }
  void Release() {
    // A promise can be set, and its future fetched, only once. The flag makes the destructor's
    // call harmless after a test has released the lock itself.
    if (releasing_) return;
    releasing_ = true;
    release_.set_value();
    released_.get_future().wait();
  }

 private:
  // The three promises carry the hand-over: taken_ from the thread to the constructor, release_
  // from Release() to the thread, released_ back again.
  std::promise<LockTake> taken_;
  std::promise<void> release_;
  std::promise<void> released_;
  LockTake took_ = LockTake::Failed;
  bool releasing_ = false;
  std::thread thread_;
};

TEST(ProcessLockTest, ASecondTakerWaitsItsTimeAndGetsItOnceReleased) {
  test_support::TempFolder folder;
  Holder holder(LockKind::Installation, folder.InstallPathText());
  ASSERT_EQ(holder.Took(), LockTake::Taken);

  ProcessLock second(LockKind::Installation, folder.WidePath());
  EXPECT_EQ(second.Take(0), LockTake::Busy);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(second.Take(300), LockTake::Busy);
  // The bound lies 50 ms below the wait asked for, to allow for coarse timers.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
  EXPECT_FALSE(second.Held());

  // Released during the wait: the waiter has it at once, not at its end.
  std::thread release([&holder] {
    // The pause lets the Take below begin its wait before the lock is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    holder.Release();
  });
  const Clock::time_point waited = Clock::now();
  EXPECT_EQ(second.Take(20000), LockTake::Taken);
  // Ten seconds is far more than the 200 ms pause but half of the full wait, so a waiter that
  // notices the release only when its time is up fails here.
  EXPECT_LT(Clock::now() - waited, std::chrono::milliseconds(10000));
  // Joined before the holder goes out of scope, since the thread uses it by reference.
  release.join();
  EXPECT_TRUE(second.Held());

  // And once let go, anyone gets it.
  second.Release();
  EXPECT_FALSE(second.Held());
  ProcessLock third(LockKind::Installation, folder.WidePath());
  EXPECT_EQ(third.Take(0), LockTake::Taken);
}

TEST(ProcessLockTest, OtherFoldersAndTheLogDoNotMeetTheInstallationsLock) {
  test_support::TempFolder folder;
  folder.MakeFolder(u"a");
  folder.MakeFolder(u"b");
  folder.MakeFolder(u"c");
  Holder holder(LockKind::Installation, folder.WideBelow(u"a"));
  ASSERT_EQ(holder.Took(), LockTake::Taken);
  ProcessLock other(LockKind::Installation, folder.WideBelow(u"b"));
  EXPECT_EQ(other.Take(0), LockTake::Taken);
  ProcessLock log(LockKind::LogFile, folder.WideBelow(u"c\\TolvekNoAD.log"));
  ProcessLock otherLog(LockKind::LogFile, folder.WideBelow(u"c\\TolvekNoAD.log"));
  EXPECT_EQ(log.Take(0), LockTake::Taken) << "no file is needed for the log's lock";
  // Asked from another thread because a Windows mutex can be taken again by the thread that
  // already owns it.
  std::future<LockTake> fromAnotherThread =
      std::async(std::launch::async, [&otherLog] { return otherLog.Take(0); });
  EXPECT_EQ(fromAnotherThread.get(), LockTake::Busy);
}

TEST(ProcessLockTest, AFolderThatIsNotThereGivesNoLock) {
  test_support::TempFolder folder;
  ProcessLock lock(LockKind::Installation, folder.WideBelow(u"missing"));
  EXPECT_EQ(lock.Take(0), LockTake::Failed);
  // A folder that cannot be named is told apart from a busy lock by Failed and a nonzero error.
  EXPECT_NE(lock.Error(), 0u);
  EXPECT_FALSE(lock.Held());
}

}  // namespace
