#include "app/program.h"

#include "app/command_line.h"
#include "app/command_mode.h"
#include "console/console_input.h"
#include "console/console_output.h"
#include "app/framework.h"
#include "app/main_menu.h"
#include "app/messages.h"
#include "platform/console.h"
#include "platform/launch.h"
#include "platform/module.h"
#include "settings/startup_configuration.h"

namespace {

// Started from Explorer, the console is the program's alone and closes with
// it; a command interpreter shares it (and stays), and piped streams are
// no console at all.
bool HasConsoleToItself() {
  return platform::ConsoleProcessCount() == 1 && platform::StdinIsConsole() &&
         platform::StdoutIsConsole();
}

void WaitForEnter() {
  Print(app_text::kPressEnter);
  // Only a key pressed now counts, not the rest of a line read before.
  StandardInput().DiscardBuffered();
  platform::DiscardConsoleTypeAhead();
  StandardInput().DiscardRestOfLine();
}

void DropText(platform::WideView) {}

int Run(void* module, platform::WideView commandLine,
        const std::vector<platform::WideString>& arguments, bool& wait) {
  if (!AfxWinInit(module, nullptr, commandLine, 0)) {
    Print(app_text::kFrameworkFailed);
    return exit_code::kFrameworkFailed;
  }
  if (arguments.empty()) {
    // What the configuration prints is cleared by the first menu; its result
    // changes nothing here.
    ConfigureSettings();
    const MenuEnd end = RunMainMenu();
    wait = wait && end.operationRan;
    return end.exitCode;
  }

  const CommandLine command = ParseArguments(arguments);
  // No menu clears the configuration's lines here; the operations say what
  // is missing themselves (/status names the INI file, /remove prints the
  // same lines when a switch is missing).
  const ConsoleSink previous = SetConsoleSink(&DropText);
  ConfigureSettings();
  SetConsoleSink(previous);
  return RunCommandLine(command);
}

}  // namespace

int RunProgram(void* module, platform::WideView commandLine,
               const std::vector<platform::WideString>& arguments) {
  bool wait = HasConsoleToItself();
  const int code = Run(module, commandLine, arguments, wait);
  if (wait) WaitForEnter();
  return code;
}

int ProgramMain() {
  return RunProgram(platform::OwnModuleHandle(), platform::OwnCommandLine(),
                    platform::ProgramArguments());
}
