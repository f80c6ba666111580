// Another run holding an installation's lock, for the end-to-end tests.
// Usage: LockHolder.exe FOLDER READY_FILE. It takes the lock of FOLDER as
// the tool does, creates READY_FILE, and holds the lock until READY_FILE
// is deleted (or for two minutes); then it lets go and ends with 0. Exit
// code 1 when the lock could not be taken within a minute.
#include <windows.h>

#include "platform/process_lock.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const auto text = [](const wchar_t* wide) {
    return platform::WideString(reinterpret_cast<const char16_t*>(wide));
  };
  platform::ProcessLock lock(platform::LockKind::Installation, text(argv[1]));
  const platform::LockTake take = lock.Take(60000);
  if (take != platform::LockTake::Taken && take != platform::LockTake::Abandoned) return 1;
  HANDLE ready = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 1;
  CloseHandle(ready);
  for (int waited = 0; waited < 120000 && GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES;
       waited += 20) {
    Sleep(20);
  }
  lock.Release();
  return 0;
}
