#include "log/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "log/log_file.h"
#include "log/log_line.h"
#include "log/messages.h"
#include "platform/known_folders.h"
#include "platform/utf8.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

constexpr std::string_view kMark = "\xEF\xBB\xBF";

TEST(LogLineTest, FourFieldsInUtf8WithCrLf) {
  struct Case {
    const char* name;
    platform::LocalTime time;
    std::u16string operation, subject, what;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"Korean, padded date and time",
       {2026, 3, 7, 9, 5, 0},
       log_text::kRemoval,
       u"C:\\Program Files\\Tolvek\\SKINS\\DEFSKIN\\Main_View.xml",
       log_text::kAdsRemoved,
       "2026-03-07 09:05:00\t광고 제거\tC:\\Program Files\\Tolvek\\SKINS\\DEFSKIN\\Main_View.xml"
       "\t광고를 제거했습니다\r\n"},
      {"no subject", {2026, 12, 31, 23, 59, 59}, log_text::kMessenger, u"",
       log_text::kMessengerEnded, "2026-12-31 23:59:59\t톨벡\t\t실행 중인 톨벡을 종료했습니다\r\n"},
      // A reason with a line break must not start a line of its own.
      {"breaks and tabs in a field", {2026, 1, 1, 0, 0, 0}, u"a\tb", u"c\r\nd", u"e\nf",
       "2026-01-01 00:00:00\ta b\tc  d\te f\r\n"},
      // A character outside the BMP stays whole; a lone surrogate does not
      // make the line undecodable.
      {"surrogates", {2026, 1, 1, 0, 0, 0}, u"\U0001F600", u"\xD800", u"",
       "2026-01-01 00:00:00\t\xF0\x9F\x98\x80\t\xEF\xBF\xBD\t\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLogLine(c.time, c.operation, c.subject, c.what), c.line) << c.name;
  }
}

TEST(LogFileTest, OldLogPathKeepsTheExtensionLast) {
  EXPECT_EQ(OldLogPath(u"C:\\u\\TolvekNoAD\\TolvekNoAD.log"), u"C:\\u\\TolvekNoAD\\TolvekNoAD.old.log");
  EXPECT_EQ(OldLogPath(u"C:\\u\\LOG.LOG"), u"C:\\u\\LOG.old.LOG");
  EXPECT_EQ(OldLogPath(u"C:\\u\\events.txt"), u"C:\\u\\events.txt.old");
}

// The folder is made, the mark starts the file once, lines follow in order.
TEST(LogFileTest, NewLogGetsItsFolderAndOneMark) {
  TempFolder folder;
  const std::u16string log = folder.WideBelow(u"TolvekNoAD\\TolvekNoAD.log");
  ASSERT_EQ(AppendLogLine(log, "one\r\n"), 0u);
  ASSERT_EQ(AppendLogLine(log, "two\r\n"), 0u);
  EXPECT_EQ(folder.Read(u"TolvekNoAD\\TolvekNoAD.log"), std::string(kMark) + "one\r\ntwo\r\n");

  // An empty file left behind (a run stopped at the wrong moment) still
  // gets its mark.
  folder.Write(u"empty.log", "");
  ASSERT_EQ(AppendLogLine(folder.WideBelow(u"empty.log"), "x\r\n"), 0u);
  EXPECT_EQ(folder.Read(u"empty.log"), std::string(kMark) + "x\r\n");
}

TEST(LogFileTest, FullLogIsMovedAsideBeforeTheNextLine) {
  TempFolder folder;
  const std::u16string log = folder.WideBelow(u"TolvekNoAD.log");
  const std::string almostFull = std::string(kMark) + std::string(kLogSizeLimit - 6, 'a') + "\r\n";
  const std::string full = almostFull + "b";  // exactly at the limit

  // Below the limit the line is appended, even past it.
  ASSERT_EQ(almostFull.size(), kLogSizeLimit - 1);
  folder.Write(u"TolvekNoAD.log", almostFull);
  ASSERT_EQ(AppendLogLine(log, "line\r\n"), 0u);
  EXPECT_EQ(folder.Read(u"TolvekNoAD.log")->size(), kLogSizeLimit - 1 + 6);
  EXPECT_FALSE(folder.Exists(u"TolvekNoAD.old.log"));

  // At the limit the log replaces the older one and a new log begins.
  folder.Write(u"TolvekNoAD.log", full);
  folder.Write(u"TolvekNoAD.old.log", "older\r\n");
  ASSERT_EQ(AppendLogLine(log, "new\r\n"), 0u);
  EXPECT_EQ(folder.Read(u"TolvekNoAD.old.log"), full);
  EXPECT_EQ(folder.Read(u"TolvekNoAD.log"), std::string(kMark) + "new\r\n");
}

TEST(LogFileTest, UnwritableLogGivesAnErrorAndNothingElse) {
  TempFolder folder;
  // Two missing levels: only the last one is made.
  EXPECT_NE(AppendLogLine(folder.WideBelow(u"a\\b\\TolvekNoAD.log"), "x\r\n"), 0u);
  EXPECT_FALSE(folder.Exists(u"a"));
  // A folder where the file should be.
  folder.MakeFolder(u"TolvekNoAD.log");
  EXPECT_NE(AppendLogLine(folder.WideBelow(u"TolvekNoAD.log"), "x\r\n"), 0u);
}

