// A throwaway folder for tests that touch real files, removed with all it
// holds when dropped. Relative paths are given with backslashes, as the
// program writes them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }

  // The folder in the program's own form: backslashes, no trailing one.
  std::u16string WidePath() const;
  // The same with a trailing backslash, as a normalised installation folder.
  std::u16string InstallPathText() const { return WidePath() + u'\\'; }
  // The program's form of a path below the folder.
  std::u16string WideBelow(std::u16string_view relative) const;

  std::filesystem::path Below(std::u16string_view relative) const;

  // Writes the bytes, making the folders on the way.
  void Write(std::u16string_view relative, std::string_view bytes) const;
  // nullopt when there is no regular file of that name.
  std::optional<std::string> Read(std::u16string_view relative) const;
  bool Exists(std::u16string_view relative) const;
  void MakeFolder(std::u16string_view relative) const;
  // The names in a folder below this one, sorted.
  std::vector<std::string> Names(std::u16string_view relative = u"") const;

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
