// A removal killed in the middle under Wine, then a restore: the originals
// come back byte for byte and nothing of ours is left. The main window file
// is about 40 MB, so that its backup copy and its save take long enough to
// be caught while their temporary files exist.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;



// Every file below the folder.
std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_directory()) names.insert(fs::relative(it->path(), root).string());
  }
  return names;
}

// When to kill a removal: as the k-th temporary file first appears, or
// after a time since its start.
struct KillPoint {
  std::string name;
  std::size_t nthTemporary = 0;  // 0: by time
  std::chrono::milliseconds after{0};
};

class StopE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    mainView = GrownMainView(40 << 20);
  }

  void LayInstallation() {
    fs::remove_all(w.install / "SKINS");
    fs::remove_all(w.install / "BackUP");
    WriteBytes(w.Skin("Main_View.xml"), mainView);
    for (const char* skin : {"Chat_Window.xml", "Memo_Read_View.xml"}) {
      WriteBytes(w.Skin(skin), SkinBytes(DemoSkinText(skin)));
    }
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }

  // Starts a removal and ends it at the kill point, watching the folders
  // the while. The temporary files seen, in the order they appeared, with
  // the time since the start when each first did and, last, the time the
  // removal ended; true in `killed` when it was still running at the kill.
  struct Seen {
    std::vector<std::string> names;
    std::vector<Clock::duration> times;
  };
  Seen RemoveUntil(const KillPoint& point, bool& killed) {
    Seen seen;
    std::vector<std::string>& names = seen.names;
    std::set<std::string> known;
    const Clock::time_point start = Clock::now();
    WineProgram removal({"TolvekNoAD.exe", "/remove", "/yes", "/path", WinPath(w.install)}, w.tool);
    killed = false;
    while (removal.Running()) {
      for (const std::string& name : OurTemporaryFiles(w.install)) {
        if (known.insert(name).second) {
          names.push_back(name);
          seen.times.push_back(Clock::now() - start);
        }
      }
      const bool due = point.nthTemporary != 0
                           ? names.size() >= point.nthTemporary
                           : point.after.count() != 0 && Clock::now() - start >= point.after;
      if (due) {
        removal.Kill();
        killed = true;
        break;
      }
      if (Clock::now() - start > std::chrono::seconds(60)) {
        ADD_FAILURE() << "the removal did not end within 60 s";
        removal.Kill();
        break;
      }
      ::usleep(200);
    }
    seen.times.push_back(Clock::now() - start);
    // The Wine server lets go of the killed process's files a moment later.
    if (killed) ::usleep(500 * 1000);
    return seen;
  }

  Workspace w;
  std::string mainView;
  std::map<std::string, std::string> original;
};

TEST_F(StopE2eTest, ARemovalKilledAnywhereIsUndoneByARestore) {
  // A run through: what the removal makes, how long it takes, and which
  // temporary files it makes on the way.
  LayInstallation();
  bool killed = false;
  const Seen run = RemoveUntil(KillPoint{"none"}, killed);
  const std::vector<std::string>& temporaries = run.names;
  std::map<std::string, std::string> edited;
  for (const char* skin : kSkins) {
    edited[skin] = ReadBytes(w.Skin(skin));
    ASSERT_NE(edited[skin], original[skin]) << skin << " was not edited";
  }
  const auto ms = [](Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d);
  };
  std::cout << "[          ] a whole removal took " << ms(run.times.back()).count() << " ms; "
            << temporaries.size() << " temporary files seen\n";
  // The two large ones (the main window's backup and its save) at least.
  ASSERT_GE(temporaries.size(), 2u);

  std::vector<KillPoint> points;
  for (std::size_t k = 1; k <= temporaries.size(); ++k) {
    points.push_back({"as " + temporaries[k - 1] + " appears", k, {}});
  }
  // Halfway between one temporary file's appearance and the next, and
  // between the last and the end.
  for (std::size_t k = 0; k < temporaries.size(); ++k) {
    const auto between = ms((run.times[k] + run.times[k + 1]) / 2);
    points.push_back(
        {"after " + std::to_string(between.count()) + " ms, past " + temporaries[k], 0, between});
  }

  int caught = 0;
  for (const KillPoint& point : points) {
    SCOPED_TRACE("killed " + point.name);
    LayInstallation();
    RemoveUntil(point, killed);
    caught += killed;

    // At the kill: each skin file the messenger's own or the edit of the
    // backup beside it; each backup whole or absent.
    for (const char* skin : kSkins) {
      const std::optional<std::string> now = ReadIfThere(w.Skin(skin));
      const std::optional<std::string> backup = ReadIfThere(w.Backup(skin));
      EXPECT_TRUE(!backup || *backup == original[skin]) << "the backup of " << skin;
      EXPECT_TRUE(now == original[skin] || (now == edited[skin] && backup == original[skin]))
          << skin
          << (now ? " holds neither the original nor its edit over a backup" : " is missing");
    }

    const RunResult restore = RunProcess(
        {TOLVEK_WINE, "TolvekNoAD.exe", "/restore", "/path", WinPath(w.install)}, w.tool, "", 60);
    ASSERT_FALSE(restore.timedOut);
    EXPECT_EQ(restore.exitCode, 0);
    for (const char* skin : kSkins) {
      EXPECT_TRUE(ReadIfThere(w.Skin(skin)) == original[skin]) << skin << " is not the original";
    }
    EXPECT_FALSE(fs::exists(w.install / "BackUP")) << "BackUP is still there";
    // Nothing but the installation as it was.
    EXPECT_EQ(
        FilesBelow(w.install),
        (std::set<std::string>{"BIN/TolvekMain.exe", "SKINS/DEFSKIN/Chat_Window.xml",
                               "SKINS/DEFSKIN/Main_View.xml", "SKINS/DEFSKIN/Memo_Read_View.xml"}));
  }
  // A small file's temporary file may come and go between two looks, and a
  // timed point find the run ended; the two large ones are always caught.
  std::cout << "[          ] " << caught << " of " << points.size() << " kill points caught\n";
  EXPECT_GE(caught, 2);
}

}  // namespace
}  // namespace e2e
