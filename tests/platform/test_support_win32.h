// Helpers for the Windows platform tests: a scratch folder and direct file
// access through the Windows API, so the checks do not go through the code
// under test.
#pragma once

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle_win32.h"
#include "platform/wide.h"

namespace win32_test {

inline platform::WideString U16(const std::wstring& text) {
  return platform::WideString(reinterpret_cast<const char16_t*>(text.data()),
                              text.size());
}

// A fresh folder under the user's temporary folder, removed with all it
// holds when dropped. Its path ends without a backslash.
class ScratchFolder {
 public:
  ScratchFolder() {
    wchar_t base[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH, base);
    static unsigned serial = 0;
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
      path_ = std::wstring(base, length) + L"tolvek-test-" +
              std::to_wstring(GetCurrentProcessId()) + L"-" +
              std::to_wstring(++serial);
      if (CreateDirectoryW(path_.c_str(), nullptr)) return;
    }
    path_.clear();
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_), ignored);
  }

  bool Ok() const { return !path_.empty(); }
  const std::wstring& Path() const { return path_; }
  std::wstring operator/(std::wstring_view name) const {
    return path_ + L"\\" + std::wstring(name);
  }

  // The names in the folder, sorted.
  std::vector<std::wstring> Names() const {
    std::vector<std::wstring> names;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(path_), error)) {
      names.push_back(entry.path().filename().wstring());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::wstring path_;
};

inline bool WriteBytes(const std::wstring& path, std::string_view bytes) {
  platform::win32::UniqueFileHandle file(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return false;
  DWORD written = 0;
  const bool ok =
      bytes.empty() ||
      (WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()),
                 &written, nullptr) &&
       written == bytes.size());
  return file.Close() && ok;
}

inline std::optional<std::string> ReadBytes(const std::wstring& path) {
  platform::win32::UniqueFileHandle file(
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  DWORD got = 0;
  while (true) {
    if (!ReadFile(file.Get(), chunk, sizeof chunk, &got, nullptr)) {
      return std::nullopt;
    }
    if (got == 0) return bytes;
    bytes.append(chunk, got);
  }
}

}  // namespace win32_test
