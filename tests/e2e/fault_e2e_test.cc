// Faults a user's machine can throw at a removal or a restore, under Wine:
// a full disk, a skin file the messenger holds, folders in the wrong shape,
// odd installation paths, odd skin files and standard input that ends or
// runs long. Each test checks what the user is told, byte for byte, and what
// is left on disk, file by file.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "wine_harness.h"

namespace e2e {
namespace {

const std::string kAllSwitchesOn =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n";

// ---- What the user sees ----------------------------------------------------

struct Recipe {
  const char* skin;
  const char* heading;
  const char* opening;
};
const Recipe kChat = {"Chat_Window.xml", "대화창 광고 수정 시작", "대화창 파일 : "};
const Recipe kMemo = {"Memo_Read_View.xml", "쪽지읽기창 광고 수정", "쪽지읽기창 파일 : "};
const Recipe kMain = {"Main_View.xml", "주 화면 광고 수정", "주 화면 파일 : "};

std::string SkinPathText(const std::string& install, const std::string& skin) {
  return install + "SKINS\\DEFSKIN\\" + skin;
}

// The blank line pair and the heading: all a recipe prints when it cannot
// open its file.
std::string Heading(const Recipe& r) { return Ansi("\n\n\t" + std::string(r.heading) + "\n"); }
std::string Opened(const Recipe& r, const std::string& install) {
  return Heading(r) +
         Ansi("\t" + std::string(r.opening) + SkinPathText(install, r.skin) + " 열기\n");
}

std::string Checking() { return Ansi("\t톨벡 실행 여부 확인 중... \n"); }
std::string BackupHeading() { return Ansi("\t백업 파일을 생성합니다... \n\n"); }
std::string RestoreHeading() { return Ansi("\t백업 파일을 확인 후 복원합니다... \n\n"); }
std::string GuardQuestion() {
  return Ansi(
      "\t톨벡이 실행중 입니다. \n\n"
      "\t톨벡을 종료하시겠습니까 -> 1\n"
      "\t광고 제거기 종료           -> 2\n"
      "\t선택해주세요               -> ");
}
std::string GuardStopped() {
  return Ansi(
      "\t\t톨벡을 종료하는데 실패하였습니다.\n"
      "\t\t톨벡을 직접 종료하신 후 재실행하여 주세요.\n");
}
std::string FolderPrompt() {
  return Ansi(
      "\t톨벡이 설치된 경로를 입력해주세요.\n"
      "\tTolvekMain.exe 가 포함된 폴더의 부모폴더를 입력해야합니다.\n"
      "\t경로 : ");
}
std::string FolderNotFound(const std::string& folderWithBackslash) {
  return Ansi("경로 " + folderWithBackslash +
              "BIN\\TolvekMain.exe 에 톨벡 파일이 존재하지 않습니다\n");
}

// The one-line reports, each naming the file by its full path.
std::string SaveFailed(const std::string& path, int error) {
  return Ansi("\t" + path + " 파일을 저장하지 못했습니다 (오류 코드 " + std::to_string(error) +
              "). 원래 파일은 그대로 남아 있습니다.\n");
}
// A backup still a second name of its unedited skin file after the edits.
std::string SeparateFailed(const std::string& path, int error) {
  return Ansi("\t" + path + " 파일의 백업을 따로 떼어 두지 못했습니다 (오류 코드 " +
              std::to_string(error) + "). 다시 실행해주세요.\n");
}
// Another program holds the file: the wait, once per run, and the file.
std::string WaitingForHeldFile() {
  return Ansi("\t다른 프로그램이 파일을 사용하고 있습니다. 파일을 놓아줄 때까지 잠시 기다립니다...\n");
}
std::string HeldByAnotherProgram(const std::string& path) {
  return Ansi("\t다른 프로그램(백신, 검색 색인 등)이 " + path +
              " 파일을 사용하고 있어 바꾸지 못했습니다. 파일은 그대로 남아 있습니다. 그 "
              "프로그램이 끝난 뒤 다시 실행해주세요.\n");
}
std::string NotWhollyReadable(const std::string& path) {
  return Ansi("\t" + path + " 파일을 온전히 읽을 수 없어 수정하지 않았습니다.\n");
}
std::string NoBackup(const std::string& path) {
  return Ansi("\t" + path + " 파일의 백업이 없어 수정하지 않았습니다.\n");
}
std::string BackupFailed(const std::string& path, int error) {
  return Ansi("\t" + path + " 파일을 백업하지 못했습니다 (오류 코드 " + std::to_string(error) +
              ").\n");
}
std::string BackupFolderFailed(const std::string& folder, int error) {
  return Ansi("\t백업 폴더 " + folder + " 를 만들거나 열 수 없습니다 (오류 코드 " +
              std::to_string(error) + ").\n");
}
std::string RestoreNotNeeded(const std::string& path) {
  return Ansi("\t" + path +
              " 파일에는 이미 광고가 그대로 있습니다. 같은 내용의 백업은 필요 없어 지웠습니다.\n");
}

constexpr int kDiskFull = 112;

// The blocks after a removal that edited every file and after a restore
// that moved every backup back.
std::string AllEdited() {
  return ResultBlock(verdict::kEdited, verdict::kEdited, verdict::kEdited, verdict::kRemoved);
}
std::string AllRestored() {
  return ResultBlock(verdict::kRestored, verdict::kRestored, verdict::kRestored,
                     verdict::kAdsRestored);
}
std::string NothingRestored() {
  return ResultBlock(verdict::kNothingToRestore, verdict::kNothingToRestore,
                     verdict::kNothingToRestore, verdict::kNothingRestored);
}
// A removal's block where only the main window file has `main`.
std::string MainFailed(const char* main) {
  return ResultBlock(main, verdict::kEdited, verdict::kEdited, verdict::kSomeFailed);
}

// A whole removal in which every recipe opens its file and says nothing
// more, before its block.
std::string UsualRemovalLines(const std::string& install) {
  return MenuScreen(install) + Checking() + BackupHeading() + Opened(kChat, install) +
         Opened(kMemo, install) + Opened(kMain, install);
}
std::string UsualRemoval(const std::string& install) { return UsualRemovalLines(install) + AllEdited(); }

// ---- What is on disk -------------------------------------------------------

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// A main window text as a removal with every switch on leaves it.
std::string EditedMainText(std::string t) {
  t = ReplacedAll(t, "<element name=\"image_ticker_tr\" height_offset=\"-62\"/>",
                  "<element name=\"image_ticker_tr\" height_offset=\"-00\"/>");
  t = ReplacedAll(t, "<tr name=\"image_ticker_tr\" height=\"62\">",
                  "<tr name=\"image_ticker_tr\" height=\"00\">");
  t = ReplacedAll(t, "<tr name=\"main_bottom_tr\" height=\"18\">",
                  "<tr name=\"main_bottom_tr\" height=\"00\">");
  t = ReplacedAll(t, "<element name=\"info_message_panel\" height_offset=\"-21\"/>",
                  "<element name=\"info_message_panel\" height_offset=\"-00\"/>");
  t = ReplacedAll(t, "<tr name=\"info_message_panel\" height=\"21\">",
                  "<tr name=\"info_message_panel\" height=\"00\">");
  return t;
}

// The demo skins as one removal with every switch on leaves them.
std::string EditedDemoText(const std::string& skin) {
  std::string t = DemoSkinText(skin);
  if (skin == "Main_View.xml") return EditedMainText(t);
  if (skin == "Chat_Window.xml") {
    t = Replaced(t, "<control name=\"chat_extended_wnd\" />",
                     "<control name=\"chat_extended_wnd\" /><button name=\"ad_ticker_control\" />");
    t = Replaced(
        t, "<td width=\"*\" height=\"29\">",
        "<td width=\"*\" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\"  "
        "height=\"29\">");
    return Replaced(
        t, "<button name=\"ad_banner\" src_image_path=\"chat_ad.bmp\" link=\"ad\" />",
        "<!--<button name=\"ad_banner\" src_image_path=\"chat_ad.bmp\" link=\"ad\" />-->");
  }
  t = Replaced(t, "height_offset=\"+62\"", "height_offset=\"+00\"");
  t = Replaced(t, "<mode name=\"image_ticker_mode\">", "<!--<mode name=\"image_ticker_mode\">");
  const std::size_t end = t.find("</mode>", t.find("image_ticker_mode"));
  return t.replace(end, 7, "</mode>-->");
}

// Whole-file comparison that stays readable for files of many megabytes.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  auto around = [at](const std::string& s) {
    return ::testing::PrintToString(s.substr(at < 16 ? 0 : at - 16, 48));
  };
  return ::testing::AssertionFailure()
         << actual.size() << " bytes where " << expected.size() << " were expected, first "
         << "difference at byte " << at << ": " << around(actual) << " instead of "
         << around(expected);
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string> kSkinNames = {"Chat_Window.xml", "Main_View.xml",
                                             "Memo_Read_View.xml"};

// Puts demo skins, BIN\TolvekMain.exe and nothing else into `folder`.
void MakeInstallation(const fs::path& folder) {
  WriteBytes(folder / "BIN/TolvekMain.exe", "placeholder\r\n");
  for (const char* skin : kSkins) {
    WriteBytes(folder / "SKINS/DEFSKIN" / skin, SkinBytes(DemoSkinText(skin)));
  }
}

class FaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMessengerRegistry();
    w = Workspace::Create();
    w.WriteIni(kAllSwitchesOn);
    PointRegistryAt(w.install);
    for (const char* skin : kSkins) original[skin] = ReadBytes(w.Skin(skin));
  }
  void TearDown() override {
    ClearMessengerRegistry();
    // Some of these folders hold hundreds of megabytes; a failed test's
    // stays for a look.
    if (!HasFailure()) {
      std::error_code ignored;
      fs::remove_all(w.root, ignored);
    }
  }

  void PointRegistryAt(const fs::path& folder) {
    SetRegistryValue(kMessengerKey, "Tolvek Path", "REG_SZ", WinPath(folder));
  }
  std::string Install() const { return w.InstallWinPath(); }
  std::string SkinPath(const Recipe& r) const { return SkinPathText(Install(), r.skin); }

  // Every skin file (and its backup) as the removal with all switches on
  // leaves it, and nothing else in either folder.
  void ExpectEditedWithBackups(const fs::path& install) {
    for (const char* skin : kSkins) {
      EXPECT_TRUE(
          SameBytes(ReadBytes(install / "SKINS/DEFSKIN" / skin), SkinBytes(EditedDemoText(skin))))
          << skin;
      EXPECT_TRUE(SameBytes(ReadBytes(install / "BackUP" / skin), original[skin])) << skin;
    }
    EXPECT_EQ(Names(install / "SKINS/DEFSKIN"), kSkinNames);
    EXPECT_EQ(Names(install / "BackUP"), kSkinNames);
  }
  void ExpectOriginalsWithoutBackup(const fs::path& install) {
    for (const char* skin : kSkins) {
      EXPECT_TRUE(SameBytes(ReadBytes(install / "SKINS/DEFSKIN" / skin), original[skin])) << skin;
    }
    EXPECT_EQ(Names(install / "SKINS/DEFSKIN"), kSkinNames);
    EXPECT_FALSE(fs::exists(install / "BackUP"));
  }

  Workspace w;
  std::map<std::string, std::string> original;
};

