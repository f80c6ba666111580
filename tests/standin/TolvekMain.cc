// A stand-in for the running messenger in the end-to-end tests: a process
// named TolvekMain.exe that stays until it is ended, or for two minutes.
// Usage: TolvekMain.exe READY_FILE [HELD_FILE]. It creates READY_FILE once
// it runs; with HELD_FILE it first opens that file sharing it for reading
// only, as the messenger holds its skin files: others may read it but not
// replace it. Started with no arguments, as the tool starts the messenger
// again, it writes started.txt in its working folder with the image name of
// the process that started it. Like the tool, it first leaves the start
// marker, when one is asked for.
#include <windows.h>
#include <tlhelp32.h>

#include "platform/start_marker.h"

namespace {

// The image name of this process's parent, from the process list.
void WriteStartedMark() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == GetCurrentProcessId()) parent = entry.th32ParentProcessID;
  }
  wchar_t name[MAX_PATH] = L"?";
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == parent) lstrcpynW(name, entry.szExeFile, MAX_PATH);
  }
  CloseHandle(snapshot);
  HANDLE mark = CreateFileW(L"started.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (mark == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(mark, name, static_cast<DWORD>(lstrlenW(name) * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(mark);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  platform::TouchStartMarker();
  if (argc == 1) WriteStartedMark();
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
  // Long enough for the slowest window test on a loaded machine; the harness
  // ends it when the test is done.
  Sleep(600000);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  return 0;
}
