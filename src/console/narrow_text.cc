/*
 * Converts wide text to the ANSI code page with one call to measure and one to fill, keeping the
 * result until Release.
 */
#include "console/narrow_text.h"

#include <cstring>

#include "platform/text.h"

NarrowText& NarrowText::SetWide(platform::WideView text) {
  if (text.empty()) return *this;
  // The extra unit stays zero and ends the string, which WideToAnsi needs because it is given no
  // length.
  wide_ = std::make_unique<char16_t[]>(text.size() + 1);  // zero-filled
  std::memcpy(wide_.get(), text.data(), text.size() * sizeof(char16_t));
  return *this;
}

std::string NarrowText::Narrow() {
  if (narrow_) return std::string(narrow_.get());
  if (!wide_) return {};
  int n = platform::WideToAnsi(wide_.get(), nullptr, 0);
  if (n <= 0) {
    // A single zero byte records the failure, so later calls return empty text without converting
    // again.
    narrow_ = std::make_unique<char[]>(1);
    return {};
  }
  narrow_ = std::make_unique<char[]>(static_cast<std::size_t>(n));
  if (platform::WideToAnsi(wide_.get(), narrow_.get(), n) <= 0) {
    narrow_[0] = '\0';
    return {};
  }
  return std::string(narrow_.get());
}

void NarrowText::Release() {
  narrow_.reset();
  unused_.reset();
  wide_.reset();
}

std::string ToAnsi(platform::WideView text) {
  NarrowText narrow;
  narrow.SetWide(text);
  return narrow.Narrow();
}