// ---- A full disk -----------------------------------------------------------

// What runs of the tool on a small disk did, as the child that made them
// saw it.
struct SmallDiskRuns {
  bool skipped = false;
  std::string problem;  // set when the runs themselves could not be made
  std::vector<RunResult> tool;
  std::vector<fs::path> after;  // copies of the installation folder after each run
};

std::size_t Pages(std::size_t bytes) { return (bytes + 4095) / 4096; }

// Wine opens and renames files in its server process, so the server must
// live in the mount namespace that holds the small disk. The shared prefix
// has its server running outside; this prefix's server is started here,
// inside, and ended before the namespace goes.
const std::string kPrivatePrefix = std::string(TOLVEK_WINEPREFIX) + "-smalldisk";

RunResult InPrivatePrefix(const std::vector<std::string>& command, const fs::path& folder,
                          const std::string& input, int timeoutSeconds) {
  std::vector<std::string> argv = {"/usr/bin/env", "WINEPREFIX=" + kPrivatePrefix};
  argv.insert(argv.end(), command.begin(), command.end());
  return RunProcess(argv, folder, input, timeoutSeconds);
}

void EndPrivateServer() { InPrivatePrefix({TOLVEK_WINESERVER, "-k"}, fs::current_path(), "", 30); }

// Starts the private prefix's session with nothing attached to a pipe, as
// the shared prefix's setup does: session processes started by the tool's
// own run would hold its output open.
std::string StartPrivateSession(const fs::path& install) {
  const std::string script =
      "set -e\n"
      "if [ ! -f \"$WINEPREFIX/system.reg\" ]; then \"$1\" wineboot -i || true; fi\n"
      "\"$2\" -w\n"
      "\"$2\" -p\n"
      "\"$1\" cmd /c exit || true\n"
      "\"$1\" reg add 'HKCU\\Software\\Quorvane\\Common\\4.0' /v 'Tolvek Path' /t REG_SZ "
      "/d \"$3\" /f\n";
  RunResult r = InPrivatePrefix({"/bin/sh", "-c", "exec </dev/null >/dev/null 2>&1\n" + script,
                                 "sh", TOLVEK_WINE, TOLVEK_WINESERVER, WinPath(install)},
                                fs::current_path(), "", 90);
  if (r.timedOut) return "starting the private Wine session timed out";
  if (r.exitCode != 0) return "starting the private Wine session failed";
  return "";
}

