/*
 * Runs the owning wrappers for file handles, kernel handles and registry keys against real Windows
 * calls. A failed open has to leave its owner empty, and so does an explicit Close. The handle
 * owners take their value in the constructor, while the key owner is filled through Put().
 */
#include "platform/handle_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using platform::win32::UniqueFileHandle;
using platform::win32::UniqueHandle;
using platform::win32::UniqueKey;

// Each owner's "none" is what its opening calls answer on failure.
TEST(HandleWin32Test, AFailedOpenOwnsNothing) {
  const UniqueFileHandle file(CreateFileW(L"Z:\\tolvek-no-such-folder\\x.xml", GENERIC_READ, 0,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                          nullptr));
  EXPECT_FALSE(file.Valid());
  // CreateFileW fails with INVALID_HANDLE_VALUE and OpenProcess with null, so the two owners
  // cannot share one empty value.
  EXPECT_EQ(file.Get(), INVALID_HANDLE_VALUE);

  const UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, 0));
  EXPECT_FALSE(process.Valid());
  EXPECT_EQ(process.Get(), nullptr);

  UniqueKey key;
  EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\TolvekNoSuchKey", 0, KEY_READ,
                          key.Put()),
            ERROR_SUCCESS);
  EXPECT_FALSE(key.Valid());
}

TEST(HandleWin32Test, CloseLetsTheKernelObjectGo) {
  UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ASSERT_TRUE(event.Valid());
  // Copied before Close empties the owner, so that the kernel can still be asked about the old
  // value.
  const HANDLE raw = event.Get();
  DWORD flags = 0;
  EXPECT_TRUE(GetHandleInformation(raw, &flags));
  EXPECT_TRUE(event.Close());
  EXPECT_FALSE(event.Valid());
  EXPECT_FALSE(GetHandleInformation(raw, &flags));

  UniqueKey key;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.Put()),
            ERROR_SUCCESS);
  EXPECT_TRUE(key.Close());
  EXPECT_FALSE(key.Valid());
}

}  // namespace
