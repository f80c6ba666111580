/*
 * Converts between the locale's character set and UTF-16 through iconv, with a little-endian byte
 * string as the form in between. Both directions set the process locale, open a converter for its
 * charset and run it until the input is used up. Where iconv stops on bad input, the caller adds a
 * substitute, steps past the offending part and runs the same converter again.
 */
#include "platform/text.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>
#include <mutex>

#include "platform/locale_posix.h"

namespace platform {

namespace posix {

namespace {

// Little-endian, and without a byte-order mark, whatever the host.
constexpr const char* kUtf16 = "UTF-16LE";

class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  // A copy would close the same descriptor a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (Valid()) iconv_close(cd_);
  }
  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts what it can of [*in, *in + *left) into out. Returns the errno
  // that stopped it (E2BIG never: out grows), 0 when all input is used.
  int Run(const char** in, std::size_t* left, std::string& out) {
    char buffer[1024];
    for (;;) {
      char* next = buffer;
      std::size_t room = sizeof buffer;
      const std::size_t result =
          iconv(cd_, const_cast<char**>(in), left, &next, &room);
      // errno is read before the append below, which may allocate and change it.
      const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
      out.append(buffer, next);
      // iconv has already moved in and left past what it converted, so the next pass goes on from
      // there with an emptied buffer.
      if (error == E2BIG) continue;
      if (error != 0) return error;
      if (*left == 0) return Flush(out);
    }
  }

 private:
  // Stateful sets (ISO-2022) may owe a shift back to the initial state.
  int Flush(std::string& out) {
    char buffer[64];
    char* next = buffer;
    std::size_t room = sizeof buffer;
    // A null input makes iconv write the closing shift sequence, if any, and return to its initial
    // state.
    if (iconv(cd_, nullptr, nullptr, &next, &room) ==
        static_cast<std::size_t>(-1)) {
      return errno;
    }
    out.append(buffer, next);
    return 0;
  }

  iconv_t cd_;
};

// Low byte first, to match kUtf16: 0xFFFD is stored as FD FF.
void AppendUnit(std::string& out, char16_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

}  // namespace

// Until setlocale runs, the process is in the "C" locale and nl_langinfo would report that
// locale's charset.
void EnsureProcessLocale() {
  static std::once_flag once;
  std::call_once(once, [] { std::setlocale(LC_ALL, ""); });
}

std::string LocaleCharset() {
  EnsureProcessLocale();
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr ? codeset : "";
}

WideString DecodeLocaleBytes(std::string_view bytes) {
  const std::string charset = LocaleCharset();
  Converter converter(kUtf16, charset.c_str());
  if (!converter.Valid()) {
    // No decoder for the set: keep ASCII, replace the rest.
    WideString out;
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      out += byte < 0x80 ? char16_t{byte} : char16_t{0xFFFD};
    }
    return out;
  }
  std::string utf16;
  const char* in = bytes.data();
  std::size_t left = bytes.size();
  // Under UTF-8, the bytes 41 FF 42 give U+0041, U+FFFD, U+0042: the run stops at FF, one byte is
  // skipped and the next run takes 42.
  while (left > 0) {
    const int error = converter.Run(&in, &left, utf16);
    if (error == 0) break;
    AppendUnit(utf16, 0xFFFD);
    if (error == EINVAL) break;  // a sequence cut off by the end of input
    ++in;
    --left;
  }
  WideString out;
  out.reserve(utf16.size() / 2);
  for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) {
    // Without the unsigned casts a byte from 0x80 up could sign-extend and overwrite the other
    // half. 3D D8 gives 0xD83D.
    out += static_cast<char16_t>(static_cast<unsigned char>(utf16[i]) |
                                 static_cast<unsigned char>(utf16[i + 1]) << 8);
  }
  return out;
}

// False only when no converter exists for the charset; characters that cannot be converted become
// '?' and the result is still true.
bool EncodeLocaleText(WideView text, std::string& out) {
  out.clear();
  const std::string charset = LocaleCharset();
  Converter converter(charset.c_str(), kUtf16);
  if (!converter.Valid()) return false;
  std::string utf16;
  utf16.reserve(text.size() * 2);
  for (const char16_t unit : text) AppendUnit(utf16, unit);
  const char* in = utf16.data();
  std::size_t left = utf16.size();
  while (left > 0) {
    const int error = converter.Run(&in, &left, out);
    if (error == 0) break;
    // Unrepresentable or unpaired: one default character per unit.
    out += '?';
    if (left < 2) break;
    in += 2;
    left -= 2;
  }
  return true;
}

}  // namespace posix

// Returns the byte count with the terminating NUL, or 0 on failure. With outSize 0 it only
// measures: three ASCII letters in UTF-8 need 4. A buffer that is too small is left untouched.
int WideToAnsi(const char16_t* text, char* out, int outSize) {
  if (text == nullptr || outSize < 0 || (outSize > 0 && out == nullptr)) {
    return 0;
  }
  std::string bytes;
  if (!posix::EncodeLocaleText(WideView(text), bytes)) return 0;
  bytes += '\0';
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return 0;
  const int needed = static_cast<int>(bytes.size());
  if (outSize == 0) return needed;
  if (outSize < needed) return 0;
  std::memcpy(out, bytes.data(), bytes.size());
  return needed;
}

WideString DecodeConsoleInput(std::string_view bytes) {
  return posix::DecodeLocaleBytes(bytes);
}

unsigned AnsiCodePage() {
  std::string name;
  // Spellings are folded before the comparison: "euc-kr" and "EUC_KR" both become "EUCKR".
  for (const char c : posix::LocaleCharset()) {
    if (c == '-' || c == '_') continue;
    name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (name == "EUCKR" || name == "CP949" || name == "UHC") return 949;
  if (name == "UTF8") return 65001;
  if (name == "ISO88591" || name == "CP1252" || name == "WINDOWS1252") {
    return 1252;
  }
  // ANSI_X3.4-1968, glibc's name for ASCII, once folded; the dot stays.
  if (name == "ANSIX3.41968") return 20127;
  return 0;
}

}  // namespace platform
