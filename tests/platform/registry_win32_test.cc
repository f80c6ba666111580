/*
 * Runs RegistryKey against the real registry of the current user. SetUp writes one text value and
 * one DWORD under a key of the test's own with the Win32 API, and the tests read them back through
 * RegistryKey, so writing and reading take separate paths. TearDown deletes the tree again. The
 * cases pin the error codes, types and byte counts of queries and the way Open treats names and
 * roots.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/handle_win32.h"

namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

// This whole tree is deleted before and after each test, so it must stay a name that nothing else
// uses, and kTestKey must lie beneath it.
constexpr wchar_t kTestRoot[] = L"Software\\TolvekNoADTest";
constexpr wchar_t kTestKey[] = L"Software\\TolvekNoADTest\\Common\\4.0";
constexpr wchar_t kFolder[] = L"Z:\\tmp\\Tolvek\\";

// The product only reads the registry; the test writes what it reads and
// removes it again.
class RegistryWin32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an interrupted run may have left. The result is ignored because the tree is
    // normally absent and the call then fails.
    RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot);
    platform::win32::UniqueKey key;
    // RegCreateKeyExW also creates the missing parents, so one call makes the whole path.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kTestKey, 0, nullptr, 0,
                              KEY_WRITE, nullptr, key.Put(), nullptr),
              ERROR_SUCCESS);
    // Four different bytes, so a swapped or shortened read would show.
    const DWORD number = 0x12345678;
    // The size is in bytes and includes the NUL: 14 characters and the NUL make 15 * 2 = 30.
    const LONG textResult = RegSetValueExW(
        key.Get(), L"Tolvek Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(kFolder),
        sizeof kFolder);
    const LONG numberResult =
        RegSetValueExW(key.Get(), L"MainView_AD", 0, REG_DWORD,
                       reinterpret_cast<const BYTE*>(&number), sizeof number);
    ASSERT_EQ(textResult, ERROR_SUCCESS);
    ASSERT_EQ(numberResult, ERROR_SUCCESS);
  }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot); }

  static std::optional<RegistryKey> OpenTestKey() {
    return RegistryKey::Open(RegistryRoot::CurrentUser,
                             u"Software\\TolvekNoADTest\\Common\\4.0");
  }
};

TEST_F(RegistryWin32Test, TextValueIntoASmallBufferAsksForMoreData) {
  auto key = OpenTestKey();
  ASSERT_TRUE(key.has_value());

  char small[8] = {};
  std::uint32_t type = 0;
  std::uint32_t size = sizeof small;
  EXPECT_EQ(key->QueryValue(u"Tolvek Path", &type, small, &size),
            platform::kErrorMoreData);
  // Eight bytes were offered and 30 come back, the size to allocate for a second try.
  EXPECT_EQ(size, sizeof kFolder);  // bytes, the terminating NUL included
}

TEST_F(RegistryWin32Test, TextValueReadsWithItsTypeAndSize) {
  auto key = OpenTestKey();
  ASSERT_TRUE(key.has_value());

  // First the size alone, as a caller sizing its buffer does.
  std::uint32_t size = 0;
  ASSERT_EQ(key->QueryValue(u"Tolvek Path", nullptr, nullptr, &size), 0u);
  ASSERT_EQ(size, sizeof kFolder);

  // size counts bytes, so 30 / 2 = 15 units, the last one for the stored NUL.
  std::u16string data(size / 2, u'\0');
  std::uint32_t type = 0;
  EXPECT_EQ(key->QueryValue(u"Tolvek Path", &type, data.data(), &size), 0u);
  EXPECT_EQ(type, platform::kRegSz);
  EXPECT_EQ(size, sizeof kFolder);
  // wchar_t and char16_t are distinct types of the same width on Windows, hence a comparison of
  // raw bytes.
  EXPECT_EQ(std::memcmp(data.data(), kFolder, sizeof kFolder), 0);
}

TEST_F(RegistryWin32Test, DwordValueReadsWithItsType) {
  auto key = OpenTestKey();
  ASSERT_TRUE(key.has_value());

  std::uint32_t value = 0;
  std::uint32_t type = 0;
  std::uint32_t size = sizeof value;
  EXPECT_EQ(key->QueryValue(u"MainView_AD", &type, &value, &size), 0u);
  EXPECT_EQ(type, platform::kRegDword);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(value, 0x12345678u);
}

// Key and value names match without regard to case; the posix reader of
// export files has to do the same.
TEST_F(RegistryWin32Test, NamesMatchWithoutRegardToCase) {
  auto key = RegistryKey::Open(RegistryRoot::CurrentUser,
                               u"SOFTWARE\\tolveknoadtest\\COMMON\\4.0");
  ASSERT_TRUE(key.has_value());
  std::uint32_t type = 0;
  EXPECT_EQ(key->QueryValue(u"TOLVEK PATH", &type, nullptr, nullptr), 0u);
  EXPECT_EQ(type, platform::kRegSz);
}

TEST_F(RegistryWin32Test, MissingValueIsFileNotFound) {
  auto key = OpenTestKey();
  ASSERT_TRUE(key.has_value());
  std::uint32_t size = 0;
  // SetUp does not write this value, though the key itself opens.
  EXPECT_EQ(key->QueryValue(u"MemoRead_AD", nullptr, nullptr, &size),
            platform::kErrorFileNotFound);
}

TEST_F(RegistryWin32Test, OpenFailsForAMissingKeyAndForNoRoot) {
  EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser,
                                 u"Software\\TolvekNoADTest\\Common\\5.0")
                   .has_value());
  EXPECT_FALSE(RegistryKey::Open(RegistryRoot::None,
                                 u"Software\\TolvekNoADTest\\Common\\4.0")
                   .has_value());
}

// Views are not NUL-terminated: a key name cut out of a longer text must
// open the key it names, not the longer one.
TEST_F(RegistryWin32Test, OpenUsesOnlyTheViewsCharacters) {
  const std::u16string longer = u"Software\\TolvekNoADTest\\Common\\4.0\\TolvekNoAD";
  // Cuts off the last 11 characters, the backslash and the ten letters of the subkey name. SetUp
  // creates no such subkey, so an Open that read past the view would fail.
  const platform::WideView name(longer.data(), longer.size() - 11);
  auto key = RegistryKey::Open(RegistryRoot::CurrentUser, name);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->QueryValue(u"MainView_AD", nullptr, nullptr, nullptr), 0u);
}

}  // namespace
