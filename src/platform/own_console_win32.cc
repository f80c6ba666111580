#include "platform/own_console.h"

#include <windows.h>

#include "platform/handle_win32.h"

namespace platform {

namespace {

win32::UniqueFileHandle OpenConsoleDevice(const wchar_t* name) {
  return win32::UniqueFileHandle(CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
}

}  // namespace

bool StdoutAttached() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return false;
  // A handle value left over from a parent that passed none is no file;
  // a valid handle of no known type leaves no error.
  SetLastError(NO_ERROR);
  return GetFileType(out) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

bool OpenOwnConsole() {
  if (!AllocConsole()) return false;
  // Whatever AllocConsole made of the standard handles, the new console's
  // own buffers become them. They stay open for the rest of the process,
  // as standard handles do.
  static win32::UniqueFileHandle output;
  static win32::UniqueFileHandle input;
  output = OpenConsoleDevice(L"CONOUT$");
  input = OpenConsoleDevice(L"CONIN$");
  if (!output.Valid() || !input.Valid()) {
    output.Close();
    input.Close();
    FreeConsole();
    return false;
  }
  SetStdHandle(STD_OUTPUT_HANDLE, output.Get());
  SetStdHandle(STD_ERROR_HANDLE, output.Get());
  SetStdHandle(STD_INPUT_HANDLE, input.Get());
  return true;
}

}  // namespace platform
