// The one writer for everything the program prints. On a console the wide
// text goes out as characters, so Korean shows correctly whatever the
// console's code page; to a pipe or a file it goes out as ANSI code page
// bytes, with the line ends of the C runtime's text mode.
#pragma once

#include "platform/wide.h"
#include "report/format_text.h"

void Print(platform::WideView text);

template <class... Args>
void Printf(const char16_t* format, const Args&... args) {
  Print(FormatText(format, args...));
}

// Where printed text goes; tests put a recorder here. Returns the old sink;
// nullptr restores the console.
using ConsoleSink = void (*)(platform::WideView text);
ConsoleSink SetConsoleSink(ConsoleSink sink);

// Holding back: from HoldOutput on, printed text is kept instead of shown
// (a sink set meanwhile gets what is printed while it is set, as before).
// ReleaseHeldOutput prints all of it, in order, where it would have gone;
// DropHeldOutput forgets it. Both end the holding.
void HoldOutput();
void ReleaseHeldOutput();
void DropHeldOutput();
// Ends the holding too, and gives what was held instead of printing it.
platform::WideString TakeHeldOutput();

// Clears the console before the menu is drawn (not through a sink).
void ClearScreen();
