// printf-style formatting of wide text, for the numeric forms of settings and
// for every console message. Arguments are typed, so a wrong conversion can
// never read the wrong kind of argument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "platform/wide.h"

using platform::WideString;
using platform::WideView;

// One argument: %d takes Int32, %lld and %I64d take Int64, %s takes Text.
using FormatArg = std::variant<std::int32_t, std::int64_t, WideView>;

// Formats into a buffer of `size` units as _vsnwprintf_s with _TRUNCATE does:
// at most size - 1 units and a terminating NUL. Returns the count written, or
// -1 when the output did not fit (the buffer then holds the cut text).
// A conversion whose argument is missing or of another kind writes nothing.
int FormatInto(char16_t* buffer, std::size_t size, WideView format,
               std::initializer_list<FormatArg> args);

// The formatted text, whatever its length: starts with room for 512 units
// and doubles until it fits.
WideString FormatTextArgs(const char16_t* format, std::initializer_list<FormatArg> args);

template <class... Args>
WideString FormatText(const char16_t* format, const Args&... args) {
  return FormatTextArgs(format, {FormatArg(args)...});
}
