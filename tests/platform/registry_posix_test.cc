#include "platform/registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/test_support_posix.h"

namespace platform {
namespace {

using posix::testing::TempDir;
using posix::testing::WriteBytes;

constexpr char16_t kBase[] = u"Software\\Quorvane\\Common\\4.0";

// Points TOLVEKNOAD_REGISTRY at a file of the test's own for its duration.
class RegistryTest : public ::testing::Test {
 protected:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // not survive a change to the environment. hadOld_ keeps a variable that was unset apart from
  // one that was set but empty. No file exists at the new path until a test calls WriteExport.
  void SetUp() override {
    ASSERT_TRUE(dir_.Ok());
    const char* old = getenv("TOLVEKNOAD_REGISTRY");
    hadOld_ = old != nullptr;
    if (hadOld_) old_ = old;
    setenv("TOLVEKNOAD_REGISTRY", dir_.File("user.reg").c_str(), 1);
  }
  void TearDown() override {
    if (hadOld_) {
      setenv("TOLVEKNOAD_REGISTRY", old_.c_str(), 1);
    } else {
      unsetenv("TOLVEKNOAD_REGISTRY");
    }
  }

  void WriteExport(const std::string& text) {
    WriteBytes(dir_.File("user.reg"), text);
  }

  // Asks twice, as Windows callers do: first with null data to learn the size, then with a buffer
  // of that size. If the first call fails, the data is empty and result holds that error;
  // otherwise result is that of the second call.
  static std::vector<unsigned char> Query(const RegistryKey& key,
                                          std::u16string_view name,
                                          std::uint32_t* type,
                                          unsigned* result) {
    std::uint32_t size = 0;
    *result = key.QueryValue(name, type, nullptr, &size);
    if (*result != 0) return {};
    std::vector<unsigned char> data(size);
    *result = key.QueryValue(name, type, data.data(), &size);
    // The second call may change size, so the vector follows what was reported last.
    data.resize(size);
    return data;
  }

