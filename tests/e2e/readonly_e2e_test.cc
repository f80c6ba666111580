// Read-only skin files, as a user without administrator rights meets them:
// Wine, run by that user, refuses to write to a read-only file as Windows
// does (as root it would not). Whatever the tool writes, it leaves no
// temporary file of its own behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

// Wine shows a file without write bits as FILE_ATTRIBUTE_READONLY.
bool ReadOnly(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

void MakeReadOnly(const fs::path& path) {
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0) << path;
}

// The files below `root` whose names end in ".tmp", relative to it.
std::vector<std::string> TemporaryFiles(const fs::path& root) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() == ".tmp") found.push_back(fs::relative(entry.path(), root));
  }
  return found;
}

class ReadOnlySkinTest : public UnprivilegedWineTest {
 protected:
  void SetUp() override {
    UnprivilegedWineTest::SetUp();
    if (IsSkipped()) return;
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    UnprivilegedWine::PrepareWorkspace(w, UnprivilegedWine::Owner::User);
    for (const char* skin : kSkins) {
      original[skin] = ReadBytes(w.Skin(skin));
      MakeReadOnly(w.Skin(skin));
    }
  }
  void TearDown() override {
    if (!w.root.empty()) fs::remove_all(w.root);
  }

  RunResult Run(const std::vector<std::string>& operation) const {
    std::vector<std::string> arguments = operation;
    arguments.insert(arguments.end(), {"/path", w.InstallWinPath()});
    return UnprivilegedWine::Run(w.tool, arguments);
  }

  Workspace w;
  std::map<std::string, std::string> original;
};

TEST_F(ReadOnlySkinTest, RemovalBacksUpAndEditsThemAndRestoreBringsThemBack) {
  const RunResult removal = Run({"/remove", "/yes"});
  ASSERT_EQ(removal.exitCode, 0) << removal.out << removal.err;
  for (const char* skin : kSkins) {
    SCOPED_TRACE(skin);
    EXPECT_TRUE(ReadBytes(w.Backup(skin)) == original[skin]);
    // The backup is the tool's own file: it stays renewable.
    EXPECT_FALSE(ReadOnly(w.Backup(skin)));
    EXPECT_FALSE(ReadBytes(w.Skin(skin)) == original[skin]) << "not edited";
    EXPECT_TRUE(ReadOnly(w.Skin(skin)));
  }
  EXPECT_EQ(TemporaryFiles(w.install), std::vector<std::string>());

  const RunResult restore = Run({"/restore"});
  ASSERT_EQ(restore.exitCode, 0) << restore.out << restore.err;
  for (const char* skin : kSkins) {
    SCOPED_TRACE(skin);
    EXPECT_TRUE(ReadBytes(w.Skin(skin)) == original[skin]);
    EXPECT_TRUE(ReadOnly(w.Skin(skin)));
  }
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
  EXPECT_EQ(TemporaryFiles(w.install), std::vector<std::string>());
}

// A part-copy a crash left in BackUP under the temporary name of a backup
// is no backup: the removal makes the real one.
TEST(TemporaryLeftoverTest, IsNotTakenForABackup) {
  ClearMessengerRegistry();
  Workspace w = Workspace::Create();
  w.WriteIni(kAllOn);
  const std::string original = ReadBytes(w.Skin("Main_View.xml"));
  WriteBytes(w.install / "BackUP/Main_View.xml.123-1.tmp", original.substr(0, original.size() / 2));

  const RunResult removal = RunProcess(
      {TOLVEK_WINE, "TolvekNoAD.exe", "/remove", "/path", w.InstallWinPath()}, w.tool, "", 60);
  ASSERT_FALSE(removal.timedOut);
  EXPECT_EQ(removal.exitCode, 0) << removal.out << removal.err;
  EXPECT_TRUE(ReadBytes(w.Backup("Main_View.xml")) == original);
  EXPECT_FALSE(ReadBytes(w.Skin("Main_View.xml")) == original) << "not edited";
  fs::remove_all(w.root);
}

}  // namespace
}  // namespace e2e
