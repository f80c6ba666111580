// The store's precedence and caching, over the Linux build's stand-ins for
// the INI reader and the registry (an export file named by
// TOLVEKNOAD_REGISTRY).
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "settings/installation_context.h"
#include "settings/startup_configuration.h"

namespace {

namespace fs = std::filesystem;

// Widens byte by byte, which is right for ASCII only: each byte of a multi-byte character would
// become a unit of its own.
WideString Wide(const std::string& ascii) { return WideString(ascii.begin(), ascii.end()); }

// Gives each test a folder of its own with an INI file and a registry export. Tests rewrite these
// between calls on one store to tell a cached answer from a fresh read.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("tolvek-store-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The process id and test name keep parallel runs apart; this clears what an earlier run with
    // the same id may have left.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    ini_ = folder_ / "TolvekNoAD.INI";
    reg_ = folder_ / "registry.reg";
    ::setenv("TOLVEKNOAD_REGISTRY", reg_.c_str(), 1);
    // Both files exist from the start but hold no values, so a test that writes neither sees
    // missing keys, not missing files.
    WriteRegistry("");
    WriteIni("");
  }
  // The variable belongs to the whole process, so it is dropped along with the export it names.
  void TearDown() override {
    ::unsetenv("TOLVEKNOAD_REGISTRY");
    fs::remove_all(folder_);
  }

  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is written out before the next lookup.
  void WriteIni(const std::string& text) { std::ofstream(ini_, std::ios::binary) << text; }
  // Takes the export text after the header: a key line in brackets, then its values. Empty text
  // leaves the header alone, which removes all earlier values.
  void WriteRegistry(const std::string& values) {
    std::ofstream(reg_, std::ios::binary) << "Windows Registry Editor Version 5.00\r\n\r\n" << values;
  }

  // A store set up as the start-up configuration sets one up.
  void Configure(SettingsStore& store) {
    store.sources = SettingSource::IniFile | SettingSource::Registry;
    store.registryRoot = platform::RegistryRoot::CurrentUser;
    store.registryBaseKey = u"Software\\Quorvane\\Common\\4.0";
    store.iniPath = Wide(ini_.string());
  }

  fs::path folder_, ini_, reg_;
};

// Both keys must agree with registryBaseKey in Configure. Root values lie directly in the base
// key, those of another section in a subkey with the section's name.
constexpr const char* kBase = "[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0]\r\n";
constexpr const char* kSwitches = "[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0\\TolvekNoAD]\r\n";

TEST_F(SettingsStoreTest, RegistryWinsOverIniAndRootValuesAreCached) {
  WriteIni("[Root]\nTolvek Path=C:\\FromIni\n");
  // Backslashes are escaped twice, once for C++ and once for the export format: four here are one
  // in the value.
  WriteRegistry(std::string(kBase) + "\"Tolvek Path\"=\"D:\\\\FromRegistry\"\r\n");
  SettingsStore store;
  Configure(store);
  EXPECT_EQ(store.GetDefault(u"Tolvek Path").ToText(), u"D:\\FromRegistry");

  // Served from memory from now on, whatever the sources say.
  WriteRegistry(std::string(kBase) + "\"Tolvek Path\"=\"E:\\\\Changed\"\r\n");
  WriteIni("[Root]\nTolvek Path=C:\\Changed\n");
  EXPECT_EQ(store.GetDefault(u"TOLVEK PATH").ToText(), u"D:\\FromRegistry");
  // Asking for section Root by name, in another letter case, reaches the same cached entry as
  // GetDefault.
  EXPECT_EQ(store.Get(u"ROOT", u"tolvek path").ToText(), u"D:\\FromRegistry");
}

TEST_F(SettingsStoreTest, SwitchValuesByRegistryType) {
  struct Case {
    const char* name;
    std::string registryValue;  // the data part of "MainView_AD"=...
    // The type of the setting that Get returns, not of the registry data: the two ignored rows are
    // Text because their answer comes from the INI file.
    SettingType type;
    WideString text;
  };
  // The dword ffffffff is read as a signed 32-bit number, hence -1. The qword's bytes run from the
  // lowest up, so the 01 in fifth place counts 2^32, or 4294967296.
  const Case cases[] = {
      {"dword 1 beats INI 0", "dword:00000001", SettingType::Int, u"1"},
      {"dword all bits", "dword:ffffffff", SettingType::Int, u"-1"},
      {"qword 2^32", "hex(b):00,00,00,00,01,00,00,00", SettingType::Int64, u"4294967296"},
      {"string", "\"1\"", SettingType::Text, u"1"},
      {"empty string is a value", "\"\"", SettingType::Text, u""},
      {"expand string ignored", "hex(2):31,00,00,00", SettingType::Text, u"0"},
      {"binary ignored", "hex:01", SettingType::Text, u"0"},
  };
  // With 0 in the INI file, a row that gives 0 has fallen back to it, while the empty registry
  // string gives empty text and so still wins.
  WriteIni("[TolvekNoAD]\nMainView_AD=0\n");
  for (const Case& c : cases) {
    WriteRegistry(std::string(kSwitches) + "\"MainView_AD\"=" + c.registryValue + "\r\n");
    SettingsStore store;
    Configure(store);
    SettingValue value = store.Get(u"TolvekNoAD", u"MainView_AD");
    EXPECT_EQ(value.type, c.type) << c.name;
    EXPECT_EQ(value.ToText(), c.text) << c.name;
  }
}

