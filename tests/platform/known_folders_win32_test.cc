/*
 * Checks that LocalAppDataFolder takes LOCALAPPDATA when it holds a full path and otherwise gives
 * the shell's folder. The shell is asked once, directly, for the value to compare with. Each case
 * then sets the variable through a scoped guard, which puts the old value back before the next
 * case.
 */
#include "platform/known_folders.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "platform/wide_win32.h"

namespace {

using platform::WideString;

// Sets or clears LOCALAPPDATA for a test, and puts it back.
class LocalAppDataValue {
 public:
  explicit LocalAppDataValue(const wchar_t* value) {
    wchar_t old[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(kName, old, MAX_PATH);
    if (length > 0 && length < MAX_PATH) old_ = std::wstring(old, length);
    SetEnvironmentVariableW(kName, value);
  }
  LocalAppDataValue(const LocalAppDataValue&) = delete;
  LocalAppDataValue& operator=(const LocalAppDataValue&) = delete;
  // A null value deletes the variable, so one that was not set before is unset again.
  ~LocalAppDataValue() { SetEnvironmentVariableW(kName, old_ ? old_->c_str() : nullptr); }

 private:
  static constexpr const wchar_t* kName = L"LOCALAPPDATA";
  std::optional<std::wstring> old_;
};

WideString ShellFolder() {
  PWSTR text = nullptr;
  WideString folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &text))) {
    folder = platform::win32::FromWide(text, wcslen(text));
  }
  // The caller has to free the buffer whether or not the call succeeded; CoTaskMemFree accepts
  // null.
  CoTaskMemFree(text);
  return folder;
}

// Makes a narrow text for failure messages, with '?' for each unit outside ASCII. The brackets
// tell an empty value, "[]", from "(unset)".
std::string Shown(const wchar_t* text) {
  if (text == nullptr) return "(unset)";
  std::string shown;
  for (const wchar_t* c = text; *c != L'\0'; ++c) shown += *c < 0x80 ? static_cast<char>(*c) : '?';
  return "[" + shown + "]";
}

// A full path in the variable counts; without one the shell's answer does.
TEST(KnownFoldersWin32Test, LocalAppDataFromTheEnvironmentElseTheShell) {
  const WideString shell = ShellFolder();
  ASSERT_FALSE(shell.empty());
  ASSERT_NE(shell.back(), u'\\');
  struct Case {
    const wchar_t* localAppData;
    const char16_t* folder;  // null: the shell's
  };
  const Case cases[] = {
      {L"D:\\Users\\톨벡\\AppData\\Local", u"D:\\Users\\톨벡\\AppData\\Local"},
      {L"d:/local/", u"d:/local"},
      {L"D:\\Local\\\\", u"D:\\Local"},
      {L"D:\\", u"D:\\"},
      {L"\\\\server\\share\\local\\", u"\\\\server\\share\\local"},
      {nullptr, nullptr},
      {L"", nullptr},
      {L"relative\\local", nullptr},
      {L"\\rooted\\local", nullptr},
      {L"D:local", nullptr},
      {L"1:\\local", nullptr},
  };
  for (const Case& c : cases) {
    const LocalAppDataValue value(c.localAppData);
    EXPECT_EQ(platform::LocalAppDataFolder(), c.folder != nullptr ? WideString(c.folder) : shell)
        << Shown(c.localAppData);
  }
}

}  // namespace
