// Argument lists that a joined command line must give back exactly:
// blanks, Korean letters, empty arguments, quotes and backslashes before
// quotes, before blanks and at the end.
#pragma once

#include <vector>

#include "platform/wide.h"

namespace platform::testing {

inline const std::vector<std::vector<WideString>>& RoundTripArgumentLists() {
  static const std::vector<std::vector<WideString>> lists = {
      {},
      {u"/remove", u"/yes"},
      {u"/path", u"C:\\Program Files\\톨벡 메신저\\", u"/yes"},
      {u"", u"", u"x"},
      {u"\\\\server\\share\\", u"a \\\" b", u"\\\"", u"\\\\\"\\\\", u"tab\there", u"\"\""},
      {u"trailing\\", u"trailing \\", u"trailing \\\\"},
  };
  return lists;
}

}  // namespace platform::testing
