// The locale's character set, as the posix stand-in for the ANSI code page.
// Defined in text_posix.cc, which owns the one setlocale call.
#pragma once

#include <string>
#include <string_view>

#include "platform/wide.h"

namespace platform::posix {

// Adopts the environment's locale (setlocale(LC_ALL, "")) the first time it
// is called and never again, so a locale chosen later with setlocale stays.
void EnsureProcessLocale();

// The current locale's character set name (nl_langinfo(CODESET)).
std::string LocaleCharset();

// Bytes in the locale's character set as UTF-16; bytes that do not decode
// become U+FFFD.
WideString DecodeLocaleBytes(std::string_view bytes);

// UTF-16 in the locale's character set. Each UTF-16 unit the set cannot
// hold becomes '?', so a character outside the BMP gives "??", as Windows
// does. false when no conversion to that set exists.
bool EncodeLocaleText(WideView text, std::string& out);

}  // namespace platform::posix
