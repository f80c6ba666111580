// The small part of an application framework this console program needs: a
// process-wide application object that start-up attaches the module handle
// and the command line to.
#pragma once

#include "platform/wide.h"

struct Application {
  void* moduleHandle = nullptr;
  platform::WideString commandLine;
};

extern Application theApp;

// Attaches the module and command line to theApp. Fails, attaching nothing,
// when there is no module handle (a program always has one).
bool AfxWinInit(void* module, void* previousInstance, platform::WideView commandLine,
                int showCommand);
