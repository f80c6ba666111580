/*
 * Finds anchors that stand in markup or behind this tool's own comment opening, and makes a
 * recipe's replacements in one pass. The offsets of all edits refer to the text before any of them
 * is made, and EditWhole hands the result over only after its XML check.
 */
#include "skin/chain_edits.h"

#include <algorithm>
#include <utility>

#include "skin/recipe_anchors.h"
#include "skin/unit_search.h"
#include "skin/xml_check.h"

using platform::WideString;
using platform::WideView;

using namespace recipe_anchors;

bool FitsInComment(WideView range) {
  return range.find(u"--") == WideView::npos && range.find(u"<![CDATA[") == WideView::npos;
}

bool OwnCommentBefore(WideView text, const XmlMarkup& markup, std::size_t at) {
  // The length is tested first because the subtraction in the next condition would wrap around
  // near the start of the text.
  if (at < kCommentStart.size() ||
      text.substr(at - kCommentStart.size(), kCommentStart.size()) != kCommentStart) {
    return false;
  }
  const XmlMarkup::Stretch* comment = markup.HolderOf(at);
  return comment != nullptr && text.substr(comment->begin - 1).starts_with(kCommentStart);
}

std::size_t FindInMarkupOrOwnComment(WideView text, const XmlMarkup& markup, WideView pattern,
                                     std::size_t from) {
  const unit_search::PatternSearch search(pattern, false);
  std::size_t at = search.In(text, from);
  while (at != unit_search::kNone && !markup.IsMarkup(at) && !OwnCommentBefore(text, markup, at)) {
    // Goes on one unit further, not a whole pattern, so a match overlapping the rejected one is
    // still found.
    at = search.In(text, at + 1);
  }
  return at;
}

bool StandsAnywhere(WideView text, WideView first, WideView second) {
  return text.find(WideString(first) + WideString(second)) != WideView::npos;
}

namespace {

// The text with the edits made, in one pass over it.
WideString Spliced(WideView text, std::vector<TextEdit> edits) {
  // Stable, so insertions at the same place keep the order given. In "abcdef", replacing 1 unit at
  // 4 with "X" and removing 2 at 1 gives "adXf".
  std::stable_sort(edits.begin(), edits.end(),
                   [](const TextEdit& a, const TextEdit& b) { return a.at < b.at; });
  std::size_t size = text.size();
  for (const TextEdit& edit : edits) size = size - edit.count + edit.with.size();
  WideString edited;
  edited.reserve(size);
  std::size_t from = 0;
  for (const TextEdit& edit : edits) {
    edited.append(text.substr(from, edit.at - from));
    edited.append(edit.with);
    from = edit.at + edit.count;
  }
  edited.append(text.substr(from));
  return edited;
}

}  // namespace

bool EditWhole(WideView text, std::vector<TextEdit> edits, WideString& edited) {
  WideString made = Spliced(text, std::move(edits));
  if (CheckXml(text) == XmlVerdict::WellFormed && CheckXml(made) != XmlVerdict::WellFormed) {
    return false;
  }
  edited = std::move(made);
  return true;
}
