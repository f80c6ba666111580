#include "console/console_output.h"

#include "console/narrow_text.h"
#include "platform/console.h"

namespace {

ConsoleSink currentSink = nullptr;

void WriteToStdout(platform::WideView text) {
  if (platform::StdoutIsConsole()) {
    if (platform::WriteConsoleText(text)) return;
  }
  platform::WriteStdoutBytes(ToAnsi(text));
}

}  // namespace

void Print(platform::WideView text) {
  if (text.empty()) return;
  if (currentSink != nullptr) {
    currentSink(text);
  } else {
    WriteToStdout(text);
  }
}

ConsoleSink SetConsoleSink(ConsoleSink sink) {
  ConsoleSink old = currentSink;
  currentSink = sink;
  return old;
}

void ClearScreen() {
  if (currentSink == nullptr) platform::ClearConsole();
}
