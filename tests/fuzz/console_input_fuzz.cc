// The standard-input reader driven through a sequence of its reads. The
// first bytes choose how the source hands the bytes over and which reads
// run; the rest is the input. Each read is checked against a plain model of
// the same byte stream, so what one read leaves is what the next one meets.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "console/console_input.h"
#include "fuzz_support.h"

namespace {

// The stream with a cursor; `sawEnd` once a read has looked past the last byte.
struct Model {
  std::string_view bytes;
  std::size_t at = 0;
  bool sawEnd = false;

  int Peek() {
    if (at < bytes.size()) return static_cast<std::uint8_t>(bytes[at]);
    sawEnd = true;
    return -1;
  }
  int Get() {
    const int c = Peek();
    if (c >= 0) ++at;
    return c;
  }
  void SkipBlanks() {
    while (IsInputBlank(Peek())) ++at;
  }
};

void CheckNumber(ConsoleInput& input, Model& model) {
  std::uint32_t value = 0;
  const ConsoleInput::NumberRead read = input.ReadNumber(value);

  model.SkipBlanks();
  if (model.Peek() < 0) {
    FUZZ_CHECK(read == ConsoleInput::NumberRead::EndOfInput);
    return;
  }
  bool negative = false;
  if (model.Peek() == '+' || model.Peek() == '-') negative = model.Get() == '-';
  std::string digits;
  while (model.Peek() >= '0' && model.Peek() <= '9') digits.push_back(static_cast<char>(model.Get()));

  // The digits' value, from the text of them alone.
  const std::size_t first = digits.find_first_not_of('0');
  const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
  const bool fits = significant.size() < 10 ||
                    (significant.size() == 10 && significant <= "4294967295");
  if (digits.empty() || !fits) {
    FUZZ_CHECK(read == ConsoleInput::NumberRead::Failed);
    return;
  }
  std::uint64_t magnitude = 0;
  for (const char c : significant) magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
  const auto expected = static_cast<std::uint32_t>(negative ? (std::uint64_t{1} << 32) - magnitude
                                                            : magnitude);
  FUZZ_CHECK(read == ConsoleInput::NumberRead::Ok);
  FUZZ_CHECK(value == expected);
}

void CheckDiscardOne(ConsoleInput& input, Model& model) {
  const bool read = input.DiscardOneAfterBlanks();
  model.SkipBlanks();
  FUZZ_CHECK(read == (model.Get() >= 0));
}

void CheckRestOfLine(ConsoleInput& input, Model& model) {
  const bool read = input.DiscardRestOfLine();
  int c = model.Get();
  while (c >= 0 && c != '\n') c = model.Get();
  FUZZ_CHECK(read == (c == '\n'));
}

// What ReadLine gives, taken from the model.
std::optional<std::string> ModelLine(Model& model, std::size_t keep) {
  if (model.Peek() < 0) return std::nullopt;
  std::string whole;
  for (int c = model.Get(); c >= 0 && c != '\n'; c = model.Get()) whole.push_back(static_cast<char>(c));
  if (whole.size() > keep) {
    whole.resize(keep);
  } else if (!whole.empty() && whole.back() == '\r') {
    whole.pop_back();
  }
  return whole;
}

void CheckLine(ConsoleInput& input, Model& model, std::size_t keep) {
  const std::optional<std::string> line = input.ReadLine(keep);
  FUZZ_CHECK(line == ModelLine(model, keep));
}

void CheckRestOrNextLine(ConsoleInput& input, Model& model, std::size_t keep) {
  const std::optional<std::string> line = input.ReadRestOfLineOrNext(keep);
  std::optional<std::string> expected = ModelLine(model, keep);
  if (expected && std::all_of(expected->begin(), expected->end(),
                              [](char c) { return IsInputBlank(static_cast<std::uint8_t>(c)); })) {
    expected = ModelLine(model, keep);
  }
  FUZZ_CHECK(line == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader header(data, size);
  // How the source hands the bytes over: in pieces of 1-15 bytes or as much
  // as asked for, and at the end 0 (end of input) or -1 (an error).
  const std::uint8_t delivery = header.Byte();
  const std::size_t piece = (delivery & 0x0F) != 0 ? delivery & 0x0F : SIZE_MAX;
  const long endResult = (delivery & 0x10) != 0 ? -1 : 0;
  const std::string_view ops = header.Bytes(header.Byte() % 32 + 1);
  const std::string_view stream = header.Rest();

  std::size_t handedOver = 0;
  bool endReported = false;
  bool calledAfterEnd = false;
  ConsoleInput input([&](char* buffer, std::size_t room) -> long {
    // A console read after the end waits for more typing: the reader must not ask again.
    if (endReported) calledAfterEnd = true;
    FUZZ_CHECK(room > 0);
    const std::size_t n = std::min({room, piece, stream.size() - handedOver});
    if (n == 0) {
      endReported = true;
      return endResult;
    }
    std::memcpy(buffer, stream.data() + handedOver, n);
    handedOver += n;
    return static_cast<long>(n);
  });

  Model model{stream};
  for (const char c : ops) {
    const auto op = static_cast<std::uint8_t>(c);
    const std::size_t keep = op / 5 >= 48 ? 10000 : op / 5;
    switch (op % 5) {
      case 0: CheckNumber(input, model); break;
      case 1: CheckDiscardOne(input, model); break;
      case 2: CheckRestOrNextLine(input, model, keep); break;
      case 3: CheckRestOfLine(input, model); break;
      default: CheckLine(input, model, keep); break;
    }
    FUZZ_CHECK(input.AtEnd() == model.sawEnd);
    FUZZ_CHECK(!calledAfterEnd);
  }

  // Reading on always comes to the end, one line at a time.
  std::size_t lines = 0;
  while (input.DiscardRestOfLine()) FUZZ_CHECK(++lines <= stream.size());
  FUZZ_CHECK(input.AtEnd() && !calledAfterEnd);
  FUZZ_CHECK(!input.ReadRestOfLineOrNext(10).has_value() && !input.ReadLine(10).has_value());
  return 0;
}
