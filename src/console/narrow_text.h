// Wide text put into the system ANSI code page for printing, with no
// best-fit mapping: a character the code page lacks becomes its default
// character, never a look-alike.
#pragma once

#include <memory>
#include <string>

#include "platform/wide.h"

class NarrowText {
 public:
  NarrowText() = default;
  NarrowText(const NarrowText&) = delete;
  NarrowText& operator=(const NarrowText&) = delete;
  ~NarrowText() { Release(); }

  // Takes a copy of the text; an empty text leaves the record as it is.
  NarrowText& SetWide(platform::WideView text);

  // The text in the ANSI code page; empty when there is nothing to convert
  // or the conversion fails. Converted once, then served from the record.
  std::string Narrow();

  void Release();

 private:
  std::unique_ptr<char[]> narrow_;
  std::unique_ptr<char[]> unused_;  // kept for layout; nothing fills it
  std::unique_ptr<char16_t[]> wide_;
};

// The ANSI form of a whole text through a fresh record.
std::string ToAnsi(platform::WideView text);
