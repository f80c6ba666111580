// A large main window file is judged, compared with its backup and put back
// without being held whole: the Linux build runs /status and /restore as a
// child whose data (its heap and private writable mappings: what it holds,
// not the page cache a read-only mapping of a file shows) is limited to a
// little more than the file's size. A run that held the text of the file
// and of its backup at once would run out of memory and abort.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/messages.h"
#include "operations/messages.h"
#include "platform/path_posix.h"
#include "report/format_text.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"
#include "support/temp_folder.h"
#include "support/utf16_bytes.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 40 << 20;
// What the tool needs whatever the file's size: its code's data, the
// small skin files, buffers of a piece.
constexpr std::size_t kStartUpAllowance = 16 << 20;
constexpr std::size_t kDataLimit = kFileBytes / 5 * 6 + kStartUpAllowance;

// A sanitizer's shadow memory is no memory of the tool's: built with one,
// the tool runs without the limit, and only what it does is checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLimited = false;
#else
constexpr bool kLimited = true;
#endif
#else
constexpr bool kLimited = true;
#endif

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Utf8(std::u16string_view text) { return platform::posix::Utf16ToUtf8(text); }

// The demo main window with filler rows up to about kFileBytes.
std::u16string LargeMainText() {
  const std::u16string demo = platform::posix::Utf8ToUtf16(
      ReadFile(fs::path(TOLVEK_SOURCE_DIR) / "demo/SKINS/DEFSKIN/Main_View.xml"));
  const std::u16string row = u"    <tr name=\"spare_tr\" height=\"1\"><td width=\"*\">가</td></tr>\n";
  std::u16string filler;
  while (2 * (filler.size() + demo.size()) < kFileBytes) filler += row;
  std::u16string text = demo;
  text.insert(text.find(u"</window>"), filler);
  return text;
}

struct ToolRun {
  int exitCode = -1;  // -1: it did not exit, as when it aborted
  std::string output;
};

class LargeSkinMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(tool_);
    fs::copy_file(TOLVEK_NATIVE_EXE, tool_ / "TolvekNoAD");
    WriteFile(tool_ / "TolvekNoAD.INI",
              "[TolvekNoAD]\nMainView_AD=1\nMainView_Blank=1\nMainView_InfoPanel=1\n"
              "MainView_QuickLaunch=1\nMainChat_AD=1\nMemoRead_AD=1\n");
    WriteFile(base_.Path() / "empty.reg", "");
    WriteFile(install_ / "BIN/TolvekMain.exe", "placeholder\r\n");
  }

  fs::path Skin() const { return install_ / "SKINS/DEFSKIN/Main_View.xml"; }
  fs::path Backup() const { return install_ / "BackUP/Main_View.xml"; }

  // The tool with `option`, its data limited to kDataLimit where kLimited.
  ToolRun RunLimited(const char* option) const {
    const fs::path output = base_.Path() / "output.txt";
    std::vector<std::string> args = {(tool_ / "TolvekNoAD").string(), option, "/path",
                                     install_.string()};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::strncmp(*e, "TOLVEKNOAD_", 11) != 0) env.emplace_back(*e);
    }
    env.push_back("TOLVEKNOAD_REGISTRY=" + (base_.Path() / "empty.reg").string());
    env.push_back("TOLVEKNOAD_RUN_KEY_FILE=" + (base_.Path() / "run").string());
    env.push_back("LOCALAPPDATA=" + (base_.Path() / "appdata").string());
    env.push_back("LC_ALL=C.UTF-8");
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    const pid_t pid = fork();
    if (pid == 0) {
      const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int in = open("/dev/null", O_RDONLY);
      const struct rlimit limit = {kDataLimit, kDataLimit};
      if (out < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
          (kLimited && setrlimit(RLIMIT_DATA, &limit) != 0)) {
        _exit(126);
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    ToolRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
      run.exitCode = WEXITSTATUS(status);
    }
    run.output = ReadFile(output);
    return run;
  }

  static std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  test_support::TempFolder base_;
  fs::path tool_ = base_.Path() / "tool";
  fs::path install_ = base_.Path() / "Tolvek";
};

