// Failures that only a posix system lets a test arrange as root: a write that
// the file-size limit stops part-way, and a read that fails.
#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdint>

#include <filesystem>
#include <string>
#include <vector>

#include "app/console_reporter.h"
#include "backup/messages.h"
#include "backup/skin_backup.h"
#include "messenger/installation.h"
#include "operations/recipe_run.h"
#include "report/format_text.h"
#include "settings/settings_store.h"
#include "settings/switches.h"
#include "skin/messages.h"
#include "skin/recipe_fixture.h"
#include "skin/skin_document.h"
#include "skin/skin_recipes.h"
#include "support/console_recorder.h"
#include "support/recording_reporter.h"
#include "support/utf16_bytes.h"

namespace {

using skin_test::kChatOriginal;
using skin_test::SkinRecipesFolder;
using test_support::ConsoleRecorder;
using test_support::SkinFileBytes;
using test_support::TempFolder;

// Files written while it lives stop growing at `bytes`: the write fails with
// EFBIG instead of raising SIGXFSZ. Root is not exempt.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

// Reading the process's own memory at offset 0 fails with EIO.
constexpr char kUnreadable[] = "/proc/self/mem";

TEST(SkinDocumentPosixTest, SaveStoppedPartWayKeepsTheOldFile) {
  TempFolder folder;
  const std::string old = SkinFileBytes(u"<old/>\n");
  folder.Write(u"a.xml", old);
  const SkinDocument document(std::u16string(200, u'x'));
  unsigned result = 0;
  {
    FileSizeLimit limit(64);
    result = document.Save(folder.WideBelow(u"a.xml"));
  }
  EXPECT_NE(result, 0u);
  EXPECT_EQ(folder.Read(u"a.xml"), old);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"a.xml"});
}

TEST(SkinDocumentPosixTest, ReadErrorIsReported) {
  SkinDocument document;
  ASSERT_TRUE(document.Open(u"/proc/self/mem"));
  document.ReadAll();
  EXPECT_EQ(document.ReadProblem(), SkinReadProblem::ReadError);
  EXPECT_TRUE(document.Text().empty());
}

class SkinRecipesPosixTest : public SkinRecipesFolder {
 protected:
  std::u16string Opening() const {
    return u"\n\n\t대화창 광고 수정 시작\n\t대화창 파일 : " + PathOf(messenger::kChatWindowSkin) +
           u" 열기\n";
  }
  std::u16string Line(const char16_t* format) const {
    return FormatText(format, PathOf(messenger::kChatWindowSkin));
  }
};

TEST_F(SkinRecipesPosixTest, FailedSaveIsReportedAndTheFileKept) {
  const std::string original = SkinFileBytes(kChatOriginal);
  Install(messenger::kChatWindowSkin, original);
  ConsoleRecorder output;
  {
    // Below the new file's size, above nothing the recipe reads.
    FileSizeLimit limit(original.size() / 2);
    PatchChatWindow(ConsoleReporter());
  }
  // The file-size limit ends the write with EFBIG, a write fault (29).
  EXPECT_EQ(output.Text(), Opening() + FormatText(skin_text::kSaveFailed,
                                                  PathOf(messenger::kChatWindowSkin),
                                                  std::int32_t{29}));
  EXPECT_EQ(folder_.Read(messenger::kChatWindowSkin), original);
  EXPECT_EQ(folder_.Names(u"SKINS\\DEFSKIN"), std::vector<std::string>{"Chat_Window.xml"});
}

// What the console prints is said with its meaning: a front end that does
// not print lines finds the failure and its code there.
TEST_F(SkinRecipesPosixTest, FailedSaveIsSaidAsAFailureWithItsCode) {
  const std::string original = SkinFileBytes(kChatOriginal);
  Install(messenger::kChatWindowSkin, original);
  test_support::RecordingReporter reporter;
  {
    FileSizeLimit limit(original.size() / 2);
    PatchChatWindow(reporter);
  }
  EXPECT_EQ(reporter.Meanings(), (std::vector<LineMeaning>{LineMeaning::Heading, LineMeaning::Heading,
                                                           LineMeaning::FileOpened,
                                                           LineMeaning::Failure}));
  ASSERT_FALSE(reporter.lines.empty());
  EXPECT_EQ(reporter.lines.back().errorCode, std::optional<std::uint32_t>(29));
  EXPECT_EQ(reporter.lines.back().text,
            FormatText(skin_text::kSaveFailed, PathOf(messenger::kChatWindowSkin), std::int32_t{29}));
  EXPECT_EQ(folder_.Read(messenger::kChatWindowSkin), original);
}

TEST_F(SkinRecipesPosixTest, ReadErrorLeavesTheFileAlone) {
  Install(messenger::kChatWindowSkin, SkinFileBytes(kChatOriginal));
  const std::filesystem::path skin = folder_.Below(messenger::kChatWindowSkin);
  std::filesystem::remove(skin);
  std::filesystem::create_symlink(kUnreadable, skin);
  ConsoleRecorder output;
  PatchChatWindow(ConsoleReporter());
  EXPECT_EQ(output.Text(), Opening() + Line(skin_text::kNotWhollyReadable));
  EXPECT_TRUE(std::filesystem::is_symlink(skin));
  EXPECT_EQ(std::filesystem::read_symlink(skin), kUnreadable);
}

// A pipe in a skin file's place is no skin file: it is named as not backed
// up, and its recipe ends after its heading, without waiting for a writer
// (there is none here).
TEST_F(SkinRecipesPosixTest, APipeInTheSkinFilesPlaceIsRefusedAndSaid) {
  folder_.Write(messenger::kChatWindowSkin, "");
  const std::filesystem::path skin = folder_.Below(messenger::kChatWindowSkin);
  std::filesystem::remove(skin);
  ASSERT_EQ(mkfifo(skin.c_str(), 0600), 0);
  ConsoleRecorder output;
  const BackupOutcome backup = BackUpSkinFiles(ConsoleReporter(), InstallPath());
  EXPECT_EQ(backup.files[1], BackupResult::CopyFailed);
  EXPECT_NE(output.Text().find(FormatText(backup_text::kBackupFailed,
                                          PathOf(messenger::kChatWindowSkin),
                                          std::int32_t{110})),
            std::u16string::npos);
  EXPECT_EQ(PatchChatWindowOutcome(ConsoleReporter()).result, PatchResult::NotOpened);
  EXPECT_TRUE(std::filesystem::is_fifo(skin));
  EXPECT_FALSE(folder_.Exists(messenger::BackupOf(messenger::kChatWindowSkin)));
}

}  // namespace
