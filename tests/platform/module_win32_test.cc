#include "platform/module.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::u16string FullPath() {
  wchar_t buffer[32768] = {};
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32767);
  return std::u16string(reinterpret_cast<const char16_t*>(buffer), length);
}

TEST(ModuleWin32Test, ExecutablePathIsTheModulesFullPath) {
  const std::u16string full = FullPath();
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(platform::OwnExecutablePath(MAX_PATH), full);
}

// Windows keeps capacity - 1 characters of a path that does not fit; Wine
// fills all of them and leaves the NUL out. Both must give the same cut.
TEST(ModuleWin32Test, ExecutablePathIsCutToCapacityLessOne) {
  const std::u16string full = FullPath();
  ASSERT_GT(full.size(), 5u);
  EXPECT_EQ(platform::OwnExecutablePath(5), full.substr(0, 4));
  EXPECT_EQ(platform::OwnExecutablePath(static_cast<unsigned>(full.size())),
            full.substr(0, full.size() - 1));
  EXPECT_EQ(platform::OwnExecutablePath(static_cast<unsigned>(full.size() + 1)),
            full);
  EXPECT_EQ(platform::OwnExecutablePath(1), u"");
  EXPECT_EQ(platform::OwnExecutablePath(0), u"");
}

}  // namespace
