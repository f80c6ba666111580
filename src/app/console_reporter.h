// The console's side of what an operation says: every line printed as it
// comes, whatever its meaning.
#pragma once

#include "report/reporter.h"

Reporter& ConsoleReporter();
