/*
 * Sorts a path by its first characters: drive and server paths get the long prefix, all others
 * return unchanged.
 */
#include "platform/long_path.h"

#include <algorithm>

namespace platform {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsDriveLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// Needed because the system no longer reads '/' as a separator once the prefix is there.
WideString Backslashed(WideView path) {
  WideString out(path);
  std::replace(out.begin(), out.end(), u'/', u'\\');
  return out;
}

}  // namespace

WideString LongPathForm(WideView path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && IsSeparator(path[2])) {
    return u"\\\\?\\" + Backslashed(path);
  }
  if (path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    // "\\?\" and "\\.\" are already past the system's path rules.
    if ((path[2] == u'?' || path[2] == u'.') && (path.size() == 3 || IsSeparator(path[3]))) {
      return WideString(path);
    }
    // "UNC\" stands in for the two leading separators: "//srv/a" gives "\\?\UNC\srv\a".
    return u"\\\\?\\UNC\\" + Backslashed(path.substr(2));
  }
  return WideString(path);
}

}  // namespace platform
