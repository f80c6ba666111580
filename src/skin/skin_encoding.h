// The bytes of a skin file and the text a SkinDocument edits, both ways.
// Pure functions, so that fuzzers and benchmarks can drive them directly.
//
// Reading: FF FE is skipped and the rest is UTF-16LE; EF BB BF is skipped
// and the rest is UTF-8; FE FF means the file is not opened at all; anything
// else is UTF-16LE from the first byte. CR LF becomes LF, a lone CR stays,
// and U+001A ends the text. Writing: FF FE, then UTF-16LE with each LF
// written as CR LF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/wide.h"

// Why a decoded text does not stand for the whole file: saving it would
// write back less than, or something other than, what the file holds.
enum class SkinReadProblem {
  None,
  // A U+001A ended the text; it and everything after it are not in it.
  CutAtEndOfText,
  // A last byte that makes no whole UTF-16 unit; it is not in the text.
  OddByteCount,
  // After EF BB BF, bytes that are not UTF-8; each became U+FFFD.
  InvalidUtf8,
  // Reading stopped part-way; the text holds what came before.
  ReadError,
};

struct DecodedSkin {
  bool opens = true;  // false for a file that begins with FE FF; text then empty
  platform::WideString text;
  SkinReadProblem problem = SkinReadProblem::None;  // the first one met
};

// The bytes begin with FE FF, a mark the skin files must not carry.
bool HasUnopenableMark(std::string_view bytes);

DecodedSkin DecodeSkinBytes(std::string_view bytes);

// The same decoding, done where the bytes were read: `raw` holds the file's
// `byteCount` bytes in its storage, from raw.data() on, and has
// (byteCount + 1) / 2 units. A UTF-16 file becomes its text without a copy.
DecodedSkin DecodeSkinStorage(platform::WideString raw, std::size_t byteCount);

std::string EncodeSkinText(platform::WideView text);

// The bytes of EncodeSkinText a block at a time, so that a save never holds
// the whole image of a large file. Keeps a view of the text: the text must
// outlive it and stay unchanged.
class SkinTextEncoder {
 public:
  static constexpr std::size_t kDefaultBlockBytes = 1 << 20;

  // Blocks of at most `blockBytes` (at least 4, a line end's size), every
  // block but the last nearly full.
  explicit SkinTextEncoder(platform::WideView text, std::size_t blockBytes = kDefaultBlockBytes);

  // The next block into `block`, valid until the next call; false when all
  // blocks have been given.
  bool Next(std::string_view& block);

 private:
  platform::WideView rest_;
  bool markDone_ = false;
  std::string buffer_;
};

// A UTF-16 text kept with its line ends as in the file (a large file read
// in pieces) gives the bytes EncodeSkinText writes of its decoded text by
// writing each unit as it is, save a LF without a CR before it, which
// becomes CR LF: CR LF decodes to LF and encodes back, a lone CR stays.
// `before` is the unit before `units`, 0 at the start of the file.
bool HasLoneLineFeed(char16_t before, platform::WideView units);

// Those bytes of `units` to `out`, which has room for 4 bytes a unit; gives
// the end of what was written.
char* EncodeFileLineEnds(char16_t before, platform::WideView units, char* out);
