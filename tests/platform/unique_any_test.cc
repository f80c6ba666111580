/*
 * Checks the owning wrapper UniqueAny and the guard ScopeExit by watching when their closing code
 * runs. The two closing functions append to the shared list closed, and the tests compare that
 * list with the expected values, so both the number of closes and their order count. One wrapper
 * uses -1 for none and a closing function that can fail; the other holds pointers, with null for
 * none and a closing function without a result.
 */
#include "platform/unique_any.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/scope_exit.h"

namespace {

// A pretend system resource: numbers, of which -1 means none, as
// INVALID_HANDLE_VALUE does; 13 fails to close.
std::vector<int> closed;

// Records the number before reporting the result, so a failed close shows in the list too.
bool CloseNumber(int number) {
  closed.push_back(number);
  return number != 13;
}

using UniqueNumber = platform::UniqueAny<int, CloseNumber, -1>;

// Serves only for its addresses; ForgetSlot logs the index, so &slots[1] is recorded as 1.
int slots[2];
void ForgetSlot(int* slot) { closed.push_back(static_cast<int>(slot - slots)); }
using UniqueSlot = platform::UniqueAny<int*, ForgetSlot>;

class UniqueAnyTest : public ::testing::Test {
 protected:
  // The list outlives each test, so entries from an earlier one would break the exact comparisons.
  void SetUp() override { closed.clear(); }
};

TEST_F(UniqueAnyTest, ClosesWhatItOwnsOnceWhenDropped) {
  {
    const UniqueNumber none;
    const UniqueNumber invalid(-1);
    EXPECT_FALSE(none.Valid());
    EXPECT_EQ(none.Get(), -1);
    EXPECT_FALSE(invalid.Valid());
    // Zero is a value like any other where -1 stands for none.
    const UniqueNumber zero(0);
    EXPECT_TRUE(zero.Valid());
    const UniqueSlot slot(&slots[1]);
    const UniqueSlot noSlot;
    EXPECT_EQ(noSlot.Get(), nullptr);
    EXPECT_TRUE(slot.Valid());
  }
  // Locals are destroyed in reverse order, so slot logs 1 before zero logs 0; the three empty
  // owners log nothing.
  EXPECT_EQ(closed, (std::vector<int>{1, 0}));
}

TEST_F(UniqueAnyTest, MovesHandOverAndAnAssignmentClosesTheOldValueFirst) {
  UniqueNumber first(4);
  UniqueNumber second(std::move(first));
  EXPECT_FALSE(first.Valid());
  EXPECT_EQ(second.Get(), 4);
  EXPECT_TRUE(closed.empty());

  UniqueNumber third(5);
  third = std::move(second);
  // Only the overwritten 5 is closed; 4 changed owner and stays open until the next assignment.
  EXPECT_EQ(closed, (std::vector<int>{5}));
  EXPECT_EQ(third.Get(), 4);
  EXPECT_FALSE(second.Valid());

  third = UniqueNumber();
  EXPECT_EQ(closed, (std::vector<int>{5, 4}));
  EXPECT_FALSE(third.Valid());
}

TEST_F(UniqueAnyTest, ReleaseHandsTheValueOutAndPutLetsTheOldOneGoFirst) {
  UniqueNumber number(6);
  EXPECT_EQ(number.Release(), 6);
  EXPECT_FALSE(number.Valid());

  number = UniqueNumber(7);
  // Put closes 7 and resets the value to none, so a call that fills nothing in leaves the owner
  // empty. The pointer leads into the owner, which is why Get sees the 8 written through it.
  int* out = number.Put();
  EXPECT_EQ(closed, (std::vector<int>{7}));
  EXPECT_EQ(*out, -1);
  *out = 8;  // as a call with an out parameter fills it
  EXPECT_EQ(number.Get(), 8);
  number.Close();
  EXPECT_EQ(closed, (std::vector<int>{7, 8}));
}

TEST_F(UniqueAnyTest, CloseSaysWhenTheClosingFunctionFailedAndOwnsNothingAfter) {
  UniqueNumber failing(13);
  EXPECT_FALSE(failing.Close());
  EXPECT_FALSE(failing.Valid());
  // The failed 13 was given up all the same, and its single entry in the final list shows that
  // this second call did not try it again.
  EXPECT_TRUE(failing.Close());  // nothing left to close

  UniqueNumber fine(2);
  EXPECT_TRUE(fine.Close());
  UniqueSlot slot(&slots[0]);
  EXPECT_TRUE(slot.Close());  // a closing function that returns nothing
  EXPECT_EQ(closed, (std::vector<int>{13, 2, 0}));
}

TEST_F(UniqueAnyTest, ScopeExitRunsOnceOnReturnAndOnException) {
  int runs = 0;
  {
    const platform::ScopeExit count([&] { ++runs; });
    EXPECT_EQ(runs, 0);
  }
  EXPECT_EQ(runs, 1);
  // Unwinding destroys count before the handler is entered, so the second run has happened by the
  // check below.
  try {
    const platform::ScopeExit count([&] { ++runs; });
    throw std::runtime_error("leaving");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(runs, 2);
}

}  // namespace
