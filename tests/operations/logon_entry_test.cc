/*
 * Checks the two strings an autostart entry is built from: the name of a program's windowless
 * twin, and the command line that starts a program with its switches. The command is compared in
 * full, so a switch added, dropped or moved fails here.
 */
#include "operations/logon_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A renamed pair finds each other: the "w" goes before the extension of the
// name, never into a folder.
TEST(AutostartEntryTest, TheWindowlessTwinIsTheOwnNameWithW) {
  struct Case {
    std::u16string program;
    std::u16string twin;
  };
  const Case cases[] = {
      {u"C:\\Tools\\TolvekNoAD.exe", u"C:\\Tools\\TolvekNoADw.exe"},
      {u"C:\\Tools\\Logon.exe", u"C:\\Tools\\Logonw.exe"},
      {u"C:\\Tools\\LOGON.EXE", u"C:\\Tools\\LOGONw.EXE"},
      {u"C:\\my.tools\\Logon", u"C:\\my.tools\\Logonw"},
      {u"/opt/my.tools/TolvekNoAD", u"/opt/my.tools/TolvekNoADw"},
      {u"C:\\Tools\\ad.remover.exe", u"C:\\Tools\\ad.removerw.exe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowlessTwinOf(c.program), c.twin) << std::string(c.program.begin(), c.program.end());
  }
}

TEST(AutostartEntryTest, TheCommandQuotesTheProgramAndTheFolder) {
  EXPECT_EQ(AutostartCommand(u"C:\\A B\\Logonw.exe", nullptr),
            u"\"C:\\A B\\Logonw.exe\" /remove /yes /restart /quiet /elevate");
  // The folder ends in a backslash, which must come out doubled: a single one before the closing
  // quote would escape that quote when Windows splits the command line.
  const std::u16string folder = u"D:\\Tolvek Messenger\\";
  EXPECT_EQ(AutostartCommand(u"C:\\T\\w.exe", &folder),
            u"\"C:\\T\\w.exe\" /remove /yes /restart /quiet /elevate /path \"D:\\Tolvek "
            u"Messenger\\\\\"");
}

}  // namespace
