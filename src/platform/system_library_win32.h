// Internal to the Windows platform layer: a system DLL loaded at run time
// for the few calls that need it. Importing shell32, ole32 or oleaut32
// would load them, and user32 and gdi32 behind them, at every start, which
// costs more than most runs of the program take.
#pragma once

#include <windows.h>

#include "platform/handle_win32.h"

namespace platform::win32 {

// Owns one module loaded from the system folder only, never from the
// program's folder or the current one; freed when dropped. Anything taken
// from it (functions, memory it handed out) must be done with first.
class SystemLibrary {
 public:
  explicit SystemLibrary(const wchar_t* name)
      : module_(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)),
        error_(module_.Valid() ? ERROR_SUCCESS : GetLastError()) {}
  bool Loaded() const { return module_.Valid(); }
  // Why the load failed; ERROR_SUCCESS when it did not.
  DWORD Error() const { return error_; }

  // The exported function `name` as the declared type F (for example
  // decltype(CoInitializeEx)), or null when the module or the export is
  // missing.
  template <class F>
  F* Function(const char* name) const {
    if (!module_.Valid()) return nullptr;
    // The detour through void* keeps -Wcast-function-type quiet: FARPROC's
    // type says nothing about the real one.
    return reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module_.Get(), name)));
  }

 private:
  UniqueModule module_;
  DWORD error_;
};

}  // namespace platform::win32
