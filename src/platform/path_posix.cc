/*
 * Carries the program's UTF-16 paths to the UTF-8 bytes that posix calls take and back, cuts such
 * native paths into parent and last component, and wraps descriptors with their reads and writes.
 * Both conversions go one code point at a time and put U+FFFD for what is malformed, so they never
 * report failure, but malformed text does not survive a round trip. NativePath gives the slashes
 * that the component functions look for. When a whole file is read, UniqueFd holds the descriptor
 * while ReadRetrying fills a buffer until the end.
 */
#include "platform/path_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace platform::posix {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects no surrogate: it would come out as three bytes that Utf8ToUtf16 rejects. U+20AC gives E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(WideString& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // U+1F600 leaves 0xF600: its upper bits, 0x3D, give D83D and its low ten, 0x200, give DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string Utf16ToUtf8(WideView text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // The bound is tested before the next unit is read, so a high surrogate at the very end falls
    // through to the replacement.
    if (IsHighSurrogate(c) && i + 1 < text.size() &&
        IsLowSurrogate(text[i + 1])) {
      const char32_t pair =
          0x10000 + ((char32_t{c} - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      AppendUtf8(out, pair);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

WideString Utf8ToUtf16(std::string_view bytes) {
  WideString out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    // The allowed range of the second byte rules out overlong forms,
    // surrogates and values past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, value = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, value = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    }
    // A broken sequence gives one replacement for the bytes that were valid
    // so far; the byte that broke it starts the next character.
    std::size_t used = 1;
    // A byte that can start no sequence (80 to C1, F5 to FF) left length at 0 and is replaced on
    // its own.
    bool valid = length != 0;
    while (valid && used < length) {
      if (i + used >= bytes.size()) {
        valid = false;
        break;
      }
      const unsigned char next = static_cast<unsigned char>(bytes[i + used]);
      const unsigned char min = used == 1 ? low : 0x80;
      const unsigned char max = used == 1 ? high : 0xBF;
      if (next < min || next > max) {
        valid = false;
        break;
      }
      value = (value << 6) | (next & 0x3F);
      ++used;
    }
    AppendUtf16(out, valid ? value : kReplacement);
    // At least 1, so the loop always advances. E2 82 41 gives one U+FFFD for two bytes, then "A".
    i += used;
  }
  return out;
}

std::string NativePath(WideView path) {
  std::string out = Utf16ToUtf8(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

namespace {

// The end of the last component: trailing slashes do not count, so "a/b/"
// names "b" in "a".
std::size_t ComponentEnd(const std::string& path) {
  // Stops at 1, so that the root "/" is not stripped to nothing.
  std::size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  return end;
}

}  // namespace

std::string ParentOf(const std::string& path) {
  const std::size_t end = ComponentEnd(path);
  if (end == 0) return ".";
  // Searching from the component's own last character passes over trailing slashes: "a/b/" ends at
  // 3, the slash found is at 1, and the parent is "a".
  const std::size_t slash = path.rfind('/', end - 1);
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LastComponentOf(const std::string& path) {
  const std::size_t end = ComponentEnd(path);
  if (end == 0) return std::string();
  const std::size_t slash = path.rfind('/', end - 1);
  // For "/" this equals end, so the root has an empty name.
  const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
  return path.substr(begin, end - begin);
}

// Moving onto itself must do nothing, as Close would give up the very descriptor to be kept.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

// A failed close goes unreported here; a caller that needs the error calls Close first.
UniqueFd::~UniqueFd() { Close(); }

// The caller owns the descriptor from here on; the -1 left behind makes a later Close do nothing.
int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

// Gives 0 or the errno value. Since Release empties the object before the close, a second call
// gives 0 even after a failure.
int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  // Linux releases the descriptor even when close fails, EINTR included:
  // retrying could close a descriptor another thread has just been given.
  const int result = ::close(Release());
  return result == 0 ? 0 : errno;
}

// May give fewer bytes than asked for; 0 is the end of the file, and -1 leaves the reason in
// errno.
long ReadRetrying(int fd, void* buffer, std::size_t size) {
  size = std::min<std::size_t>(size, SSIZE_MAX);
  for (;;) {
    const ssize_t count = ::read(fd, buffer, size);
    if (count >= 0) return static_cast<long>(count);
    if (errno != EINTR) return -1;
  }
}

// Gives 0 or an errno value; after an error, part of the bytes may already be written.
int WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t count =
        ::write(fd, data, std::min<std::size_t>(left, SSIZE_MAX));
    if (count < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // No progress and no error: trying again could loop for ever.
    if (count == 0) return EIO;
    data += count;
    left -= static_cast<std::size_t>(count);
  }
  return 0;
}

// Reads until a read gives 0 rather than asking for the size first, which files under /proc report
// as 0. When a read fails midway, bytes keeps what came before.
bool ReadFileBytes(const char* path, std::string& bytes) {
  bytes.clear();
  UniqueFd file(open(path, O_RDONLY | O_CLOEXEC));
  if (!file.Valid()) return false;
  char buffer[16 * 1024];
  for (;;) {
    const long count = ReadRetrying(file.Get(), buffer, sizeof buffer);
    if (count < 0) return false;
    if (count == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace platform::posix
