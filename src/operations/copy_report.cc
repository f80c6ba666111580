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
constexpr WideView kGuardField = u"guard=";
constexpr WideView kTroubleField = u"trouble=";
constexpr WideView kErrorField = u"error=";
constexpr WideView kSaidField = u"said=";
// Exit codes and verdicts are small; a longer number is no result of ours.
constexpr std::size_t kMostDigits = 3;
// A system's error code, and a line's length, fill 32 bits at most.
constexpr std::size_t kMostLongDigits = 10;
// The largest GuardEnd, FileTrouble and LineMeaning.
constexpr unsigned kMostGuard = 4;
constexpr unsigned kMostTrouble = 7;
constexpr unsigned kMostMeaning = 4;

void AppendNumber(WideString& text, std::uint64_t value) {
  const std::string digits = std::to_string(value);
  text.append(digits.begin(), digits.end());
}

std::optional<std::uint64_t> LongNumberOf(WideView digits, std::size_t mostDigits) {
  if (digits.empty() || digits.size() > mostDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (const char16_t c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - u'0');
  }
  if (value > 0xFFFFFFFFu) return std::nullopt;
  return value;
}

std::optional<unsigned> NumberOf(WideView digits) {
  const std::optional<std::uint64_t> value = LongNumberOf(digits, kMostDigits);
  if (!value) return std::nullopt;
  return static_cast<unsigned>(*value);
}

// "meaning,error,length".
std::optional<CopyResult::Said> SaidOf(WideView text) {
  const std::size_t first = text.find(u',');
  if (first == WideView::npos) return std::nullopt;
  const std::size_t second = text.find(u',', first + 1);
  if (second == WideView::npos) return std::nullopt;
  const std::optional<unsigned> meaning = NumberOf(text.substr(0, first));
  const std::optional<std::uint64_t> error =
      LongNumberOf(text.substr(first + 1, second - first - 1), kMostLongDigits);
  const std::optional<std::uint64_t> length = LongNumberOf(text.substr(second + 1), kMostLongDigits);
  if (!meaning || *meaning > kMostMeaning || !error || !length) return std::nullopt;
  return CopyResult::Said{static_cast<std::uint8_t>(*meaning), static_cast<std::uint32_t>(*error),
                          static_cast<std::size_t>(*length)};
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
    } else if (line.starts_with(kGuardField)) {
      const std::optional<unsigned> guard = NumberOf(line.substr(kGuardField.size()));
      if (!guard || *guard > kMostGuard) return std::nullopt;
      result.guard = static_cast<std::uint8_t>(*guard);
    } else if (line.starts_with(kTroubleField)) {
      const std::optional<unsigned> trouble = NumberOf(line.substr(kTroubleField.size()));
      if (!trouble || *trouble > kMostTrouble) return std::nullopt;
      result.troubles.push_back(static_cast<std::uint8_t>(*trouble));
    } else if (line.starts_with(kErrorField)) {
      const std::optional<std::uint64_t> error =
          LongNumberOf(line.substr(kErrorField.size()), kMostLongDigits);
      if (!error) return std::nullopt;
      result.errors.push_back(static_cast<std::uint32_t>(*error));
    } else if (line.starts_with(kSaidField)) {
      const std::optional<CopyResult::Said> said = SaidOf(line.substr(kSaidField.size()));
      if (!said) return std::nullopt;
      result.said.push_back(*said);
    } else {
      return std::nullopt;
    }
  }
  if (!exitSeen) return std::nullopt;
  if (!result.verdicts.empty() && result.verdicts.size() != messenger::kSkinFileTable.size()) {
    return std::nullopt;
  }
  if (!result.troubles.empty() && result.troubles.size() != result.verdicts.size()) {
    return std::nullopt;
  }
  if (!result.errors.empty() && result.errors.size() != result.verdicts.size()) return std::nullopt;
  result.lines = WideString(text.substr(at));
  // The said lines cover the printed ones exactly, or none is taken.
  std::size_t covered = 0;
  for (const CopyResult::Said& said : result.said) {
    if (said.length > result.lines.size() - covered) return std::nullopt;
    covered += said.length;
  }
  if (!result.said.empty() && covered != result.lines.size()) return std::nullopt;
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

// "exit=N", one "verdict=N" per file, one "notice=PATH" per notice,
// "guard=N", one "trouble=N" and one "error=N" per file and one
// "said=MEANING,ERROR,LENGTH" per line said, each on its own line, an empty
// line, then the printed lines; as UTF-16LE.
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
  text += kGuardField;
  AppendNumber(text, result.guard);
  text += u'\n';
  for (const std::uint8_t trouble : result.troubles) {
    text += kTroubleField;
    AppendNumber(text, trouble);
    text += u'\n';
  }
  for (const std::uint32_t error : result.errors) {
    text += kErrorField;
    AppendNumber(text, error);
    text += u'\n';
  }
  for (const CopyResult::Said& said : result.said) {
    text += kSaidField;
    AppendNumber(text, said.meaning);
    text += u',';
    AppendNumber(text, said.error);
    text += u',';
    AppendNumber(text, said.length);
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
