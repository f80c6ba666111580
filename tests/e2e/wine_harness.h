// Runs the Windows build under Wine as a user would meet it: its own folder
// with the INI file beside it, a messenger installation on drive Z:, input
// piped in, output captured as bytes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;  // standard output, raw bytes
  std::string err;
  bool timedOut = false;
  int attempts = 1;  // more when Wine did not start the program
};

// Runs a program with the given arguments in `folder`, feeding `input` and
// closing standard input after it. Killed after `timeoutSeconds`. A run
// under Wine that did not start the program, as a start marker the program
// did not leave (every .exe of ours) or Wine's own line for its own
// commands shows, is tried up to twice more; each retry is written down in
// the build tree (./test sums them up), and a second retry in one test
// fails it.
RunResult RunProcess(const std::vector<std::string>& argv, const fs::path& folder,
                     const std::string& input, int timeoutSeconds);

// While it lives, retries are written down in `path` instead (the
// harness's own tests).
class ScopedRetryLog {
 public:
  explicit ScopedRetryLog(const fs::path& path);
  ScopedRetryLog(const ScopedRetryLog&) = delete;
  ScopedRetryLog& operator=(const ScopedRetryLog&) = delete;
  ~ScopedRetryLog();

 private:
  fs::path previous_;
};

// Runs the tool's executable from `toolFolder` under Wine.
RunResult RunTool(const fs::path& toolFolder, const std::string& input, int timeoutSeconds = 60);

// Runs a Wine command (reg, cmd, ...) and fails the test when it fails.
void Wine(const std::vector<std::string>& arguments);

// UTF-8 text as Korean Windows prints it: code page 949, each LF as CR LF.
std::string Ansi(const std::string& utf8);

// A Linux path as Wine shows it (drive Z:, backslashes).
// The messenger's registry key, the three skin files in the file table's
// order, and an INI file with every switch on.
inline constexpr const char* kMessengerKey = "HKCU\\Software\\Quorvane\\Common\\4.0";
inline constexpr const char* kSkins[] = {"Main_View.xml", "Chat_Window.xml", "Memo_Read_View.xml"};
inline constexpr const char* kAllOn =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n";

// Every file and folder below `root`, with the bytes of each file.
std::map<std::string, std::string> Tree(const fs::path& root);

std::string WinPath(const fs::path& path);

// The skin file bytes the messenger keeps: FF FE, UTF-16LE, CR LF line ends,
// made from UTF-8 text with LF line ends.
std::string SkinBytes(const std::string& utf8);

std::string ReadBytes(const fs::path& path);
void WriteBytes(const fs::path& path, const std::string& bytes);

// The sample skin texts of the demo installation, as UTF-8 with LF ends.
std::string DemoSkinText(const std::string& name);

// Registry of the test prefix (HKCU\Software\Quorvane\...).
void ClearMessengerRegistry();
void SetRegistryValue(const std::string& key, const std::string& name, const std::string& type,
                      const std::string& data);

// A fresh folder for one test: tool/ with the executable, Tolvek/ with a
// demo messenger installation (BIN\TolvekMain.exe and the three skins).
struct Workspace {
  fs::path root;
  fs::path tool;
  fs::path install;

  static Workspace Create();
  void WriteIni(const std::string& utf8) const;  // written in code page 949
  void RemoveIni() const;
  fs::path Skin(const std::string& name) const;
  fs::path Backup(const std::string& name) const;
  std::string InstallWinPath() const;  // with the trailing backslash
};

// The console program of `w` with `arguments` and no input.
RunResult RunCli(const Workspace& w, const std::vector<std::string>& arguments);

// `text` with the first `from` replaced by `to`; fails the test when the
// text lacks it.
std::string Replaced(std::string text, const std::string& from, const std::string& to);

// A program started under Wine in the test's prefix from `folder`, with
// standard input from /dev/null and its output thrown away, and `extra`
// added to its environment; it runs until it ends, or until Kill() or
// dropping this ends it at once (SIGKILL to the wine64 process, as a closed
// console or TerminateProcess would).
class WineProgram {
 public:
  WineProgram(const std::vector<std::string>& arguments, const fs::path& folder,
              const std::vector<std::string>& extra = {});
  WineProgram(const WineProgram&) = delete;
  WineProgram& operator=(const WineProgram&) = delete;
  ~WineProgram();

