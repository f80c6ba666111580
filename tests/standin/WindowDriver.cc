// Drives the tool's window from outside, as a user would, for the
// end-to-end tests: run in the same Wine prefix, it finds the window by its
// class and title, reads its controls and clicks them.
// Usage: WindowDriver.exe COMMAND [ARGUMENTS], one of
//   dump SECONDS      waits until the window is there and not busy, then
//                     prints "id<TAB>enabled<TAB>checked<TAB>text" per
//                     control (UTF-8; a text's line ends as \n)
//   peek              the same at once, busy or not
//   key VK [shift]    presses and lets go of the key (a virtual-key code)
//                     on the control that has the focus, with Shift held
//                     down when asked
//   click ID          clicks the control (BM_CLICK) and returns once the
//                     window has taken the click
//   answer yes|no|none SECONDS
//                     waits for a message box of the window's process,
//                     prints its texts and answers it (none: leaves it open)
//   focus             prints the id of the control that has the focus
//   tone ID           prints the tone an icon shows: 1 information, 2
//                     warning, 3 error, 0 none
//   size WIDTH HEIGHT sizes the window's client area (pixels), as a drag of
//                     its frame would, within what the window allows
//   rect ID           prints the control's place in the client area:
//                     "left top width height" (0 for ID: the client area)
//   activate          tells the window it has the focus back (WM_ACTIVATE)
//   close             asks the window to close (WM_CLOSE)
//   gone SECONDS      waits until no window of the tool is left
//   count             prints how many windows of the tool there are
//   short PATH        prints the 8.3 form of the path (UTF-8)
//   drawn             brings the window and its open question to the front
//                     and has them draw themselves now, then prints where
//                     the window is on the screen:
//                     "LEFT TOP RIGHT BOTTOM"; fails, saying which, when
//                     another program's window is in front of it
//   desktop READY     keeps the session's desktop, and with it the
//                     desktop's shell, until the session ends; READY is
//                     made once the desktop is there. Wine starts that
//                     shell for the first program that needs the desktop,
//                     with this program's standard handles: started first
//                     with none, no later program's pipes are held by it.
// Exit code 0, or 1 when what was waited for did not come.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/start_marker.h"
#include "window/control_ids.h"

