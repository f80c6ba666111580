#include "app/program.h"

#include "app/console_output.h"
#include "app/framework.h"
#include "app/main_menu.h"
#include "app/messages.h"
#include "platform/module.h"
#include "settings/startup_configuration.h"

int RunProgram(void* module, platform::WideView commandLine) {
  if (!AfxWinInit(module, nullptr, commandLine, 0)) {
    Print(app_text::kFrameworkFailed);
    return 1;
  }
  // What the configuration prints is cleared by the first menu; its result
  // changes nothing here.
  ConfigureSettings();
  return MainMenu();
}

int ProgramMain() {
  return RunProgram(platform::OwnModuleHandle(), platform::OwnCommandLine());
}