  TempDir dir_;
  bool hadOld_ = false;
  std::string old_;
};

std::vector<unsigned char> Bytes(std::initializer_list<int> values) {
  std::vector<unsigned char> out;
  for (const int v : values) out.push_back(static_cast<unsigned char>(v));
  return out;
}

// Gives text as REG_SZ data: low byte first, with the terminating NUL counted. Even empty text
// therefore yields two zero bytes.
std::vector<unsigned char> Utf16Z(std::u16string_view text) {
  std::vector<unsigned char> out;
  for (const char16_t c : text) {
    out.push_back(static_cast<unsigned char>(c & 0xFF));
    out.push_back(static_cast<unsigned char>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

// Entries whose order matters: "Gone" is set and then deleted by the "-" form, "Twice" is set
// again under another letter case, and the Removed key is deleted after it was filled. "Blob" runs
// over a line ending in a backslash. The HKCU short form and the HKEY_LOCAL_MACHINE section check
// how root names are matched.
const char kExport[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; exported for the tests\r\n"
    "[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0]\r\n"
    "\"Tolvek Path\"=\"C:\\\\Program Files\\\\Tolvek\"\r\n"
    "\"Quoted\"=\"say \\\"hi\\\"\"\r\n"
    "\"Empty\"=\"\"\r\n"
    "\"Korean\"=\"\xED\x95\x9C\xEA\xB8\x80\"\r\n"
    "@=\"default\"\r\n"
    "\"Count\"=dword:0000000a\r\n"
    "\"Big\"=hex(b):01,02,03,04,05,06,07,08\r\n"
    "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\r\n"
    "\"Blob\"=hex:de,ad,\\\r\n"
    "  be,ef\r\n"
    "\"Multi\"=hex(7):61,00,00,00,00,00\r\n"
    "\"Gone\"=\"x\"\r\n"
    "\"Gone\"=-\r\n"
    "\"Twice\"=\"first\"\r\n"
    "\"TWICE\"=\"second\"\r\n"
    "\r\n"
    "[HKCU\\Software\\Quorvane\\Common\\4.0\\TolvekNoAD]\r\n"
    "\"MainChat_AD\"=dword:00000001\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Quorvane\\Common\\4.0]\r\n"
    "\"Machine\"=\"not ours\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Removed]\r\n"
    "\"x\"=\"y\"\r\n"
    "[-HKEY_CURRENT_USER\\Software\\Removed]\r\n";

TEST_F(RegistryTest, ReadsEveryValueForm) {
  WriteExport(kExport);
  const auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kBase);
  ASSERT_TRUE(key.has_value());

  struct Case {
    const char16_t* name;
    std::uint32_t type;
    std::vector<unsigned char> data;
  };
  // The expected bytes show the storage order: dword:0000000a becomes 0A 00 00 00, while the hex
  // forms keep the order of the file. An empty name selects the default value, written as "@".
  // Type 7 is the number inside hex(7), passed through as it stands.
  const Case cases[] = {
      {u"Tolvek Path", kRegSz, Utf16Z(u"C:\\Program Files\\Tolvek")},
      {u"tolvek path", kRegSz, Utf16Z(u"C:\\Program Files\\Tolvek")},
      {u"Quoted", kRegSz, Utf16Z(u"say \"hi\"")},
      {u"Empty", kRegSz, Utf16Z(u"")},
      {u"Korean", kRegSz, Utf16Z(u"\uD55C\uAE00")},
      {u"", kRegSz, Utf16Z(u"default")},
      {u"Count", kRegDword, Bytes({10, 0, 0, 0})},
      {u"Big", kRegQword, Bytes({1, 2, 3, 4, 5, 6, 7, 8})},
      {u"Expand", kRegExpandSz, Bytes({0x25, 0, 0x41, 0, 0x25, 0, 0, 0})},
      {u"Blob", kRegBinary, Bytes({0xDE, 0xAD, 0xBE, 0xEF})},
      {u"Multi", 7, Bytes({0x61, 0, 0, 0, 0, 0})},
      {u"Twice", kRegSz, Utf16Z(u"second")},
  };
  for (const Case& c : cases) {
    // The trace narrows each unit to char, which loses nothing because these names are ASCII.
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    std::uint32_t type = 0;
    unsigned result = 99;
    EXPECT_EQ(Query(*key, c.name, &type, &result), c.data);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(type, c.type);
  }
  std::uint32_t type = 0;
  EXPECT_EQ(key->QueryValue(u"Gone", &type, nullptr, nullptr), kErrorFileNotFound);
  // The value exists in the export, but under the machine root, so a reader that ignored the root
  // would find it here.
  EXPECT_EQ(key->QueryValue(u"Machine", &type, nullptr, nullptr), kErrorFileNotFound);
}

TEST_F(RegistryTest, QueriesAsRegQueryValueExDoes) {
  WriteExport(kExport);
  const auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kBase);
  ASSERT_TRUE(key.has_value());
  // The path has 23 characters, so 2 * 23 + 2 = 48 bytes with the NUL.
  const std::uint32_t needed = 2 * (sizeof("C:\\Program Files\\Tolvek") - 1) + 2;

  // Type only, then type and size, without data.
  std::uint32_t type = 0;
  EXPECT_EQ(key->QueryValue(u"Tolvek Path", &type, nullptr, nullptr), 0u);
  EXPECT_EQ(type, kRegSz);
  std::uint32_t size = 0;
  EXPECT_EQ(key->QueryValue(u"Tolvek Path", nullptr, nullptr, &size), 0u);
  EXPECT_EQ(size, needed);

  // Too small a buffer: ERROR_MORE_DATA with the size needed, type still set.
  std::vector<unsigned char> data(needed + 8, 0xCC);
  // One byte short, 47 of 48, is enough to be refused.
  size = needed - 1;
  type = 0;
  EXPECT_EQ(key->QueryValue(u"Tolvek Path", &type, data.data(), &size),
            kErrorMoreData);
  EXPECT_EQ(size, needed);
  EXPECT_EQ(type, kRegSz);

  // A larger buffer: filled up to the size, which shrinks to the data's.
  size = static_cast<std::uint32_t>(data.size());
  EXPECT_EQ(key->QueryValue(u"Tolvek Path", nullptr, data.data(), &size), 0u);
  EXPECT_EQ(size, needed);
  // The byte just after the 48 still has its fill value, so nothing was written past the data.
  EXPECT_EQ(data[needed], 0xCC);
  EXPECT_EQ(std::vector<unsigned char>(data.begin(), data.begin() + needed),
            Utf16Z(u"C:\\Program Files\\Tolvek"));

  // A DWORD into its 4 bytes exactly.
  std::uint32_t number = 0;
  size = sizeof number;
  EXPECT_EQ(key->QueryValue(u"COUNT", &type, &number, &size), 0u);
  // Reading the four bytes straight into an integer gives 10 on a little-endian host.
  EXPECT_EQ(number, 10u);
  EXPECT_EQ(type, kRegDword);

  size = 0;
  EXPECT_EQ(key->QueryValue(u"Missing", &type, data.data(), &size),
            kErrorFileNotFound);
}

TEST_F(RegistryTest, OpensKeysWithoutRegardToCase) {
  WriteExport(kExport);
  struct Case {
    RegistryRoot root;
    const char16_t* path;
    bool opens;
  };
  // The export has no section for Software\Quorvane itself; it exists because a deeper key names
  // it. "Quorv" must fail although it begins the same way, so paths are compared by whole
  // components. Removed fails because its deletion comes later in the file than its section.
  const Case cases[] = {
      {RegistryRoot::CurrentUser, u"software\\QUORVANE\\common\\4.0", true},
      {RegistryRoot::CurrentUser, u"Software\\Quorvane\\Common\\4.0\\tolveknoad", true},
      {RegistryRoot::CurrentUser, u"Software\\Quorvane", true},  // a parent
      {RegistryRoot::CurrentUser, u"", true},                     // the root
      {RegistryRoot::CurrentUser, u"Software\\Quorv", false},     // no prefix match
      {RegistryRoot::CurrentUser, u"Software\\Quorvane\\Common\\4.0\\Other", false},
      {RegistryRoot::CurrentUser, u"Software\\Removed", false},
      {RegistryRoot::None, kBase, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
    EXPECT_EQ(RegistryKey::Open(c.root, c.path).has_value(), c.opens);
  }
  const auto sub = RegistryKey::Open(RegistryRoot::CurrentUser,
                                     u"Software\\Quorvane\\Common\\4.0\\TolvekNoAD");
  ASSERT_TRUE(sub.has_value());
  // size goes in as the capacity of value, 4 bytes, and has to be set before the query.
  std::uint32_t value = 0, size = 4, type = 0;
  EXPECT_EQ(sub->QueryValue(u"mainchat_ad", &type, &value, &size), 0u);
  EXPECT_EQ(value, 1u);
  // Values of the parent key are not the subkey's.
  EXPECT_EQ(sub->QueryValue(u"Tolvek Path", &type, nullptr, nullptr), kErrorFileNotFound);
}

TEST_F(RegistryTest, ReadsUtf16ExportsAndRegedit4) {
  const std::u16string text =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0]\r\n"
      u"\"Tolvek Path\"=\"D:\\\\\uD1A8\uBCA1\"\r\n";
  // The FF FE mark tells the reader that low-byte-first UTF-16 follows.
  std::string bytes = "\xFF\xFE";
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  WriteExport(bytes);
  auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kBase);
  ASSERT_TRUE(key.has_value());
  std::uint32_t type = 0;
  unsigned result = 99;
  EXPECT_EQ(Query(*key, u"Tolvek Path", &type, &result), Utf16Z(u"D:\\\uD1A8\uBCA1"));
  EXPECT_EQ(result, 0u);

  // Re-read on every open; UTF-8 with a mark, the old header.
  WriteExport("\xEF\xBB\xBFREGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0]\n"
              "\"Tolvek Path\"=\"E:\\\\x\"\n");
  // Opening again picks up the replaced file. This one also ends its lines with a bare LF, where
  // the first used CR LF.
  key = RegistryKey::Open(RegistryRoot::CurrentUser, kBase);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(Query(*key, u"Tolvek Path", &type, &result), Utf16Z(u"E:\\x"));
}

// Three separate causes lead to the same empty result. The order counts: the first check must run
// before any WriteExport, while the variable names a path with no file.
TEST_F(RegistryTest, NoUsableFileMeansNoKeys) {
  // No file at the named path.
  EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kBase).has_value());
  // A file without the header is no export.
  WriteExport("[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0]\n\"a\"=\"b\"\n");
  EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kBase).has_value());
  // No variable at all.
  WriteExport(kExport);
  // A valid export is on disk at this point, so the failure can come just from the variable.
  // TearDown puts the environment back afterwards.
  unsetenv("TOLVEKNOAD_REGISTRY");
  EXPECT_FALSE(RegistryKey::Open(RegistryRoot::CurrentUser, kBase).has_value());
}

