/*
 * Turns a file's raw units into text piece by piece, joining CR LF into LF even where the pair is
 * split between two pieces, and compares two such texts while keeping only the part where one is
 * ahead of the other.
 */
#include "skin/skin_text_pieces.h"

#include <algorithm>

bool SkinTextPieces::Next(platform::WideString& out) {
  if (ended_) return false;
  raw_.clear();
  const bool more = units_.Next(raw_);
  std::size_t from = 0;
  if (atStart_ && !raw_.empty()) {
    atStart_ = false;
    if (raw_.front() == u'\xFEFF') from = 1;
  }
  out.reserve(out.size() + raw_.size() + 1);
  const platform::WideView piece = platform::WideView(raw_).substr(from);
  // With no CR held or present nothing needs rewriting: the piece goes over whole, and the loop
  // below finds nothing left.
  if (!heldCr_ && piece.find(u'\r') == platform::WideView::npos) {
    out.append(piece);
    from = raw_.size();
  }
  for (std::size_t i = from; i < raw_.size(); ++i) {
    const char16_t unit = raw_[i];
    if (heldCr_) {
      heldCr_ = false;
      if (unit == u'\n') {
        out.push_back(u'\n');
        continue;
      }
      out.push_back(u'\r');
    }
    if (unit == u'\r') {
      heldCr_ = true;
    } else {
      out.push_back(unit);
    }
  }
  if (more) return true;
  // No LF can follow at the end, so a held CR is text of its own.
  if (heldCr_) out.push_back(u'\r');
  heldCr_ = false;
  ended_ = true;
  return true;
}

std::optional<bool> SameText(SkinTextPieces& a, SkinTextPieces& b) {
  platform::WideString one;
  platform::WideString other;
  bool moreOne = true;
  bool moreOther = true;
  bool same = true;
  while (moreOne || moreOther) {
    // The text that is behind is read next, which keeps the unmatched rest short.
    if (moreOne && (one.size() <= other.size() || !moreOther)) {
      moreOne = a.Next(one);
    } else {
      moreOther = b.Next(other);
    }
    const std::size_t common = std::min(one.size(), other.size());
    same = same && platform::WideView(one).substr(0, common) == platform::WideView(other).substr(0, common);
    // Past a difference the rest is only read, to know that it can be.
    const std::size_t drop = same ? common : std::max(one.size(), other.size());
    one.erase(0, std::min(drop, one.size()));
    other.erase(0, std::min(drop, other.size()));
  }
  if (a.Problem() != SkinReadProblem::None || b.Problem() != SkinReadProblem::None) {
    return std::nullopt;
  }
  // A rest in either means that one text is longer.
  return same && one.empty() && other.empty();
}
