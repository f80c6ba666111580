/*
 * Prints the usage and the hints after a bad call, each under the name the program was started
 * from, with texts chosen by whether it runs windowless.
 */
#include "app/usage.h"

#include "app/messages.h"
#include "console/console_output.h"
#include "platform/module.h"
#include "settings/startup_configuration.h"

using platform::WideString;

WideString OwnProgramName() {
  const WideString self = platform::OwnExecutablePath(32768);
  const std::size_t slash = self.find_last_of(u"\\/");
  // For C:\Tools\x.exe the last separator is at 8, so the name starts at 9. An empty path leaves
  // an empty name and falls through to the fixed ones.
  const WideString name = slash == WideString::npos ? self : self.substr(slash + 1);
  if (!name.empty()) return name;
  // The names the two programs ship under.
  return RunsAsWindowless() ? u"TolvekNoADw.exe" : u"TolvekNoAD.exe";
}

void PrintUsage() {
  Printf(app_text::kUsageLine, platform::WideView(OwnProgramName()));
  // The windowless program has no menu: without arguments it is the window.
  Print(RunsAsWindowless() ? app_text::kUsageWithoutArgumentsWindow
                           : app_text::kUsageWithoutArgumentsMenu);
  Print(app_text::kUsage);
}

void PrintSeeHelp() { Printf(app_text::kSeeHelp, platform::WideView(OwnProgramName())); }

void PrintWindowlessNeedsOperation() {
  Printf(app_text::kWindowlessNeedsOperation, platform::WideView(OwnProgramName()));
}
