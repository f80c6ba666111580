// The tests that look at every process on the machine (the guard's, and
// the runs of the whole tool, whose guard does) cannot tell a stand-in
// messenger of their own from one another test runs. tests/CMakeLists.txt
// gives them a process namespace of their own where it can; where a
// messenger they did not start is still in sight, they fail with this.
#pragma once

namespace test_support {

inline constexpr char kMessengerElsewhere[] =
    "a TolvekMain.exe this test did not start is in sight, so the test cannot show anything: "
    "run it as root, where it gets a process namespace of its own, or end that process";

}  // namespace test_support
