/*
 * Picks the conversion flags from the code page number alone: 50225 lies in a refusing range and
 * gives 0, while 1252 gives kNoBestFitChars.
 */
#include "platform/code_page_flags.h"

namespace platform {

unsigned WideToNarrowFlags(unsigned codePage) {
  const bool rejectsFlags = codePage == 42 || (codePage >= 50220 && codePage <= 50229) ||
                            codePage == 54936 || (codePage >= 57002 && codePage <= 57011) ||
                            codePage == 65000 || codePage == 65001;
  return rejectsFlags ? 0 : kNoBestFitChars;
}

}  // namespace platform
