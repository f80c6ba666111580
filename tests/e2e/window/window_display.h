// The virtual X display of the window's tests (tests/window-display.sh)
// and the screenshots taken on it.
#pragma once

#include <string>

#include "wine_harness.h"

namespace e2e {

// The display the fixture's Xvfb chose, as ":N".
std::string DisplayName();

// Saves the whole display as NAME.png among the window tests' screenshots
// in the build tree. `drawn` is the driver's "drawn" run just before: the
// test fails when it found no window or one in front of it, or when the
// window's part of the screenshot is of one colour: no window on it.
void SaveScreenshot(const std::string& name, const RunResult& drawn);

}  // namespace e2e
