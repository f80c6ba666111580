/*
 * Expands a small set of printf-like conversions over typed arguments. FormatInto makes one pass
 * into a fixed buffer through a writer that remembers overflow, and FormatTextArgs repeats that
 * pass with a doubled buffer until the text fits.
 */
#include "report/format_text.h"

#include <vector>

namespace {

// Collects output and knows when the buffer has run out.
class BoundedWriter {
 public:
  BoundedWriter(char16_t* buffer, std::size_t size) : buffer_(buffer), size_(size) {}

  void Put(char16_t unit) {
    // One place is kept for the terminator: size 4 holds three units, and a fourth sets overflow_.
    // count_ then stays put, so the buffer keeps a clean prefix.
    if (count_ + 1 < size_) {
      buffer_[count_++] = unit;
    } else {
      overflow_ = true;
    }
  }
  void Put(WideView text) {
    for (char16_t unit : text) Put(unit);
  }
  void PutDecimal(std::int64_t value) {
    // Through the unsigned magnitude, so that the smallest value has one.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    // The largest magnitude, 9223372036854775808, has 19 digits. They are produced lowest first
    // and written out backwards.
    char16_t digits[20];
    int n = 0;
    do {
      digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) Put(u'-');
    while (n > 0) Put(digits[--n]);
  }
  int Finish() {
    if (size_ > 0) buffer_[count_] = 0;
    return overflow_ ? -1 : static_cast<int>(count_);
  }

 private:
  char16_t* buffer_;
  std::size_t size_;
  std::size_t count_ = 0;
  bool overflow_ = false;
};

bool StartsWith(WideView text, std::size_t at, WideView prefix) {
  return text.substr(at, prefix.size()) == prefix;
}

}  // namespace

int FormatInto(char16_t* buffer, std::size_t size, WideView format,
               std::initializer_list<FormatArg> args) {
  if (size == 0) return -1;
  BoundedWriter out(buffer, size);
  const FormatArg* next = args.begin();
  // Arguments are used in order. One of the wrong type is still consumed but prints nothing, as
  // does a missing one.
  auto take = [&]() -> const FormatArg* { return next != args.end() ? next++ : nullptr; };

  for (std::size_t i = 0; i < format.size(); ++i) {
    char16_t c = format[i];
    if (c != u'%') {
      out.Put(c);
      continue;
    }
    if (StartsWith(format, i, u"%%")) {
      out.Put(u'%');
      i += 1;
    } else if (StartsWith(format, i, u"%d")) {
      const FormatArg* arg = take();
      if (arg && std::holds_alternative<std::int32_t>(*arg)) out.PutDecimal(std::get<std::int32_t>(*arg));
      i += 1;
    } else if (StartsWith(format, i, u"%lld") || StartsWith(format, i, u"%I64d")) {
      const FormatArg* arg = take();
      if (arg && std::holds_alternative<std::int64_t>(*arg)) out.PutDecimal(std::get<std::int64_t>(*arg));
      // Stops on the conversion's last unit, since the loop's own ++i steps past it.
      i += StartsWith(format, i, u"%lld") ? 3 : 4;
    } else if (StartsWith(format, i, u"%s")) {
      const FormatArg* arg = take();
      if (arg && std::holds_alternative<WideView>(*arg)) out.Put(std::get<WideView>(*arg));
      i += 1;
    } else {
      out.Put(c);  // an unknown conversion is copied as it stands
    }
  }
  return out.Finish();
}

WideString FormatTextArgs(const char16_t* format, std::initializer_list<FormatArg> args) {
  if (format == nullptr) return {};
  // Must start above zero, because FormatInto answers -1 for size 0 at every attempt. A text of
  // 511 units fits at once; 512 units need the second pass with 1024.
  std::size_t n = 512;
  for (;;) {
    std::vector<char16_t> buffer(n + 1, 0);
    if (FormatInto(buffer.data(), n, format, args) != -1) {
      // Reads up to the first NUL, so a NUL inside an argument ends the result there.
      return WideString(buffer.data());
    }
    n *= 2;
  }
}
