/*
 * Touches the start marker first, then returns ProgramMain's exit code.
 */
#include "app/program.h"
#include "platform/start_marker.h"

int main() {
  platform::TouchStartMarker();
  return ProgramMain();
}
