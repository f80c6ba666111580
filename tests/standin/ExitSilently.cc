// A program whose whole answer is an exit code: it leaves the start marker
// as the tool does, prints nothing and ends with the number given as its one
// argument (0 without one). Usage: ExitSilently.exe CODE.
#include <cwchar>

#include "platform/start_marker.h"

int wmain(int argc, wchar_t** argv) {
  platform::TouchStartMarker();
  return argc > 1 ? static_cast<int>(std::wcstol(argv[1], nullptr, 10)) : 0;
}
