// Conversions between wide text and the system's narrow code pages.
#pragma once

#include <string>

#include "platform/wide.h"

namespace platform {

// WideCharToMultiByte(CP_ACP, flags, text, -1, out, outSize, nullptr,
// nullptr) with the flags WideToNarrowFlags gives for the ANSI code page:
// `text` is NUL-terminated; with outSize 0 the result is the size needed in
// bytes, terminating NUL included; 0 on failure. Characters the code page
// lacks become its default character, never a look-alike. Posix: the locale's character set through iconv.
int WideToAnsi(const char16_t* text, char* out, int outSize);

// Bytes typed at the console (or piped in) as wide text: the console's input
// code page when standard input is a console, else the ANSI code page.
// Posix: the locale's character set. Bytes that do not decode become U+FFFD.
WideString DecodeConsoleInput(std::string_view bytes);

// The ANSI code page number (949 on Korean Windows); posix answers with the
// locale's character set mapped to the same numbers where known, else 0.
unsigned AnsiCodePage();

}  // namespace platform
