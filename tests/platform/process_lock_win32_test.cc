/*
 * Checks what the lock promises on Windows in particular. Several spellings of one folder have to
 * lead to one mutex, a mutex whose owning thread ended has to be taken as Abandoned, and its
 * access list has to name exactly two trustees. Each test works in a scratch folder of its own, so
 * its lock names do not meet those of other tests. Where two takers must meet, one of them runs on
 * a second thread, as a mutex does not block its own owner.
 */
#include "platform/process_lock.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <cwctype>
#include <string>
#include <thread>

#include "platform/handle_win32.h"
#include "platform/test_support_win32.h"
#include "platform/user_and_admins_win32.h"

namespace {

using platform::LockKind;
using platform::LockTake;
using platform::ProcessLock;
using win32_test::ScratchFolder;
using win32_test::U16;

// wchar_t and char16_t are both 16 bits wide on Windows, so the units are carried over unchanged.
std::wstring Wide(const std::u16string& text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
  return text;
}

TEST(ProcessLockWin32Test, ShortNameAndLetterCaseOfOneFolderMeetOneLock) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  const std::wstring folder = scratch / L"Installation Folder With A Long Name";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::u16string name = platform::ProcessLockName(LockKind::Installation, U16(folder));
  ASSERT_FALSE(name.empty());
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // check.
  EXPECT_EQ(name.rfind(u"Local\\TolvekNoAD-install-", 0), 0u) << "in the session's namespace";
  EXPECT_EQ(platform::ProcessLockName(LockKind::Installation, U16(Upper(folder))), name);
  EXPECT_EQ(platform::ProcessLockName(LockKind::Installation, U16(folder + L"\\")), name);

  wchar_t shortPath[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(folder.c_str(), shortPath, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring shortName(shortPath, length);
  // A volume may have short names turned off, and the call then gives back the long name. There is
  // no second spelling to compare in that case.
  if (Upper(shortName) != Upper(folder)) {
    EXPECT_EQ(platform::ProcessLockName(LockKind::Installation, U16(shortName)), name)
        << "short name " << std::string(shortName.begin(), shortName.end());
  }

  // And the lock itself: taken under one spelling, busy under the other.
  ProcessLock held(LockKind::Installation, U16(folder));
  ASSERT_EQ(held.Take(0), LockTake::Taken);
  LockTake other = LockTake::Failed;
  // On the holder's own thread the second Take could succeed. The immediate join makes sure that
  // the result is written before it is read.
  std::thread([&other, &folder] {
    ProcessLock lock(LockKind::Installation, U16(Upper(folder)));
    other = lock.Take(0);
  }).join();
  EXPECT_EQ(other, LockTake::Busy);
}

// A run cut off while holding the lock: the next one gets it, told so.
TEST(ProcessLockWin32Test, AnAbandonedLockIsTaken) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  // The lock object is never deleted, so no destructor lets the mutex go. The thread ends while it
  // owns the mutex, and that is what makes Windows report it as abandoned to the next waiter.
  std::thread([&scratch] {
    // Left without a release, as a process ended in the middle leaves it.
    auto* lock = new ProcessLock(LockKind::Installation, U16(scratch.Path()));
    EXPECT_EQ(lock->Take(0), LockTake::Taken);
  }).join();
  ProcessLock next(LockKind::Installation, U16(scratch.Path()));
  EXPECT_EQ(next.Take(1000), LockTake::Abandoned);
  // Abandoned is a success as well: the new taker owns the lock and has to release it.
  EXPECT_TRUE(next.Held());
}

// The mutex lets this user and the Administrators group wait on it and
// release it, and nothing more, to no one else.
TEST(ProcessLockWin32Test, SecurityDescriptorReadsBackAsUserAndAdministrators) {
  ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  ProcessLock lock(LockKind::Installation, U16(scratch.Path()));
  ASSERT_EQ(lock.Take(0), LockTake::Taken);
  const std::wstring name =
      Wide(platform::ProcessLockName(LockKind::Installation, U16(scratch.Path())));

  // The owner may always read the descriptor.
  const platform::win32::UniqueHandle mutex(OpenMutexW(READ_CONTROL, FALSE, name.c_str()));
  ASSERT_TRUE(mutex.Valid()) << GetLastError();
  PACL dacl = nullptr;
  // The DACL pointer leads into the memory of this descriptor, so the descriptor has to live until
  // the loop below is done.
  platform::win32::UniqueLocal<PSECURITY_DESCRIPTOR> descriptor;
  ASSERT_EQ(GetSecurityInfo(mutex.Get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, descriptor.Put()),
            static_cast<DWORD>(ERROR_SUCCESS));
  // A null DACL is not an empty one: it would let everyone in.
  ASSERT_NE(dacl, nullptr);
  std::vector<std::wstring> trustees;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, i, &ace));
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    // Compared for equality rather than bit by bit, so that one right too many fails as well.
    EXPECT_EQ(allowed->Mask, static_cast<DWORD>(SYNCHRONIZE | MUTEX_MODIFY_STATE));
    platform::win32::UniqueLocal<wchar_t*> sid;
    // The SID lies inside the entry itself and begins at SidStart, so the field's address serves
    // as the SID pointer.
    ASSERT_TRUE(ConvertSidToStringSidW(&allowed->SidStart, sid.Put()));
    trustees.emplace_back(sid.Get());
  }
  // The vectors are compared in order and length: the user first, then the group, and no third
  // entry.
  const std::vector<std::wstring> expected = {platform::win32::UserAndAdmins::UserSid(),
                                              L"S-1-5-32-544"};
  EXPECT_EQ(trustees, expected);
}

}  // namespace