// Runs the tool once for each input with the installation folder on a tmpfs
// of `pages` pages, mounted in a private mount namespace of a child process.
// The child copies what each run printed and left into `w.root/result`.
SmallDiskRuns RunsOnSmallDisk(const Workspace& w, std::size_t pages,
                              const std::vector<std::string>& inputs) {
  SmallDiskRuns runs;
  const fs::path staging = w.root / "staging";
  const fs::path result = w.root / "result";
  fs::remove_all(staging);
  fs::remove_all(result);
  fs::rename(w.install, staging);
  fs::create_directories(w.install);
  fs::create_directories(result);
  EndPrivateServer();

  const pid_t child = ::fork();
  if (child == 0) {
    int status = 0;
    try {
      const std::string size = "size=" + std::to_string(pages * 4) + "k";
      if (::unshare(CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("tmpfs", w.install.c_str(), "tmpfs", 0, size.c_str()) != 0) {
        ::_exit(2);
      }
      fs::copy(staging, w.install, fs::copy_options::recursive);
      std::string problem = StartPrivateSession(w.install);
      for (std::size_t i = 0; problem.empty() && i < inputs.size(); ++i) {
        const fs::path folder = result / std::to_string(i);
        RunResult r = InPrivatePrefix({TOLVEK_WINE, "TolvekNoAD.exe"}, w.tool, inputs[i], 60);
        WriteBytes(folder / "out", r.out);
        WriteBytes(folder / "status", std::to_string(r.exitCode) + " " + (r.timedOut ? "1" : "0"));
        fs::copy(w.install, folder / "install", fs::copy_options::recursive);
      }
      if (!problem.empty()) WriteBytes(result / "problem", problem);
      EndPrivateServer();
    } catch (const std::exception& e) {
      WriteBytes(result / "problem", e.what());
      status = 1;
    }
    ::_exit(status);
  }
  if (child < 0) {
    runs.problem = "fork failed";
    return runs;
  }

  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(110);
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      runs.problem = "the runs on the small disk did not end within 110 s";
      break;
    }
    ::usleep(20000);
  }
  EndPrivateServer();
  if (!runs.problem.empty()) return runs;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
    runs.skipped = true;
    return runs;
  }
  if (fs::exists(result / "problem")) {
    runs.problem = ReadBytes(result / "problem");
    return runs;
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const fs::path folder = result / std::to_string(i);
    RunResult r;
    r.out = ReadBytes(folder / "out");
    const std::string statusText = ReadBytes(folder / "status");
    if (statusText.empty()) {
      runs.problem = "run " + std::to_string(i) + " left no status";
      return runs;
    }
    r.exitCode = std::stoi(statusText);
    r.timedOut = statusText.back() == '1';
    runs.tool.push_back(r);
    runs.after.push_back(folder / "install");
  }
  return runs;
}

