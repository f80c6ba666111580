/*
 * Checks that what LogLinePiece and ResultPiece write is read back by ReadCopyReport unchanged,
 * and that a malformed piece yields neither a result nor a log line. Sample gives both tests a
 * filled result: the first compares its fields after the round trip, the second damages its
 * written form and adds pieces spelled out by hand.
 */
#include "operations/copy_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The parts have to agree with each other or the reader refuses the piece: three verdicts need
// three troubles and three errors.
CopyResult Sample() {
  CopyResult result;
  result.exitCode = 8;
  result.verdicts = {8, 10, 9};
  result.layoutNotices = {u"C:\\톨벡\\SKINS\\DEFSKIN\\Chat_Window.xml"};
  result.lines = u"\t결과 :\n\n줄 둘\n";
  result.guard = 2;
  result.troubles = {3, 0, 2};
  result.errors = {0, 0, 5};
  // Each entry is meaning, error, length, and the lengths must add up to the length of lines. Here
  // 6 covers the first line with its line end and 5 covers the empty line and the last one, 11
  // characters in all.
  result.said = {{0, 0, 6}, {2, 5, 5}};
  return result;
}

TEST(CopyReportTest, LogLinesAndTheResultComeBackAsTheyWent) {
  const CopyResult sent = Sample();
  CopyResult later;
  // Differs from the first result in its text, so the check on lines shows which of the two was
  // kept.
  later.lines = u"a later one";
  const CopyReport report = ReadCopyReport(
      {LogLinePiece("2027-01-03 06:00:00\t광고 제거\t\t하나\r\n"), ResultPiece(sent),
       ResultPiece(later)});
  EXPECT_EQ(report.logLines, (std::vector<std::string>{"2027-01-03 06:00:00\t광고 제거\t\t하나\r\n"}));
  ASSERT_TRUE(report.result);
  EXPECT_EQ(report.result->exitCode, 8);
  EXPECT_EQ(report.result->verdicts, sent.verdicts);
  EXPECT_EQ(report.result->layoutNotices, sent.layoutNotices);
  EXPECT_EQ(report.result->lines, sent.lines) << "the first result counts";
  EXPECT_EQ(report.result->guard, sent.guard);
  EXPECT_EQ(report.result->troubles, sent.troubles);
  EXPECT_EQ(report.result->errors, sent.errors);
  ASSERT_EQ(report.result->said.size(), 2u);
  EXPECT_EQ(report.result->said[1].meaning, 2);
  EXPECT_EQ(report.result->said[1].error, 5u);
  EXPECT_EQ(report.result->said[1].length, 5u);

  const CopyReport none = ReadCopyReport({LogLinePiece("x\r\n")});
  EXPECT_FALSE(none.result);
  EXPECT_EQ(none.logLines.size(), 1u);
}

// Pieces that the copy never writes, as another program of the user might
// leave them: none becomes a result or a log line.
TEST(CopyReportTest, WhatIsNoResultOrNoLogLine) {
  const std::string good = ResultPiece(Sample());
  // Builds a result piece by hand: the tag R, then each character as two bytes, low byte first, so
  // x becomes 78 00.
  auto utf16 = [](std::u16string_view text) {
    std::string bytes = "R";
    for (const char16_t c : text) {
      bytes += static_cast<char>(c & 0xFF);
      bytes += static_cast<char>(c >> 8);
    }
    return bytes;
  };
  // Each piece breaks one rule. Some sit just past a limit: 4294967296 is one more than 32 bits
  // hold, and said=0,0,2 claims two characters where the text x has one.
  const std::vector<std::pair<const char*, std::string>> results = {
      {"odd byte count", good.substr(0, good.size() - 1)},
      {"no exit line", utf16(u"verdict=1\nverdict=1\nverdict=1\n\nx")},
      {"exit out of range", utf16(u"exit=256\n\nx")},
      {"exit not a number", utf16(u"exit=-1\n\nx")},
      {"exit empty", utf16(u"exit=\n\nx")},
      {"two verdicts", utf16(u"exit=5\nverdict=1\nverdict=1\n\nx")},
      {"unknown field", utf16(u"exit=5\nfile=C:\\x\n\nx")},
      {"empty notice", utf16(u"exit=5\nnotice=\n\nx")},
      {"no end of the fields", utf16(u"exit=5\nverdict=1")},
      {"untagged", good.substr(1)},
      {"guard out of range", utf16(u"exit=5\nguard=5\n\nx")},
      {"trouble out of range", utf16(u"exit=5\nverdict=1\nverdict=1\nverdict=1\ntrouble=8\ntrouble=0\ntrouble=0\n\nx")},
      {"troubles without a verdict each", utf16(u"exit=5\nverdict=1\nverdict=1\nverdict=1\ntrouble=1\n\nx")},
      {"errors without a verdict each", utf16(u"exit=5\nerror=5\n\nx")},
      {"error past 32 bits", utf16(u"exit=5\nverdict=1\nverdict=1\nverdict=1\nerror=4294967296\nerror=0\nerror=0\n\nx")},
      {"said lines longer than the text", utf16(u"exit=5\nsaid=0,0,2\n\nx")},
      {"said lines shorter than the text", utf16(u"exit=5\nsaid=0,0,1\n\nxy")},
      {"said meaning out of range", utf16(u"exit=5\nsaid=5,0,1\n\nx")},
      {"said without its three parts", utf16(u"exit=5\nsaid=0,1\n\nx")},
  };
  for (const auto& [name, piece] : results) {
    EXPECT_FALSE(ReadCopyReport({piece}).result) << name;
  }
  // A log line has to end in \r\n and hold no other line end, so the second piece fails for the
  // break in its middle.
  const CopyReport lines =
      ReadCopyReport({LogLinePiece("no line end"), LogLinePiece("two\r\nlines\r\n"),
                      LogLinePiece("bare\n"), LogLinePiece("")});
  EXPECT_TRUE(lines.logLines.empty());
  // The smallest piece that counts. It also shows that the helper's pieces can be read, so the
  // refusals above come from their contents.
  EXPECT_TRUE(ReadCopyReport({utf16(u"exit=0\n\n")}).result) << "nothing printed, no verdicts";
}

}  // namespace
