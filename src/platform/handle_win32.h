// Internal to the Windows platform layer: the owners of the system's
// handles, one alias of UniqueAny per kind. The "none" value is the one the
// opening call answers on failure: null for OpenProcess, CreateMutexExW,
// CreateFileMappingW, a token or a started process; INVALID_HANDLE_VALUE
// for CreateFileW, FindFirstFileW and CreateToolhelp32Snapshot.
#pragma once

#include <windows.h>

#include "platform/unique_any.h"

namespace platform::win32 {

inline bool CloseKernelHandle(HANDLE handle) { return CloseHandle(handle) != FALSE; }
inline bool CloseSearch(HANDLE search) { return FindClose(search) != FALSE; }
inline bool CloseKey(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }
inline bool UnloadModule(HMODULE module) { return FreeLibrary(module) != FALSE; }
inline bool UnmapView(void* view) { return UnmapViewOfFile(view) != FALSE; }
template <class T>
bool FreeLocal(T memory) {
  return LocalFree(memory) == nullptr;
}

using UniqueHandle = UniqueAny<HANDLE, CloseKernelHandle>;
using UniqueFileHandle = UniqueAny<HANDLE, CloseKernelHandle, -1>;
using UniqueFindHandle = UniqueAny<HANDLE, CloseSearch, -1>;
using UniqueKey = UniqueAny<HKEY, CloseKey>;
using UniqueModule = UniqueAny<HMODULE, UnloadModule>;
using UniqueMapView = UniqueAny<void*, UnmapView>;
// Memory that a call allocated with LocalAlloc for its caller.
template <class T>
using UniqueLocal = UniqueAny<T, FreeLocal<T>>;

}  // namespace platform::win32
