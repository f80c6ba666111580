// A skin file that another program left as no skin at all (empty, zeros,
// a mark alone, text that is no markup) never replaces its original: the
// removal leaves it and its backup as they are and says so with 5, and the
// restore puts the backup back over it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

constexpr const char* kChat = "Chat_Window.xml";

struct Damage {
  const char* name;
  std::string bytes;
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"empty", ""},
      {"zero bytes", std::string(512, '\0')},
      {"only FF FE", "\xFF\xFE"},
      {"FF FE and hello", "\xFF\xFE" + std::string("h\0e\0l\0l\0o\0", 10)},
  };
  return damages;
}

class DamagedSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllOn);
    fs::copy_file(fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe",
                  w.tool / "TolvekNoADw.exe");
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(w.install));
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }
  void TearDown() override { ClearMessengerRegistry(); }

  RunResult Run(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {TOLVEK_WINE, program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunResult r = RunProcess(argv, w.tool, "", 60);
    EXPECT_FALSE(r.timedOut);
    return r;
  }
  RunResult Cli(const std::vector<std::string>& arguments) {
    return Run("TolvekNoAD.exe", arguments);
  }
  std::string ChatLine(const std::string& rest) {
    return Ansi("\t" + w.InstallWinPath() + "SKINS\\DEFSKIN\\" + kChat + " 파일이 손상되어 " + rest);
  }
  static bool Has(const RunResult& r, const std::string& part) {
    return r.out.find(part) != std::string::npos;
  }

  Workspace w;
  std::map<std::string, std::string> original;
};

// The fault as it was seen: a removal, then the chat window made no skin.
TEST_F(DamagedSkinTest, AfterARemovalTheOriginalIsKeptAndPutBack) {
  const std::string kept = ChatLine(
      "있습니다. 백업은 그대로 두었습니다. 광고 복원으로 원본을 되돌릴 수 있습니다.\n");
  for (const Damage& d : Damages()) {
    SCOPED_TRACE(d.name);
    fs::remove_all(w.install / "BackUP");
    for (const char* skin : kSkins) WriteBytes(w.Skin(skin), original[skin]);
    ASSERT_EQ(Cli({"/remove", "/yes"}).exitCode, 0);
    WriteBytes(w.Skin(kChat), d.bytes);

    const RunResult status = Cli({"/status"});
    EXPECT_EQ(status.exitCode, 0);
    EXPECT_TRUE(Has(status, Ansi("상태 : 손상됨"))) << status.out;
    EXPECT_FALSE(Has(status, Ansi("업데이트된 것 같습니다"))) << status.out;
    EXPECT_TRUE(Has(status, Ansi("복원할 때 : 손상된 파일 대신 백업을 되돌립니다"))) << status.out;

    // Nothing else to do: the check for work says it, and so does a
    // removal that has work elsewhere.
    for (const bool otherWork : {false, true}) {
      if (otherWork) WriteBytes(w.Skin("Memo_Read_View.xml"), original["Memo_Read_View.xml"]);
      const RunResult removal = Cli({"/remove", "/yes"});
      EXPECT_EQ(removal.exitCode, 5) << removal.out;
      EXPECT_EQ(Occurrences(removal.out, kept), 1u) << removal.out;
      EXPECT_EQ(ReadBytes(w.Backup(kChat)), original[kChat]);
      EXPECT_EQ(ReadBytes(w.Skin(kChat)), d.bytes);
    }

    const RunResult restore = Cli({"/restore", "/yes"});
    EXPECT_EQ(restore.exitCode, 0) << restore.out;
    EXPECT_TRUE(Has(restore, Ansi(verdict::kAdsRestored))) << restore.out;
    for (const char* skin : kSkins) EXPECT_EQ(ReadBytes(w.Skin(skin)), original[skin]) << skin;
    // A damaged file that is not empty is kept for a look, and BackUP
    // with it.
    if (d.bytes.empty()) {
      EXPECT_FALSE(fs::exists(w.install / "BackUP"));
    } else {
      const std::map<std::string, std::string> keptTree = {{"old/", ""},
                                                       {std::string("old/") + kChat, d.bytes}};
      EXPECT_EQ(Tree(w.install / "BackUP"), keptTree);
    }
    EXPECT_EQ(OurTemporaryFiles(w.install), std::set<std::string>());
  }
}

