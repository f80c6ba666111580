/*
 * Builds a log line as wide text, padding the time's numbers and blanking control characters in
 * the fields, and converts it to UTF-8 once at the end.
 */
#include "log/log_line.h"

#include "platform/utf8.h"

namespace {

using platform::WideString;
using platform::WideView;

// The width is a minimum: 7 at width 2 gives "07", while 12345 at width 4 keeps all five digits. A
// negative value is written as zero.
void AppendDigits(WideString& out, int value, int width) {
  WideString digits;
  if (value < 0) value = 0;
  // The body runs at least once, so zero still yields a digit.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value > 0);
  if (digits.size() < static_cast<std::size_t>(width)) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), u'0');
  }
  out += digits;
}

void AppendField(WideString& out, WideView field) {
  out += u'\t';
  for (char16_t c : field) out += c < 0x20 ? u' ' : c;
}

}  // namespace

std::string FormatLogLine(const platform::LocalTime& time, WideView operation, WideView subject,
                          WideView what) {
  WideString line;
  AppendDigits(line, time.year, 4);
  line += u'-';
  AppendDigits(line, time.month, 2);
  line += u'-';
  AppendDigits(line, time.day, 2);
  line += u' ';
  AppendDigits(line, time.hour, 2);
  line += u':';
  AppendDigits(line, time.minute, 2);
  line += u':';
  AppendDigits(line, time.second, 2);
  AppendField(line, operation);
  AppendField(line, subject);
  AppendField(line, what);
  line += u"\r\n";
  return platform::ToUtf8(line);
}
