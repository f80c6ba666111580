#include "app/program.h"
#include "operations/messages.h"

#include <optional>

#include "operations/command_line.h"
#include "app/command_mode.h"
#include "app/console_reporter.h"
#include "operations/elevated_relaunch.h"
#include "operations/exit_codes.h"
#include "operations/framework.h"
#include "operations/layout_notices.h"
#include "app/main_menu.h"
#include "app/messages.h"
#include "app/usage.h"
#include "console/console_input.h"
#include "console/console_output.h"
#include "platform/console.h"
#include "platform/launch.h"
#include "platform/module.h"
#include "platform/own_console.h"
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
  // Nobody waits for another run's Enter key: every driver has let go of
  // the installation's lock by now.
  Print(app_text::kPressEnter);
  // Only a key pressed now counts, not the rest of a line read before.
  StandardInput().DiscardBuffered();
  platform::DiscardConsoleTypeAhead();
  StandardInput().DiscardRestOfLine();
}

// What an administrator's copy prints, held for its result: it shows
// nothing itself, whatever its front end.
class CopysLines {
 public:
  // `heldBefore`: the run holds its output back already (and goes on
  // holding it when its lines stay here).
  CopysLines(bool collect, bool heldBefore) : collect_(collect), heldBefore_(heldBefore) {
    if (collect_) HoldOutput();
  }
  CopysLines(const CopysLines&) = delete;
  CopysLines& operator=(const CopysLines&) = delete;

  // After the run: true when the lines went back to the first process.
  // Otherwise (options that were no copy's) they are printed as any run's.
  bool HandedBack(int code, const OperationOutcome& outcome) {
    if (!collect_) return false;
    const platform::WideString lines = TakeHeldOutput();
    if (HandsBackItsResult()) {
      HandBackResult(code, lines, outcome);
      return true;
    }
    if (heldBefore_) HoldOutput();
    Print(lines);
    return false;
  }

 private:
  bool collect_;
  bool heldBefore_;
};

// Without a menu to show, no arguments is a wrong call.
enum class NoArguments { Menu, Usage };

// `outcome`: what the command line's driver came to.
int Run(void* module, platform::WideView commandLine, const std::optional<CommandLine>& command,
        NoArguments noArguments, bool& wait, OperationOutcome& outcome) {
  if (!AfxWinInit(module, nullptr, commandLine, 0)) {
    Print(operation_text::kFrameworkFailed);
    return exit_code::kFrameworkFailed;
  }
  if (!command) {
    if (noArguments == NoArguments::Usage) {
      PrintWindowlessNeedsOperation();
      PrintUsage();
      return exit_code::kBadArguments;
    }
    // What the configuration prints is cleared by the first menu; its result
    // changes nothing here.
    ConfigureSettings(ConsoleReporter());
    const MenuEnd end = RunMainMenu();
    wait = wait && end.operationRan;
    return end.exitCode;
  }

  // No menu clears the configuration's lines here; the operations say what
  // is missing themselves (/status names the INI file, /remove prints the
  // same lines when a switch is missing).
  DroppingReporter dropped;
  ConfigureSettings(dropped);
  return RunCommandLine(*command, outcome);
}

std::optional<CommandLine> Parsed(const std::vector<platform::WideString>& arguments) {
  if (arguments.empty()) return std::nullopt;
  return ParseArguments(arguments);
}

}  // namespace

int RunProgram(void* module, platform::WideView commandLine,
               const std::vector<platform::WideString>& arguments) {
  const std::optional<CommandLine> command = Parsed(arguments);
  const bool quiet = command && command->quiet;
  if (quiet) HoldOutput();
  bool wait = HasConsoleToItself();
  CopysLines copy(command && command->noConsole, quiet);
  OperationOutcome outcome;
  const int code = Run(module, commandLine, command, NoArguments::Menu, wait, outcome);
  if (copy.HandedBack(code, outcome)) {
    // Its console, if Windows gave it one, is hidden: nobody could answer.
    if (quiet) DropHeldOutput();
    return code;
  }
  if (quiet) {
    if (code == exit_code::kDone) {
      DropHeldOutput();
      return code;
    }
    ReleaseHeldOutput();
  }
  if (wait) WaitForEnter();
  return code;
}

int RunWindowlessProgram(void* module, platform::WideView commandLine,
                         const std::vector<platform::WideString>& arguments) {
  ConfigureAsWindowless();
  HoldOutput();
  const std::optional<CommandLine> command = Parsed(arguments);
  CopysLines copy(command && command->noConsole, true);
  bool unused = false;
  OperationOutcome outcome;
  const int code = Run(module, commandLine, command, NoArguments::Usage, unused, outcome);
  // No console, no notices file of its own: the first process says it all.
  if (copy.HandedBack(code, outcome)) {
    DropHeldOutput();
    return code;
  }
  // An unknown layout, or a damaged file that alone failed, is said once
  // per version of the file; later logons find it in the log only, and so
  // do files another program held when nothing else failed. Another run on
  // the installation is said in the log alone: that run is the one the
  // user sees.
  const LayoutNotices& found = outcome.notices;
  const bool notices = code == exit_code::kUnknownLayout ||
                       (code == exit_code::kFileFailed && found.failureIsDamageAlone);
  const bool heldToldBefore =
      code == exit_code::kFileFailed && HeldFilesToldBefore(found) &&
      ((found.unknownLayouts.empty() && found.damaged.empty()) || UnknownLayoutsToldBefore(found));
  if (code == exit_code::kDone || code == exit_code::kAnotherRun || heldToldBefore ||
      (notices && UnknownLayoutsToldBefore(found))) {
    DropHeldOutput();
    return code;
  }
  // Output a caller redirected gets the lines and no pause, as a pipe does
  // from the console program. Otherwise they need a console, and one made
  // for them closes with the program: it waits for Enter, unless its input
  // is no console after all (a console without a window, as under a test
  // harness, could never deliver the key).
  bool wait = false;
  if (!platform::StdoutAttached()) {
    wait = platform::OpenOwnConsole() && platform::StdinIsConsole();
  } else {
    wait = HasConsoleToItself();
  }
  ReleaseHeldOutput();
  if (wait) WaitForEnter();
  return code;
}

int ProgramMain() {
  return RunProgram(platform::OwnModuleHandle(), platform::OwnCommandLine(),
                    platform::ProgramArguments());
}

int WindowlessProgramMain() {
  return RunWindowlessProgram(platform::OwnModuleHandle(), platform::OwnCommandLine(),
                              platform::ProgramArguments());
}
