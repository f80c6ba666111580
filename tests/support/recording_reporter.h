// A reporter that keeps what an operation says, each line with its meaning
// and code, instead of printing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/reporter.h"

namespace test_support {

struct KeptLine {
  LineMeaning meaning;
  std::u16string text;
  std::optional<std::uint32_t> errorCode;
};

class RecordingReporter final : public Reporter {
 public:
  void Report(const ReportedLine& line) override {
    lines.push_back({line.meaning, std::u16string(line.text), line.errorCode});
  }

  std::vector<LineMeaning> Meanings() const {
    std::vector<LineMeaning> meanings;
    for (const KeptLine& line : lines) meanings.push_back(line.meaning);
    return meanings;
  }

  // Every line's text, one after the other, as the console would print it.
  std::u16string Text() const {
    std::u16string text;
    for (const KeptLine& line : lines) text += line.text;
    return text;
  }

  std::vector<KeptLine> lines;
};

}  // namespace test_support
