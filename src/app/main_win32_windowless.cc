// The entry point of TolvekNoADw.exe: linked with -mwindows (the GUI
// subsystem, so that no console window opens) and -municode; the runtime
// still calls wmain.
#include "app/program.h"

int wmain() { return WindowlessProgramMain(); }
