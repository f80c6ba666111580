// The copy started as administrator after a refusal for rights, on whole
// runs of the Linux build: it shows nothing itself and hands its exit code,
// its lines and its log lines back to the first process, which shows the
// lines once and ends with that code; a copy that ends without a result is
// said with its own exit code, and the run ends with 5. A rights refusal
// is one rename failing with EACCES in the first process, which is not
// elevated; the copy meets the same failure at its own first rename as a
// plain failure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/messages.h"
#include "operations/messages.h"
#include "log/messages.h"
#include "platform/known_folders.h"
#include "platform/path_posix.h"
#include "platform/relaunch_proof.h"
#include "report/format_text.h"
#include "support/messenger_elsewhere.h"
#include "support/native_tool.h"
#include "support/run_text.h"
#include "support/utf16_bytes.h"

namespace {

using test_support::AllOf;
using test_support::DemoSkin;
using test_support::kNativeSkins;
using test_support::MaybeNativeFiles;
using test_support::NativeFiles;
using test_support::NativeLayout;
using test_support::NativeRun;
using test_support::NativeTool;
using test_support::kMessengerRunning;
using test_support::Utf8;
using test_support::Occurrences;

std::string FileLine(const char16_t* label, const char16_t* text) {
  std::string line = Utf8(operation_text::kSummaryLine);
  line.replace(line.find("%s"), 2, Utf8(label));
  line.replace(line.find("%s"), 2, Utf8(text));
  return line;
}

std::string WithCode(const char16_t* format, int code) {
  std::string line = Utf8(format);
  line.replace(line.find("%d"), 2, std::to_string(code));
  return line;
}

std::string EventLog() {
  std::ifstream file(platform::posix::Utf16ToUtf8(platform::LocalAppDataFolder()) +
                         "/TolvekNoAD/TolvekNoAD.log",
                     std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class AdministratorCopyWholeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log makes its own folder, not the one it is in.
    std::filesystem::create_directories(platform::posix::Utf16ToUtf8(platform::LocalAppDataFolder()));
    for (std::size_t i = 0; i < kNativeSkins.size(); ++i) {
      originals_[i] = DemoSkin(kNativeSkins[i], false);
    }
  }

  // The code, the output and what the run added to the event log.
  int Run(const MaybeNativeFiles& skins, std::vector<std::string> env) {
    tool_.Lay(NativeLayout{skins, {}, {}});
    const std::string before = EventLog();
    NativeRun run;
    run.args = {"/remove", "/yes", "/elevate"};
    run.env = std::move(env);
    const int code = tool_.Run(run);
    EXPECT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
    output_ = tool_.Output();
    const std::string after = EventLog();
    logged_ = after.starts_with(before) ? after.substr(before.size()) : after;
    return code;
  }

  // The log lines this run added about a skin file of this installation
  // (the log is the machine's, shared with other tests).
  std::vector<std::string> LoggedAbout(const char* skin, const char16_t* what) const {
    const std::string unique = tool_.Install().parent_path().filename().string();
    const std::string tail = std::string(skin) + "\t" + Utf8(what) + "\r\n";
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = logged_.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = logged_.substr(at, end + 1 - at);
      if (line.find(unique) != std::string::npos && line.ends_with(tail)) lines.push_back(line);
    }
    return lines;
  }

  NativeTool tool_;
  NativeFiles originals_;
  std::string output_;
  std::string logged_;
};

