#include "settings/startup_configuration.h"

#include <gtest/gtest.h>

// The windowless twin reads the console program's INI file, renamed pairs
// included; the console program keeps its own name's.
TEST(StartupConfigurationTest, IniPathBesideTheExecutable) {
  struct Case {
    platform::WideString exe;
    bool windowless;
    platform::WideString ini;
  };
  const Case cases[] = {
      {u"C:\\Tools\\TolvekNoAD.exe", false, u"C:\\Tools\\TolvekNoAD.INI"},
      {u"C:\\Tools\\TolvekNoADw.exe", false, u"C:\\Tools\\TolvekNoADw.INI"},
      {u"C:\\Tools\\TolvekNoADw.exe", true, u"C:\\Tools\\TolvekNoAD.INI"},
      {u"C:\\Tools\\TOLVEKNOADW.EXE", true, u"C:\\Tools\\TOLVEKNOAD.INI"},
      {u"C:\\Tools\\Logonw.exe", true, u"C:\\Tools\\Logon.INI"},
      {u"C:\\Tools\\AtLogon.exe", true, u"C:\\Tools\\AtLogon.INI"},
      {u"C:\\w\\w.exe", true, u"C:\\w\\w.INI"},
      {u"w.exe", true, u"w.INI"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IniPathBeside(c.exe, c.windowless), c.ini) << c.windowless;
  }
}
