// Where markup stands in a skin text: what an XML reader takes for the
// skin's elements, as opposed to the text that comments, CDATA sections,
// processing instructions, document type declarations and attribute values
// hold. The recipes' anchors count only in markup: an older line commented
// out, or a sample in a CDATA section, is not the element it looks like.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/wide.h"

struct XmlMarkup {
  // What lies inside a comment, CDATA section, processing instruction or
  // declaration from the unit after its '<' to its end, and inside an
  // attribute value between its quotes; in order and apart.
  struct Stretch {
    std::size_t begin;
    std::size_t end;
  };
  std::vector<Stretch> hidden;
  bool declaresDocumentType = false;  // a "<!DOCTYPE" stands in markup

  // The stretch that holds the unit at `at`; nullptr when it is markup.
  const Stretch* HolderOf(std::size_t at) const;
  // The unit at `at` is markup: no stretch above holds it.
  bool IsMarkup(std::size_t at) const;
  // `at` when it is markup, else the end of the stretch that holds it.
  std::size_t MarkupFrom(std::size_t at) const;
};

// The markup of a text as a reader tokenizes it. The scan is lexical and
// goes on past anything a strict reader would stop at, so that a text that
// is not well-formed has markup too: a construct never closed holds the
// rest of the text, and a '<' inside a tag ends that tag.
XmlMarkup ScanMarkup(platform::WideView text);

// The first `pattern` at or after `from` that starts in markup; kNone of
// unit_search when there is none. With ignoreCase, A-Z and a-z match alike.
std::size_t FindInMarkup(platform::WideView text, const XmlMarkup& markup,
                         platform::WideView pattern, std::size_t from, bool ignoreCase = false);
