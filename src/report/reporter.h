// What an operation says as it goes: each line with its meaning, handed to
// whichever front end runs it. The text is the line as the console prints
// it; a front end that shows lines otherwise reads the meaning and the code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/wide.h"
#include "report/format_text.h"

enum class LineMeaning {
  Heading,     // a step begins
  FileOpened,  // a skin file was opened for its edits
  FileResult,  // what became of one file
  Failure,     // something could not be done; `errorCode` says why when known
  Notice,      // anything else worth saying
};

struct ReportedLine {
  LineMeaning meaning = LineMeaning::Notice;
  platform::WideView text;
  std::optional<std::uint32_t> errorCode;
};

class Reporter {
 public:
  virtual void Report(const ReportedLine& line) = 0;

 protected:
  ~Reporter() = default;
};

// For what nobody is to see.
class DroppingReporter final : public Reporter {
 public:
  void Report(const ReportedLine&) override {}
};

inline void Say(Reporter& reporter, LineMeaning meaning, platform::WideView text) {
  reporter.Report({meaning, text, std::nullopt});
}

template <class... Args>
void Sayf(Reporter& reporter, LineMeaning meaning, const char16_t* format, const Args&... args) {
  const platform::WideString text = FormatText(format, args...);
  reporter.Report({meaning, text, std::nullopt});
}

// A failure line whose text carries the system's error code as its last
// argument.
template <class... Args>
void SayFailure(Reporter& reporter, unsigned error, const char16_t* format, const Args&... args) {
  const platform::WideString text = FormatText(format, args..., static_cast<std::int32_t>(error));
  reporter.Report({LineMeaning::Failure, text, error});
}
