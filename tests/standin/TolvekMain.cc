// A stand-in for the running messenger in the end-to-end tests: a process
// named TolvekMain.exe that stays until it is ended, or for two minutes.
// With an argument it also holds that file open without sharing, as the
// messenger holds its skin files.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  HANDLE held = INVALID_HANDLE_VALUE;
  if (argc > 1) {
    held = CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 2;
  }
  Sleep(120000);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  return 0;
}
