#include "platform/long_path.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LongPathFormTest, PrefixesDrivePathsAndSharesAndLeavesTheRest) {
  struct Case {
    const char16_t* path;
    const char16_t* form;
  };
  const Case cases[] = {
      {u"C:\\Program Files\\Tolvek\\SKINS\\DEFSKIN\\Main_View.xml",
       u"\\\\?\\C:\\Program Files\\Tolvek\\SKINS\\DEFSKIN\\Main_View.xml"},
      {u"z:\\tmp\\톨벡\\BackUP\\", u"\\\\?\\z:\\tmp\\톨벡\\BackUP\\"},
      {u"C:\\", u"\\\\?\\C:\\"},
      {u"C:/tmp/x.xml", u"\\\\?\\C:\\tmp\\x.xml"},
      {u"\\\\server\\share\\Tolvek\\x.xml", u"\\\\?\\UNC\\server\\share\\Tolvek\\x.xml"},
      {u"//server/share/x.xml", u"\\\\?\\UNC\\server\\share\\x.xml"},
      // Already past the path rules.
      {u"\\\\?\\C:\\x.xml", u"\\\\?\\C:\\x.xml"},
      {u"\\\\?\\UNC\\server\\share\\x", u"\\\\?\\UNC\\server\\share\\x"},
      {u"\\\\.\\COM1", u"\\\\.\\COM1"},
      // A server whose name merely begins with a question mark or a dot.
      {u"\\\\.host\\share", u"\\\\?\\UNC\\.host\\share"},
      // Relative, drive-relative and rooted without a drive: as given.
      {u"Main_View.xml", u"Main_View.xml"},
      {u"SKINS\\DEFSKIN\\Main_View.xml", u"SKINS\\DEFSKIN\\Main_View.xml"},
      {u"..\\Tolvek\\x.xml", u"..\\Tolvek\\x.xml"},
      {u"C:x.xml", u"C:x.xml"},
      {u"\\Tolvek\\x.xml", u"\\Tolvek\\x.xml"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    const WideString path = c.path;
    EXPECT_EQ(LongPathForm(path), WideString(c.form)) << std::string(path.begin(), path.end());
  }
}

}  // namespace
}  // namespace platform
