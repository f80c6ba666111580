// The entry point of TolvekNoADw.exe: linked with -mwindows (the GUI
// subsystem, so that no console window opens) and -municode; the runtime
// still calls wmain.
#include "app/program.h"
#include "platform/start_marker.h"

int wmain() {
  platform::TouchStartMarker();
  return WindowlessProgramMain();
}
