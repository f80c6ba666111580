// The Windows entry point: linked with -municode, so the runtime calls wmain.
#include "app/program.h"

int wmain() { return ProgramMain(); }
