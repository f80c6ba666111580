// The program as the platform's entry point starts it.
#pragma once

#include "platform/wide.h"

// Runs the whole program (framework start-up, configuration, menu) and gives
// the process exit code. Called by the platform's entry point, which passes
// nothing: the command line reaches the framework through the platform.
int ProgramMain();

// The same with the module handle and command line given: a null module
// makes the framework start-up fail.
int RunProgram(void* module, platform::WideView commandLine);
