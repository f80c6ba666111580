#include "platform/known_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32_handle.h"

namespace platform {

namespace {

// The shell allocates the path; it is freed with CoTaskMemFree.
struct ShellPath {
  PWSTR text = nullptr;
  ~ShellPath() { CoTaskMemFree(text); }
};

}  // namespace

WideString LocalAppDataFolder() {
  ShellPath path;
  // Not the environment variable: a process started with another
  // environment must still find the user's own folder.
  if (FAILED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr,
                                  &path.text)) ||
      path.text == nullptr) {
    return WideString();
  }
  return win32::FromWide(path.text, wcslen(path.text));
}

}  // namespace platform
