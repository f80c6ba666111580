/*
 * Finds patterns in a skin text only where they begin in markup. ScanMarkup walks the text once
 * from left to right and records the hidden stretches as offsets, ascending and never overlapping.
 * HolderOf's binary search relies on that order, and FindInMarkup uses it to leap over hidden
 * matches. The offsets fit only the text that was scanned, so an edited text needs a new scan.
 */
#include "skin/xml_markup.h"

#include <algorithm>

#include "skin/unit_search.h"

using platform::WideView;

namespace {

// Just past `close` at or after `from`; the text's end when it never comes.
std::size_t PastClose(WideView text, WideView close, std::size_t from) {
  const std::size_t at = text.find(close, from);
  return at == WideView::npos ? text.size() : at + close.size();
}

// Just past the '>' that ends the declaration opened at `from`, over its
// quoted literals, its internal subset in brackets and the comments and
// processing instructions inside it.
std::size_t DeclarationEnd(WideView text, std::size_t from) {
  std::size_t depth = 0;
  for (std::size_t i = from + 2; i < text.size();) {
    const WideView rest = text.substr(i);
    if (rest.starts_with(u"<!--")) {
      i = PastClose(text, u"-->", i + 4);
    } else if (rest.starts_with(u"<?")) {
      i = PastClose(text, u"?>", i + 2);
    } else if (text[i] == u'"' || text[i] == u'\'') {
      i = PastClose(text, text.substr(i, 1), i + 1);
    } else if (text[i] == u'[') {
      // In <!DOCTYPE a [<!ELEMENT b ANY>]> the first '>' stands at depth 1 and is passed over; the
      // last one, at depth 0, ends the declaration.
      ++depth;
      ++i;
    } else if (text[i] == u']') {
      // A stray ']' must not wrap the unsigned depth, or no later '>' would count as the end.
      if (depth != 0) --depth;
      ++i;
    } else if (text[i] == u'>' && depth == 0) {
      return i + 1;
    } else {
      ++i;
    }
  }
  return text.size();
}

}  // namespace

const XmlMarkup::Stretch* XmlMarkup::HolderOf(std::size_t at) const {
  // The last stretch that begins at or before `at`.
  auto after = std::upper_bound(hidden.begin(), hidden.end(), at,
                                [](std::size_t p, const Stretch& s) { return p < s.begin; });
  if (after == hidden.begin()) return nullptr;
  const Stretch& holder = *(after - 1);
  // The end is exclusive: with a stretch {1, 8}, unit 7 is held and unit 8 is markup.
  return at < holder.end ? &holder : nullptr;
}

bool XmlMarkup::IsMarkup(std::size_t at) const { return HolderOf(at) == nullptr; }

std::size_t XmlMarkup::MarkupFrom(std::size_t at) const {
  const Stretch* holder = HolderOf(at);
  return holder == nullptr ? at : holder->end;
}

XmlMarkup ScanMarkup(WideView text) {
  XmlMarkup markup;
  auto hide = [&markup](std::size_t begin, std::size_t end) {
    if (begin < end) markup.hidden.push_back({begin, end});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != u'<') {
      ++i;
      continue;
    }
    const WideView rest = text.substr(i);
    std::size_t end;
    if (rest.starts_with(u"<!--")) {
      // Searching after the four opening units keeps "<!-->" from closing with its own dashes.
      end = PastClose(text, u"-->", i + 4);
    } else if (rest.starts_with(u"<![CDATA[")) {
      end = PastClose(text, u"]]>", i + 9);
    } else if (rest.starts_with(u"<?")) {
      end = PastClose(text, u"?>", i + 2);
    } else if (rest.starts_with(u"<!")) {
      markup.declaresDocumentType |= rest.starts_with(u"<!DOCTYPE");
      end = DeclarationEnd(text, i);
    } else {
      // A tag: only its attribute values are hidden.
      std::size_t j = i + 1;
      while (j < text.size() && text[j] != u'>' && text[j] != u'<') {
        if (text[j] == u'"' || text[j] == u'\'') {
          const std::size_t close = text.find(text[j], j + 1);
          const std::size_t valueEnd = close == WideView::npos ? text.size() : close;
          hide(j + 1, valueEnd);
          j = valueEnd + 1;
        } else {
          ++j;
        }
      }
      // After an unclosed quote j is one past the text's size, so the bound is tested before
      // text[j] is read. A '<' is not consumed: the next round opens a new construct there.
      i = j < text.size() && text[j] == u'>' ? j + 1 : j;
      continue;
    }
    // The '<' itself stays markup, so a pattern starting with it can still match: "<!--a-->" at 0
    // hides {1, 8}.
    hide(i + 1, end);
    i = end;
  }
  return markup;
}

std::size_t FindInMarkup(WideView text, const XmlMarkup& markup, WideView pattern,
                         std::size_t from, bool ignoreCase) {
  const unit_search::PatternSearch search(pattern, ignoreCase);
  std::size_t at = search.In(text, from);
  while (at != unit_search::kNone && !markup.IsMarkup(at)) {
    // A holder's end lies beyond the match it holds, so each round moves forward. Only the match's
    // first unit is tested; the rest may run into an attribute value.
    at = search.In(text, markup.MarkupFrom(at));
  }
  return at;
}