// The main window skin made big enough that its copy and its new file each
// need several pages of the small disk; the other two stay at one page.
std::string BigMainText() {
  std::string text = DemoSkinText("Main_View.xml");
  std::string filler;
  while (filler.size() < 18 * 1024) filler += "  <!-- spare row for a later build -->\n";
  return Replaced(text, "</window>", filler + "</window>");
}

class FaultDiskFullTest : public FaultTest {};

// A removal, then a restore, on a disk that fills up part-way: the file
// that could not be written or backed up keeps its bytes, each failure is
// one line, and the restore brings every original back.
TEST_F(FaultDiskFullTest, RemovalAndRestoreOnAFullDiskLoseNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const std::string big = SkinBytes(BigMainText());
  original["Main_View.xml"] = big;

  struct Case {
    const char* name;
    std::size_t pages;  // of the small disk
    std::string removal;
    bool mainBackedUp;
    bool mainReadOnly;  // then its backup is a copy, not a second name
  };
  const std::size_t skins = Pages(big.size()) + 2, exe = 1;
  const std::vector<Case> cases = {
      // The backups are second names of the skin files and take no room.
      // Room for the two small new files (their old files live on as
      // backups), not for the main window's new file, nor for the copy
      // that would part its backup from it.
      {"full during the save", exe + skins + 2 + 1 + Pages(big.size()) / 2,
       UsualRemovalLines(Install()) + SaveFailed(SkinPath(kMain), kDiskFull) +
           SeparateFailed(SkinPath(kMain), kDiskFull) + MainFailed(verdict::kSaveFailed),
       true, false},
      // No room for the copy of the read-only main window file: that is
      // reported, and a file without a backup is not edited.
      {"full during the backup", exe + skins + 3 + Pages(big.size()) / 2,
       MenuScreen(Install()) + Checking() + BackupHeading() +
           BackupFailed(SkinPath(kMain), kDiskFull) +
           Opened(kChat, Install()) + Opened(kMemo, Install()) + Opened(kMain, Install()) +
           NoBackup(SkinPath(kMain)) + MainFailed(verdict::kNoBackup),
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(w.install);
    MakeInstallation(w.install);
    WriteBytes(w.Skin("Main_View.xml"), big);
    if (c.mainReadOnly) {
      fs::permissions(w.Skin("Main_View.xml"),
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    const SmallDiskRuns runs = RunsOnSmallDisk(w, c.pages, {"1\n", "2\n"});
    if (runs.skipped) GTEST_SKIP() << "no private mount namespace with a tmpfs here";
    ASSERT_EQ(runs.problem, "");
    for (const RunResult& r : runs.tool) {
      EXPECT_FALSE(r.timedOut);
      EXPECT_EQ(r.exitCode, 0);
    }

    // After the removal.
    EXPECT_EQ(runs.tool[0].out, c.removal);
    const fs::path skinsAfter = runs.after[0] / "SKINS/DEFSKIN";
    EXPECT_TRUE(SameBytes(ReadBytes(skinsAfter / "Main_View.xml"), big));
    for (const char* skin : {"Chat_Window.xml", "Memo_Read_View.xml"}) {
      EXPECT_TRUE(SameBytes(ReadBytes(skinsAfter / skin), SkinBytes(EditedDemoText(skin)))) << skin;
      EXPECT_TRUE(SameBytes(ReadBytes(runs.after[0] / "BackUP" / skin), original[skin])) << skin;
    }
    EXPECT_EQ(Names(skinsAfter), kSkinNames);
    if (c.mainBackedUp) {
      EXPECT_TRUE(SameBytes(ReadBytes(runs.after[0] / "BackUP/Main_View.xml"), big));
      EXPECT_EQ(Names(runs.after[0] / "BackUP"), kSkinNames);
    } else {
      // A part-copy left behind would pass for a backup, and a restore
      // would move it over the whole file.
      EXPECT_EQ(Names(runs.after[0] / "BackUP"),
                (std::vector<std::string>{"Chat_Window.xml", "Memo_Read_View.xml"}));
    }

    // After the restore. A main window file that kept its ads needs no
    // backup any more: the equal copy is deleted, and said so.
    EXPECT_EQ(runs.tool[1].out,
              MenuScreen(Install()) + RestoreHeading() +
                  (c.mainBackedUp ? RestoreNotNeeded(SkinPath(kMain)) : "") +
                  ResultBlock(c.mainBackedUp ? verdict::kBackupDeleted : verdict::kNothingToRestore,
                              verdict::kRestored, verdict::kRestored, verdict::kAdsRestored));
    for (const char* skin : kSkins) {
      EXPECT_TRUE(SameBytes(ReadBytes(runs.after[1] / "SKINS/DEFSKIN" / skin), original[skin]))
          << skin << " after the restore";
    }
    EXPECT_EQ(Names(runs.after[1] / "SKINS/DEFSKIN"), kSkinNames);
    EXPECT_FALSE(fs::exists(runs.after[1] / "BackUP"));
  }
}

// ---- Skin files that cannot be replaced, folders in the wrong shape --------

class FaultFileTest : public FaultTest {};

TEST_F(FaultFileTest, SkinHeldByTheMessengerKeepsItsBytesAndOnlyItIsReported) {
  // The messenger holds its skins open for reading, sharing them for reading
  // only: they can be read and backed up, not replaced.
  for (const Recipe* held : {&kChat, &kMemo, &kMain}) {
    SCOPED_TRACE(held->skin);
    for (const char* skin : kSkins) WriteBytes(w.Skin(skin), original[skin]);
    fs::remove_all(w.install / "BackUP");
    StandInMessenger messenger(w.root / "running", w.Skin(held->skin));

    RunResult r = RunTool(w.tool, "1\n3\n");
    std::string expected = MenuScreen(Install()) + Checking() + GuardQuestion() + BackupHeading();
    for (const Recipe* recipe : {&kChat, &kMemo, &kMain}) {
      expected += Opened(*recipe, Install());
      // The replace meets the messenger's open file: access denied, and no
      // matter of rights. The run waits for it, in vain.
      if (recipe == held) expected += WaitingForHeldFile() + HeldByAnotherProgram(SkinPath(*recipe));
    }
    const auto said = [held](const Recipe& r) {
      return &r == held ? verdict::kSaveFailed : verdict::kEdited;
    };
    expected += ResultBlock(said(kMain), said(kChat), said(kMemo), verdict::kSomeFailed);
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(messenger.Running());
    for (const char* skin : kSkins) {
      const std::string after =
          skin == std::string(held->skin) ? original[skin] : SkinBytes(EditedDemoText(skin));
      EXPECT_TRUE(SameBytes(ReadBytes(w.Skin(skin)), after)) << skin;
      EXPECT_TRUE(SameBytes(ReadBytes(w.Backup(skin)), original[skin])) << skin;
    }
    EXPECT_EQ(Names(w.install / "SKINS/DEFSKIN"), kSkinNames);
  }
}

TEST_F(FaultFileTest, MissingSkinFolderTouchesNothingAndCreatesNoSkins) {
  fs::remove_all(w.install / "SKINS");
  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.exitCode, 0);
  // Each missing file is named in the block.
  EXPECT_EQ(r.out, MenuScreen(Install()) + Checking() + BackupHeading() + Heading(kChat) +
                       Heading(kMemo) + Heading(kMain) +
                       ResultBlock(verdict::kMissing, verdict::kMissing, verdict::kMissing,
                                   verdict::kSomeFailed));
  EXPECT_FALSE(fs::exists(w.install / "SKINS"));
  EXPECT_TRUE(fs::is_directory(w.install / "BackUP"));
  EXPECT_EQ(Names(w.install / "BackUP"), std::vector<std::string>{});

  r = RunTool(w.tool, "2\n");
  EXPECT_EQ(r.out, MenuScreen(Install()) + RestoreHeading() + NothingRestored());
  EXPECT_FALSE(fs::exists(w.install / "SKINS"));
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(FaultFileTest, BackUPAsAFileStopsEveryEditAndStaysAsItWas) {
  const std::string mine = "not a folder\r\n";
  WriteBytes(w.install / "BackUP", mine);
  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.exitCode, 0);
  // The file in the folder's place is named once; no recipe edits a file
  // without its backup.
  const std::string backupFolder = WinPath(w.install) + "\\BackUP";
  EXPECT_EQ(r.out,
            MenuScreen(Install()) + Checking() + BackupHeading() +
                BackupFolderFailed(backupFolder, 183) + Opened(kChat, Install()) +
                NoBackup(SkinPath(kChat)) + Opened(kMemo, Install()) + NoBackup(SkinPath(kMemo)) +
                Opened(kMain, Install()) + NoBackup(SkinPath(kMain)) +
                ResultBlock(verdict::kNoBackup, verdict::kNoBackup, verdict::kNoBackup,
                            verdict::kSomeFailed));
  for (const char* skin : kSkins) EXPECT_TRUE(SameBytes(ReadBytes(w.Skin(skin)), original[skin]));
  EXPECT_EQ(Names(w.install / "SKINS/DEFSKIN"), kSkinNames);
  EXPECT_EQ(ReadBytes(w.install / "BackUP"), mine);

  r = RunTool(w.tool, "2\n");
  EXPECT_EQ(r.out, MenuScreen(Install()) + RestoreHeading() + BackupFolderFailed(backupFolder, 183) +
                       ResultBlock(verdict::kFolderNotReached, verdict::kFolderNotReached,
                                   verdict::kFolderNotReached, verdict::kSomeNotRestored));
  for (const char* skin : kSkins) EXPECT_TRUE(SameBytes(ReadBytes(w.Skin(skin)), original[skin]));
  EXPECT_EQ(ReadBytes(w.install / "BackUP"), mine);
}

// ---- Installation folders of unusual names --------------------------------

class FaultInstallPathTest : public FaultTest {};

// A folder below `base` whose Windows path, with its backslash, is exactly
// `length` characters long, whatever the length of `base`.
fs::path FolderOfWinPathLength(const fs::path& base, std::size_t length) {
  fs::path folder = base;
  std::size_t left = length - (WinPath(folder).size() + 1);
  // Each level costs its name and a backslash. Levels of 50 while more than
  // one level of at most 100 is needed, then the last one takes the rest.
  while (left > 101) {
    folder /= std::string(50, 'p');
    left -= 51;
  }
  folder /= std::string(left - 1, 'q');
  EXPECT_EQ(WinPath(folder).size() + 1, length);
  return folder;
}

TEST_F(FaultInstallPathTest, BackupFolderPathOfAtMost259CharactersOnly) {
  struct Case {
    std::size_t installLength;  // with its backslash; BackUP adds 6
    bool backedUp;
  };
  for (const Case& c : {Case{253, true}, Case{254, false}}) {
    SCOPED_TRACE(c.installLength);
    const fs::path install =
        FolderOfWinPathLength(w.root / ("long" + std::to_string(c.installLength)), c.installLength);
    MakeInstallation(install);
    PointRegistryAt(install);
    const std::string path = WinPath(install) + "\\";

    RunResult r = RunTool(w.tool, "1\n");
    EXPECT_EQ(r.exitCode, 0);
    if (c.backedUp) {
      EXPECT_EQ(r.out, UsualRemoval(path));
      ExpectEditedWithBackups(install);
    } else {
      // No backup folder can be made: it is named, every file is left as
      // it was, and each recipe says why.
      EXPECT_EQ(r.out, MenuScreen(path) + Checking() + BackupHeading() +
                           BackupFolderFailed(path + "BackUP", 161) + Opened(kChat, path) +
                           NoBackup(SkinPathText(path, kChat.skin)) + Opened(kMemo, path) +
                           NoBackup(SkinPathText(path, kMemo.skin)) + Opened(kMain, path) +
                           NoBackup(SkinPathText(path, kMain.skin)) +
                           ResultBlock(verdict::kNoBackup, verdict::kNoBackup, verdict::kNoBackup,
                                       verdict::kSomeFailed));
      ExpectOriginalsWithoutBackup(install);
    }

    r = RunTool(w.tool, "2\n");
    EXPECT_EQ(r.out, MenuScreen(path) + RestoreHeading() +
                         (c.backedUp ? AllRestored() : NothingRestored()));
    ExpectOriginalsWithoutBackup(install);
  }
}

TEST_F(FaultInstallPathTest, EmptyInstallPathTouchesNothingInTheCurrentFolder) {
  ClearMessengerRegistry();
  MakeInstallation(w.tool);
  const std::vector<std::string> toolBefore = Names(w.tool);
  const std::string refused =
      MenuScreen("", "톨벡 설치 경로를 알 수 없습니다. /path 로 지정해주세요.\n");
  for (const char* choice : {"1\n", "2\n"}) {
    RunResult r = RunTool(w.tool, choice);
    EXPECT_EQ(r.exitCode, 0) << choice;
    EXPECT_EQ(r.out, MenuScreen("") + refused + "\r\n") << choice;
    EXPECT_EQ(Names(w.tool), toolBefore) << choice;
    for (const char* skin : kSkins) {
      EXPECT_TRUE(SameBytes(ReadBytes(w.tool / "SKINS/DEFSKIN" / skin), original[skin])) << skin;
    }
  }
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

TEST_F(FaultInstallPathTest, KoreanInstallPathIsShownInCodePage949AndWorks) {
  const fs::path install = w.root / "톨벡 메신저" / "설치";
  MakeInstallation(install);
  PointRegistryAt(install);
  const std::string path = WinPath(install) + "\\";

  RunResult r = RunTool(w.tool, "1\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, UsualRemoval(path));
  ExpectEditedWithBackups(install);

  r = RunTool(w.tool, "2\n");
  EXPECT_EQ(r.out, MenuScreen(path) + RestoreHeading() + AllRestored());
  ExpectOriginalsWithoutBackup(install);
}

// ---- Skin files of unusual content ------------------------------------------

class FaultSkinContentTest : public FaultTest {};

TEST_F(FaultSkinContentTest, OddFilesAreEditedOrLeftWholeAndSaidSo) {
  const std::string chat = SkinBytes(DemoSkinText("Chat_Window.xml"));
  const std::size_t middle = chat.size() / 2 & ~std::size_t{1};
  struct Case {
    const char* name;
    const Recipe* recipe;
    std::string bytes;
    std::string after;  // the file after the removal
    bool reported;      // as not wholly readable, and so not edited
    bool damaged;       // no skin: neither backed up nor edited
  };
  const std::vector<Case> cases = {
      // No skin at all: nothing is written, not even a backup.
      {"0 bytes", &kChat, "", "", false, true},
      {"only the byte-order mark", &kMemo, "\xFF\xFE", "\xFF\xFE", false, true},
      {"odd byte count", &kMain, SkinBytes(DemoSkinText("Main_View.xml")) + "<",
       SkinBytes(DemoSkinText("Main_View.xml")) + "<", true, false},
      {"U+001A in the middle", &kChat,
       chat.substr(0, middle) + std::string("\x1A\0", 2) + chat.substr(middle),
       chat.substr(0, middle) + std::string("\x1A\0", 2) + chat.substr(middle), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* skin : kSkins) WriteBytes(w.Skin(skin), original[skin]);
    WriteBytes(w.Skin(c.recipe->skin), c.bytes);
    fs::remove_all(w.install / "BackUP");

    RunResult r = RunTool(w.tool, "1\n");
    EXPECT_EQ(r.exitCode, 0);
    std::string expected = MenuScreen(Install()) + Checking() + BackupHeading();
    if (c.damaged) {
      expected += Ansi("\t" + SkinPath(*c.recipe) +
                       " 파일이 손상되어 있습니다. 백업이 없습니다. 톨벡을 다시 설치해 주세요.\n");
    }
    for (const Recipe* recipe : {&kChat, &kMemo, &kMain}) {
      if (recipe == c.recipe && c.damaged) continue;
      expected += Opened(*recipe, Install());
      if (recipe == c.recipe && c.reported) expected += NotWhollyReadable(SkinPath(*recipe));
    }
    const auto said = [&c](const Recipe& r) {
      if (&r != c.recipe) return verdict::kEdited;
      return c.reported ? verdict::kNotWhollyReadable : verdict::kDamaged;
    };
    expected += ResultBlock(said(kMain), said(kChat), said(kMemo), verdict::kSomeFailed);
    EXPECT_EQ(r.out, expected);
    for (const char* skin : kSkins) {
      const bool odd = skin == std::string(c.recipe->skin);
      EXPECT_TRUE(
          SameBytes(ReadBytes(w.Skin(skin)), odd ? c.after : SkinBytes(EditedDemoText(skin))))
          << skin;
      if (odd && c.damaged) {
        EXPECT_FALSE(fs::exists(w.Backup(skin))) << skin;
      } else {
        EXPECT_TRUE(SameBytes(ReadBytes(w.Backup(skin)), odd ? c.bytes : original[skin])) << skin;
      }
    }
    EXPECT_EQ(Names(w.install / "SKINS/DEFSKIN"), kSkinNames);
  }
}

TEST_F(FaultSkinContentTest, SixtyFourMegabyteFileIsEditedWhole) {
  // The patterns at the start, a second row pattern at the very end, and
  // rows of filler between them.
  std::string text = DemoSkinText("Main_View.xml");
  const std::string row = "    <tr name=\"spare_tr\" height=\"1\"><td width=\"*\">가</td></tr>\n";
  const std::size_t rowBytes = SkinBytes(row).size() - 2;
  std::string filler;
  for (std::size_t bytes = SkinBytes(text).size(); bytes < (64u << 20); bytes += rowBytes) {
    filler += row;
  }
  text = Replaced(text, "</window>",
                      filler + "<tr name=\"main_bottom_tr\" height=\"18\">\n</tr>\n</window>");
  std::string big = SkinBytes(text);
  ASSERT_GE(big.size(), 64u << 20);
  // One line ends in a lone LF, which the save writes as CR LF.
  const std::size_t lineEnd = big.find(std::string("\r\0\n\0", 4), big.size() / 2);
  ASSERT_NE(lineEnd, std::string::npos);
  big.erase(lineEnd, 2);
  WriteBytes(w.Skin("Main_View.xml"), big);

  RunResult r = RunTool(w.tool, "1\n", 60);
  EXPECT_EQ(r.out, UsualRemoval(Install())) << "exit code " << r.exitCode << ", " << r.err;
  EXPECT_TRUE(SameBytes(ReadBytes(w.Skin("Main_View.xml")), SkinBytes(EditedMainText(text))));
  EXPECT_TRUE(SameBytes(ReadBytes(w.Backup("Main_View.xml")), big));
  for (const char* skin : {"Chat_Window.xml", "Memo_Read_View.xml"}) {
    EXPECT_TRUE(SameBytes(ReadBytes(w.Skin(skin)), SkinBytes(EditedDemoText(skin)))) << skin;
  }
  EXPECT_EQ(Names(w.install / "SKINS/DEFSKIN"), kSkinNames);

  // The restore moves the backup, by now the original's only name, back.
  r = RunTool(w.tool, "2\n", 60);
  EXPECT_EQ(r.out, MenuScreen(Install()) + RestoreHeading() + AllRestored());
  EXPECT_TRUE(SameBytes(ReadBytes(w.Skin("Main_View.xml")), big));
  EXPECT_FALSE(fs::exists(w.install / "BackUP"));
}

// ---- Standard input that ends or runs long -----------------------------------

class FaultInputTest : public FaultTest {
 protected:
  enum class Files { Untouched, Edited };
  struct Case {
    const char* name;
    std::string input;
    bool messenger;  // a stand-in messenger runs, so the guard asks
    std::string expected;
    Files files;
    bool messengerEnded = false;
  };

  void Run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      for (const char* skin : kSkins) WriteBytes(w.Skin(skin), original[skin]);
      fs::remove_all(w.install / "BackUP");
      std::optional<StandInMessenger> messenger;
      if (c.messenger) messenger.emplace(w.root / "running");

      RunResult r = RunTool(w.tool, c.input, 30);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.out, c.expected);
      if (c.files == Files::Edited) {
        ExpectEditedWithBackups(w.install);
      } else {
        ExpectOriginalsWithoutBackup(w.install);
      }
      if (messenger) {
        EXPECT_EQ(messenger->EndsWithin(c.messengerEnded ? 5000 : 0), c.messengerEnded);
      }
    }
  }

  // What a removal prints after the guard's question.
  std::string Removal() const {
    return BackupHeading() + Opened(kChat, Install()) + Opened(kMemo, Install()) +
           Opened(kMain, Install()) + AllEdited();
  }
};

TEST_F(FaultInputTest, EndOfInputAtEachPrompt) {
  const std::string wrong = WinPath(w.root / "nowhere");
  const std::string menu = MenuScreen(Install());
  const std::string asked = menu + Checking() + GuardQuestion();
  Run({
      {"menu, after blank lines", " \n\t\n", false, menu + "\r\n", Files::Untouched},
      {"folder prompt, right after 0", "0", false, menu + FolderPrompt() + "\r\n",
       Files::Untouched},
      {"folder prompt, after a folder that is not there", "0\n" + wrong, false,
       menu + FolderPrompt() + FolderNotFound(wrong + "\\") + FolderPrompt() + "\r\n",
       Files::Untouched},
      {"menu, after a folder was taken", "0 " + WinPath(w.install) + "\n", false,
       menu + FolderPrompt() + menu + "\r\n", Files::Untouched},
      {"guard, right after 1", "1", true, asked + Removal(), Files::Edited},
      {"guard, 2 without its line end", "1\n2", true, asked + GuardStopped(), Files::Untouched},
      {"guard, 1 without its line end", "1\n1", true, asked + Removal(), Files::Edited, true},
  });
}

TEST_F(FaultInputTest, TenThousandCharacterAnswerAtTheGuard) {
  const std::string asked = MenuScreen(Install()) + Checking() + GuardQuestion();
  Run({
      {"2 and blanks", "1\n2" + std::string(9999, ' ') + "\n", true, asked + GuardStopped(),
       Files::Untouched},
      {"1 and letters", "1\n1" + std::string(9999, 'x') + "\n", true, asked + Removal(),
       Files::Edited, true},
      // Only the first 127 characters count: a 2 after them is not seen,
      // nor is the line after the long one.
      {"2 after 200 blanks", "1\n" + std::string(200, ' ') + "2" + std::string(9799, 'x') + "\n2\n",
       true, asked + Removal(), Files::Edited},
  });
}

TEST_F(FaultInputTest, MegabyteMenuLine) {
  const std::size_t mb = 1u << 20;
  const std::string menu = MenuScreen(Install());
  const std::string token = "Z:\\" + std::string(mb, 'a');
  Run({
      {"3 and a megabyte of letters", "3" + std::string(mb, 'x') + "\n", false, menu,
       Files::Untouched},
      {"a megabyte of blanks before 3",
       std::string(mb / 2, ' ') + std::string(mb / 2, '\t') + "3\n", false, menu, Files::Untouched},
      {"a megabyte of digits", std::string(mb, '7') + "\n\nz3\n", false, menu + menu,
       Files::Untouched},
      {"1 and a megabyte before the guard's answer", "1" + std::string(mb, 'x') + "\n2\n", true,
       menu + Checking() + GuardQuestion() + GuardStopped(), Files::Untouched},
      {"a folder of a megabyte", "0 " + token + "\n", false,
       menu + FolderPrompt() + FolderNotFound(token + "\\") + FolderPrompt() + "\r\n",
       Files::Untouched},
  });
}

}  // namespace
}  // namespace e2e
