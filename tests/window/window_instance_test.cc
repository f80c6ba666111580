// One window per installation, whatever spelling of its folder a start is
// given.
#include "window/window_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "platform/process_lock.h"
#include "support/temp_folder.h"

namespace window {
namespace {

TEST(WindowInstanceTest, EverySpellingOfOneFolderHasOneName) {
  const test_support::TempFolder root;
  root.MakeFolder(u"Tolvek");
  root.MakeFolder(u"other");
  // Not every file system (nor Wine) lets a test make a link.
  std::error_code noLink;
  std::filesystem::create_directory_symlink(root.Below(u"Tolvek"), root.Below(u"link"), noLink);
  const std::u16string name = InstanceName(root.WideBelow(u"Tolvek"));
  // The installation's own lock is another object of the same final path.
  EXPECT_EQ(name, platform::ProcessLockName(platform::LockKind::Installation,
                                            root.WideBelow(u"Tolvek")) +
                      u"-window");
  struct Spelling {
    const char* name;
    const char16_t* below;
    bool link;
  };
  const Spelling spellings[] = {
      {"with its backslash", u"Tolvek\\", false},
      {"through ..", u"other\\..\\Tolvek", false},
      {"a link", u"link", true},
      {"a link with its backslash", u"link\\", true},
  };
  for (const Spelling& spelling : spellings) {
    if (spelling.link && noLink) continue;
    EXPECT_EQ(InstanceName(root.WideBelow(spelling.below)), name) << spelling.name;
  }
  EXPECT_NE(InstanceName(root.WideBelow(u"other")), name);

  // A folder that cannot be resolved still has a name of its own, in one
  // letter case.
  const std::u16string gone = InstanceName(root.WideBelow(u"gone"));
  EXPECT_NE(gone, name);
  EXPECT_NE(gone, InstanceName(u""));
  EXPECT_EQ(InstanceName(root.WideBelow(u"GONE")), gone);
}

}  // namespace
}  // namespace window
