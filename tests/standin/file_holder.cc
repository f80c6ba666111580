// Another program holding a skin file open as a virus scanner or an indexer
// does, for the end-to-end tests. Usage: FileHolder.exe FILE READY_FILE
// [MILLISECONDS]. It opens FILE for reading with read, write and delete
// sharing, creates READY_FILE, keeps FILE open for that long (without it:
// until READY_FILE is deleted, or for two minutes), then closes it and ends
// with 0. Exit code 1 when FILE cannot be opened or READY_FILE cannot be
// made.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) return 2;
  HANDLE held = CreateFileW(argv[1], GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  HANDLE ready = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(ready);
  if (argc == 4) {
    Sleep(static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)));
  } else {
    for (int waited = 0; waited < 120000 && GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES;
         waited += 20) {
      Sleep(20);
    }
  }
  CloseHandle(held);
  return 0;
}
