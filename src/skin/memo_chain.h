// The memo-reading window's recipe: the ticker's height and its mode.
#pragma once

#include "platform/wide.h"

class SkinDocument;

// Memo-reading window: the ticker height, and the ticker mode commented
// out, their anchors in markup only (see XmlMarkup). Both are made (the
// height may be 00 already), or both stand, or neither is written: the
// height only where its anchor is followed by exactly two digits and the
// value's closing quote, the comment only where the first "</mode>" after
// the ticker mode closes it, with no other mode opened between them and no
// comment or CDATA section inside, and only where a well-formed text stays
// well-formed. A text that declares a document type is not edited.
struct MemoReadEdits {
  bool heightFound = false;          // the height anchor, two digits, the quote
  bool heightMade = false;           // those digits are 00
  bool alreadyEdited = false;        // the ticker mode stands in this tool's comment
  // This tool's comment opening before a ticker mode outside markup, as
  // versions that searched the plain text could leave it: the chain left
  // out, and none of it made where it counts.
  bool editedOutsideMarkup = false;
  bool tickerHeightChanged = false;  // written now
  bool modeCommented = false;        // the ticker mode's comment written now, opening and end
};
MemoReadEdits ApplyMemoReadWindowEdits(SkinDocument& document);

// The same over a text left as it is: the edited text goes to `edited`
// (and only when modeCommented).
MemoReadEdits PlanMemoReadWindowEdits(platform::WideView text, platform::WideString& edited);

// True when the image_ticker_mode element the chain would act on already
// stands inside the comment marker this tool writes.
bool MemoReadWindowIsEdited(platform::WideView text);