TEST_F(LargeSkinMemoryTest, StatusAndRestoreHoldLittleMoreThanTheFile) {
  const std::u16string original = LargeMainText();
  SkinDocument edited{std::u16string(original)};
  ApplyMainWindowEdits(edited, MainSwitches{true, true, true});
  const std::string originalBytes = test_support::SkinFileBytes(original);
  // The messenger's own form, without a mark and with LF line ends: a save
  // of its text gives other bytes.
  const std::string unmarkedBytes = test_support::Utf16LeBytes(original);
  ASSERT_GE(originalBytes.size(), kFileBytes);

  const struct {
    const char* name;
    std::string skin;
    std::string backup;
    const char16_t* restorePlan;
    std::string skinAfter;  // the restore's
  } cases[] = {
      {"this tool's edit of the backup", test_support::SkinFileBytes(edited.Text()),
       originalBytes, operation_text::kPlanMoveBack, originalBytes},
      {"an earlier save of the backup's text", originalBytes, unmarkedBytes,
       operation_text::kPlanMoveBack, unmarkedBytes},
      {"the backup's very bytes", originalBytes, originalBytes, operation_text::kPlanDeleteBackup,
       originalBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Skin(), c.skin);
    WriteFile(Backup(), c.backup);

    const ToolRun status = RunLimited("/status");
    ASSERT_EQ(status.exitCode, 0) << status.output;
    EXPECT_NE(status.output.find(Utf8(FormatText(operation_text::kPlanRestoreLine,
                                                 platform::WideView(c.restorePlan)))),
              std::string::npos)
        << status.output;

    const ToolRun restore = RunLimited("/restore");
    ASSERT_EQ(restore.exitCode, 0) << restore.output;
    EXPECT_TRUE(ReadFile(Skin()) == c.skinAfter);
    EXPECT_FALSE(fs::exists(Backup()));
  }
}

// A large file cut short is judged damaged in the same pieces, and within
// the same limit: its own read, never a second whole one.
TEST_F(LargeSkinMemoryTest, ACutFileIsJudgedDamagedInPieces) {
  const std::string originalBytes = test_support::SkinFileBytes(LargeMainText());
  const std::string cut = originalBytes.substr(0, originalBytes.size() / 2 & ~std::size_t{1});
  ASSERT_GE(cut.size(), 4u << 20);

  // The skin cut: the removal leaves it, the restore puts the backup back.
  WriteFile(Skin(), cut);
  WriteFile(Backup(), originalBytes);
  const ToolRun status = RunLimited("/status");
  ASSERT_EQ(status.exitCode, 0) << status.output;
  EXPECT_NE(status.output.find(Utf8(FormatText(
                operation_text::kPlanRestoreLine, platform::WideView(operation_text::kPlanMoveBackOverDamaged)))),
            std::string::npos)
      << status.output;
  const ToolRun removal = RunLimited("/remove");
  EXPECT_EQ(removal.exitCode, 5) << removal.output;
  EXPECT_TRUE(ReadFile(Skin()) == cut);
  EXPECT_TRUE(ReadFile(Backup()) == originalBytes);
  const ToolRun restore = RunLimited("/restore");
  EXPECT_EQ(restore.exitCode, 0) << restore.output;
  EXPECT_TRUE(ReadFile(Skin()) == originalBytes);
  EXPECT_TRUE(ReadFile(install_ / "BackUP/old/Main_View.xml") == cut);

  // The backup cut: no original, so nothing is restored.
  fs::remove_all(install_ / "BackUP");
  WriteFile(Backup(), cut);
  const ToolRun refused = RunLimited("/restore");
  EXPECT_EQ(refused.exitCode, 5) << refused.output;
  EXPECT_TRUE(ReadFile(Skin()) == originalBytes);
  EXPECT_TRUE(ReadFile(Backup()) == cut);
}

}  // namespace
