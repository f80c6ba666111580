// What the tests of whole runs of the Linux build read in a run's output.
#pragma once

#include <cstddef>
#include <string>

#include "platform/path_posix.h"

namespace test_support {

// The exit code of a run stopped by a messenger in sight.
inline constexpr int kMessengerRunning = 3;

// A text of the tool's tables as the Linux build prints it.
inline std::string Utf8(const char16_t* text) { return platform::posix::Utf16ToUtf8(text); }

inline std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace test_support
