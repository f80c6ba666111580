/*
 * Turns a byte source into numbers, lines and answers through one shared buffer. Peek alone calls
 * the source, once the buffer is used up, and Get consumes what Peek shows. ReadNumber and
 * ReadAnswerLine also share a flag that decides whether the rest of the number's line is dropped
 * first.
 */
#include "console/console_input.h"

#include <utility>

#include "platform/console.h"

namespace {

constexpr std::uint64_t kLargestNumber = 4294967295u;

}  // namespace

// -1 is not a blank, so the loops that skip blanks stop at the end of input.
bool IsInputBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

ConsoleInput::ConsoleInput(Source source) : source_(std::move(source)) {}

int ConsoleInput::Peek() {
  if (position_ < buffer_.size()) return static_cast<unsigned char>(buffer_[position_]);
  if (ended_) return -1;
  char chunk[4096];
  long n = source_(chunk, sizeof chunk);
  if (n <= 0) {
    // The end is kept: later calls return -1 without asking the source again.
    ended_ = true;
    return -1;
  }
  buffer_.assign(chunk, static_cast<std::size_t>(n));
  position_ = 0;
  return static_cast<unsigned char>(buffer_[0]);
}

int ConsoleInput::Get() {
  int c = Peek();
  if (c >= 0) ++position_;
  return c;
}

ConsoleInput::NumberRead ConsoleInput::ReadNumber(std::uint32_t& value) {
  answeredSinceNumber_ = false;
  while (IsInputBlank(Peek())) Get();
  if (Peek() < 0) return NumberRead::EndOfInput;

  bool negative = false;
  if (Peek() == '+' || Peek() == '-') negative = Get() == '-';

  std::uint64_t magnitude = 0;
  bool anyDigit = false;
  bool tooLarge = false;
  for (int c = Peek(); c >= '0' && c <= '9'; c = Peek()) {
    Get();
    anyDigit = true;
    // Digits past the limit are still consumed but no longer added, so the magnitude stays below
    // 2^36 and cannot overflow.
    if (!tooLarge) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
      tooLarge = magnitude > kLargestNumber;
    }
  }
  if (!anyDigit || tooLarge) return NumberRead::Failed;
  std::uint32_t number = static_cast<std::uint32_t>(magnitude);
  // "-1" gives 4294967295; on a failure `value` is left as it was.
  value = negative ? static_cast<std::uint32_t>(0u - number) : number;
  return NumberRead::Ok;
}

bool ConsoleInput::DiscardOneAfterBlanks() {
  while (IsInputBlank(Peek())) Get();
  return Get() >= 0;
}

bool ConsoleInput::DiscardRestOfLine() {
  for (int c = Get(); c >= 0; c = Get()) {
    if (c == '\n') return true;
  }
  return false;
}

std::optional<std::string> ConsoleInput::ReadLine(std::size_t keep) {
  if (Peek() < 0) return std::nullopt;
  std::string line;
  bool cut = false;
  for (int c = Get(); c >= 0 && c != '\n'; c = Get()) {
    if (line.size() < keep) {
      line.push_back(static_cast<char>(c));
    } else {
      cut = true;
    }
  }
  // In a cut line a last '\r' is content: with `keep` 3, "ab\rcd" stays "ab\r".
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> ConsoleInput::ReadRestOfLineOrNext(std::size_t keep) {
  std::optional<std::string> rest = ReadLine(keep);
  if (!rest) return rest;
  for (char c : *rest) {
    if (!IsInputBlank(static_cast<unsigned char>(c))) return rest;
  }
  // Only one blank rest is passed over; a blank line after it is returned.
  return ReadLine(keep);
}

// Leaves `ended_` set, so an ended input stays ended.
void ConsoleInput::DiscardBuffered() {
  buffer_.clear();
  position_ = 0;
}

ConsoleInput& StandardInput() {
  static ConsoleInput input([](char* buffer, std::size_t size) {
    return platform::ReadStdin(buffer, size);
  });
  return input;
}

std::optional<std::string> ConsoleInput::ReadAnswerLine(std::size_t keep) {
  // Dropped once per ReadNumber call, even a failed one.
  if (!std::exchange(answeredSinceNumber_, true)) DiscardRestOfLine();
  return ReadLine(keep);
}
