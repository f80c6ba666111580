/*
 * Starts a program as a detached grandchild in the given folder, with its standard streams on the
 * null device. The caller waits just for the short-lived first child.
 */
#include "platform/start_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/path_posix.h"

namespace platform {

unsigned StartDetached(WideView exe, WideView folder) {
  // Converted before the fork, so that the children need not allocate memory.
  const std::string program = posix::NativePath(exe);
  const std::string directory = posix::NativePath(folder);
  if (access(program.c_str(), X_OK) != 0) return kErrorFileNotFound;
  // Two forks, so that the program is nobody's child here and leaves no
  // zombie behind.
  const pid_t first = fork();
  if (first < 0) return kErrorNotEnoughMemory;
  if (first == 0) {
    setsid();
    if (fork() == 0) {
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      if (chdir(directory.c_str()) == 0) execl(program.c_str(), program.c_str(), nullptr);
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  while (waitpid(first, &status, 0) < 0 && errno == EINTR) {
  }
  // Says that the first child was reaped; a chdir or exec that fails ends the grandchild with 127
  // and is not reported here.
  return kErrorSuccess;
}

unsigned StartThroughDesktopShell(WideView exe, WideView folder) {
  return StartDetached(exe, folder);
}

}  // namespace platform
