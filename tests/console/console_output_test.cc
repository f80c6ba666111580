#include "console/console_output.h"

#include <gtest/gtest.h>

#include "support/console_recorder.h"

namespace {

void Drop(platform::WideView) {}

// Held text reaches the sink only on release, in order and once; a drop
// forgets it; a sink set for a while inside the holding (as the command line
// does to silence the configuration) gets its own text and no more.
TEST(ConsoleOutputTest, HoldingBackKeepsTextUntilReleasedOrDropped) {
  test_support::ConsoleRecorder recorder;

  HoldOutput();
  Print(u"첫째 줄\n");
  Printf(u"%s = %d\n", platform::WideView(u"값"), 1);
  const ConsoleSink held = SetConsoleSink(&Drop);
  Print(u"configuration\n");
  SetConsoleSink(held);
  ClearScreen();
  EXPECT_EQ(recorder.Text(), u"");
  ReleaseHeldOutput();
  EXPECT_EQ(recorder.Text(), u"첫째 줄\n값 = 1\n");
  Print(u"after\n");
  EXPECT_EQ(recorder.Text(), u"첫째 줄\n값 = 1\nafter\n");

  recorder.Clear();
  HoldOutput();
  Print(u"dropped\n");
  DropHeldOutput();
  ReleaseHeldOutput();  // nothing held: nothing printed
  Print(u"shown\n");
  EXPECT_EQ(recorder.Text(), u"shown\n");

  // A second hold while holding keeps the one buffer.
  recorder.Clear();
  HoldOutput();
  Print(u"a");
  HoldOutput();
  Print(u"b");
  ReleaseHeldOutput();
  EXPECT_EQ(recorder.Text(), u"ab");
}

}  // namespace