namespace {

constexpr wchar_t kTitleStart[] = L"톨벡 광고 제거기 ";

std::vector<HWND> ToolWindows() {
  std::vector<HWND> found;
  EnumWindows(
      [](HWND candidate, LPARAM data) -> BOOL {
        wchar_t className[64] = {};
        wchar_t title[128] = {};
        GetClassNameW(candidate, className, 64);
        GetWindowTextW(candidate, title, 128);
        if (lstrcmpW(className, window::kWindowClassName) == 0 &&
            std::wstring(title).rfind(kTitleStart, 0) == 0) {
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(candidate);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND ToolWindow() {
  const std::vector<HWND> windows = ToolWindows();
  return windows.empty() ? nullptr : windows.front();
}

void Write(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
            &written, nullptr);
}

// WM_GETTEXT across processes: the system copies the text over.
std::wstring TextOf(HWND control) {
  const LRESULT length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got));
  std::wstring escaped;
  for (wchar_t c : text) {
    if (c == L'\r') continue;
    if (c == L'\n') {
      escaped += L"\\n";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

bool WaitFor(int seconds, bool (*ready)()) {
  for (int waited = 0; waited <= seconds * 10; ++waited) {
    if (ready()) return true;
    Sleep(100);
  }
  return false;
}

// Shown, which the window is once its controls are there, and no work
// runs.
bool Idle() {
  const HWND window = ToolWindow();
  if (window == nullptr || !IsWindowVisible(window)) return false;
  const HWND busy = GetDlgItem(window, window::kBusyId);
  return busy != nullptr && TextOf(busy).empty();
}

int Dump(int seconds, bool wait) {
  if (wait ? !WaitFor(seconds, &Idle) : ToolWindow() == nullptr) return 1;
  const HWND window = ToolWindow();
  std::vector<HWND> controls;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  std::wstring out;
  for (HWND control : controls) {
    const LRESULT checked = SendMessageW(control, BM_GETCHECK, 0, 0);
    out += std::to_wstring(GetDlgCtrlID(control)) + L"\t" +
           (IsWindowEnabled(control) ? L"1" : L"0") + L"\t" + (checked == BST_CHECKED ? L"1" : L"0") +
           L"\t" + TextOf(control) + L"\n";
  }
  Write(out);
  return 0;
}

// A dialog box (a message box or a task dialog) of the window's process.
HWND QuestionBox() {
  const HWND window = ToolWindow();
  if (window == nullptr) return nullptr;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  struct Search {
    DWORD process;
    HWND box;
  } search{process, nullptr};
  EnumWindows(
      [](HWND candidate, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t className[16] = {};
        GetClassNameW(candidate, className, 16);
        DWORD owner = 0;
        GetWindowThreadProcessId(candidate, &owner);
        if (owner == s->process && lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(candidate)) {
          s->box = candidate;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.box;
}

bool HasQuestion() { return QuestionBox() != nullptr; }

enum class Reply { Yes, No, None };

int Answer(Reply reply, int seconds) {
  if (!WaitFor(seconds, &HasQuestion)) return 1;
  const HWND box = QuestionBox();
  std::vector<HWND> children;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  std::wstring out;
  for (HWND child : children) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Static") == 0) out += TextOf(child) + L"\n";
  }
  Write(out);
  if (reply == Reply::None) return 0;
  const HWND button = GetDlgItem(box, reply == Reply::Yes ? IDYES : IDNO);
  if (button == nullptr) return 1;
  PostMessageW(button, BM_CLICK, 0, 0);
  return 0;
}

bool NoWindow() { return ToolWindow() == nullptr; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  platform::TouchStartMarker();
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  const int number = argc > 2 ? _wtoi(argv[argc - 1]) : 0;
  if (command == L"dump") return Dump(number, true);
  if (command == L"peek") return Dump(0, false);
  if (command == L"gone") return WaitFor(number, &NoWindow) ? 0 : 1;
  if (command == L"count") {
    Write(std::to_wstring(ToolWindows().size()) + L"\n");
    return 0;
  }
  if (command == L"short" && argc > 2) {
    wchar_t shortPath[MAX_PATH];
    const DWORD length = GetShortPathNameW(argv[2], shortPath, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return 1;
    Write(std::wstring(shortPath, length) + L"\n");
    return 0;
  }
  if (command == L"desktop" && argc > 2) {
    if (GetDesktopWindow() == nullptr) return 1;
    const HANDLE ready = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    Sleep(INFINITE);
    return 0;
  }
  if (command == L"answer" && argc > 3) {
    const std::wstring word = argv[2];
    const Reply reply = word == L"yes" ? Reply::Yes : word == L"no" ? Reply::No : Reply::None;
    return Answer(reply, number);
  }
  const HWND window = ToolWindow();
  if (window == nullptr) return 1;
  if (command == L"drawn") {
    // In front, as a user looking at it has it (a program it started may
    // have opened a window over it), and painted through the window's own
    // thread (sent, so done on return); the message after it lets that
    // thread go idle, when Wine hands what it drew to the display.
    for (const HWND drawn : {window, QuestionBox()}) {
      if (drawn == nullptr) continue;
      SetWindowPos(drawn, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      RedrawWindow(drawn, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      DWORD_PTR unused = 0;
      if (SendMessageTimeoutW(drawn, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &unused) == 0) return 1;
    }
    RECT place{};
    if (!GetWindowRect(window, &place)) return 1;
    // What another program shows in front of it would be in the screenshot
    // in its place.
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    for (HWND above = GetTopWindow(nullptr); above != nullptr && above != window;
         above = GetWindow(above, GW_HWNDNEXT)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(above, &owner);
      RECT rect{}, common{};
      if (owner != process && IsWindowVisible(above) && GetWindowRect(above, &rect) &&
          IntersectRect(&common, &rect, &place)) {
        wchar_t title[128] = {};
        GetWindowTextW(above, title, 128);
        Write(std::wstring(L"covered by \"") + title + L"\"\n");
        return 1;
      }
    }
    Write(std::to_wstring(place.left) + L" " + std::to_wstring(place.top) + L" " +
          std::to_wstring(place.right) + L" " + std::to_wstring(place.bottom) + L"\n");
    return 0;
  }
  if (command == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  if (command == L"activate") return PostMessageW(window, WM_ACTIVATE, WA_ACTIVE, 0) ? 0 : 1;
  if (command == L"size" && argc > 3) {
    RECT outer{0, 0, _wtoi(argv[2]), _wtoi(argv[3])};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
               ? 0
               : 1;
  }
  if (command == L"rect") {
    RECT box{};
    if (number == 0) {
      GetClientRect(window, &box);
    } else {
      const HWND control = GetDlgItem(window, number);
      if (control == nullptr || !GetWindowRect(control, &box)) return 1;
      MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
    }
    Write(std::to_wstring(box.left) + L" " + std::to_wstring(box.top) + L" " +
          std::to_wstring(box.right - box.left) + L" " + std::to_wstring(box.bottom - box.top) +
          L"\n");
    return 0;
  }
  if (command == L"tone") {
    const HWND icon = GetDlgItem(window, number);
    if (icon == nullptr) return 1;
    Write(std::to_wstring(GetWindowLongPtrW(icon, GWLP_USERDATA)) + L"\n");
    return 0;
  }
  if (command == L"focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return 1;
    Write(std::to_wstring(info.hwndFocus == nullptr ? 0 : GetDlgCtrlID(info.hwndFocus)) + L"\n");
    return 0;
  }
  if (command == L"key") {
    // As the keyboard delivers it: posted to the focus, through the
    // window's message loop.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ||
        info.hwndFocus == nullptr) {
      return 1;
    }
    const int code = _wtoi(argv[2]);
    const auto key = static_cast<WPARAM>(code);
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(code), MAPVK_VK_TO_VSC)) << 16;
    // Shift as the window's thread reads it (GetKeyState): through the key
    // state the two threads share while attached, until the key is taken.
    const bool shift = argc > 3 && std::wstring(argv[3]) == L"shift";
    const DWORD target = GetWindowThreadProcessId(window, nullptr);
    if (shift && AttachThreadInput(GetCurrentThreadId(), target, TRUE)) {
      BYTE state[256] = {};
      GetKeyboardState(state);
      state[VK_SHIFT] |= 0x80;
      SetKeyboardState(state);
      PostMessageW(info.hwndFocus, WM_KEYDOWN, key, 1 | scan);
      PostMessageW(info.hwndFocus, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
      DWORD_PTR unused = 0;
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &unused);
      Sleep(300);
      state[VK_SHIFT] &= 0x7f;
      SetKeyboardState(state);
      AttachThreadInput(GetCurrentThreadId(), target, FALSE);
      return 0;
    }
    if (shift) return 1;
    PostMessageW(info.hwndFocus, WM_KEYDOWN, key, 1 | scan);
    PostMessageW(info.hwndFocus, WM_KEYUP, key, 1 | scan | (LPARAM{3} << 30));
    return 0;
  }
  if (command == L"click") {
    // Sent, not posted: when it returns the window has taken the click, and
    // work it started shows as busy.
    const HWND control = GetDlgItem(window, number);
    DWORD_PTR unused = 0;
    return control != nullptr &&
                   SendMessageTimeoutW(control, BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &unused) != 0
               ? 0
               : 1;
  }
  return 2;
}
