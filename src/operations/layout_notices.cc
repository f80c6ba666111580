#include "operations/layout_notices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "log/event_log.h"
#include "platform/append_file.h"
#include "platform/files.h"
#include "platform/utf8.h"

using platform::WideString;
using platform::WideView;

namespace {

constexpr WideView kNoticesFileName = u"TolvekNoAD.layouts";

// Held files are kept apart from unknown layouts by the start of their line.
constexpr std::string_view kHeldMark = "held\t";

// "path<TAB>size<TAB>checksum" of the file as it is now: FNV-1a over its
// bytes, enough to tell one version of a skin file from the next.
std::optional<std::string> NoticeLine(WideView path) {
  std::optional<platform::InputFile> file = platform::InputFile::Open(path);
  if (!file) return std::nullopt;
  std::uint64_t hash = 14695981039346656037ull;
  std::uint64_t size = 0;
  char buffer[1 << 16];
  for (long got; (got = file->Read(buffer, sizeof buffer)) > 0;) {
    for (long i = 0; i < got; ++i) {
      hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    }
    size += static_cast<std::uint64_t>(got);
  }
  return platform::ToUtf8(path) + "\t" + std::to_string(size) + "\t" + std::to_string(hash) + "\r\n";
}

WideString NoticesFile() {
  const WideString log = LogFilePath();
  const std::size_t slash = log.find_last_of(u"\\/");
  if (slash == WideString::npos) return WideString();
  return log.substr(0, slash + 1) + WideString(kNoticesFileName);
}

std::string ReadAll(WideView path) {
  std::string bytes;
  std::optional<platform::InputFile> file = platform::InputFile::Open(path);
  if (!file) return bytes;
  char buffer[1 << 16];
  for (long got; (got = file->Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  return bytes;
}

// True when every one of `noted` was told about before, as it is now, in
// lines that start with `mark`; otherwise they are kept as told.
bool ToldBefore(const std::vector<WideString>& noted, std::string_view mark) {
  if (noted.empty()) return false;
  const WideString record = NoticesFile();
  if (record.empty()) return false;
  const std::string told = ReadAll(record);
  bool all = true;
  for (const WideString& path : noted) {
    std::optional<std::string> line = NoticeLine(path);
    if (!line) continue;
    line->insert(0, mark);
    // Lines are whole, so a match at a line start is the same file.
    const bool known = told.starts_with(*line) || told.find("\n" + *line) != std::string::npos;
    if (known) continue;
    all = false;
    platform::AppendToFile(record, *line);
  }
  return all;
}

}  // namespace

bool UnknownLayoutsToldBefore(const LayoutNotices& notices) {
  std::vector<WideString> all = notices.unknownLayouts;
  all.insert(all.end(), notices.damaged.begin(), notices.damaged.end());
  return ToldBefore(all, "");
}

bool HeldFilesToldBefore(const LayoutNotices& notices) { return ToldBefore(notices.held, kHeldMark); }
