// Faults only a posix system lets a root test make for the backup and the
// recipes: a disk that fills up (a small tmpfs in a private mount namespace)
// and a skin file or folder that even root cannot change (the immutable
// attribute).
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/console_reporter.h"
#include "backup/messages.h"
#include "backup/skin_backup.h"
#include "messenger/installation.h"
#include "operations/recipe_run.h"
#include "operations/removal.h"
#include "report/format_text.h"
#include "settings/settings_store.h"
#include "settings/switches.h"
#include "skin/messages.h"
#include "skin/recipe_fixture.h"
#include "skin/skin_recipes.h"
#include "support/console_recorder.h"
#include "support/settings_override.h"
#include "support/utf16_bytes.h"

namespace {

namespace fs = std::filesystem;

using skin_test::kChatOriginal;
using skin_test::kMainOriginal;
using skin_test::kMemoOriginal;
using skin_test::SkinRecipesFolder;
using test_support::ConsoleRecorder;
using test_support::InstallPathOverride;
using test_support::SkinFileBytes;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct RecipeRun {
  const char* name;
  void (*run)();
  std::u16string_view skin;
  const char16_t* heading;
  const char16_t* opening;
  std::u16string text;
};

const std::vector<RecipeRun> kRecipes = {
    {"chat", [] { PatchChatWindow(ConsoleReporter()); }, messenger::kChatWindowSkin, skin_text::kChatHeading,
     skin_text::kChatOpening, kChatOriginal},
    {"memo", [] { PatchMemoReadWindow(ConsoleReporter()); }, messenger::kMemoReadWindowSkin,
     skin_text::kMemoReadHeading, skin_text::kMemoReadOpening, kMemoOriginal},
    {"main", [] { PatchMainWindow(ConsoleReporter()); }, messenger::kMainWindowSkin, skin_text::kMainHeading,
     skin_text::kMainOpening, kMainOriginal},
};

// ---- A skin file or folder marked immutable ---------------------------------

// Sets the immutable attribute on a file or folder and clears it again when
// dropped, so that the scratch folder can go.
class Immutable {
 public:
  explicit Immutable(const fs::path& path) : path_(path) { error_ = Set(true); }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  ~Immutable() {
    if (error_ == 0) Set(false);
  }
  // 0, or why the attribute could not be set.
  int Error() const { return error_; }

 private:
  int Set(bool on) {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    int flags = 0;
    int error = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
      error = errno;
    } else {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) error = errno;
    }
    ::close(fd);
    return error;
  }

  fs::path path_;
  int error_ = 0;
};

class SkinRecipesFaultTest : public SkinRecipesFolder {
 protected:
  std::u16string PathOf(std::u16string_view skin) const {
    return folder_.InstallPathText() + std::u16string(skin);
  }
  std::u16string Opening(const RecipeRun& r) const {
    return u"\n\n" + std::u16string(r.heading) + FormatText(r.opening, PathOf(r.skin));
  }
};

