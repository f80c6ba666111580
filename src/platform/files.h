// File-system calls. Paths are wide text with backslashes as separators; the
// posix layer turns backslashes into slashes at this boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/wide.h"

namespace platform {

// PathFileExistsW: a file or a folder of that name exists.
bool PathExists(WideView path);

// True when the path names an existing folder.
bool IsDirectory(WideView path);

// CreateDirectoryW with default security: 0 on success, else the error code
// (kErrorAlreadyExists when anything of that name exists).
unsigned CreateDirectoryLevel(WideView path);

// RemoveDirectoryW: removes an empty folder. 0 or the error code.
unsigned RemoveDirectoryLevel(WideView path);

// CopyFileW(from, to, TRUE): copies a file and never overwrites `to`. A
// copy that fails part-way leaves no file at `to`. 0 or the error code.
unsigned CopyFileNoReplace(WideView from, WideView to);

// MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
// 0 or the error code.
unsigned MoveFileReplace(WideView from, WideView to);

// Gives the next block of bytes to write, valid until the next call; false
// when there are no more.
using BlockSource = std::function<bool(std::string_view& block)>;

// Replaces the whole content of `path` with the blocks `next` gives, one
// after another, so that the old content survives any failure: the blocks go
// to a new file in the same folder, which is flushed and then moved over
// `path` in one step. On failure the old file is untouched and no temporary
// file is left. 0 or the error code.
unsigned ReplaceFileWith(WideView path, const BlockSource& next);

// The same with all the bytes at hand.
inline unsigned ReplaceFileContents(WideView path, std::string_view bytes) {
  bool given = false;
  return ReplaceFileWith(path, [&](std::string_view& block) {
    block = bytes;
    return !std::exchange(given, true);
  });
}

// A file opened for reading with full sharing; closed when dropped.
class InputFile {
 public:
  // nullopt when the file cannot be opened; *error then holds the code.
  static std::optional<InputFile> Open(WideView path, unsigned* error = nullptr);

  InputFile(InputFile&&) noexcept;
  InputFile& operator=(InputFile&&) noexcept;
  ~InputFile();

  // Reads up to `size` bytes: the count read, 0 at the end of the file, -1
  // on a read error.
  long Read(void* buffer, std::size_t size);

  // The file's size in bytes as it is now; nullopt when the system cannot
  // tell. A file still being written may grow past it.
  std::optional<std::uint64_t> Size() const;

 private:
  struct Impl;
  explicit InputFile(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
