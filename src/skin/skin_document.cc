#include "skin/skin_document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "skin/unit_search.h"

namespace {

constexpr std::size_t kNoMatch = unit_search::kNone;
static_assert(kNoMatch == SkinDocument::NotFound);

// 256 KB: small enough to stay in the cache between the read and the copy.
constexpr std::size_t kReadBlockUnits = 128 * 1024;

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
  // The bytes come a block at a time into a buffer small enough to stay in
  // the cache, and are appended to the text's storage, reserved from the
  // file's size: the large storage is written once, not cleared first and
  // then filled. A UTF-16 file is then decoded in place. A file that grew
  // since its size was taken is still read to its end.
  const std::uint64_t size = std::max<std::uint64_t>(file_->Size().value_or(0), head_.size());
  platform::WideString raw;
  raw.reserve(static_cast<std::size_t>((size + 1) / 2));
  const std::unique_ptr<char16_t[]> block(new char16_t[kReadBlockUnits]);
  char* const bytes = reinterpret_cast<char*>(block.get());
  std::memcpy(bytes, head_.data(), head_.size());
  std::size_t held = head_.size();  // bytes in the block not yet appended
  std::size_t filled = held;
  head_.clear();
  bool readFailed = headReadFailed_;
  while (!readFailed) {
    const long got = file_->Read(bytes + held, kReadBlockUnits * sizeof(char16_t) - held);
    if (got <= 0) {
      readFailed = got < 0;
      break;
    }
    held += static_cast<std::size_t>(got);
    filled += static_cast<std::size_t>(got);
    raw.append(block.get(), held / 2);
    // A unit cut in two by the read waits for its second byte.
    if (held % 2 != 0) bytes[0] = bytes[held - 1];
    held %= 2;
  }
  raw.append(block.get(), held / 2);  // the head alone, when nothing followed it
  if (held % 2 != 0) {
    char16_t last = 0;
    std::memcpy(&last, bytes + held - 1, 1);
    raw.push_back(last);
  }
  file_.reset();

  DecodedSkin decoded = DecodeSkinStorage(std::move(raw), filled);
  text_ = std::move(decoded.text);
  problem_ = readFailed ? SkinReadProblem::ReadError : decoded.problem;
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
