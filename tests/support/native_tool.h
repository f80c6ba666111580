// The Linux build of the tool run as a child process on an installation in
// a temporary folder: the executable in a folder of its own with its INI
// file, an empty registry, and the installation beside it.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace test_support {

// In the order of the tool's own table.
inline constexpr std::array<const char*, 3> kNativeSkins = {"Main_View.xml", "Chat_Window.xml",
                                                            "Memo_Read_View.xml"};

using NativeFiles = std::array<std::string, kNativeSkins.size()>;
using MaybeNativeFiles = std::array<std::optional<std::string>, kNativeSkins.size()>;

// Every switch on.
inline constexpr char kAllSwitchesOn[] =
    "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
    "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n";

// The installation a run starts from.
struct NativeLayout {
  MaybeNativeFiles skins;
  MaybeNativeFiles backups;
  std::vector<std::pair<std::string, std::string>> extra;  // path below it, bytes
};

// One run: the arguments after the program's name ("/path <installation>"
// is added after them unless `noPath`), variables added to the environment
// (every TOLVEKNOAD_ variable of the test's own is left out), and standard
// input.
struct NativeRun {
  std::vector<std::string> args;
  std::vector<std::string> env;
  bool logged = false;  // the disk log starts afresh and records the run
  std::string input;
  bool noPath = false;
};

class NativeTool {
 public:
  explicit NativeTool(std::string_view ini = kAllSwitchesOn);

  const std::filesystem::path& Install() const { return install_; }
  std::filesystem::path Skin(const char* name) const;
  std::filesystem::path Backup(const char* name) const;
  const std::filesystem::path& Log() const { return log_; }
  std::string Output() const;
  void SetIni(std::string_view ini) const;
  // The registry points at the installation, for a run without /path.
  void RegisterInstallPath() const;

  void Lay(const NativeLayout& layout) const;
  MaybeNativeFiles Skins() const;
  MaybeNativeFiles Backups() const;

  // The files below a folder of the installation, by path below it.
  std::set<std::string> FilesIn(const std::string& folder = "") const;
  // Our temporary files anywhere in the installation.
  std::set<std::string> Leftovers() const;

  // The exit code, or -1 when it did not exit.
  int Run(const NativeRun& run) const;

 private:
  TempFolder base_;
  std::filesystem::path tool_ = base_.Path() / "tool";
  std::filesystem::path install_ = base_.Path() / "Tolvek";
  std::filesystem::path registry_ = base_.Path() / "empty.reg";
  std::filesystem::path log_ = base_.Path() / "disk.log";
  std::filesystem::path output_ = base_.Path() / "output.txt";
  std::filesystem::path input_ = base_.Path() / "input.txt";
};

// A registry file whose messenger key names `install` as the installation.
std::string RegistryNamingInstallation(const std::filesystem::path& install);

std::string ReadNativeFile(const std::filesystem::path& path);
void WriteNativeFile(const std::filesystem::path& path, std::string_view bytes);

// The demo skin as the messenger keeps it; `updated` gives the file of a
// later messenger build (one more attribute on the root element). With
// `padding`, a comment of that many units follows its first line.
std::string DemoSkin(const char* name, bool updated, std::size_t padding = 0);

MaybeNativeFiles AllOf(const NativeFiles& files);

}  // namespace test_support
