/*
 * Gives a test its own folder under the system's temporary directory and removes it at the end.
 * Tests name files with backslashes; Below turns such a name into a real path, and the calls that
 * touch the disk go through it. WidePath and WideBelow go the other way and give text with
 * backslashes.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace test_support {

namespace {

// Where the backslash is no separator, BIN\a.txt would name one file with an odd name; with
// slashes it is a.txt inside BIN.
std::u16string Slashed(std::u16string_view relative) {
  std::u16string text(relative);
  std::replace(text.begin(), text.end(), u'\\', u'/');
  return text;
}

}  // namespace

TempFolder::TempFolder() {
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate = base / ("tolvek-test-" + std::to_string(random()));
    // False means the name is already taken, so another number is tried; other errors throw at
    // once.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no temporary folder could be made");
}

TempFolder::~TempFolder() {
  // The error_code form does not throw on a failed removal; an exception leaving a destructor
  // would end the test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::u16string TempFolder::WidePath() const {
  std::u16string text = path_.u16string();
  std::replace(text.begin(), text.end(), u'/', u'\\');
  return text;
}

std::u16string TempFolder::WideBelow(std::u16string_view relative) const {
  return WidePath() + u'\\' + std::u16string(relative);
}

std::filesystem::path TempFolder::Below(std::u16string_view relative) const {
  // Joining an empty path would add a trailing separator to path_.
  if (relative.empty()) return path_;
  return path_ / std::filesystem::path(Slashed(relative));
}

void TempFolder::Write(std::u16string_view relative, std::string_view bytes) const {
  const std::filesystem::path file = Below(relative);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The flush brings out buffered write errors, and a failed open shows here too.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

std::optional<std::string> TempFolder::Read(std::u16string_view relative) const {
  const std::filesystem::path file = Below(relative);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempFolder::Exists(std::u16string_view relative) const {
  std::error_code ignored;
  return std::filesystem::exists(Below(relative), ignored);
}

void TempFolder::MakeFolder(std::u16string_view relative) const {
  std::filesystem::create_directories(Below(relative));
}

std::vector<std::string> TempFolder::Names(std::u16string_view relative) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Below(relative))) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator promises no order, so sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace test_support