// Unlike Root values, those of other sections are not kept: a cached 0 would make the second
// lookup fail. Section and name still match in any letter case.
TEST_F(SettingsStoreTest, SwitchesAreReadAnewOnEveryGet) {
  SettingsStore store;
  Configure(store);
  WriteIni("[TolvekNoAD]\nMainView_AD=0\n");
  EXPECT_EQ(store.Get(u"TolvekNoAD", u"MainView_AD").ToText(), u"0");
  WriteIni("[TolvekNoAD]\nMainView_AD=1\n");
  EXPECT_EQ(store.Get(u"tolveknoad", u"mainview_ad").ToText(), u"1");
}

// In the INI file a name with nothing after the equals sign counts as missing and gives None,
// whereas an empty registry string is a value of type Text.
TEST_F(SettingsStoreTest, EmptyIniValueIsNoValue) {
  WriteIni("[TolvekNoAD]\nMainView_AD=\n");
  SettingsStore store;
  Configure(store);
  EXPECT_EQ(store.Get(u"TolvekNoAD", u"MainView_AD").type, SettingType::None);
}

TEST_F(SettingsStoreTest, EmptyRegistryStringIsCachedAndHidesTheIni) {
  WriteIni("[Root]\nTolvek Path=C:\\FromIni\n");
  WriteRegistry(std::string(kBase) + "\"Tolvek Path\"=\"\"\r\n");
  SettingsStore store;
  Configure(store);
  SettingValue first = store.GetDefault(u"Tolvek Path");
  EXPECT_EQ(first.type, SettingType::Text);
  EXPECT_EQ(first.ToText(), u"");
  // From here only the INI file holds a path. Getting empty text instead of C:\FromIni shows that
  // the first answer was kept.
  WriteRegistry("");
  EXPECT_EQ(store.GetDefault(u"Tolvek Path").type, SettingType::Text);
  EXPECT_EQ(store.GetDefault(u"Tolvek Path").ToText(), u"");
}

TEST_F(SettingsStoreTest, LongValuesGrowTheBuffers) {
  const std::string ini255(255, 'a');
  const std::string ini600(600, 'b');
  // 200 characters plus the NUL need 402 bytes: more than the first 256.
  const std::string registry200(200, 'c');
  WriteIni("[TolvekNoAD]\nA=" + ini255 + "\nB=" + ini600 + "\n");
  // 3000 characters plus the NUL need 6002 bytes, so doubling a 256-byte buffer once, to 512,
  // would not be enough.
  WriteRegistry(std::string(kSwitches) + "\"C\"=\"" + registry200 + "\"\r\n\"D\"=\"" +
                std::string(3000, 'd') + "\"\r\n");
  SettingsStore store;
  Configure(store);
  EXPECT_EQ(store.Get(u"TolvekNoAD", u"A").ToText(), Wide(ini255));
  EXPECT_EQ(store.Get(u"TolvekNoAD", u"B").ToText(), Wide(ini600));
  EXPECT_EQ(store.Get(u"TolvekNoAD", u"C").ToText(), Wide(registry200));
  EXPECT_EQ(store.Get(u"TolvekNoAD", u"D").ToText(), Wide(std::string(3000, 'd')));
}

TEST_F(SettingsStoreTest, SetDefaultLivesInMemoryAndIgnoresCase) {
  WriteRegistry(std::string(kBase) + "\"Tolvek Path\"=\"D:\\\\FromRegistry\"\r\n");
  SettingsStore store;
  Configure(store);
  EXPECT_TRUE(store.SetDefault(u"Tolvek Path", SettingValue(u"E:\\Typed\\")));
  // No lookup came before SetDefault, so the typed value must win over a registry value that was
  // never cached.
  EXPECT_EQ(store.GetDefault(u"tolvek path").ToText(), u"E:\\Typed\\");
  std::ifstream reg(reg_);
  // The extra parentheses keep this line from being parsed as a function declaration.
  std::string content((std::istreambuf_iterator<char>(reg)), {});
  EXPECT_NE(content.find("FromRegistry"), std::string::npos) << "the registry is never written";
}