TEST_F(DamagedSkinTest, WithoutABackupOrWithADamagedOneNothingIsTakenForTheOriginal) {
  WriteBytes(w.Skin(kChat), "");
  const RunResult first = Cli({"/remove", "/yes"});
  EXPECT_EQ(first.exitCode, 5) << first.out;
  EXPECT_EQ(Occurrences(first.out, ChatLine("있습니다. 백업이 없습니다. 톨벡을 다시 설치해 주세요.\n")),
            1u)
      << first.out;
  EXPECT_FALSE(fs::exists(w.Backup(kChat)));
  for (const char* skin : {"Main_View.xml", "Memo_Read_View.xml"}) {
    EXPECT_EQ(ReadBytes(w.Backup(skin)), original[skin]) << skin;
  }

  // A backup of no skin either.
  WriteBytes(w.Backup(kChat), "\xFF\xFE");
  const RunResult both = Cli({"/remove", "/yes"});
  EXPECT_EQ(both.exitCode, 5) << both.out;
  EXPECT_EQ(Occurrences(both.out, ChatLine("있습니다. 백업도 손상되어 있어 되돌릴 원본이 없습니다. "
                                           "톨벡을 다시 설치해 주세요.\n")),
            1u)
      << both.out;
  const RunResult refused = Cli({"/restore", "/yes"});
  EXPECT_EQ(refused.exitCode, 5) << refused.out;
  EXPECT_EQ(ReadBytes(w.Skin(kChat)), "");
  EXPECT_EQ(ReadBytes(w.Backup(kChat)), "\xFF\xFE");

  // The messenger's own file again replaces the damaged backup, which goes
  // to BackUP\old.
  WriteBytes(w.Skin(kChat), original[kChat]);
  const RunResult status = Cli({"/status"});
  EXPECT_TRUE(Has(status, Ansi("백업이 손상되어 있어 지금 파일로 백업을 새로 만듭니다"))) << status.out;
  const RunResult renewal = Cli({"/remove", "/yes"});
  EXPECT_EQ(renewal.exitCode, 0) << renewal.out;
  EXPECT_EQ(ReadBytes(w.Backup(kChat)), original[kChat]);
  EXPECT_EQ(ReadIfThere(w.install / "BackUP/old" / kChat), std::string("\xFF\xFE"));
}

// A restore that only mended damaged files leaves the logon entry: the
// files beside it are the messenger's own again, to be edited at logon.
TEST_F(DamagedSkinTest, ARestoreOverDamagedFilesAloneKeepsTheLogonEntry) {
  constexpr const char* kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  const auto entry = [&] {
    const RunResult r = RunProcess({TOLVEK_WINE, "reg", "query", kRunKey, "/v", "TolvekNoAD"},
                                   w.tool, "", 60);
    return r.exitCode == 0;
  };
  ASSERT_EQ(Cli({"/autostart", "on"}).exitCode, 0);
  ASSERT_EQ(Cli({"/remove", "/yes"}).exitCode, 0);
  // Only the chat window is left to restore, and it is damaged.
  for (const char* skin : {"Main_View.xml", "Memo_Read_View.xml"}) {
    WriteBytes(w.Skin(skin), original[skin]);
    fs::remove(w.Backup(skin));
  }
  WriteBytes(w.Skin(kChat), std::string(64, '\0'));
  const RunResult dryRun = Cli({"/remove", "/dry-run"});
  EXPECT_EQ(dryRun.exitCode, 5) << dryRun.out;
  const RunResult restore = Cli({"/restore", "/yes"});
  EXPECT_EQ(restore.exitCode, 0) << restore.out;
  EXPECT_EQ(ReadBytes(w.Skin(kChat)), original[kChat]);
  EXPECT_TRUE(entry());
  Cli({"/autostart", "off"});
  EXPECT_FALSE(entry());
}

// The run at every logon says it once per version of the file.
TEST_F(DamagedSkinTest, TheWindowlessRunSaysItOnce) {
  ASSERT_EQ(Cli({"/remove", "/yes"}).exitCode, 0);
  WriteBytes(w.Skin(kChat), "");
  const fs::path notices = LayoutNoticesFile();
  fs::remove(notices);
  const std::vector<std::string> logon = {"/remove", "/yes", "/quiet"};
  const RunResult first = Run("TolvekNoADw.exe", logon);
  EXPECT_EQ(first.exitCode, 5);
  EXPECT_TRUE(Has(first, ChatLine("있습니다. 백업은 그대로"))) << first.out;
  const RunResult second = Run("TolvekNoADw.exe", logon);
  EXPECT_EQ(second.exitCode, 5);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(ReadBytes(w.Backup(kChat)), original[kChat]);

  WriteBytes(w.Skin(kChat), std::string(8, '\0'));
  EXPECT_NE(Run("TolvekNoADw.exe", logon).out, "");
  fs::remove(notices);
}

}  // namespace
}  // namespace e2e
