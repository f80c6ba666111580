#include "operations/copy_report.h"

#include "messenger/installation.h"

using platform::WideString;
using platform::WideView;

namespace {

constexpr char kLogTag = 'L';
constexpr char kResultTag = 'R';
constexpr WideView kExitField = u"exit=";
constexpr WideView kVerdictField = u"verdict=";
constexpr WideView kNoticeField = u"notice=";
// Exit codes and verdicts are small; a longer number is no result of ours.
constexpr std::size_t kMostDigits = 3;

void AppendNumber(WideString& text, unsigned value) {
  const std::string digits = std::to_string(value);
  text.append(digits.begin(), digits.end());
}

std::optional<unsigned> NumberOf(WideView digits) {
  if (digits.empty() || digits.size() > kMostDigits) return std::nullopt;
  unsigned value = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - u'0');
  }
  return value;
}

std::optional<CopyResult> ParseResult(WideView text) {
  CopyResult result;
  bool exitSeen = false;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find(u'\n', at);
    if (end == WideView::npos) return std::nullopt;
    const WideView line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) break;
    if (line.starts_with(kExitField) && !exitSeen) {
      const std::optional<unsigned> code = NumberOf(line.substr(kExitField.size()));
      if (!code || *code > 255) return std::nullopt;
      result.exitCode = static_cast<int>(*code);
      exitSeen = true;
    } else if (line.starts_with(kVerdictField)) {
      const std::optional<unsigned> verdict = NumberOf(line.substr(kVerdictField.size()));
      if (!verdict || *verdict > 255) return std::nullopt;
      result.verdicts.push_back(static_cast<std::uint8_t>(*verdict));
    } else if (line.starts_with(kNoticeField) && line.size() > kNoticeField.size()) {
      result.layoutNotices.emplace_back(line.substr(kNoticeField.size()));
    } else {
      return std::nullopt;
    }
  }
  if (!exitSeen) return std::nullopt;
  if (!result.verdicts.empty() && result.verdicts.size() != messenger::kSkinFileTable.size()) {
    return std::nullopt;
  }
  result.lines = WideString(text.substr(at));
  return result;
}

WideString FromUtf16Bytes(std::string_view bytes) {
  WideString text;
  text.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return text;
}

// Appended one after the other: the sum of two temporaries makes mingw's
// g++ warn of an overlap that cannot happen.
std::string Tagged(char tag, std::string_view body) {
  std::string piece;
  piece.reserve(1 + body.size());
  piece += tag;
  piece += body;
  return piece;
}

}  // namespace

std::string LogLinePiece(std::string_view storedLine) { return Tagged(kLogTag, storedLine); }

// "exit=N", one "verdict=N" per file and one "notice=PATH" per notice, each
// on its own line, an empty line, then the printed lines; as UTF-16LE.
std::string ResultPiece(const CopyResult& result) {
  WideString text(kExitField);
  AppendNumber(text, static_cast<unsigned>(result.exitCode));
  text += u'\n';
  for (const std::uint8_t verdict : result.verdicts) {
    text += kVerdictField;
    AppendNumber(text, verdict);
    text += u'\n';
  }
  for (const WideString& notice : result.layoutNotices) {
    text += kNoticeField;
    text += notice;
    text += u'\n';
  }
  text += u'\n';
  text += result.lines;
  return Tagged(kResultTag, platform::Utf16LeBytes(text));
}

CopyReport ReadCopyReport(const std::vector<std::string>& pieces) {
  CopyReport report;
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    const std::string_view body = std::string_view(piece).substr(1);
    if (piece[0] == kLogTag) {
      // One whole stored line, never two, nor a part.
      if (body.size() >= 2 && body.ends_with("\r\n") &&
          body.find('\n') == body.size() - 1) {
        report.logLines.emplace_back(body);
      }
    } else if (piece[0] == kResultTag && !report.result && body.size() % 2 == 0) {
      report.result = ParseResult(FromUtf16Bytes(body));
    }
  }
  return report;
}
