// The bytes of a skin file and the text a SkinDocument edits, both ways.
// Pure functions, so that fuzzers and benchmarks can drive them directly.
//
// Reading: FF FE is skipped and the rest is UTF-16LE; EF BB BF is skipped
// and the rest is UTF-8; FE FF means the file is not opened at all; anything
// else is UTF-16LE from the first byte. CR LF becomes LF, a lone CR stays,
// and U+001A ends the text. Writing: FF FE, then UTF-16LE with each LF
// written as CR LF.
#pragma once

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

std::string EncodeSkinText(platform::WideView text);
