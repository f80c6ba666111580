// What a user downloads: the executables' resources and subsystems, the
// sample INI file, and a second build elsewhere that gives the same bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "wine_harness.h"

namespace e2e {
namespace {

std::string Utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

TEST(ReleaseTest, ExecutableCarriesAVersionResourceAndAManifest) {
  const std::string exe = ReadBytes(TOLVEK_WINDOWS_EXE);
  EXPECT_NE(exe.find(Utf16("VS_VERSION_INFO")), std::string::npos);
  EXPECT_NE(exe.find(Utf16("041204b0")), std::string::npos) << "Korean string table";
  EXPECT_NE(exe.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
}

fs::path WindowlessExe() { return fs::path(TOLVEK_WINDOWS_EXE).parent_path() / "TolvekNoADw.exe"; }

// The Subsystem field of the PE optional header: 2 for a windowed program,
// 3 for a console one.
int Subsystem(const std::string& exe) {
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned char>(exe.at(at)) | static_cast<unsigned char>(exe.at(at + 1)) << 8;
  };
  const std::size_t pe = u16(0x3C) | static_cast<std::size_t>(u16(0x3E)) << 16;
  if (exe.compare(pe, 4, std::string("PE\0\0", 4)) != 0) return -1;
  return u16(pe + 24 + 68);
}

TEST(ReleaseTest, WindowlessExecutableIsAWindowsProgramWithItsOwnName) {
  const std::string console = ReadBytes(TOLVEK_WINDOWS_EXE);
  const std::string windowless = ReadBytes(WindowlessExe());
  EXPECT_EQ(Subsystem(console), 3);
  EXPECT_EQ(Subsystem(windowless), 2);
  EXPECT_NE(windowless.find(Utf16("TolvekNoADw.exe")), std::string::npos) << "OriginalFilename";
  EXPECT_NE(windowless.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
  // The window's visual styles and DPI awareness are the twin's alone: the
  // console program's manifest stays as it was.
  // So are the window's imports: the console program loads no window system
  // at its start.
  for (const char* part : {"Microsoft.Windows.Common-Controls", "PerMonitorV2", "USER32.dll",
                           "COMCTL32.dll"}) {
    EXPECT_NE(windowless.find(part), std::string::npos) << part;
    EXPECT_EQ(console.find(part), std::string::npos) << part;
  }
}

TEST(ReleaseTest, SampleIniFileTurnsEverySwitchOn) {
  ClearMessengerRegistry();
  Workspace w = Workspace::Create();
  // The release INI with its Korean comment lines, as the user gets it.
  w.WriteIni(ReadBytes(std::filesystem::path(TOLVEK_SOURCE_DIR) / "release/TolvekNoAD.INI"));
  RunResult r = RunTool(w.tool, "0 " + WinPath(w.install) + "\n1\n");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.find(Ansi("설정 파일을 확인해주세요")), std::string::npos) << "a switch was missing";
  for (const char* skin : {"Main_View.xml", "Chat_Window.xml", "Memo_Read_View.xml"}) {
    EXPECT_NE(ReadBytes(w.Skin(skin)), SkinBytes(DemoSkinText(skin))) << skin << " was not edited";
    EXPECT_EQ(ReadBytes(w.Backup(skin)), SkinBytes(DemoSkinText(skin))) << skin;
  }
}

// The value of one entry of a build tree's CMakeCache.txt.
std::string CacheValue(const fs::path& tree, const std::string& name) {
  std::ifstream cache(tree / "CMakeCache.txt");
  std::string line;
  while (std::getline(cache, line)) {
    const std::size_t colon = line.find(':');
    const std::size_t equals = line.find('=');
    if (colon != std::string::npos && equals != std::string::npos && colon < equals &&
        line.compare(0, colon, name) == 0 && colon == name.size()) {
      return line.substr(equals + 1);
    }
  }
  return "";
}

RunResult RunStep(const std::vector<std::string>& argv, const fs::path& folder) {
  RunResult r = RunProcess(argv, folder, "", 400);
  EXPECT_FALSE(r.timedOut) << argv[0];
  EXPECT_EQ(r.exitCode, 0) << argv[0] << "\n" << r.out << r.err;
  return r;
}

// The source tree as it is now, without build trees and history, into
// another folder; built there at another time, it must give the same
// executables byte for byte, and the release that scripts/build.sh lays out
// there, with its own command, a SHA256SUMS.txt that holds.
TEST(ReproducibleBuildTest, SecondBuildElsewhereGivesTheSameBytes) {
  const fs::path firstTree = fs::path(TOLVEK_WINDOWS_EXE).parent_path();
  const std::string buildType = CacheValue(firstTree, "CMAKE_BUILD_TYPE");
  const std::string generator = CacheValue(firstTree, "CMAKE_GENERATOR");
  ASSERT_FALSE(generator.empty()) << "no CMakeCache.txt in " << firstTree;

  const fs::path root = fs::temp_directory_path() / ("tolvek-rebuild-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path source = root / "elsewhere" / "source";
  fs::create_directories(source);
  for (const auto& entry : fs::directory_iterator(TOLVEK_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name == ".git" || name.rfind("build", 0) == 0) continue;
    fs::copy(entry.path(), source / name, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  // Where scripts/build.sh puts the Windows build and the release.
  const fs::path tree = source / "build" / "windows";
  const fs::path release = source / "build" / "release";
  RunStep({TOLVEK_CMAKE, "-S", source.string(), "-B", tree.string(), "-G", generator,
       "-DCMAKE_BUILD_TYPE=" + buildType, "-DTOLVEK_TESTS=OFF",
       "-DCMAKE_TOOLCHAIN_FILE=" + (source / "cmake/mingw-w64-x86_64.cmake").string()},
      root);
  const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  RunStep({TOLVEK_CMAKE, "--build", tree.string(), "-j", std::to_string(jobs)}, root);
  // The install step of scripts/build.sh itself, relative prefix and all.
  RunStep({(source / "scripts/release.sh").string()}, root);

  for (const fs::path& first : {fs::path(TOLVEK_WINDOWS_EXE), WindowlessExe()}) {
    const std::string name = first.filename().string();
    const std::string firstBytes = ReadBytes(first);
    const std::string secondBytes = ReadBytes(release / name);
    ASSERT_EQ(firstBytes.size(), secondBytes.size()) << name;
    std::size_t differing = 0, firstAt = 0;
    for (std::size_t i = 0; i < firstBytes.size(); ++i) {
      if (firstBytes[i] != secondBytes[i] && differing++ == 0) firstAt = i;
    }
    EXPECT_EQ(differing, 0u) << name << ": first difference at offset " << firstAt;
  }

  // Every file of the release, and nothing else, with its own hash.
  std::set<std::string> released;
  for (const auto& entry : fs::directory_iterator(release)) {
    released.insert(entry.path().filename().string());
  }
  EXPECT_EQ(released, (std::set<std::string>{"README.txt", "SHA256SUMS.txt", "TolvekNoAD.INI",
                                             "TolvekNoAD.exe", "TolvekNoADw.exe"}));
  // One line per other file, in the form `sha256sum -c` reads, and every
  // hash holds.
  std::istringstream sums(ReadBytes(release / "SHA256SUMS.txt"));
  std::set<std::string> listed;
  for (std::string line; std::getline(sums, line);) {
    ASSERT_EQ(line.find_first_not_of("0123456789abcdef"), 64u) << line;
    ASSERT_EQ(line.substr(64, 2), "  ") << line;
    listed.insert(line.substr(66));
  }
  released.erase("SHA256SUMS.txt");
  EXPECT_EQ(listed, released);
  EXPECT_EQ(RunStep({"sha256sum", "-c", "--strict", "--quiet", "SHA256SUMS.txt"}, release).out, "");
  fs::remove_all(root);
}

}  // namespace
}  // namespace e2e
