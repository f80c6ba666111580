// The program as the platform's entry point starts it.
#pragma once

#include <vector>

#include "platform/wide.h"

// Runs the whole program (framework start-up, configuration, then the menu
// or, with arguments, one operation of the command line) and gives the
// process exit code. Called by the platform's entry point, which passes
// nothing: the command line and the arguments come from the platform.
int ProgramMain();

// The same with the module handle, command line and arguments (those after
// the program's name) given: a null module makes the framework start-up
// fail. Without arguments it is the menu. With /quiet everything printed is
// held back: dropped at exit code 0 (and no pause), else printed before the
// pause.
int RunProgram(void* module, platform::WideView commandLine,
               const std::vector<platform::WideString>& arguments = {});

// The program without a console window (the GUI subsystem): the command
// line only, its output always held back as with /quiet; without arguments
// it is the usage and exit code 2. When there is something to show and
// standard output leads nowhere, it opens a console of its own, shows the
// lines there and waits for Enter.
int WindowlessProgramMain();
int RunWindowlessProgram(void* module, platform::WideView commandLine,
                         const std::vector<platform::WideString>& arguments);
