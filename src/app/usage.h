// The usage, under the running program's own file name: the windowless
// program and a renamed copy name themselves, not the console program.
#pragma once

#include "platform/wide.h"

// The file name of the running program, without its folder.
platform::WideString OwnProgramName();

void PrintUsage();

// After an argument error: where the usage is, in one line.
void PrintSeeHelp();

// The windowless program's line for a run without arguments.
void PrintWindowlessNeedsOperation();
