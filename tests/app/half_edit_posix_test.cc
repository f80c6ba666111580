// Chat and memo skins that an earlier version of this tool edited only in
// part, with no original in BackUP: their ads are not all gone, so no front
// end may call them ad-free. Each is of an unknown layout (exit code 8),
// kept byte for byte and never taken for an original.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/messages.h"
#include "operations/messages.h"
#include "backup/messages.h"
#include "platform/path_posix.h"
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

constexpr int kUnknownLayout = 8;
constexpr std::size_t kChat = 1;
constexpr std::size_t kMemo = 2;

// What a line with one %s (the skin file's path) says after the path.
std::string AfterPath(const char16_t* format) {
  const std::string text = Utf8(format);
  return text.substr(text.find("%s") + 2);
}

// A line with its %s filled in, in order.
std::string Filled(const char16_t* format, std::initializer_list<const char16_t*> values) {
  std::string text = Utf8(format);
  for (const char16_t* value : values) text.replace(text.find("%s"), 2, Utf8(value));
  return text;
}

// The demo skin with each pair's first text (which must be there) replaced
// by its second, as this tool writes a skin file.
std::string DemoWith(const char* name, const std::vector<std::pair<std::string, std::string>>& edits) {
  std::string text =
      test_support::ReadNativeFile(std::filesystem::path(TOLVEK_SOURCE_DIR) / "demo/SKINS/DEFSKIN" / name);
  for (const auto& [from, to] : edits) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << name << " lacks " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return test_support::SkinFileBytes(platform::posix::Utf8ToUtf16(text));
}

const std::string kControl = "<control name=\"chat_extended_wnd\" />";
const std::string kTicker = "<button name=\"ad_ticker_control\" />";
const std::string kCell = "<td width=\"*\" height=\"29\">";
const std::string kCellDecorated =
    "<td width=\"*\" background=\"0,0,1,29\" src_image_path=\"chat_adticker.bmp\"  height=\"29\">";
const std::string kHeight = "height_offset=\"+62\"";
const std::string kHeightZero = "height_offset=\"+00\"";
const std::string kMode = "<mode name=\"image_ticker_mode\">";

struct HalfEdit {
  const char* name;
  std::string chat;
  std::string memo;
};

std::vector<HalfEdit> HalfEdits() {
  return {
      {"the chat chain cut after the ticker button; the memo height without a ticker mode",
       DemoWith("Chat_Window.xml", {{kControl, kControl + kTicker}}),
       DemoWith("Memo_Read_View.xml", {{kHeight, kHeightZero}, {kMode, "<mode name=\"ticker\">"}})},
      {"the chat chain cut after the cell; the memo height, its ticker mode still there",
       DemoWith("Chat_Window.xml", {{kControl, kControl + kTicker}, {kCell, kCellDecorated}}),
       DemoWith("Memo_Read_View.xml", {{kHeight, kHeightZero}})},
  };
}

class HalfEditWholeRun : public ::testing::Test {
 protected:
  int Run(NativeRun run) {
    const int code = tool_.Run(run);
    EXPECT_NE(code, kMessengerRunning) << test_support::kMessengerElsewhere;
    return code;
  }
  int Run(const std::vector<std::string>& args) {
    NativeRun run;
    run.args = args;
    return Run(run);
  }

  // The half-edited chat and memo files stay as they were, and neither is
  // kept as an original.
  void ExpectLeftAlone(const HalfEdit& c) {
    const MaybeNativeFiles skins = tool_.Skins();
    EXPECT_TRUE(skins[kChat] == c.chat) << "the chat window's file changed";
    EXPECT_TRUE(skins[kMemo] == c.memo) << "the memo window's file changed";
    const MaybeNativeFiles backups = tool_.Backups();
    EXPECT_FALSE(backups[kChat].has_value());
    EXPECT_FALSE(backups[kMemo].has_value());
  }

  // Nothing on the way calls them ad-free.
  void ExpectNotCalledAdFree(const std::string& output) {
    EXPECT_EQ(output.find(AfterPath(backup_text::kNoOriginalKept)), std::string::npos) << output;
    EXPECT_EQ(output.find(Utf8(operation_text::kOutcomeNoOriginal)), std::string::npos) << output;
    EXPECT_EQ(output.find(Utf8(operation_text::kOutcomeAlreadyAdFree)), std::string::npos) << output;
  }