// The copy meets the missing right again at its saves (an injected one
// refuses the folder from then on; the copy, elevated, calls it a plain
// failure): it hands back 5, a failure line for each file and its log.
TEST_F(AdministratorCopyWholeRun, ACopyWhoseSaveFailsHandsBackFiveItsLinesAndItsLog) {
  EXPECT_EQ(Run(AllOf(originals_), {"TOLVEKNOAD_FAIL_CALL=rename:1:EACCES"}), 5) << output_;
  EXPECT_EQ(Occurrences(output_, Utf8(operation_text::kRelaunching)), 1u) << output_;
  // The copy's block, shown once, after the line that it does the work.
  for (const char16_t* file :
       {operation_text::kMainWindowFile, operation_text::kChatWindowFile, operation_text::kMemoReadWindowFile}) {
    const std::string failed = FileLine(file, operation_text::kOutcomeSaveFailed);
    EXPECT_EQ(Occurrences(output_, failed), 1u) << output_;
    EXPECT_GT(output_.find(failed), output_.find(Utf8(operation_text::kRelaunching))) << output_;
  }
  const std::string noResult = Utf8(operation_text::kRelaunchNoResult);
  EXPECT_EQ(output_.find(noResult.substr(0, noResult.find("%d"))), std::string::npos) << output_;
  // The copy's log lines, in the first process's log, before its own line
  // that the work went on as administrator.
  const platform::WideString memoFailed =
      FormatText(log_text::kFailed, platform::WideView(operation_text::kOutcomeSaveFailed));
  const std::vector<std::string> logged = LoggedAbout("Memo_Read_View.xml", memoFailed.c_str());
  ASSERT_EQ(logged.size(), 1u) << logged_;
  EXPECT_LT(logged_.find(logged[0]), logged_.rfind(Utf8(log_text::kRelaunchedAsAdministrator)))
      << logged_;
  EXPECT_TRUE(tool_.Skins() == AllOf(originals_)) << "every file is as it was";
}

TEST_F(AdministratorCopyWholeRun, ACopyThatMeetsAnUnknownLayoutHandsBackEight) {
  MaybeNativeFiles skins = AllOf(originals_);
  skins[1] = test_support::SkinFileBytes(
      u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<window name=\"chat\"></window>\n");
  // The first process saves the memo window's file (the first rename) and
  // is refused at the main window's; the copy saves that one first.
  EXPECT_EQ(Run(skins, {"TOLVEKNOAD_FAIL_CALL=rename:2:EACCES"}), 8) << output_;
  EXPECT_EQ(Occurrences(output_, Utf8(operation_text::kRelaunching)), 1u) << output_;
  EXPECT_NE(output_.find(FileLine(operation_text::kChatWindowFile, operation_text::kOutcomeNotRecognised)),
            std::string::npos)
      << output_;
  EXPECT_NE(output_.find(FileLine(operation_text::kMainWindowFile, operation_text::kOutcomeEdited)),
            std::string::npos)
      << output_;
  EXPECT_FALSE(tool_.Skins()[0] == originals_[0]) << "the copy edited the main window's file";
}

TEST_F(AdministratorCopyWholeRun, ACopyThatEndsWithoutAResultIsSaidWithItsCodeAndTheRunEndsWithFive) {
  // The copy stops before its first change of the disk, as a crash would.
  EXPECT_EQ(Run(AllOf(originals_), {"TOLVEKNOAD_FAIL_CALL=rename:1:EACCES", "TOLVEKNOAD_STOP_AT=1",
                                    "TOLVEKNOAD_STOP_IN=copy"}),
            5)
      << output_;
  EXPECT_NE(output_.find(WithCode(operation_text::kRelaunchNoResult, 86)), std::string::npos) << output_;
  EXPECT_NE(logged_.find(WithCode(log_text::kCopyEndedWithoutResult, 86)), std::string::npos)
      << logged_;
}

// Another program of the user that makes an object of the right name and
// token and starts the tool with the copy's options: its parent is not a
// copy of the tool, so nothing is read or written, and nothing comes back.
TEST_F(AdministratorCopyWholeRun, TheCopysOptionsFromAnotherProgramAreRefused) {
  const platform::RelaunchChannel forged;
  ASSERT_FALSE(forged.Text().empty());
  tool_.Lay(NativeLayout{AllOf(originals_), {}, {}});
  NativeRun run;
  run.args = {"/remove", "/yes", "/relaunched:000000", "/no-console",
              "/relaunch-proof:" + platform::posix::Utf16ToUtf8(forged.Text())};
  EXPECT_EQ(tool_.Run(run), 2) << tool_.Output();
  EXPECT_NE(tool_.Output().find(Utf8(app_text::kRelaunchOptionsRefused)), std::string::npos)
      << tool_.Output();
  EXPECT_TRUE(tool_.Skins() == AllOf(originals_));
  EXPECT_FALSE(tool_.Backups()[0].has_value());
  EXPECT_TRUE(forged.Received().empty());
}

}  // namespace
