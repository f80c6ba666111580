// The messenger under Program Files and a tool started normally: Windows
// refuses every write into the installation. The tool says so once, offers
// to start again as administrator, and the copy it starts (refused again
// here, as Wine gives it the same rights) ends with exit code 7.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

class RightsTest : public UnprivilegedWineTest {
 protected:
  void SetUp() override {
    UnprivilegedWineTest::SetUp();
    if (IsSkipped()) return;
    w = Workspace::Create();
    w.WriteIni(kAllOn);
  }
  void TearDown() override {
    if (!w.root.empty()) fs::remove_all(w.root);
  }

  // The installation, owned by root, as Program Files is for a normal user.
  void LockInstallation() {
    UnprivilegedWine::PrepareWorkspace(w, UnprivilegedWine::Owner::Root);
    before = Tree(w.install);
  }

  std::string RightsLine() const {
    return Ansi("\tWindows가 톨벡 설치 폴더 " + folder + " 에 쓰는 것을 거부했습니다. "
                "관리자 권한이 필요합니다.\n");
  }

  Workspace w;
  std::string folder;
  std::map<std::string, std::string> before;
};

TEST_F(RightsTest, RemovalSaysSoOnceAndEndsWithExitCode7) {
  folder = w.InstallWinPath();
  LockInstallation();
  const RunResult r = UnprivilegedWine::Run(w.tool, {"/remove", "/path", folder});
  EXPECT_EQ(r.exitCode, 7) << r.out;
  EXPECT_NE(r.out.find(RightsLine()), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(RightsLine()), r.out.rfind(RightsLine()));
  EXPECT_EQ(r.out.find(Ansi("백업이 없어 수정하지 않았습니다")), std::string::npos);
  EXPECT_EQ(Tree(w.install), before);

  // /elevate starts the copy once; refused again, it ends with 7. The copy
  // hands its log lines back: its refusal joins the first one's in the
  // first process's log, and its lines are shown once, by the first process.
  const std::string refusedLine = "광고 제거\t\t거부했습니다 - 관리자 권한이 필요합니다\r\n";
  const std::string relaunchedLine = "관리자 권한\t\t관리자 권한으로 다시 실행했습니다\r\n";
  const std::string logBefore = ReadIfThere(UnprivilegedWine::LogFile()).value_or("");
  const RunResult elevated = UnprivilegedWine::Run(w.tool, {"/remove", "/path", folder, "/elevate"});
  EXPECT_EQ(elevated.exitCode, 7) << elevated.out;
  EXPECT_EQ(Tree(w.install), before);
  const std::string logAfter = ReadIfThere(UnprivilegedWine::LogFile()).value_or("");
  ASSERT_GE(logAfter.size(), logBefore.size());
  const std::string added = logAfter.substr(logAfter.starts_with(logBefore) ? logBefore.size() : 0);
  EXPECT_EQ(Occurrences(added, refusedLine), 2u) << added;
  EXPECT_EQ(Occurrences(added, relaunchedLine), 1u) << added;
  EXPECT_EQ(Occurrences(elevated.out, RightsLine()), 2u) << elevated.out;
  EXPECT_NE(elevated.out.find(Ansi("\t관리자 권한으로 실행한 사본이 작업을 계속합니다...\n")),
            std::string::npos)
      << elevated.out;
}