// The messenger was updated, and its older backup cannot be replaced: the
// new file keeps its ads, since edited now it could never get its own
// original back from a restore.
TEST_F(SkinRecipesFaultTest, AnUpdateWhoseBackupCannotBeRenewedIsNotEdited) {
  const std::string updated = SkinFileBytes(u"<!-- version 2 -->\n" + kMainOriginal);
  Install(messenger::kMainWindowSkin, SkinFileBytes(kMainOriginal));
  folder_.Write(messenger::kMainWindowSkin, updated);
  const fs::path backup = folder_.Below(messenger::BackupOf(messenger::kMainWindowSkin));
  ConsoleRecorder output;
  RemovalOutcome outcome;
  {
    Immutable locked(backup);
    if (locked.Error() != 0) {
      GTEST_SKIP() << "the immutable attribute cannot be set here: " << std::strerror(locked.Error());
    }
    outcome = RemoveAfterGuard(ConsoleReporter());
  }
  const std::size_t main = messenger::SkinFileIndex(messenger::kMainWindowSkin);
  EXPECT_EQ(outcome.backup.files[main], BackupResult::RenewFailed);
  ASSERT_TRUE(outcome.files[main].has_value());
  EXPECT_EQ(outcome.files[main]->result, PatchResult::BackupNotRenewed);
  EXPECT_EQ(ReadFile(folder_.Below(messenger::kMainWindowSkin)), updated);
  EXPECT_EQ(ReadFile(backup), SkinFileBytes(kMainOriginal));
  // Its failure is said once, with the code, and no recipe opened it.
  EXPECT_NE(output.Text().find(FormatText(backup_text::kBackupFailed,
                                          PathOf(messenger::kMainWindowSkin), std::int32_t{19})),
            std::u16string::npos);
  EXPECT_EQ(output.Text().find(FormatText(skin_text::kMainOpening, PathOf(messenger::kMainWindowSkin))),
            std::u16string::npos);
}

// A skin file that cannot be replaced, or a folder in which no new file can
// be made: the recipe says so in one line and the file keeps its bytes.
TEST_F(SkinRecipesFaultTest, ImmutableSkinFileOrFolderKeepsTheFileAndIsReported) {
  struct Target {
    const char* name;
    bool folder;  // the skin folder rather than the skin file
  };
  for (const Target target : {Target{"file", false}, Target{"folder", true}}) {
    for (const RecipeRun& r : kRecipes) {
      SCOPED_TRACE(std::string(target.name) + " of " + r.name);
      const std::string bytes = SkinFileBytes(r.text);
      Install(r.skin, bytes);
      const fs::path skin = folder_.Below(r.skin);
      ConsoleRecorder output;
      {
        Immutable locked(target.folder ? skin.parent_path() : skin);
        if (locked.Error() != 0) {
          GTEST_SKIP() << "the immutable attribute cannot be set here: "
                       << std::strerror(locked.Error());
        }
        r.run();
      }
      // Write-protected, not a matter of rights: the plain line with its code.
      EXPECT_EQ(output.Text(), Opening(r) + FormatText(skin_text::kSaveFailed, PathOf(r.skin),
                                                       std::int32_t{19}));
      EXPECT_EQ(ReadFile(skin), bytes);
      EXPECT_EQ(NamesIn(skin.parent_path()), std::vector<std::string>{skin.filename().string()});
      fs::remove(skin);
    }
  }
}

// ---- A disk that fills up ----------------------------------------------------

enum class SmallDisk { Ran, Skipped, Failed };

// Runs `body` in a child process with its own mount namespace in which
// `mountPoint` is a tmpfs of `pages` pages, so the disk is really full and
// nothing of it outlives the child. Before the body, the tmpfs gets a copy of
// `fill`; after it, the tmpfs is copied to `after`, outside the mount.
SmallDisk RunOnSmallDisk(const fs::path& mountPoint, std::size_t pages, const fs::path& fill,
                         const fs::path& after, const std::function<void()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string size = "size=" + std::to_string(pages * 4) + "k";
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, size.c_str()) != 0) {
      ::_exit(2);
    }
    try {
      fs::copy(fill, mountPoint, fs::copy_options::recursive);
      body();
      fs::copy(mountPoint, after, fs::copy_options::recursive);
    } catch (...) {
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return SmallDisk::Failed;
  }
  if (WEXITSTATUS(status) == 2) return SmallDisk::Skipped;
  return WEXITSTATUS(status) == 0 ? SmallDisk::Ran : SmallDisk::Failed;
}

std::size_t Pages(std::size_t bytes) { return (bytes + 4095) / 4096; }

// The main window file, padded so that a copy of it takes several pages.
std::u16string BigMainText() {
  std::u16string text = kMainOriginal;
  while (text.size() < 16 * 1024) text += u"<!-- spare row for a later build -->\n";
  return text;
}

