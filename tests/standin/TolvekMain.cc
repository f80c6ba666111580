// A stand-in for the running messenger in the end-to-end tests: a process
// named TolvekMain.exe that stays until it is ended, or for two minutes.
// Usage: TolvekMain.exe READY_FILE [HELD_FILE]. It creates READY_FILE once
// it runs; with HELD_FILE it first opens that file sharing it for reading
// only, as the messenger holds its skin files: others may read it but not
// replace it.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  HANDLE held = INVALID_HANDLE_VALUE;
  if (argc > 2) {
    held = CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (held == INVALID_HANDLE_VALUE) return 2;
  }
  if (argc > 1) {
    HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 3;
    CloseHandle(ready);
  }
  Sleep(120000);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  return 0;
}
