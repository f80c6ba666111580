/*
 * Checks which code pages get kNoBestFitChars and which get 0, because the Windows conversion
 * fails outright when a code page that rejects the flag is given it.
 */
#include "platform/code_page_flags.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The edges of each range matter: one code page past it takes the flag.
TEST(WideToNarrowFlagsTest, ZeroExactlyForTheCodePagesThatRejectTheFlag) {
  struct Case {
    unsigned codePage;
    unsigned flags;
  };
  // 50219 and 50230 enclose one range, 57001 and 57012 another; 42, 54936 and the pair 65000 and
  // 65001 also have a neighbour tested on each side.
  const Case cases[] = {
      {949, kNoBestFitChars},   {1252, kNoBestFitChars},  {932, kNoBestFitChars},
      {936, kNoBestFitChars},   {437, kNoBestFitChars},   {41, kNoBestFitChars},
      {42, 0},                  {43, kNoBestFitChars},    {50219, kNoBestFitChars},
      {50220, 0},               {50225, 0},               {50229, 0},
      {50230, kNoBestFitChars}, {54935, kNoBestFitChars}, {54936, 0},
      {54937, kNoBestFitChars}, {57001, kNoBestFitChars}, {57002, 0},
      {57006, 0},               {57011, 0},               {57012, kNoBestFitChars},
      {64999, kNoBestFitChars}, {65000, 0},               {65001, 0},
      {65002, kNoBestFitChars},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WideToNarrowFlags(c.codePage), c.flags) << "code page " << c.codePage;
  }
}

}  // namespace
}  // namespace platform
