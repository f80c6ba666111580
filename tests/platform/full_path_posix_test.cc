/*
 * Checks on POSIX that a relative path gets the current folder and a backslash put in front, while
 * rooted paths, the empty path and short-looking names come back unchanged.
 */
#include "platform/full_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace platform {
namespace {

TEST(FullPathPosixTest, RelativePathsAreTakenAgainstTheCurrentFolder) {
  test_support::TempFolder scratch;
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder is shared by the whole process, so the old one is set again at the end.
  std::filesystem::current_path(scratch.Path());
  const WideString folder = scratch.WidePath();
  struct Case {
    WideString path;
    WideString full;
  };
  const Case cases[] = {
      {u"plain", folder + u"\\plain"},
      {u"a\\b\\", folder + u"\\a\\b\\"},
      {u"\\already\\full", u"\\already\\full"},
      {u"/already/full", u"/already/full"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullPathName(c.path), c.full) << std::string(c.path.begin(), c.path.end());
  }
  EXPECT_EQ(LongPathName(u"\\tmp\\ABCDEF~1"), u"\\tmp\\ABCDEF~1");
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace platform
