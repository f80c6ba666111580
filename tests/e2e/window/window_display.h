// The virtual X display of the window's tests (tests/window-display.sh)
// and the screenshots taken on it.
#pragma once

#include <string>

namespace e2e {

// The display the fixture's Xvfb chose, as ":N".
std::string DisplayName();

// Saves the whole display as NAME.png among the window tests' screenshots
// in the build tree. `place` is where the tool's window is, as the driver's
// "drawn" prints it once the window has drawn itself; the test fails when
// that part of the screenshot is of one colour: no window on it.
void SaveScreenshot(const std::string& name, const std::string& place);

}  // namespace e2e
