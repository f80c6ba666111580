#include "support/native_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/path_posix.h"
#include "support/utf16_bytes.h"

extern char** environ;

namespace test_support {

namespace fs = std::filesystem;

namespace {

// The pointers lead into the strings themselves, so the vector must stay alive and unchanged until
// the spawn is done. The null at the end is how posix_spawn finds the end of a list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

template <typename PathOf>
MaybeNativeFiles ReadAll(PathOf pathOf) {
  MaybeNativeFiles files;
  for (std::size_t i = 0; i < kNativeSkins.size(); ++i) {
    const fs::path path = pathOf(kNativeSkins[i]);
    // A missing file stays nullopt, which keeps it apart from an empty file, read as "".
    if (fs::is_regular_file(path)) files[i] = ReadNativeFile(path);
  }
  return files;
}

}  // namespace

// A file that cannot be opened reads as an empty string, so Output is empty before the first run.
std::string ReadNativeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteNativeFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string DemoSkin(const char* name, bool updated, std::size_t padding) {
  std::string text = ReadNativeFile(fs::path(TOLVEK_SOURCE_DIR) / "demo/SKINS/DEFSKIN" / name);
  // The 8 is the length of "<window ". A skin without that text makes replace throw, so a changed
  // demo file cannot pass unnoticed as updated.
  if (updated) text.replace(text.find("<window "), 8, "<window build=\"1101\" ");
  // Goes in after the first line, because an XML declaration must stay at the very start. The
  // padding counts only the x's: 10 of them add 18 characters with the comment marks and line end.
  if (padding != 0) text.insert(text.find('\n') + 1, "<!--" + std::string(padding, 'x') + "-->\n");
  return SkinFileBytes(platform::posix::Utf8ToUtf16(text));
}

MaybeNativeFiles AllOf(const NativeFiles& files) {
  MaybeNativeFiles maybe;
  for (std::size_t i = 0; i < files.size(); ++i) maybe[i] = files[i];
  return maybe;
}

NativeTool::NativeTool(std::string_view ini) {
  fs::create_directories(tool_);
  fs::copy_file(TOLVEK_NATIVE_EXE, tool_ / "TolvekNoAD");
  SetIni(ini);
  WriteNativeFile(registry_, "");
}

fs::path NativeTool::Skin(const char* name) const { return install_ / "SKINS/DEFSKIN" / name; }
fs::path NativeTool::Backup(const char* name) const { return install_ / "BackUP" / name; }
std::string NativeTool::Output() const { return ReadNativeFile(output_); }
void NativeTool::SetIni(std::string_view ini) const {
  WriteNativeFile(tool_ / "TolvekNoAD.INI", ini);
}

std::string RegistryNamingInstallation(const fs::path& install) {
  std::string path;
  for (const char c : install.string()) path += c == '/' ? std::string("\\\\") : std::string(1, c);
  return "Windows Registry Editor Version 5.00\r\n\r\n"
         "[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0]\r\n"
         "\"Tolvek Path\"=\"" + path + "\"\r\n";
}

void NativeTool::RegisterInstallPath() const {
  WriteNativeFile(registry_, RegistryNamingInstallation(install_));
}

void NativeTool::Lay(const NativeLayout& layout) const {
  // Clears the results of earlier runs first; the INI file, the registry and the disk log are left
  // as they are.
  fs::remove_all(install_);
  WriteNativeFile(install_ / "BIN/TolvekMain.exe", "placeholder\r\n");
  for (std::size_t i = 0; i < kNativeSkins.size(); ++i) {
    if (layout.skins[i]) WriteNativeFile(Skin(kNativeSkins[i]), *layout.skins[i]);
    if (layout.backups[i]) WriteNativeFile(Backup(kNativeSkins[i]), *layout.backups[i]);
  }
  for (const auto& [path, bytes] : layout.extra) WriteNativeFile(install_ / path, bytes);
}

MaybeNativeFiles NativeTool::Skins() const {
  return ReadAll([&](const char* n) { return Skin(n); });
}

MaybeNativeFiles NativeTool::Backups() const {
  return ReadAll([&](const char* n) { return Backup(n); });
}

std::set<std::string> NativeTool::FilesIn(const std::string& folder) const {
  std::set<std::string> names;
  std::error_code error;
  // With the error code, a folder that does not exist gives an empty set instead of an exception.
  // Names are relative to the installation even when a subfolder is asked for, as in
  // BackUP/Main_View.xml.
  for (fs::recursive_directory_iterator it(install_ / folder, error), end; !error && it != end;
       it.increment(error)) {
    if (!it->is_directory()) names.insert(fs::relative(it->path(), install_).string());
  }
  return names;
}

std::set<std::string> NativeTool::Leftovers() const {
  std::set<std::string> names;
  for (const std::string& name : FilesIn()) {
    if (name.ends_with(".tmp")) names.insert(name);
  }
  return names;
}

int NativeTool::Run(const NativeRun& run) const {
  // Only a logged run clears the log; after any other run it still holds the calls of the last
  // logged one.
  if (run.logged) fs::remove(log_);
  WriteNativeFile(input_, run.input);
  std::vector<std::string> args = {(tool_ / "TolvekNoAD").string()};
  args.insert(args.end(), run.args.begin(), run.args.end());
  if (!run.noPath) {
    args.push_back("/path");
    args.push_back(install_.string());
  }
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    // Settings for the tool in the test's own environment must not leak into the child; those it
    // needs are added below.
    if (std::strncmp(*e, "TOLVEKNOAD_", 11) != 0) env.emplace_back(*e);
  }
  env.push_back("TOLVEKNOAD_REGISTRY=" + registry_.string());
  if (run.logged) env.push_back("TOLVEKNOAD_DISK_LOG=" + log_.string());
  env.insert(env.end(), run.env.begin(), run.env.end());

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input_.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  // Must follow the opening of 1. Both streams then share one file position, so errors and output
  // stand in the order written and do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, tool_.c_str());
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A child ended by a signal also gives -1, which cannot be mistaken for an exit code, as those
  // run from 0 to 255.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace test_support