// Each bad line breaks one rule: no closing quote, a "g" among hex digits, nine digits where a
// dword has at most eight, and a name without quotes. "Good" stands last, so finding it proves
// that reading went on past all four.
TEST_F(RegistryTest, SkipsMalformedLinesAndKeepsTheRest) {
  WriteExport(
      "REGEDIT4\n"
      "[HKEY_CURRENT_USER\\Software\\Quorvane\\Common\\4.0]\n"
      "\"Unclosed\"=\"abc\n"
      "\"BadHex\"=hex:0g,01\n"
      "\"BadDword\"=dword:123456789\n"
      "NoQuotes=\"x\"\n"
      "\"Good\"=\"yes\"\n");
  const auto key = RegistryKey::Open(RegistryRoot::CurrentUser, kBase);
  ASSERT_TRUE(key.has_value());
  for (const char16_t* name : {u"Unclosed", u"BadHex", u"BadDword", u"NoQuotes"}) {
    // With all three pointers null the query is a plain test of existence.
    EXPECT_EQ(key->QueryValue(name, nullptr, nullptr, nullptr), kErrorFileNotFound);
  }
  std::uint32_t type = 0;
  unsigned result = 99;
  EXPECT_EQ(Query(*key, u"Good", &type, &result), Utf16Z(u"yes"));
}

}  // namespace
}  // namespace platform
