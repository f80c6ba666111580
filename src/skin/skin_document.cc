#include "skin/skin_document.h"

namespace {

constexpr std::size_t kReadChunk = 1 << 20;

char16_t FoldAsciiCase(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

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
  std::string bytes = std::move(head_);
  head_.clear();
  bool readFailed = headReadFailed_;
  while (!readFailed) {
    const std::size_t used = bytes.size();
    bytes.resize(used + kReadChunk);
    const long got = file_->Read(bytes.data() + used, kReadChunk);
    if (got <= 0) {
      bytes.resize(used);
      readFailed = got < 0;
      break;
    }
    bytes.resize(used + static_cast<std::size_t>(got));
  }
  file_.reset();

  DecodedSkin decoded = DecodeSkinBytes(bytes);
  text_ = std::move(decoded.text);
  problem_ = readFailed ? SkinReadProblem::ReadError : decoded.problem;
}

unsigned SkinDocument::Save(platform::WideView path) const {
  return platform::ReplaceFileContents(path, EncodeSkinText(text_));
}

std::size_t SkinDocument::Find(platform::WideView pattern, std::size_t start) const {
  if (start >= text_.size()) return NotFound;
  const std::size_t found = platform::WideView(text_).find(pattern, start);
  return found == platform::WideView::npos ? NotFound : found;
}

std::size_t SkinDocument::FindNoCase(platform::WideView pattern) const {
  const std::size_t n = text_.size();
  const std::size_t m = pattern.size();
  if (m > n) return NotFound;
  if (m == 0) return 0;
  platform::WideString folded(pattern);
  for (char16_t& c : folded) c = FoldAsciiCase(c);
  const char16_t first = folded[0];
  for (std::size_t i = 0; i + m <= n; ++i) {
    if (FoldAsciiCase(text_[i]) != first) continue;
    std::size_t k = 1;
    while (k < m && FoldAsciiCase(text_[i + k]) == folded[k]) ++k;
    if (k == m) return i;
  }
  return NotFound;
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
  const platform::WideView text(text_);
  std::size_t found = text.find(pattern);
  if (found == platform::WideView::npos) return 0;

  // Built from the pieces between matches, so a file full of matches costs
  // one pass, not one shift of the tail per match.
  platform::WideString result;
  result.reserve(replacement.size() > pattern.size() ? text.size() + text.size() / 2 : text.size());
  std::size_t count = 0;
  std::size_t scan = 0;
  while (found != platform::WideView::npos) {
    result.append(text.substr(scan, found - scan));
    result.append(replacement);
    scan = found + pattern.size();
    ++count;
    found = text.find(pattern, scan);
  }
  result.append(text.substr(scan));
  text_ = std::move(result);
  return count;
}
