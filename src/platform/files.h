// File-system calls. Paths are wide text with backslashes as separators; the
// posix layer turns backslashes into slashes at this boundary.
//
// Read-only files: Windows refuses to write, delete or rename onto a file
// with FILE_ATTRIBUTE_READONLY. The calls below that put a file in the place
// of another clear the old file's attribute first, put it back when the
// move fails, and give the new file the attribute the old one had. The
// posix layer stands a regular file without any write permission bit for
// the attribute and refuses those renames and deletes as Windows does.
//
// Temporary files: every file made beside a target before it takes the
// target's name is called "<target>.<process id>-<counter>.tmp" (see
// temporary_name.h) and is deleted on every failure; only a crash or a
// power cut leaves one behind, for RemoveTemporaryLeftovers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/wide.h"

namespace platform {

// A file or a folder of that name exists (as PathFileExistsW answers).
bool PathExists(WideView path);

// A file's size and last write time (in the system's own units), for
// telling whether it changed since it was last looked at; nullopt when the
// file is not there or cannot be asked.
struct FileStamp {
  std::uint64_t size = 0;
  std::uint64_t writeTime = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> StampOf(WideView path);

// True when the path names an existing folder.
bool IsDirectory(WideView path);

// CreateDirectoryW with default security: 0 on success, else the error code
// (kErrorAlreadyExists when anything of that name exists).
unsigned CreateDirectoryLevel(WideView path);

// RemoveDirectoryW: removes an empty folder. 0 or the error code.
unsigned RemoveDirectoryLevel(WideView path);

// True when `path` is a file (not a folder) with the read-only attribute.
bool IsReadOnly(WideView path);

// When the new name a call gives a file lasts through a power cut: before
// the call returns, or once FlushFolderEntries of its folder has returned,
// which the caller does before anything relies on the name (several names
// made in one folder then cost one flush of it).
enum class FolderFlush { Now, Later };

// Makes the names that calls with FolderFlush::Later gave in `folder` last.
// A folder that cannot be flushed (some file systems refuse) undoes
// nothing, so no result is told. Windows' file systems keep a name through
// a power cut once the call that made it returned: nothing to do there.
void FlushFolderEntries(WideView folder);

// CopyFileW(from, to, TRUE): copies a file and never overwrites `to`. A
// copy that fails part-way leaves no file at `to`. The copy never has the
// read-only attribute, whatever `from` has: it is this program's own file
// and must stay replaceable. Its name lasts as LinkFileNoReplace's does.
// 0 or the error code.
unsigned CopyFileNoReplace(WideView from, WideView to, FolderFlush flush = FolderFlush::Now);

// CreateHardLinkW(to, from): a second name for the file `from`, never
// replacing `to`. Both names then stand for one file, its attributes
// included, until one of them is replaced by another file. The file's data
// is flushed before this returns, and so is the new name unless `flush`
// says Later: then it may be relied on after FlushFolderEntries. 0,
// kErrorFileExists when `to` exists, or another error code (the file
// system may have no such links).
unsigned LinkFileNoReplace(WideView from, WideView to, FolderFlush flush = FolderFlush::Now);

// True when both paths name one and the same existing file.
bool IsSameFile(WideView a, WideView b);

// Copies `from` over `to` so that `to` is at every instant either the old
// file or the whole new copy: the copy is made and flushed under a
// temporary name in `to`'s folder, without the read-only attribute, and
// then moved over `to` as MoveFileReplace moves. On failure `to` is
// untouched and no temporary file is left. 0 or the error code.
unsigned CopyFileReplace(WideView from, WideView to);

// MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
// onto a read-only `to` as well: `to` then loses the attribute just before
// the move and gets it back when the move fails; the moved file has the
// read-only attribute exactly when the file it replaced had it. 0 or the
// error code.
unsigned MoveFileReplace(WideView from, WideView to);

// The temporary files of ours for `target` that exist in its folder: the
// folder part of `target` as given, followed by each one's name. Only names
// of exactly our scheme for this target count; folders never do. Empty when
// there are none or the folder cannot be listed.
std::vector<WideString> FindTemporaryLeftovers(WideView target);

// Deletes what FindTemporaryLeftovers lists, read-only ones included.
// 0 (also when the folder does not exist) or the first error; the others
// are deleted all the same.
unsigned RemoveTemporaryLeftovers(WideView target);

// DeleteFileW of a file of ours (a backup that is no longer needed). 0 or
// the error code.
unsigned DeleteFileAt(WideView path);

// Whether this user may create and delete a file of its own beside
// `target`: a new temporary file for it (named as above, so that a stop
// leaves nothing the leftover sweep does not take) is made and deleted
// again. 0 or the error code of the first call that failed.
unsigned ProbeWriteBeside(WideView target);

// Opens the existing file for DELETE access with full sharing and closes it
// again. 0 or the error code: access denied where this user may not delete
// it; granted while another program holds it open with full sharing; a
// sharing violation when the holder shares no delete. The posix layer asks
// for write access to the file's folder.
unsigned OpenForDelete(WideView path);

// Gives the next block of bytes to write, valid until the next call; false
// when there are no more.
using BlockSource = std::function<bool(std::string_view& block)>;

// ReplaceFileWith in two steps, for content written before it may replace
// its target: the new file beside the target is written now, and flushed,
// closed and moved over the target only by ReplaceTarget. Dropped before
// that, it is deleted and the target never touched.
class FileBeside {
 public:
  // nullopt when the file cannot be made; *error then holds the code.
  static std::optional<FileBeside> Create(WideView target, unsigned* error = nullptr);

