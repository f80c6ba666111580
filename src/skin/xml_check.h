// Whether a skin text is well-formed XML 1.0, as a conforming parser that
// reads no document type would judge it. The edits of the chat and memo
// recipes must never turn a well-formed skin into one that is not.
#pragma once

#include "platform/wide.h"

enum class XmlVerdict {
  WellFormed,
  Malformed,
  // It declares a document type: its entities and defaults could change
  // what the text means, and this check does not read them.
  NotChecked,
};

// The text as decoded from the file: no byte-order mark, though one at the
// start is allowed.
XmlVerdict CheckXml(platform::WideView text);

// XML's white space: blank, tab, LF, CR.
constexpr bool IsXmlSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
