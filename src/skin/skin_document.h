// The whole text of one skin file while a recipe edits it: loaded, edited in
// memory, saved over the file and dropped. Positions and lengths count
// UTF-16 units. The bytes on disk follow skin_encoding.h on every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/wide.h"
#include "skin/edited_copy.h"
#include "skin/skin_encoding.h"

class SkinDocument {
 public:
  // What a search gives when nothing matches; a search asked to start here
  // finds nothing.
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

  SkinDocument() = default;
  // A document over a text that comes from no file, for edits alone.
  explicit SkinDocument(platform::WideString text) : text_(std::move(text)) {}

  // Opens the file for reading with full sharing. False when it is missing,
  // cannot be opened (a folder cannot), or begins with FE FF; the document is then
  // only fit to be dropped.
  bool Open(platform::WideView path);

  // Reads the opened file to its end into the text and closes it. Whether the
  // text stands for the whole file is told by ReadProblem().
  void ReadAll();

  // Replaces the file with the text: a new file in the same folder, moved
  // over the old one in one step, so a failed save leaves the old bytes.
  // 0 or the system's error code.
  unsigned Save(platform::WideView path) const;

  // The first position at or after `start` where the text continues with
  // exactly the pattern; NotFound when there is none or `start` is at or past
  // the end.
  std::size_t Find(platform::WideView pattern, std::size_t start) const;

  // The first match in the whole text, letters A-Z matched without regard to
  // case; NotFound when there is none.
  std::size_t FindNoCase(platform::WideView pattern) const;

  // Edits at a position past the end change nothing: positions come from
  // successful searches, and a bad one must not corrupt the text.
  void Insert(std::size_t position, platform::WideView text);
  // `count` units from `position`, or as many as remain.
  void Replace(std::size_t position, std::size_t count, platform::WideView text);
  void Erase(std::size_t position, std::size_t count);
  // Writes `text` over the units from `position`, as far as the text goes:
  // its length stays, and so does its storage, so views of it stay valid.
  void Overwrite(std::size_t position, platform::WideView text);

  // The whole text at once, for an edit made beside it.
  void ReplaceText(platform::WideString text) { text_ = std::move(text); }

  // Replaces every occurrence left to right, never overlapping, without
  // scanning a replacement again. Gives the number replaced.
  std::size_t ReplaceAll(platform::WideView pattern, platform::WideView replacement);

  const platform::WideString& Text() const { return text_; }
  // The text, moved out: a reader that only judges the text keeps no
  // second copy of a large file. The document is left empty.
  platform::WideString TakeText() { return std::move(text_); }

  // None when the text read is the whole file and saving it loses nothing.
  SkinReadProblem ReadProblem() const { return problem_; }

  // The opened file's size, before ReadAll; 0 when the system cannot tell.
  std::uint64_t FileSize() const;

 private:
  std::optional<platform::InputFile> file_;
  std::string head_;  // the first bytes, read by Open to look for FE FF
  bool headReadFailed_ = false;
  platform::WideString text_;
  SkinReadProblem problem_ = SkinReadProblem::None;
};

// The units of a UTF-16 skin file a piece at a time, for a file too large
// to hold whole: every unit of the file in order, its mark (FF FE) and its
// line ends as they are, in the machine's order. Decoding them as
// skin_encoding.h says would give ReadAll's text, and Problem() at the end
// is what ReadProblem() would say.
class SkinUnitPieces {
 public:
  // Bytes read at a time; a test may ask for fewer.
  static constexpr std::size_t kDefaultPieceBytes = 1 << 20;
  explicit SkinUnitPieces(std::size_t pieceBytes = kDefaultPieceBytes);

  // Opens the file as SkinDocument::Open does. False also for a file that
  // begins with EF BB BF: a UTF-8 file is read whole. A file read beside
  // another is read Plain (see InputFile).
  bool Open(platform::WideView path,
            platform::InputFile::Large large = platform::InputFile::Large::Mapped);

  // From the first unit again, as if just opened; false when that cannot be.
  bool Rewind();

  // Appends the next piece's units to `out`, maybe none; false once the
  // file has been read to its end (or as far as it could be).
  bool Next(platform::WideString& out);

  // Lets go of the file, which stays open until then for a Rewind: Windows
  // replaces no file that is open.
  void Close() { file_.reset(); }

  SkinReadProblem Problem() const { return problem_; }

  // Every unit Next reads from now on is shown to `watcher` as well, so
  // that a second judge needs no second read; an empty one ends that.
  void Watch(std::function<void(platform::WideView)> watcher) { watcher_ = std::move(watcher); }

  // The file was read to its end (or as far as it could be).
  bool Ended() const { return done_; }

  // The opened file's size as it was opened; 0 when the system cannot tell.
  std::uint64_t Size() const { return size_; }

 private:
  std::optional<platform::InputFile> file_;
  std::size_t pieceBytes_;
  char odd_ = 0;  // an odd last byte, waiting for the rest of its unit
  bool hasOdd_ = false;
  bool ended_ = false;  // the file gave its last byte, or a read failed
  bool done_ = false;
  bool cut_ = false;    // a U+001A was met
  bool readFailed_ = false;
  std::uint64_t size_ = 0;
  SkinReadProblem problem_ = SkinReadProblem::None;
  std::function<void(platform::WideView)> watcher_;
};

// A skin file read once for a whole removal: the backup judges it, and its
// recipe then edits the same text instead of reading the file again.
struct LoadedSkin {
  bool tried = false;   // false: nothing was read, and whoever needs the file reads it
  bool opened = false;  // the file opened as a skin file and was read
  SkinDocument document;
  // Too large to hold: read in pieces, the document left empty, and the
  // file kept open here to be read again.
  std::optional<SkinUnitPieces> pieces;
  // A chat or memo text as its recipe's edits leave it, made and checked
  // when the file was judged: only when they change it.
  std::optional<platform::WideString> edited;
  // A main window read in pieces as its edits leave it, written beside it
  // when it was judged (see LoadAndJudge): only when they change it.
  EditedCopy editedCopy;
};
