// Runs the Windows build under Wine as a user would meet it: its own folder
// with the INI file beside it, a messenger installation on drive Z:, input
// piped in, output captured as bytes.
#pragma once

#include <gtest/gtest.h>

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
};

// Runs a program with the given arguments in `folder`, feeding `input` and
// closing standard input after it. Killed after `timeoutSeconds`.
RunResult RunProcess(const std::vector<std::string>& argv, const fs::path& folder,
                     const std::string& input, int timeoutSeconds);

// The same, run exactly once: for a run whose own answer counts, even a
// silent non-zero one (a windowless run that another run kept waiting).
RunResult RunProcessOnce(const std::vector<std::string>& argv, const fs::path& folder,
                         const std::string& input, int timeoutSeconds);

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

// A program started under Wine in the test's prefix from `folder`, with
// standard input from /dev/null and its output thrown away; it runs until it
// ends, or until Kill() or dropping this ends it at once (SIGKILL to the
// wine64 process, as a closed console or TerminateProcess would).
class WineProgram {
 public:
  WineProgram(const std::vector<std::string>& arguments, const fs::path& folder);
  WineProgram(const WineProgram&) = delete;
  WineProgram& operator=(const WineProgram&) = delete;
  ~WineProgram();

  bool Running();
  // Waits up to the time for it to end by itself (or by the tool).
  bool EndsWithin(int milliseconds);
  void Kill();

 private:
  int pid_ = -1;
  bool ended_ = false;
};

// The stand-in messenger (TolvekMain.exe) running under Wine in the test's
// prefix until the test ends it or drops this.
class StandInMessenger {
 public:
  // Starts it from `folder` and waits until it runs; with `held`, it keeps
  // that file open without sharing.
  explicit StandInMessenger(const fs::path& folder, const fs::path& held = {});

  bool Running() { return program_->Running(); }
  bool EndsWithin(int milliseconds) { return program_->EndsWithin(milliseconds); }

 private:
  std::unique_ptr<WineProgram> program_;
};

// How often `part` occurs in `text`, overlapping ones included.
std::size_t Occurrences(const std::string& text, const std::string& part);

// The tool's log in the test prefix, as the tool names it (C:\users\...).
std::string LogWinPath();
// ... and as a Linux path.
fs::path LogFile();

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

  // The tool's log in the user's prefix, as a Linux path.
  static fs::path LogFile();
};

// A test that runs the tool as that user: skipped, with the reason, where
// it cannot be.
class UnprivilegedWineTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace e2e
