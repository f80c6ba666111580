/*
 * Tells whether descriptor 1 is open; no console is ever made.
 */
#include "platform/own_console.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool StdoutAttached() { return fcntl(STDOUT_FILENO, F_GETFD) != -1; }

bool OpenOwnConsole() { return false; }

}  // namespace platform