// A store without sources answers None and must not remember it, or the same store would miss the
// value once configured.
TEST_F(SettingsStoreTest, NothingIsReadOrCachedBeforeConfiguration) {
  WriteRegistry(std::string(kBase) + "\"Tolvek Path\"=\"D:\\\\Msgr\"\r\n");
  SettingsStore store;
  EXPECT_EQ(store.GetDefault(u"Tolvek Path").type, SettingType::None);
  Configure(store);
  EXPECT_EQ(store.GetDefault(u"Tolvek Path").ToText(), u"D:\\Msgr");
}

// A miss is not cached: the same store finds the path as soon as the INI file gains it.
TEST_F(SettingsStoreTest, MissingKeysAreLookedForAgain) {
  SettingsStore store;
  Configure(store);
  EXPECT_EQ(store.GetDefault(u"Tolvek Path").type, SettingType::None);
  WriteIni("[Root]\nTolvek Path=C:\\Later\n");
  EXPECT_EQ(store.GetDefault(u"Tolvek Path").ToText(), u"C:\\Later");
}

// The run context as the start-up reads it: the folder with its final
// backslash and where it came from, each switch as on only for exactly
// "1", and what each switch's text was and which source gave it.
TEST_F(SettingsStoreTest, TheInstallationIsReadOnceFromBothSources) {
  struct Case {
    const char* name;
    std::string ini;
    std::string registry;
    WideString folder;
    FolderOrigin origin;
    std::optional<bool> ad;  // MainView_AD
    bool adFromRegistry;
    std::optional<bool> chat;  // MainChat_AD
  };
  const Case cases[] = {
      {"nothing anywhere", "", "", u"", FolderOrigin::None, std::nullopt, false, std::nullopt},
      {"INI alone", "[Root]\nTolvek Path=C:\\Msgr\n[TolvekNoAD]\nMainView_AD=1\nMainChat_AD=01\n",
       "", u"C:\\Msgr\\", FolderOrigin::IniFile, true, false, false},
      {"registry over INI",
       "[Root]\nTolvek Path=C:\\Msgr\\\n[TolvekNoAD]\nMainView_AD=0\nMainChat_AD=1\n",
       std::string(kBase) + "\"Tolvek Path\"=\"D:\\\\Reg\"\r\n" + kSwitches +
           "\"MainView_AD\"=dword:00000001\r\n",
       u"D:\\Reg\\", FolderOrigin::Registry, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteIni(c.ini);
    WriteRegistry(c.registry);
    SettingsStore store = UserSettings(Wide(ini_.string()));
    const Installation installation = ReadInstallation(store);
    EXPECT_EQ(installation.folder, c.folder);
    EXPECT_EQ(installation.folderOrigin, c.origin);
    EXPECT_EQ(installation.iniPath, Wide(ini_.string()));
    EXPECT_EQ(installation.switches[0], c.ad);
    EXPECT_EQ(installation.switchesFromRegistry[0], c.adFromRegistry);
    EXPECT_EQ(installation.switches[4], c.chat);
    EXPECT_EQ(installation.SwitchOn(u"MainChat_AD"), c.chat.value_or(false));
    EXPECT_FALSE(installation.switches[5].has_value());
    EXPECT_FALSE(installation.AllSwitchesPresent());
  }
  // Read once: an edit of the sources shows only in the next reading.
  WriteIni("[TolvekNoAD]\nMainView_AD=0\n");
  WriteRegistry("");
  SettingsStore store = UserSettings(Wide(ini_.string()));
  const Installation before = ReadInstallation(store);
  WriteIni("[TolvekNoAD]\nMainView_AD=1\n");
  EXPECT_EQ(before.switches[0], std::optional<bool>(false));
  EXPECT_EQ(before.switchTexts[0], u"0");
  EXPECT_EQ(ReadInstallation(store).switches[0], std::optional<bool>(true));

  const Installation given = AtGivenFolder(before, u"E:\\Typed\\");
  EXPECT_EQ(given.folder, u"E:\\Typed\\");
  EXPECT_EQ(given.folderOrigin, FolderOrigin::Given);
  EXPECT_EQ(given.switches, before.switches);
}

TEST(NoCaseLessTest, FoldsOnlyLatinCapitals) {
  // An ordered container treats two keys as one when neither is less than the other, so a false
  // result is what lets Root and ROOT meet.
  NoCaseLess less;
  EXPECT_FALSE(less(u"Root", u"ROOT"));
  EXPECT_FALSE(less(u"ROOT", u"root"));
  EXPECT_TRUE(less(u"abc", u"ABD"));
  EXPECT_TRUE(less(u"ab", u"abc"));
  // '_' (0x5F) sorts before 'Z', which compares as 'z' (0x7A).
  EXPECT_TRUE(less(u"_", u"Z"));
  EXPECT_TRUE(less(u"\u00C0", u"\u00E0"));  // not folded
  // Units compare as unsigned numbers: as a signed 16-bit value 0xFFFF would be -1 and sort before
  // 'a'.
  EXPECT_FALSE(less(u"\uFFFF", u"a"));
}

}  // namespace
