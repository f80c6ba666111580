// The text of a UTF-16 skin file a piece at a time, as reading it whole
// would decode it: its mark left out and each CR LF given as LF. Two such
// texts can be compared without holding either whole.
#pragma once

#include <optional>

#include "platform/wide.h"
#include "skin/skin_document.h"

class SkinTextPieces {
 public:
  // Reads `units`, which must be open and stay so while this is used.
  explicit SkinTextPieces(SkinUnitPieces& units) : units_(units) {}

  // Appends the next piece of the text to `out`, maybe none; false once the
  // text has been given to its end.
  bool Next(platform::WideString& out);

  // As the file's reading says: None when the text given is the whole file.
  SkinReadProblem Problem() const { return units_.Problem(); }

 private:
  SkinUnitPieces& units_;
  platform::WideString raw_;
  bool atStart_ = true;
  bool heldCr_ = false;  // the piece ended in a CR, and an LF may follow
  bool ended_ = false;
};

// The two texts are the same, read to their ends; nullopt when either
// proves not wholly readable.
std::optional<bool> SameText(SkinTextPieces& a, SkinTextPieces& b);
