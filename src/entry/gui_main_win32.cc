// The entry point of TolvekNoADw.exe: linked with -mwindows (the GUI
// subsystem, so that no console window opens) and -municode; the runtime
// still calls wmain. Without arguments it is the window; with them, or
// where no window can be made, the command line below it.
#include "app/program.h"
#include "platform/launch.h"
#include "platform/module.h"
#include "platform/start_marker.h"
#include "window/main_window.h"

int wmain() {
  platform::TouchStartMarker();
  if (platform::ProgramArguments().empty()) {
    if (const std::optional<int> code = window::RunMainWindow(platform::OwnModuleHandle())) {
      return *code;
    }
  }
  return WindowlessProgramMain();
}
