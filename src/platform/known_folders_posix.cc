/*
 * Takes the folder from the environment alone; a variable set to nothing counts as unset, and
 * whether the folder exists is not checked.
 */
#include "platform/known_folders.h"

#include <cstdlib>
#include <string>

#include "platform/path_posix.h"

namespace platform {

WideString LocalAppDataFolder() {
  if (const char* set = std::getenv("LOCALAPPDATA"); set != nullptr && *set != '\0') {
    return posix::Utf8ToUtf16(set);
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return WideString();
  return posix::Utf8ToUtf16(std::string(home) + "/.local/share");
}

}  // namespace platform