TEST_F(SkinRecipesFaultTest, DiskFullDuringBackupOrSaveLosesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const std::string big = SkinFileBytes(BigMainText());
  struct Case {
    const char* name;
    std::size_t pages;
    bool backedUp;
    bool readOnly;  // then the backup is a copy, not a second name of the file
  };
  const std::vector<Case> cases = {
      // The backup, a second name, takes no room; the new file does not fit.
      {"full during the save", Pages(big.size()) + Pages(big.size()) / 2, true, false},
      // The copy of a read-only file does not fit: the recipe must not edit
      // without a backup.
      {"full during the backup", Pages(big.size()) + Pages(big.size()) / 2, false, true},
  };
  const fs::path disk = folder_.Below(u"disk");
  const fs::path fill = folder_.Below(u"fill");
  const fs::path after = folder_.Below(u"after");
  const std::u16string install = folder_.WideBelow(u"disk") + u'\\';
  const std::u16string skin = install + std::u16string(messenger::kMainWindowSkin);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& folder : {disk, fill, after}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    fs::create_directories(fill / "SKINS/DEFSKIN");
    WriteFile(fill / "SKINS/DEFSKIN/Main_View.xml", big);
    if (c.readOnly) {
      fs::permissions(fill / "SKINS/DEFSKIN/Main_View.xml",
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    const SmallDisk ran = RunOnSmallDisk(disk, c.pages, fill, after / "restore", [&] {
      InstallPathOverride path(install);
      ConsoleRecorder output;
      BackUpSkinFiles(ConsoleReporter(), InstallPath());
      PatchMainWindow(ConsoleReporter());
      const std::u16string& text = output.Text();
      WriteFile(after / "output",
                std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2));
      fs::copy(disk, after / "removal", fs::copy_options::recursive);
      output.Clear();
      RestoreSkinFiles(ConsoleReporter(), InstallPath());
    });
    if (ran == SmallDisk::Skipped) GTEST_SKIP() << "no private mount namespace with a tmpfs here";
    ASSERT_EQ(ran, SmallDisk::Ran);

    const std::string output = ReadFile(after / "output");
    const std::u16string said(reinterpret_cast<const char16_t*>(output.data()), output.size() / 2);
    std::u16string expected = backup_text::kCreatingBackups;
    constexpr std::int32_t kDiskFull = 112;
    if (!c.backedUp) expected += FormatText(backup_text::kBackupFailed, skin, kDiskFull);
    expected += u"\n\n" + std::u16string(skin_text::kMainHeading) +
                FormatText(skin_text::kMainOpening, skin);
    expected += c.backedUp ? FormatText(skin_text::kSaveFailed, skin, kDiskFull)
                           : FormatText(skin_text::kNoBackup, skin);
    EXPECT_EQ(said, expected);

    const fs::path removal = after / "removal";
    EXPECT_TRUE(ReadFile(removal / "SKINS/DEFSKIN/Main_View.xml") == big);
    EXPECT_EQ(NamesIn(removal / "SKINS/DEFSKIN"), std::vector<std::string>{"Main_View.xml"});
    if (c.backedUp) {
      EXPECT_TRUE(ReadFile(removal / "BackUP/Main_View.xml") == big);
      EXPECT_EQ(NamesIn(removal / "BackUP"), std::vector<std::string>{"Main_View.xml"});
    } else {
      EXPECT_EQ(NamesIn(removal / "BackUP"), std::vector<std::string>{});
    }
    const fs::path restore = after / "restore";
    EXPECT_TRUE(ReadFile(restore / "SKINS/DEFSKIN/Main_View.xml") == big);
    EXPECT_EQ(NamesIn(restore / "SKINS/DEFSKIN"), std::vector<std::string>{"Main_View.xml"});
    EXPECT_FALSE(fs::exists(restore / "BackUP"));
  }
}

}  // namespace
