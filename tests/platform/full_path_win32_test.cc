/*
 * Checks on Windows, in a real scratch folder, that paths are made absolute against the current
 * folder and that 8.3 names are spelt out.
 */
#include "platform/full_path.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "test_support_win32.h"

namespace platform {
namespace {

using win32_test::U16;

// The call's return value is the length without the terminating NUL, so it sizes the string.
std::wstring CurrentFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  return std::wstring(buffer, GetCurrentDirectoryW(MAX_PATH, buffer));
}

TEST(FullPathWin32Test, RelativePathsAreTakenAgainstTheCurrentFolder) {
  win32_test::ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  const std::wstring before = CurrentFolder();
  ASSERT_TRUE(SetCurrentDirectoryW(scratch.Path().c_str()));
  const WideString folder = U16(scratch.Path());
  struct Case {
    WideString path;
    WideString full;
  };
  // "C:rel" has a drive but no root, so it continues from that drive's current folder, while
  // "\\top" takes just the drive. A trailing backslash is kept.
  const Case cases[] = {
      {u"plain", folder + u"\\plain"},
      {u"plain\\", folder + u"\\plain\\"},
      {u".\\a\\..\\b", folder + u"\\b"},
      {folder.substr(0, 2) + u"rel", folder + u"\\rel"},  // "C:rel"
      {u"\\top", folder.substr(0, 2) + u"\\top"},
      {u"C:\\Already\\Full", u"C:\\Already\\Full"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullPathName(c.path), c.full) << std::string(c.path.begin(), c.path.end());
  }
  // The checks above are EXPECTs, so a failed case still gets here and the process leaves the
  // scratch folder.
  SetCurrentDirectoryW(before.c_str());
}

TEST(FullPathWin32Test, ShortNamesAreSpeltOut) {
  win32_test::ScratchFolder scratch;
  ASSERT_TRUE(scratch.Ok());
  const std::wstring longFolder = scratch / L"a folder with a long name";
  ASSERT_TRUE(CreateDirectoryW(longFolder.c_str(), nullptr));
  wchar_t buffer[MAX_PATH + 1] = {};
  const DWORD length = GetShortPathNameW(longFolder.c_str(), buffer, MAX_PATH);
  ASSERT_GT(length, 0u);
  const std::wstring shortFolder(buffer, length);
  // Where a volume makes no short names, the long one comes back and there would be nothing to
  // expand.
  ASSERT_NE(shortFolder, longFolder) << "no 8.3 names on this volume";
  EXPECT_EQ(LongPathName(U16(shortFolder)), U16(longFolder));
  EXPECT_EQ(LongPathName(U16(shortFolder + L"\\")), U16(longFolder + L"\\"));
  // Gone: as given.
  EXPECT_EQ(LongPathName(U16(scratch / L"NOWHER~1")), U16(scratch / L"NOWHER~1"));
}

}  // namespace
}  // namespace platform
