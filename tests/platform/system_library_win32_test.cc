/*
 * Checks that SystemLibrary reports whether a module loaded, keeps the matching error code, and
 * hands out typed function pointers or null.
 */
#include "platform/system_library_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using platform::win32::SystemLibrary;

TEST(SystemLibraryWin32Test, GivesTheFunctionsOfALoadedModuleAndNullOtherwise) {
  const SystemLibrary kernel(L"kernel32.dll");
  ASSERT_TRUE(kernel.Loaded());
  EXPECT_EQ(kernel.Error(), static_cast<DWORD>(ERROR_SUCCESS));
  const auto processId = kernel.Function<decltype(GetCurrentProcessId)>("GetCurrentProcessId");
  ASSERT_NE(processId, nullptr);
  // Calling through the pointer proves that it is the right function, not merely non-null.
  EXPECT_EQ(processId(), GetCurrentProcessId());
  EXPECT_EQ(kernel.Function<void()>("TolvekNoSuchFunction"), nullptr);

  const SystemLibrary missing(L"tolvek-no-such-library.dll");
  EXPECT_FALSE(missing.Loaded());
  EXPECT_EQ(missing.Error(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // The name does exist in kernel32, so null here comes from the library that failed to load.
  EXPECT_EQ(missing.Function<void()>("GetCurrentProcessId"), nullptr);
}

}  // namespace
