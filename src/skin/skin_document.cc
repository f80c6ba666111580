#include "skin/skin_document.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/memory.h"
#include "skin/unit_search.h"

namespace {

constexpr std::size_t kNoMatch = unit_search::kNone;
static_assert(kNoMatch == SkinDocument::NotFound);

// Room past the file's size for the read that finds its end, and for a
// file that grows a little meanwhile.
constexpr std::size_t kSpareUnits = 2048;
// What one read asks for: large enough that few calls are made.
constexpr std::size_t kReadChunkBytes = 4 << 20;

}  // namespace

bool SkinDocument::Open(platform::WideView path) {
  file_.reset();
  head_.clear();
  headReadFailed_ = false;
  text_.clear();
  problem_ = SkinReadProblem::None;
  file_ = platform::InputFile::Open(path);
  if (!file_) return false;

  char buffer[2];
  while (head_.size() < 2) {
    const long got = file_->Read(buffer, 2 - head_.size());
    if (got < 0) {
      headReadFailed_ = true;
      break;
    }
    if (got == 0) break;
    head_.append(buffer, static_cast<std::size_t>(got));
  }
  if (HasUnopenableMark(head_)) {
    file_.reset();
    return false;
  }
  return true;
}

void SkinDocument::ReadAll() {
  if (!file_) return;
  // The bytes go straight into the text's storage, sized from the file's
  // size with room for the read that finds the end, and made ready in one
  // request: a large file is copied once. A UTF-16 file is then decoded in
  // place. A file that grew since its size was taken is still read to its
  // end; the storage grows with it.
  const std::uint64_t size = std::max<std::uint64_t>(file_->Size().value_or(0), head_.size());
  platform::WideString raw;
  raw.reserve(static_cast<std::size_t>(size / 2 + kSpareUnits));
  platform::PrepareStorage(raw.data(), raw.capacity() * sizeof(char16_t));
  raw.resize(raw.capacity());
  std::memcpy(raw.data(), head_.data(), head_.size());
  std::size_t filled = head_.size();
  head_.clear();
  bool readFailed = headReadFailed_;
  while (!readFailed) {
    const std::size_t room = raw.size() * sizeof(char16_t) - filled;
    if (room == 0) {
      raw.resize(raw.size() * 2);
      continue;
    }
    const long got = file_->Read(reinterpret_cast<char*>(raw.data()) + filled,
                                 std::min(room, kReadChunkBytes));
    if (got <= 0) {
      readFailed = got < 0;
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  file_.reset();
  // An odd last byte stays in a unit of its own, its other byte zero.
  raw.resize((filled + 1) / 2);

  DecodedSkin decoded = DecodeSkinStorage(std::move(raw), filled);
  text_ = std::move(decoded.text);
  problem_ = readFailed ? SkinReadProblem::ReadError : decoded.problem;
}

SkinUnitPieces::SkinUnitPieces(std::size_t pieceBytes)
    : pieceBytes_(std::max<std::size_t>(pieceBytes, 4)) {}

bool SkinUnitPieces::Open(platform::WideView path, platform::InputFile::Large large) {
  file_ = platform::InputFile::Open(path, nullptr, large);
  if (!file_) return false;
  size_ = file_->Size().value_or(0);
  // Three bytes decide, as SkinDocument::Open and DecodeSkinStorage do.
  char head[3];
  std::size_t got = 0;
  while (got < sizeof head) {
    const long count = file_->Read(head + got, sizeof head - got);
    if (count <= 0) break;
    got += static_cast<std::size_t>(count);
  }
  const std::string_view bytes(head, got);
  if (HasUnopenableMark(bytes) || bytes == "\xEF\xBB\xBF") {
    file_.reset();
    return false;
  }
  return Rewind();
}

bool SkinUnitPieces::Rewind() {
  if (!file_ || !file_->Rewind()) return false;
  hasOdd_ = ended_ = done_ = cut_ = readFailed_ = false;
  problem_ = SkinReadProblem::None;
  return true;
}

bool SkinUnitPieces::Next(platform::WideString& out) {
  if (done_ || !file_) return false;
  // The bytes are read into `out` itself, after an odd byte held back: the
  // units are written where they stay, never copied from elsewhere.
  const std::size_t base = out.size();
  out.resize(base + (pieceBytes_ + 2) / 2 + 1);
  char* const bytes = reinterpret_cast<char*>(out.data() + base);
  std::size_t count = 0;
  if (hasOdd_) bytes[count++] = odd_;
  const long got = file_->Read(bytes + count, pieceBytes_);
  if (got > 0) count += static_cast<std::size_t>(got);
  readFailed_ |= got < 0;
  ended_ = got <= 0;
  hasOdd_ = count % 2 != 0;
  if (hasOdd_) odd_ = bytes[count - 1];
  const std::size_t units = count / 2;
  char16_t* const first = out.data() + base;
  if constexpr (std::endian::native != std::endian::little) {
    for (std::size_t i = 0; i < units; ++i) {
      first[i] = static_cast<char16_t>((first[i] >> 8) | (first[i] << 8));
    }
  }
  cut_ = cut_ || unit_search::FindUnit(platform::WideView(first, units), u'\x1A') != kNoMatch;
  out.resize(base + units);
  if (watcher_) watcher_(platform::WideView(out).substr(base));
  if (!ended_) return true;
  done_ = true;
  // In the order DecodeSkinStorage and ReadAll tell them.
  if (readFailed_) {
    problem_ = SkinReadProblem::ReadError;
  } else if (cut_) {
    problem_ = SkinReadProblem::CutAtEndOfText;
  } else if (hasOdd_) {
    problem_ = SkinReadProblem::OddByteCount;
  }
  return true;
}

std::uint64_t SkinDocument::FileSize() const {
  return file_ ? file_->Size().value_or(0) : 0;
}

unsigned SkinDocument::Save(platform::WideView path) const {
  SkinTextEncoder encoder(text_);
  return platform::ReplaceFileWith(
      path, [&encoder](std::string_view& block) { return encoder.Next(block); });
}

std::size_t SkinDocument::Find(platform::WideView pattern, std::size_t start) const {
  if (start >= text_.size()) return NotFound;
  return unit_search::PatternSearch(pattern, false).In(text_, start);
}

std::size_t SkinDocument::FindNoCase(platform::WideView pattern) const {
  return unit_search::PatternSearch(pattern, true).In(text_, 0);
}

void SkinDocument::Insert(std::size_t position, platform::WideView text) {
  if (position > text_.size()) return;
  text_.insert(position, text);
}

void SkinDocument::Replace(std::size_t position, std::size_t count, platform::WideView text) {
  if (position > text_.size()) return;
  text_.replace(position, count, text);
}

void SkinDocument::Overwrite(std::size_t position, platform::WideView text) {
  if (position > text_.size()) return;
  const std::size_t count = std::min(text.size(), text_.size() - position);
  std::copy_n(text.begin(), count, text_.data() + position);
}

void SkinDocument::Erase(std::size_t position, std::size_t count) {
  if (position > text_.size()) return;
  text_.erase(position, count);
}

std::size_t SkinDocument::ReplaceAll(platform::WideView pattern, platform::WideView replacement) {
  if (pattern.empty()) return 0;
  const unit_search::PatternSearch searcher(pattern, false);
  std::size_t found = searcher.In(text_, 0);
  if (found == kNoMatch) return 0;
  // The text is written while it is searched: a replacement that is a view
  // into it must not change under the writes.
  const platform::WideString with(replacement);
  const std::size_t size = text_.size();

  if (with.size() > pattern.size()) {
    // The text grows: built once from the pieces between matches, so a file
    // full of matches costs one copy, not one shift of the tail per match.
    // Room for the most it can grow to, up to twice its size (room never
    // written is never touched); past that the string doubles as it goes.
    const std::size_t most = size + size / pattern.size() * (with.size() - pattern.size());
    platform::WideString result;
    result.reserve(std::min(most, 2 * size));
    std::size_t count = 0;
    std::size_t scan = 0;
    for (; found != kNoMatch; found = searcher.In(text_, scan)) {
      result.append(text_, scan, found - scan).append(with);
      scan = found + pattern.size();
      ++count;
    }
    result.append(text_, scan);
    text_ = std::move(result);
    return count;
  }

  // Not longer: every piece moves left or stays, in place. What is written
  // lies before `scan`, and the search only reads from `scan` on. With the
  // same length, which is the usual case, only the replacements are written.
  char16_t* const data = text_.data();
  std::size_t count = 0;
  std::size_t scan = 0;
  std::size_t write = 0;
  auto keep = [&](std::size_t end) {
    if (write != scan) std::memmove(data + write, data + scan, (end - scan) * sizeof(char16_t));
    write += end - scan;
  };
  for (; found != kNoMatch; found = searcher.In(text_, scan)) {
    keep(found);
    std::copy(with.begin(), with.end(), data + write);
    write += with.size();
    scan = found + pattern.size();
    ++count;
  }
  keep(size);
  text_.resize(write);
  return count;
}