  FileBeside(FileBeside&&) noexcept;
  FileBeside& operator=(FileBeside&&) noexcept;
  ~FileBeside();

  // Appends the bytes. 0 or the error code.
  unsigned Write(std::string_view bytes);

  // Flushes and closes the file and moves it over the target as
  // ReplaceFileWith does. 0 or the error code; a move that failed may be
  // tried again (another program held the target), a failed flush may not.
  unsigned ReplaceTarget();

 private:
  struct State;
  explicit FileBeside(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Replaces the whole content of `path` with the blocks `next` gives, one
// after another, so that the old content survives any failure: the blocks go
// to a new file in the same folder, which is flushed and then moved over
// `path` in one step as MoveFileReplace moves (a read-only file stays
// read-only). On failure the old file is untouched and no temporary file is
// left. 0 or the error code.
inline unsigned ReplaceFileWith(WideView path, const BlockSource& next) {
  unsigned error = 0;
  std::optional<FileBeside> file = FileBeside::Create(path, &error);
  if (!file) return error;
  for (std::string_view block; next(block);) {
    if (const unsigned code = file->Write(block); code != 0) return code;
  }
  return file->ReplaceTarget();
}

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
  // How a large file is read where the system allows a choice: through a
  // mapping of it, which is fast and whose pages count as this process's,
  // or by plain reads alone, for a file read beside another so that the
  // two are not both held (the posix layer; Windows always reads).
  enum class Large { Mapped, Plain };

  // nullopt when the file cannot be opened; *error then holds the code.
  static std::optional<InputFile> Open(WideView path, unsigned* error = nullptr,
                                       Large large = Large::Mapped);

  InputFile(InputFile&&) noexcept;
  InputFile& operator=(InputFile&&) noexcept;
  ~InputFile();

  // Reads up to `size` bytes: the count read, 0 at the end of the file, -1
  // on a read error.
  long Read(void* buffer, std::size_t size);

  // Reads from the file's first byte again; false when the system cannot.
  bool Rewind();

  // The file's size in bytes as it is now; nullopt when the system cannot
  // tell. A file still being written may grow past it.
  std::optional<std::uint64_t> Size() const;

 private:
  struct Impl;
  explicit InputFile(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
