/*
 * Reads, writes and clears the process's standard streams through Win32 calls, fetching the handle
 * afresh on each call and keeping no state. Console text goes out as UTF-16 through WriteConsoleW;
 * bytes get their line ends translated and go through WriteFile, which serves pipes and files too.
 * Both writers loop because one call may take only part of the data.
 */
#include "platform/console.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/wide_win32.h"

namespace platform {

namespace {

// GetConsoleMode succeeds only for console handles, so a pipe, a file or a null handle gives
// false.
bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != FALSE;
}

HANDLE StdoutHandle() { return GetStdHandle(STD_OUTPUT_HANDLE); }

// GetStdHandle gives null when the process has no such stream and INVALID_HANDLE_VALUE when it
// fails.
bool UsableHandle(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool WriteAllBytes(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    // WriteFile takes a 32-bit count; pieces of at most 1 GiB keep the cast from cutting off a
    // larger size.
    const DWORD chunk = static_cast<DWORD>(
        std::min<std::size_t>(size, std::size_t{1} << 30));
    DWORD written = 0;
    // A success that wrote nothing counts as failure, or the loop would never end.
    if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    data += written;
    size -= written;
  }
  return true;
}

// Clears the screen buffer in place; false when the console has no buffer
// these calls reach, as with some terminal-backed consoles.
bool ClearScreenBuffer(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(out, &info)) return false;
  // The whole buffer, scrollback included, not just the visible window: 120 by 9001 makes
  // 1,080,120 cells.
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) *
                      static_cast<DWORD>(info.dwSize.Y);
  const COORD origin{0, 0};
  DWORD done = 0;
  if (!FillConsoleOutputCharacterW(out, L' ', cells, origin, &done)) {
    return false;
  }
  if (!FillConsoleOutputAttribute(out, info.wAttributes, cells, origin,
                                  &done)) {
    return false;
  }
  return SetConsoleCursorPosition(out, origin) != FALSE;
}

}  // namespace

bool StdoutIsConsole() { return IsConsoleHandle(StdoutHandle()); }

bool StdinIsConsole() {
  return IsConsoleHandle(GetStdHandle(STD_INPUT_HANDLE));
}

bool WriteConsoleText(WideView text) {
  const HANDLE out = StdoutHandle();
  if (!UsableHandle(out)) return false;
  const auto* data = win32::AsWide(text.data());
  std::size_t left = text.size();
  while (left > 0) {
    // Older consoles refuse very long writes; keep each one modest and never
    // split a surrogate pair between two of them.
    std::size_t chunk = std::min<std::size_t>(left, 8192);
    // When unit 8192 is a high surrogate and more follows, 8191 units go out and the pair opens
    // the next write. The test for chunk > 1 keeps the count from reaching 0.
    if (chunk < left && chunk > 1 && data[chunk - 1] >= 0xD800 &&
        data[chunk - 1] <= 0xDBFF) {
      --chunk;
    }
    DWORD written = 0;
    if (!WriteConsoleW(out, data, static_cast<DWORD>(chunk), &written,
                       nullptr) ||
        written == 0) {
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

bool WriteStdoutBytes(std::string_view bytes) {
  const HANDLE out = StdoutHandle();
  if (!UsableHandle(out)) return false;
  if (bytes.empty()) return true;
  std::string translated;
  translated.reserve(bytes.size() + bytes.size() / 16 + 1);
  for (const char c : bytes) {
    // Only the LF is looked at, so a CR LF already in the bytes comes out as CR CR LF.
    if (c == '\n') translated.push_back('\r');
    translated.push_back(c);
  }
  return WriteAllBytes(out, translated.data(), translated.size());
}

void ClearConsole() {
  const HANDLE out = StdoutHandle();
  if (!IsConsoleHandle(out)) return;
  if (ClearScreenBuffer(out)) return;
  static constexpr wchar_t kClearSequence[] = L"\x1b[2J\x1b[H";
  DWORD written = 0;
  WriteConsoleW(out, kClearSequence,
                static_cast<DWORD>(std::size(kClearSequence) - 1), &written,
                nullptr);
}

long ReadStdin(char* buffer, std::size_t size) {
  if (size == 0) return 0;
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (!UsableHandle(in)) return -1;
  // long has 32 bits on Windows: the cap keeps a large count from turning negative and passing for
  // an error.
  const DWORD want =
      static_cast<DWORD>(std::min<std::size_t>(size, 0x7FFFFFFF));
  DWORD got = 0;
  if (!ReadFile(in, buffer, want, &got, nullptr)) {
    // The writing end of a pipe closed: that is the end of the input.
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  }
  return static_cast<long>(got);
}

}  // namespace platform