  NativeTool tool_;
};

// A removal with work to do elsewhere (the main window's original has no
// backup yet): the main window is edited, the half-edited files are named
// and left, and the run ends with 8. The logon run's check for work then
// finds them of an unknown layout too, and /status and the dry run say what
// a removal does.
TEST_F(HalfEditWholeRun, OnTheCommandLineAHalfEditWithoutItsOriginalIsAnUnknownLayout) {
  const NativeFiles originals = {DemoSkin(kNativeSkins[0], false), DemoSkin(kNativeSkins[1], false),
                                 DemoSkin(kNativeSkins[2], false)};
  for (const HalfEdit& c : HalfEdits()) {
    SCOPED_TRACE(c.name);
    tool_.Lay(NativeLayout{{originals[0], c.chat, c.memo}, {}, {}});

    ASSERT_EQ(Run({"/status"}), 0) << tool_.Output();
    const std::string halfEditedPlan = Filled(operation_text::kPlanRemovalLine, {operation_text::kPlanHalfEdited});
    EXPECT_EQ(Occurrences(tool_.Output(), halfEditedPlan), 2u) << tool_.Output();
    Run({"/remove", "/dry-run"});
    EXPECT_EQ(Occurrences(tool_.Output(), Utf8(operation_text::kDryRunHalfEdited)), 2u) << tool_.Output();
    // Its last line: the main window edited, the ads of the other two left.
    EXPECT_EQ(Occurrences(tool_.Output(), "\t제거하면 : 파일 1개의 광고를 제거하고, 이 도구가 모르는 형식의 "
                                          "파일은 광고가 그대로 남습니다.\n"),
              1u)
        << tool_.Output();
    ExpectNotCalledAdFree(tool_.Output());

    EXPECT_EQ(Run({"/remove", "/yes"}), kUnknownLayout) << tool_.Output();
    const std::string removal = tool_.Output();
    ExpectNotCalledAdFree(removal);
    EXPECT_EQ(Occurrences(removal, AfterPath(backup_text::kHalfEditKept)), 2u) << removal;
    EXPECT_EQ(Occurrences(removal, AfterPath(operation_text::kUnknownLayout)), 2u) << removal;
    EXPECT_EQ(Occurrences(removal, Utf8(operation_text::kOutcomeNotRecognised)), 2u) << removal;
    EXPECT_EQ(Occurrences(removal, Utf8(operation_text::kOutcomeEdited)), 1u) << removal;
    ExpectLeftAlone(c);
    ASSERT_TRUE(tool_.Backups()[0] == originals[0]);
    const MaybeNativeFiles afterRemoval = tool_.Skins();

    EXPECT_EQ(Run({"/remove", "/yes", "/restart", "/quiet"}), kUnknownLayout) << tool_.Output();
    const std::string logon = tool_.Output();
    ExpectNotCalledAdFree(logon);
    EXPECT_EQ(Occurrences(logon, AfterPath(operation_text::kUnknownLayout)), 2u) << logon;
    EXPECT_EQ(tool_.Skins(), afterRemoval);
    ExpectLeftAlone(c);
  }
}

// The menu's removal says the same in its block, and its last line says
// that ads were left.
TEST_F(HalfEditWholeRun, InTheMenuAHalfEditWithoutItsOriginalIsAnUnknownLayout) {
  tool_.RegisterInstallPath();
  for (const HalfEdit& c : HalfEdits()) {
    SCOPED_TRACE(c.name);
    tool_.Lay(NativeLayout{{DemoSkin(kNativeSkins[0], false), c.chat, c.memo}, {}, {}});
    NativeRun menu;
    menu.noPath = true;
    menu.input = "1\n";
    EXPECT_EQ(Run(menu), 0) << tool_.Output();
    const std::string output = tool_.Output();
    ExpectNotCalledAdFree(output);
    for (const char16_t* label : {operation_text::kChatWindowFile, operation_text::kMemoReadWindowFile}) {
      const std::string expected =
          Filled(operation_text::kSummaryLine, {label, operation_text::kOutcomeNotRecognised});
      EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
    }
    EXPECT_NE(output.find(Utf8(operation_text::kVerdictAdsLeft)), std::string::npos) << output;
    ExpectLeftAlone(c);
  }
}

}  // namespace