// Several writers at once, the log rolling over under them: every file
// begins with one mark and holds none elsewhere, and no line is torn.
TEST(LogFileTest, WritersAtOnceLeaveEachLogWithExactlyOneMark) {
  TempFolder folder;
  folder.MakeFolder(u"TolvekNoAD");
  const std::u16string log = folder.WideBelow(u"TolvekNoAD\\TolvekNoAD.log");
  constexpr int kWriters = 4;
  constexpr int kLines = 40;
  constexpr std::size_t kLineSize = 48 * 1024;  // a rollover every 21 lines
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&log, w] {
      for (int n = 0; n < kLines; ++n) {
        std::string line = std::to_string(w) + "-" + std::to_string(n) + " ";
        line += std::string(kLineSize - line.size() - 2, 'x') + "\r\n";
        EXPECT_EQ(AppendLogLine(log, line), 0u);
      }
    });
  }
  for (std::thread& writer : writers) writer.join();

  for (const char16_t* name : {u"TolvekNoAD\\TolvekNoAD.log", u"TolvekNoAD\\TolvekNoAD.old.log"}) {
    const std::optional<std::string> bytes = folder.Read(name);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->substr(0, kMark.size()), kMark);
    EXPECT_EQ(bytes->find(kMark, 1), std::string::npos) << "a second mark";
    EXPECT_EQ((bytes->size() - kMark.size()) % kLineSize, 0u) << "a torn line";
  }
}

// A copy started as administrator writes no log: its lines go to the sink,
// and the first process stores them as they came.
std::vector<std::string>* sunk = nullptr;
void Sink(std::string_view line) { sunk->emplace_back(line); }

TEST(LogFileTest, LinesOfACopyGoToTheSinkAndAreStoredAsTheyCame) {
  TempFolder folder;
  SetLogFilePath(folder.WideBelow(u"TolvekNoAD\\TolvekNoAD.log"));
  std::vector<std::string> lines;
  sunk = &lines;
  SetLogLineSink(&Sink);
  LogProcessEvent(log_text::kElevation, log_text::kRelaunchedAsAdministrator);
  SetLogLineSink(nullptr);
  EXPECT_FALSE(folder.Exists(u"TolvekNoAD")) << "a copy wrote a log of its own";
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("\r\n")) << lines[0];
  EXPECT_NE(lines[0].find(platform::ToUtf8(log_text::kRelaunchedAsAdministrator)), std::string::npos);

  AppendStoredLogLine(lines[0]);
  const std::optional<std::string> bytes = folder.Read(u"TolvekNoAD\\TolvekNoAD.log");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, std::string(kMark) + lines[0]);
  SetLogFilePath(u"");
}

class EventLogTest : public ::testing::Test {
 protected:
  void TearDown() override { SetLogFilePath(u""); }
  TempFolder folder;
};

TEST_F(EventLogTest, PathIsTheUsersOwnUnlessSet) {
  const std::u16string own = LogFilePath();
  const std::u16string base = platform::LocalAppDataFolder();
  ASSERT_FALSE(base.empty());
  EXPECT_EQ(own, base + u"\\TolvekNoAD\\TolvekNoAD.log");

  SetLogFilePath(u"D:\\first\\TolvekNoAD.log");
  EXPECT_EQ(LogFilePath(), u"D:\\first\\TolvekNoAD.log");
  SetLogFilePath(u"");
  EXPECT_EQ(LogFilePath(), own);
}

// What Notepad needs to show the Korean: UTF-8 with its mark, CR LF ends.
TEST_F(EventLogTest, EventsLandAsUtf8LinesWithMarkAndCrLf) {
  SetLogFilePath(folder.WideBelow(u"TolvekNoAD\\TolvekNoAD.log"));
  const std::u16string skin = folder.WideBelow(u"톨벡\\SKINS\\DEFSKIN\\Main_View.xml");
  LogEvent(log_text::kRemoval, skin, log_text::kAdsRemoved);
  LogProcessEvent(log_text::kElevation, log_text::kRelaunchedAsAdministrator);

  const std::optional<std::string> bytes = folder.Read(u"TolvekNoAD\\TolvekNoAD.log");
  ASSERT_TRUE(bytes);
  ASSERT_EQ(bytes->substr(0, 3), kMark);
  const std::string text = bytes->substr(3);
  const std::size_t firstEnd = text.find("\r\n");
  ASSERT_NE(firstEnd, std::string::npos);
  ASSERT_EQ(text.size() - 2, text.find("\r\n", firstEnd + 2)) << "two lines, each with CR LF";
  EXPECT_EQ(text.find('\n'), firstEnd + 1) << "no bare LF";

  const std::string first = text.substr(0, firstEnd);
  // "YYYY-MM-DD HH:MM:SS", then the fields.
  ASSERT_GE(first.size(), 20u);
  for (std::size_t i : {4, 7}) EXPECT_EQ(first[i], '-');
  EXPECT_EQ(first[10], ' ');
  for (std::size_t i : {13, 16}) EXPECT_EQ(first[i], ':');
  EXPECT_EQ(first.substr(19), "\t광고 제거\t" + platform::ToUtf8(skin) + "\t광고를 제거했습니다");
  EXPECT_NE(text.find("\t관리자 권한\t\t관리자 권한으로 다시 실행했습니다\r\n"), std::string::npos);
}

// A log that cannot be written loses the line and nothing else.
TEST_F(EventLogTest, UnwritableLogIsPassedOver) {
  folder.MakeFolder(u"TolvekNoAD.log");
  SetLogFilePath(folder.WideBelow(u"TolvekNoAD.log"));
  LogEvent(log_text::kRestore, u"C:\\x.xml", log_text::kRestored);
  EXPECT_EQ(folder.Names(u"TolvekNoAD.log"), std::vector<std::string>{});
}

}  // namespace
