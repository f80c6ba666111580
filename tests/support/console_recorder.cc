/*
 * Captures console output by installing a sink that appends to one static buffer, and puts back
 * the earlier sink when the recorder is destroyed.
 */
#include "support/console_recorder.h"

#include "console/console_output.h"

namespace test_support {

namespace {

// Static because the sink is a plain function pointer and cannot carry a recorder with it.
std::u16string& Recorded() {
  static std::u16string text;
  return text;
}

void Record(platform::WideView text) { Recorded().append(text); }

}  // namespace

ConsoleRecorder::ConsoleRecorder() {
  Recorded().clear();
  previous_ = SetConsoleSink(&Record);
}

ConsoleRecorder::~ConsoleRecorder() { SetConsoleSink(previous_); }

const std::u16string& ConsoleRecorder::Text() const { return Recorded(); }

void ConsoleRecorder::Clear() { Recorded().clear(); }

}  // namespace test_support