  bool Running();
  // Waits up to the time for it to end by itself (or by the tool).
  bool EndsWithin(int milliseconds);
  void Kill();
  // Once it has ended by itself; -1 before, or when a signal ended it.
  int ExitCode() const { return exitCode_; }

 private:
  friend class UnprivilegedWine;
  explicit WineProgram(int pid) : pid_(pid) {}

  int pid_ = -1;
  bool ended_ = false;
  int exitCode_ = -1;
};

// The stand-in messenger (TolvekMain.exe) running under Wine in the test's
// prefix until the test ends it or drops this.
class StandInMessenger {
 public:
  // Starts it from `folder` and waits until it runs; with `held`, it keeps
  // that file open without sharing. A start that Wine did not make (no
  // start marker) is tried again and counted, as RunProcess does.
  explicit StandInMessenger(const fs::path& folder, const fs::path& held = {});

  bool Running() { return program_->Running(); }
  bool EndsWithin(int milliseconds) { return program_->EndsWithin(milliseconds); }

 private:
  std::unique_ptr<WineProgram> program_;
};

// How long the tool waits for a held lock, for one test.
class LockWait {
 public:
  explicit LockWait(int milliseconds) {
    ::setenv("TOLVEKNOAD_TEST_LOCK_WAIT_MS", std::to_string(milliseconds).c_str(), 1);
  }
  ~LockWait() { ::unsetenv("TOLVEKNOAD_TEST_LOCK_WAIT_MS"); }
};

// Another process (LockHolder.exe, put in the workspace's tool folder)
// holding the installation's lock, taken under the given spelling of the
// folder, until Release or the end of the scope.
class HeldLock {
 public:
  HeldLock(const Workspace& w, const std::string& folder);
  ~HeldLock() { Release(); }
  bool Held() const { return fs::exists(ready_); }
  void Release();

 private:
  fs::path ready_;
  std::unique_ptr<WineProgram> program_;
};

// How often `part` occurs in `text`, overlapping ones included.
std::size_t Occurrences(const std::string& text, const std::string& part);

// The Wine prefix this test runs in: the one of those made for the tests
// that CTest gave it (they run side by side, each in a prefix of its own),
// else the first.
const fs::path& WinePrefix();

// The tool's log in the test prefix, as the tool names it (C:\users\...).
std::string LogWinPath();
// ... and as a Linux path.
fs::path LogFile();
// The tool's notes of the layouts it has said it does not know, beside it.
fs::path LayoutNoticesFile();

// The demo main window with rows of an ordinary table added before its own
// rows, to about `bytes` as saved (two bytes a character).
std::string GrownMainView(std::size_t bytes);

std::optional<std::string> ReadIfThere(const fs::path& path);

// Our temporary files (<target>.<pid>-<n>.tmp) beside the skins and in
// BackUP; a folder not there yet holds none.
std::set<std::string> OurTemporaryFiles(const fs::path& install);

// The menu screen as the tool draws it, with the given folder on it and,
// when given, one line (UTF-8, with its line end) just above the prompt.
std::string MenuScreen(const std::string& installPath, const std::string& lineAbovePrompt = "");

// The "결과 :" block that ends a removal or a restore: the verdict on each
// skin file in the file table's order, then the line for the whole (all
// UTF-8, without tabs or line ends); no such line when `whole` is empty,
// as after the command line's removal.
std::string ResultBlock(const std::string& main, const std::string& chat, const std::string& memo,
                        const std::string& whole);

