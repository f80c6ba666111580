/*
 * Creates the file named by an environment variable, without O_TRUNC, so that what an existing
 * file holds stays untouched.
 */
#include "platform/start_marker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

void TouchStartMarker() {
  const char* path = std::getenv("TOLVEKNOAD_TEST_START_MARKER");
  if (path == nullptr || *path == '\0') return;
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
}

}  // namespace platform
