/*
 * Sends printed text to the current sink or, when none is set, to standard output. Holding works
 * as a sink too: HoldOutput swaps in one that collects text and remembers the one it replaced.
 * Ending the hold puts that one back and hands over the text.
 */
#include "console/console_output.h"

#include <utility>

#include "console/narrow_text.h"
#include "platform/console.h"

namespace {

ConsoleSink currentSink = nullptr;

// The held text and the sink that was set when holding began.
struct Held {
  bool holding = false;
  ConsoleSink previous = nullptr;
  platform::WideString text;
};

Held& held() {
  static Held state;
  return state;
}

void Keep(platform::WideView text) { held().text += text; }

// Ends the holding; gives the text kept.
platform::WideString EndHolding() {
  Held& state = held();
  if (!state.holding) return platform::WideString();
  state.holding = false;
  currentSink = state.previous;
  return std::exchange(state.text, platform::WideString());
}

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

void HoldOutput() {
  Held& state = held();
  // A second hold must change nothing: saving the sink again would store Keep as its own
  // predecessor, and ending the hold would leave it in place.
  if (state.holding) return;
  state.holding = true;
  state.previous = SetConsoleSink(&Keep);
}

// EndHolding restores the sink before Print runs, so the text does not go back into the store.
void ReleaseHeldOutput() { Print(EndHolding()); }

void DropHeldOutput() { EndHolding(); }

platform::WideString TakeHeldOutput() { return EndHolding(); }

void ClearScreen() {
  if (currentSink == nullptr) platform::ClearConsole();
}
