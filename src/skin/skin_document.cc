#include "skin/skin_document.h"

#include <array>
#include <vector>

#include "platform/shell_string.h"

namespace {

constexpr std::size_t kReadChunk = 4 << 20;
constexpr std::size_t kNoMatch = platform::WideView::npos;

// Horspool's search over UTF-16 units, so that a scan of a large skin file
// mostly jumps by whole pattern lengths. The shift table is keyed by a unit's
// low byte: units sharing it share the smallest shift, which keeps it safe.
// With Fold, A-Z and a-z are the same unit.
template <bool Fold>
class UnitSearcher {
 public:
  explicit UnitSearcher(platform::WideView pattern) : pattern_(pattern) {
    for (char16_t& c : pattern_) c = Key(c);
    const std::size_t m = pattern_.size();
    shift_.fill(m);
    for (std::size_t i = 0; i + 1 < m; ++i) shift_[pattern_[i] & 0xFF] = m - 1 - i;
  }

  // The first match at or after `start`; kNoMatch when there is none.
  std::size_t FindIn(platform::WideView text, std::size_t start) const {
    const std::size_t m = pattern_.size();
    const std::size_t n = text.size();
    if (start > n) return kNoMatch;
    if (m == 0) return start;
    if (m > n - start) return kNoMatch;
    const char16_t last = pattern_[m - 1];
    for (std::size_t i = start; i <= n - m;) {
      const char16_t unit = Key(text[i + m - 1]);
      if (unit == last) {
        std::size_t k = 0;
        while (k + 1 < m && Key(text[i + k]) == pattern_[k]) ++k;
        if (k + 1 == m) return i;
      }
      i += shift_[unit & 0xFF];
    }
    return kNoMatch;
  }

 private:
  static char16_t Key(char16_t c) { return Fold ? platform::FoldAsciiCase(c) : c; }

  platform::WideString pattern_;
  std::array<std::size_t, 256> shift_;
};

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
  // Whole chunks first and one buffer of the final size after, so a large
  // file is not copied again each time a growing buffer runs out of room.
  std::vector<std::string> chunks;
  std::size_t total = head_.size();
  bool readFailed = headReadFailed_;
  while (!readFailed) {
    std::string chunk(kReadChunk, '\0');
    std::size_t filled = 0;
    long got = 0;
    while (filled < chunk.size() && (got = file_->Read(chunk.data() + filled, chunk.size() - filled)) > 0) {
      filled += static_cast<std::size_t>(got);
    }
    readFailed = got < 0;
    chunk.resize(filled);
    total += filled;
    if (filled != 0) chunks.push_back(std::move(chunk));
    if (filled < kReadChunk) break;
  }
  file_.reset();

  std::string bytes;
  bytes.reserve(total);
  bytes += head_;
  head_.clear();
  for (std::string& chunk : chunks) {
    bytes += chunk;
    std::string().swap(chunk);
  }

  DecodedSkin decoded = DecodeSkinBytes(bytes);
  text_ = std::move(decoded.text);
  problem_ = readFailed ? SkinReadProblem::ReadError : decoded.problem;
}

unsigned SkinDocument::Save(platform::WideView path) const {
  return platform::ReplaceFileContents(path, EncodeSkinText(text_));
}

std::size_t SkinDocument::Find(platform::WideView pattern, std::size_t start) const {
  if (start >= text_.size()) return NotFound;
  const std::size_t found = UnitSearcher<false>(pattern).FindIn(text_, start);
  return found == kNoMatch ? NotFound : found;
}

std::size_t SkinDocument::FindNoCase(platform::WideView pattern) const {
  const std::size_t found = UnitSearcher<true>(pattern).FindIn(text_, 0);
  return found == kNoMatch ? NotFound : found;
}

void SkinDocument::Insert(std::size_t position, platform::WideView text) {
  if (position > text_.size()) return;
  text_.insert(position, text);
}

void SkinDocument::Replace(std::size_t position, std::size_t count, platform::WideView text) {
  if (position > text_.size()) return;
  text_.replace(position, count, text);
}

void SkinDocument::Erase(std::size_t position, std::size_t count) {
  if (position > text_.size()) return;
  text_.erase(position, count);
}

std::size_t SkinDocument::ReplaceAll(platform::WideView pattern, platform::WideView replacement) {
  if (pattern.empty()) return 0;
  const UnitSearcher<false> searcher(pattern);
  const platform::WideView text(text_);
  std::size_t found = searcher.FindIn(text, 0);
  if (found == kNoMatch) return 0;

  // Built from the pieces between matches, so a file full of matches costs
  // one pass, not one shift of the tail per match.
  platform::WideString result;
  result.reserve(replacement.size() > pattern.size() ? text.size() + text.size() / 2 : text.size());
  std::size_t count = 0;
  std::size_t scan = 0;
  while (found != kNoMatch) {
    result.append(text.substr(scan, found - scan));
    result.append(replacement);
    scan = found + pattern.size();
    ++count;
    found = searcher.FindIn(text, scan);
  }
  result.append(text.substr(scan));
  text_ = std::move(result);
  return count;
}
