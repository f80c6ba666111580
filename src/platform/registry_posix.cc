#include "platform/registry.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/path_posix.h"

namespace platform {

namespace {

constexpr unsigned kErrorInvalidParameter = 87;

struct Value {
  std::uint32_t type = 0;
  std::string data;
};

// Keys and value names are held in lower case: the registry ignores the
// case of ASCII letters.
using ValueTable = std::map<WideString, Value>;
using KeyTable = std::map<WideString, ValueTable>;

WideString FoldCase(WideView text) {
  WideString out(text);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

bool SameNoCase(WideView a, WideView b) { return FoldCase(a) == FoldCase(b); }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

WideView Trim(WideView text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Export files are UTF-16LE with FF FE (version 5.00 as regedit writes
// it) or 8-bit text; the 8-bit form is read as UTF-8, mark or none.
WideString DecodeExport(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    WideString text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      text += static_cast<char16_t>(
          static_cast<unsigned char>(bytes[i]) |
          static_cast<unsigned char>(bytes[i + 1]) << 8);
    }
    return text;
  }
  std::string_view view(bytes);
  if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
  return posix::Utf8ToUtf16(view);
}

std::vector<WideString> SplitLines(const WideString& text) {
  std::vector<WideString> lines;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find(u'\n', begin);
    if (end == WideString::npos) end = text.size();
    WideString line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    lines.push_back(std::move(line));
    begin = end + 1;
  }
  return lines;
}

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// A quoted text with \\ and \" escapes, from just after the opening quote.
// Advances past the closing quote; false when there is none.
bool ParseQuoted(WideView& rest, WideString& out) {
  out.clear();
  while (!rest.empty()) {
    const char16_t c = rest.front();
    rest.remove_prefix(1);
    if (c == u'"') return true;
    if (c == u'\\' && !rest.empty() &&
        (rest.front() == u'\\' || rest.front() == u'"')) {
      out += rest.front();
      rest.remove_prefix(1);
    } else {
      out += c;
    }
  }
  return false;
}

bool ParseHexNumber(WideView text, std::size_t maxDigits, std::uint64_t& out) {
  if (text.empty() || text.size() > maxDigits) return false;
  out = 0;
  for (const char16_t c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return false;
    out = out << 4 | static_cast<unsigned>(digit);
  }
  return true;
}

// "00,01,ff": bytes separated by commas, blanks allowed around them.
bool ParseHexBytes(WideView text, std::string& out) {
  out.clear();
  text = Trim(text);
  if (text.empty()) return true;
  for (;;) {
    const std::size_t comma = text.find(u',');
    const WideView token = Trim(text.substr(0, comma));
    std::uint64_t byte = 0;
    if (!ParseHexNumber(token, 2, byte)) return false;
    out += static_cast<char>(byte);
    if (comma == WideView::npos) return true;
    text = text.substr(comma + 1);
    if (Trim(text).empty()) return true;  // a trailing comma
  }
}

std::string Utf16Bytes(WideView text) {
  std::string bytes;
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  bytes.append(2, '\0');  // the terminating NUL belongs to the data
  return bytes;
}

// The key path below HKEY_CURRENT_USER that a section names, folded; false
// for other roots.
bool CurrentUserPath(WideView section, WideString& path) {
  const std::size_t slash = section.find(u'\\');
  const WideView root = section.substr(0, slash);
  if (!SameNoCase(root, u"HKEY_CURRENT_USER") && !SameNoCase(root, u"HKCU")) {
    return false;
  }
  path = slash == WideView::npos ? WideString()
                                 : FoldCase(section.substr(slash + 1));
  return true;
}

bool IsHeader(WideView line) {
  line = Trim(line);
  return line == u"Windows Registry Editor Version 5.00" || line == u"REGEDIT4";
}

// Applies one value line to `values` (null outside a section of our root).
// `lines`/`index` let a hex list continue on the lines that follow.
void ParseValueLine(WideView line, const std::vector<WideString>& lines,
                    std::size_t& index, ValueTable* values) {
  WideString name;
  WideView rest = line;
  if (rest.front() == u'@') {
    rest.remove_prefix(1);
  } else if (rest.front() == u'"') {
    rest.remove_prefix(1);
    if (!ParseQuoted(rest, name)) return;
  } else {
    return;
  }
  rest = Trim(rest);
  if (rest.empty() || rest.front() != u'=') return;
  rest = Trim(rest.substr(1));

  Value value;
  bool remove = false;
  if (!rest.empty() && rest.front() == u'"') {
    rest.remove_prefix(1);
    WideString text;
    if (!ParseQuoted(rest, text)) return;
    value.type = kRegSz;
    value.data = Utf16Bytes(text);
  } else if (rest == u"-") {
    remove = true;
  } else if (SameNoCase(rest.substr(0, 6), u"dword:")) {
    std::uint64_t number = 0;
    if (!ParseHexNumber(Trim(rest.substr(6)), 8, number)) return;
    value.type = kRegDword;
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>(number >> (8 * i));
  } else if (SameNoCase(rest.substr(0, 3), u"hex")) {
    rest.remove_prefix(3);
    value.type = kRegBinary;
    if (!rest.empty() && rest.front() == u'(') {
      const std::size_t close = rest.find(u')');
      std::uint64_t type = 0;
      if (close == WideView::npos ||
          !ParseHexNumber(rest.substr(1, close - 1), 8, type)) {
        return;
      }
      value.type = static_cast<std::uint32_t>(type);
      rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest.front() != u':') return;
    rest.remove_prefix(1);
    // A trailing backslash carries the list on to the next line.
    WideString list(Trim(rest));
    while (!list.empty() && list.back() == u'\\') {
      list.pop_back();
      if (index + 1 == lines.size()) break;
      list += Trim(lines[++index]);
    }
    if (!ParseHexBytes(list, value.data)) return;
  } else {
    return;
  }
  if (values == nullptr) return;
  if (remove) {
    values->erase(FoldCase(name));
  } else {
    (*values)[FoldCase(name)] = std::move(value);
  }
}

// Every key of HKEY_CURRENT_USER that the export file sets; empty when the
// file is missing or is no export file.
bool LoadExport(KeyTable& keys) {
  const char* file = std::getenv("TOLVEKNOAD_REGISTRY");
  if (file == nullptr || *file == '\0') return false;
  std::string bytes;
  if (!posix::ReadFileBytes(file, bytes)) return false;
  const std::vector<WideString> lines = SplitLines(DecodeExport(bytes));

  std::size_t index = 0;
  while (index < lines.size() && Trim(lines[index]).empty()) ++index;
  if (index == lines.size() || !IsHeader(lines[index])) return false;

  ValueTable* current = nullptr;
  for (++index; index < lines.size(); ++index) {
    const WideView line = Trim(lines[index]);
    if (line.empty() || line.front() == u';') continue;
    if (line.front() == u'[') {
      current = nullptr;
      const std::size_t close = line.rfind(u']');
      if (close == WideView::npos) continue;
      WideView section = line.substr(1, close - 1);
      const bool remove = !section.empty() && section.front() == u'-';
      if (remove) section.remove_prefix(1);
      WideString path;
      if (!CurrentUserPath(section, path)) continue;
      if (remove) {
        // [-key] removes the key with everything below it.
        const WideString below = path + u"\\";
        for (auto it = keys.begin(); it != keys.end();) {
          if (it->first == path || it->first.starts_with(below)) {
            it = keys.erase(it);
          } else {
            ++it;
          }
        }
        continue;
      }
      current = &keys[path];
      continue;
    }
    ParseValueLine(line, lines, index, current);
  }
  return true;
}

}  // namespace

struct RegistryKey::Impl {
  ValueTable values;
};

RegistryKey::RegistryKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;
RegistryKey::~RegistryKey() = default;

std::optional<RegistryKey> RegistryKey::Open(RegistryRoot root,
                                             WideView path) {
  if (root != RegistryRoot::CurrentUser) return std::nullopt;
  // Read anew on every open: tests change the file between opens.
  KeyTable keys;
  if (!LoadExport(keys)) return std::nullopt;
  const WideString wanted = FoldCase(path);
  auto impl = std::make_unique<Impl>();
  if (const auto found = keys.find(wanted); found != keys.end()) {
    impl->values = found->second;
  } else if (!wanted.empty()) {
    // A key exists when a key below it does, as after an import.
    const WideString below = wanted + u"\\";
    const auto next = keys.lower_bound(below);
    if (next == keys.end() || !next->first.starts_with(below)) {
      return std::nullopt;
    }
  }
  return RegistryKey(std::move(impl));
}

unsigned RegistryKey::QueryValue(WideView name, std::uint32_t* type,
                                 void* data, std::uint32_t* size) const {
  if (!impl_) return kErrorInvalidParameter;
  if (data != nullptr && size == nullptr) return kErrorInvalidParameter;
  const auto found = impl_->values.find(FoldCase(name));
  if (found == impl_->values.end()) return kErrorFileNotFound;
  const Value& value = found->second;
  const auto needed = static_cast<std::uint32_t>(value.data.size());
  if (type != nullptr) *type = value.type;
  if (data == nullptr) {
    if (size != nullptr) *size = needed;
    return kErrorSuccess;
  }
  if (*size < needed) {
    *size = needed;
    return kErrorMoreData;
  }
  std::memcpy(data, value.data.data(), value.data.size());
  *size = needed;
  return kErrorSuccess;
}

}  // namespace platform
