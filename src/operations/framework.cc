/*
 * Holds the process-wide application object and attaches the module handle and command line to it
 * at start-up.
 */
#include "operations/framework.h"

Application theApp;

bool AfxWinInit(void* module, void* previousInstance, platform::WideView commandLine,
                int showCommand) {
  if (module == nullptr) return false;
  theApp.moduleHandle = module;
  theApp.commandLine = platform::WideString(commandLine);
  return true;
}
