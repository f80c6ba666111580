/*
 * Reads the virtual display's number from a state file, captures its root window with
 * ImageMagick's import, and has convert check the part where the driver located the window.
 */
#include "window/window_display.h"

#include <gtest/gtest.h>

#include <sstream>

namespace e2e {

namespace {

std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

std::string DisplayName() {
  return ":" + WithoutLineEnd(ReadBytes(fs::path(TOLVEK_WINDOW_STATE) / "display"));
}

// A failed ASSERT_ returns from this function only, so the calling test carries on.
void SaveScreenshot(const std::string& name, const RunResult& drawn) {
  const fs::path folder = fs::path(TOLVEK_WINDOW_STATE) / "screenshots";
  fs::create_directories(folder);
  const fs::path shot = folder / (name + ".png");
  const RunResult taken = RunProcess(
      {"import", "-display", DisplayName(), "-window", "root", shot.string()}, folder, "", 30);
  ASSERT_EQ(taken.exitCode, 0) << taken.err;
  int left = 0, top = 0, right = 0, bottom = 0;
  // Numbers that cannot be read stay 0, so empty output fails the right > left check.
  std::istringstream(drawn.out) >> left >> top >> right >> bottom;
  ASSERT_TRUE(drawn.exitCode == 0 && right > left && bottom > top)
      << shot << " cannot show the window: " << drawn.out;
  // The number of colours in the window's part of the screenshot.
  const std::string area = std::to_string(right - left) + "x" + std::to_string(bottom - top) +
                           "+" + std::to_string(left) + "+" + std::to_string(top);
  // For "10 20 410 320" the crop is 400x300+10+20.
  const RunResult colours = RunProcess(
      {"convert", shot.string(), "-crop", area, "+repage", "-format", "%k", "info:"}, folder, "", 30);
  ASSERT_EQ(colours.exitCode, 0) << colours.err;
  // The leading "0" keeps std::stoi from throwing on empty output, which then counts as 0; "57"
  // becomes "057", still 57 in base ten.
  EXPECT_GT(std::stoi("0" + WithoutLineEnd(colours.out)), 1)
      << shot << " shows nothing where the window is (" << area << ")";
}

}  // namespace e2e