// The relaunch's own options, given by anyone but the tool starting its own
// copy: refused with the usage, before anything is read or written. Were
// they honoured, the installation (the user's own here) would be edited
// with the switches given. No option names a file the tool would write:
// those of earlier versions are unknown options now, and a file they name
// stays as it was, read-only or not.
TEST_F(RightsTest, RelaunchOptionsGivenByHandAreRefusedAndTouchNoFile) {
  folder = w.InstallWinPath();
  const fs::path victims = w.install / "victims";
  const std::string big(1536 * 1024, 'x');
  WriteBytes(victims / "notes.txt", big);
  WriteBytes(victims / "TolvekNoAD" / "TolvekNoAD.log", big);
  WriteBytes(victims / "read-only.txt", "keep");
  fs::permissions(victims / "read-only.txt", fs::perms::owner_read | fs::perms::group_read |
                                                 fs::perms::others_read);
  const fs::path absentLog = victims / "absent" / "TolvekNoAD" / "TolvekNoAD.log";
  UnprivilegedWine::PrepareWorkspace(w, UnprivilegedWine::Owner::User);
  before = Tree(w.install);

  const std::string refused = "광고 제거기가 관리자 권한으로 다시 실행할 때만 씁니다.\n";
  const std::string unknown = "알 수 없는 옵션입니다 : ";
  const std::string log = "/relaunch-log:" + WinPath(victims / "TolvekNoAD" / "TolvekNoAD.log");
  const std::string oldProof = "/relaunch-proof:1-" + std::string(32, '0');
  const std::string forgedProof = "/relaunch-proof:" + std::string(32, '0');
  const std::string intoBackup =
      "/result-file:" + WinPath(w.install / "BackUP" / "Chat_Window.xml");
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"/remove", "/path", folder, "/relaunched:111111"}, refused},
      {{"/remove", "/path", folder, "/relaunched:111111",
        "/relaunch-log:" + WinPath(victims / "notes.txt")},
       unknown},
      {{"/remove", "/path", folder, log}, unknown},
      {{"/remove", "/path", folder, "/relaunched:100000", oldProof, log}, unknown},
      {{"/remove", "/path", folder, "/relaunched:111111", oldProof,
        "/relaunch-log:" + WinPath(absentLog)},
       unknown},
      {{"/restore", "/path", folder, "/elevate", "/relaunched:000000", "/force"}, refused},
      {{"/status", oldProof}, refused},
      {{"/status", "/no-console"}, refused},
      {{"/remove", "/path", folder, "/yes", "/relaunched:000000", "/no-console", forgedProof},
       refused},
      {{"/status", "/result-file:" + WinPath(victims / "read-only.txt")}, unknown},
      {{"/remove", "/yes", "/path", folder, intoBackup}, unknown},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& a : c.arguments) name += a + " ";
    const RunResult r = UnprivilegedWine::Run(w.tool, c.arguments);
    EXPECT_EQ(r.exitCode, 2) << name << "\n" << r.out;
    EXPECT_NE(r.out.find(Ansi(c.line)), std::string::npos) << name << "\n" << r.out;
    EXPECT_NE(r.out.find(Ansi("사용법은 TolvekNoAD.exe /? 로 볼 수 있습니다.")), std::string::npos)
        << name;
    EXPECT_EQ(Tree(w.install), before) << name;
  }
  EXPECT_FALSE(fs::exists(victims / "absent"));
}

TEST_F(RightsTest, RestoreSaysSoOnceAndEndsWithExitCode7) {
  folder = w.InstallWinPath();
  // A removal made by an administrator: backups and edited skins.
  const RunResult removal =
      RunProcess({TOLVEK_WINE, "TolvekNoAD.exe", "/remove", "/path", folder}, w.tool, "", 60);
  ASSERT_EQ(removal.exitCode, 0) << removal.out;
  LockInstallation();
  const RunResult r = UnprivilegedWine::Run(w.tool, {"/restore", "/path", folder});
  EXPECT_EQ(r.exitCode, 7) << r.out;
  EXPECT_NE(r.out.find(RightsLine()), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(Ansi("복원하지 못했습니다")), std::string::npos) << r.out;
  EXPECT_EQ(Tree(w.install), before);
}

TEST_F(RightsTest, TheMenuOffersToStartAgainAsAdministrator) {
  // A folder with blanks and Korean letters must reach the copy whole: a
  // mangled one would end it with 6, not 7.
  const fs::path spaced = w.root / "Program Files" / "톨벡 메신저";
  fs::create_directories(spaced.parent_path());
  fs::rename(w.install, spaced);
  w.install = spaced;
  folder = w.InstallWinPath();
  LockInstallation();

  // 2 at the offer: nothing changes, exit code 0.
  const RunResult no = UnprivilegedWine::Run(w.tool, {}, "0\n" + Ansi(folder) + "\n1\n2\n");
  EXPECT_EQ(no.exitCode, 0) << no.out;
  EXPECT_NE(no.out.find(RightsLine()), std::string::npos) << no.out;
  EXPECT_NE(no.out.find(Ansi("\t관리자 권한으로 다시 실행 -> 1\n")), std::string::npos);
  EXPECT_NE(no.out.find(Ansi("\t관리자 권한으로 실행하지 않아 아무것도 바꾸지 않았습니다.\n")),
            std::string::npos);
  EXPECT_EQ(Tree(w.install), before);

  // 1: the copy runs once and its exit code is the menu's.
  const RunResult yes = UnprivilegedWine::Run(w.tool, {}, "0\n" + Ansi(folder) + "\n1\n1\n");
  EXPECT_EQ(yes.exitCode, 7) << yes.out;
  EXPECT_NE(yes.out.find(Ansi("\t관리자 권한으로 실행한 사본이 작업을 계속합니다...\n")),
            std::string::npos);
  EXPECT_EQ(Occurrences(yes.out, RightsLine()), 2u) << "the copy's refusal, shown once\n" << yes.out;
  EXPECT_EQ(Tree(w.install), before);
}

}  // namespace
}  // namespace e2e