// The verdicts the blocks use.
namespace verdict {
inline constexpr const char* kEdited = "광고를 제거했습니다";
inline constexpr const char* kAlreadyAdFree = "이미 광고가 제거되어 있습니다";
inline constexpr const char* kSwitchedOff = "설정에서 꺼져 있어 수정하지 않았습니다";
inline constexpr const char* kMissing = "실패 - 파일이 없습니다";
inline constexpr const char* kNoBackup = "실패 - 백업이 없어 수정하지 않았습니다";
inline constexpr const char* kSaveFailed = "실패 - 파일을 저장하지 못했습니다";
inline constexpr const char* kNotWhollyReadable =
    "실패 - 파일을 온전히 읽을 수 없어 수정하지 않았습니다";
inline constexpr const char* kRestored = "백업으로 되돌렸습니다";
inline constexpr const char* kRestoredAnyway = "그래도 백업으로 되돌렸습니다";
inline constexpr const char* kNothingToRestore = "되돌릴 백업이 없습니다";
inline constexpr const char* kBackupDeleted = "광고가 그대로 있어 같은 내용의 백업을 지웠습니다";
inline constexpr const char* kRefused =
    "복원하지 않았습니다 - 백업을 수정한 파일이 아니거나 비교할 수 없습니다";
inline constexpr const char* kMoveFailed =
    "실패 - 백업을 되돌리지 못했습니다 (백업은 BackUP 폴더에 남아 있습니다)";
inline constexpr const char* kNotRecognised = "수정할 곳을 찾지 못했습니다 (알 수 없는 형식)";
inline constexpr const char* kDamaged = "실패 - 파일이 손상되어 있어 백업하거나 수정하지 않았습니다";
inline constexpr const char* kFolderNotReached = "실패 - 백업 폴더를 열 수 없어 되돌리지 못했습니다";

inline constexpr const char* kRemoved = "광고를 제거했습니다.";
inline constexpr const char* kNothingToChange = "바꿀 것이 없었습니다.";
inline constexpr const char* kAdsLeft = "이 도구가 모르는 형식의 파일이 있어 광고가 일부 남았습니다.";
inline constexpr const char* kSomeFailed = "일부 파일을 처리하지 못했습니다.";
inline constexpr const char* kAdsRestored = "스킨 파일을 복원했습니다.";
inline constexpr const char* kNothingRestored = "되돌릴 것이 없었습니다.";
inline constexpr const char* kSomeLeft = "일부 파일은 복원하지 않았습니다.";
inline constexpr const char* kSomeNotRestored = "일부 파일을 복원하지 못했습니다.";
}  // namespace verdict

// ---- A user without administrator rights -------------------------------------
// The tool run under Wine by a Linux user of its own, as Windows runs it for
// a normal user: Wine then refuses it what the file modes refuse (folders
// of root's are Program Files to it; a file without write bits is
// read-only). The user ("tolvekuser") and its Wine prefix (in its home) are
// made once for the machine and shared by every test and build tree, so the
// prefix's registry is nobody's to rely on: give the tool its folder with
// /path. Needs root, useradd and runuser.
class UnprivilegedWine {
 public:
  enum class Owner { Root, User };

  // Makes the user and its prefix when they are missing (serialised between
  // test programs; about 8 s the first time) and starts the prefix's Wine
  // session away from the tests' pipes. Empty when ready, else why it
  // cannot be, for GTEST_SKIP.
  static std::string Prepare();

  // Lets the user read the workspace and run the tool in it, and hands the
  // installation to `owner`: root's (folders 755, files 644: readable, not
  // writable) or the user's own.
  static void PrepareWorkspace(const Workspace& workspace, Owner owner);

  // Runs TolvekNoAD.exe of `toolFolder` as the user under Wine with the
  // arguments, feeding `input`.
  static RunResult Run(const fs::path& toolFolder, const std::vector<std::string>& arguments,
                       const std::string& input = "", int timeoutSeconds = 60);

  // Starts `program` (an .exe in `folder`) as the user under Wine with the
  // arguments, away from the tests' pipes; dropping it does not end the
  // program itself (runuser stands between), so give it an end of its own.
  static std::unique_ptr<WineProgram> Start(const fs::path& folder, const std::string& program,
                                            const std::vector<std::string>& arguments);

  // The tool's log in the user's prefix, as a Linux path.
  static fs::path LogFile();
};

// A test that runs the tool as that user: skipped, with the reason, where
// it cannot be. From its set-up to its end it has the user's prefix to
// itself, under a lock that every test program on the machine takes,
// whichever build tree it belongs to: the log it reads and the processes
// it starts there are its own.
class UnprivilegedWineTest : public ::testing::Test {
 protected:
  void SetUp() override;

 private:
  std::shared_ptr<void> turn_;  // the lock's descriptor, closed at the end
};

}  // namespace e2e
