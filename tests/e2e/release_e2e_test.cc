// What a user downloads: the executable's resources and the sample INI file.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace e2e
