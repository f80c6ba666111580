/*
 * Compares the module functions with what the kernel says about the running test program. The path
 * that /proc/self/exe links to is the reference for the executable path and for the name in the
 * command line.
 */
#include "platform/module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/path_posix.h"

namespace platform {
namespace {

// readlink writes no terminator, so its return value alone bounds the text. Failure gives an empty
// string.
std::u16string RealExecutable() {
  char target[4096];
  const ssize_t length = readlink("/proc/self/exe", target, sizeof target);
  if (length <= 0) return std::u16string();
  return posix::Utf8ToUtf16(std::string(target, static_cast<std::size_t>(length)));
}

TEST(ModuleTest, ExecutablePathIsCutToTheCapacity) {
  const std::u16string full = RealExecutable();
  ASSERT_FALSE(full.empty());
  EXPECT_EQ(OwnExecutablePath(4096), full);
  // Slashes stay: the portable code only swaps the extension.
  EXPECT_EQ(full.find(u'\\'), std::u16string::npos);
  // The capacity counts the terminator: 6 leaves room for five characters, and size() + 1 is the
  // smallest that keeps the whole path.
  EXPECT_EQ(OwnExecutablePath(6), full.substr(0, 5));
  EXPECT_EQ(OwnExecutablePath(static_cast<unsigned>(full.size()) + 1), full);
  EXPECT_EQ(OwnExecutablePath(static_cast<unsigned>(full.size())),
            full.substr(0, full.size() - 1));
  EXPECT_EQ(OwnExecutablePath(1), u"");
  EXPECT_EQ(OwnExecutablePath(0), u"");
}

TEST(ModuleTest, CommandLineStartsWithTheProgramAndHandleIsStable) {
  const std::u16string line = OwnCommandLine();
  ASSERT_FALSE(line.empty());
  // gtest passes its flags after argv[0]; the parts are joined with blanks.
  const std::u16string name = RealExecutable().substr(RealExecutable().rfind(u'/') + 1);
  // Only the file name is looked for, since argv[0] may be a relative path.
  EXPECT_NE(line.substr(0, line.find(u' ')).find(name), std::u16string::npos);
  EXPECT_NE(OwnModuleHandle(), nullptr);
  EXPECT_EQ(OwnModuleHandle(), OwnModuleHandle());
}

}  // namespace
}  // namespace platform
