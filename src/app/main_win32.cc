// The Windows entry point: linked with -municode, so the runtime calls wmain.
#include "app/program.h"
#include "platform/start_marker.h"

int wmain() {
  platform::TouchStartMarker();
  return ProgramMain();
}
