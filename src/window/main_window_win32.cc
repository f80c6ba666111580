// The Win32 view of the window: it copies window::Screen onto its
// controls, hands clicks to window::React, and runs the operations on one
// worker thread, so that the window repaints and moves while they wait.
#include "window/main_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>
#include <shlwapi.h>
#include <shobjidl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "operations/exit_codes.h"
#include "operations/framework.h"
#include "operations/messages.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/handle_win32.h"
#include "platform/wide_win32.h"
#include "report/reporter.h"
#include "settings/startup_configuration.h"
#include "window/control_ids.h"
#include "window/messages.h"
#include "window/window_actions.h"
#include "window/window_instance.h"
#include "window/window_model.h"

namespace window {
namespace {

using platform::WideString;
using platform::win32::ToWide;

constexpr const wchar_t* kClassName = kWindowClassName;
static_assert(kRemoveId == IDOK && kCloseId == IDCANCEL, "Enter removes, Esc closes");
static_assert(kSwitchesLabelId == kRowFirstId + 3 * static_cast<int>(kFileCount));
static_assert(kOpenIniId == kSwitchFirstId + static_cast<int>(kSwitchCount));
// The instance name of the installation a window shows, as a property of
// its top-level window, for a second start to find it.
constexpr wchar_t kFolderProperty[] = L"TolvekNoAD.Folder";

// Posted by the worker when a job's result is ready; lParam owns a Done.
constexpr UINT kWorkDone = WM_APP + 1;
// Sent by the worker to ask a question; wParam is a Question, the result
// 1 for yes.
constexpr UINT kAsk = WM_APP + 2;

// Posted by the worker each time the work prints; lParam owns the lines
// printed so far.
constexpr UINT kWorkLines = WM_APP + 3;

enum class Question : WPARAM { EndMessenger, RestoreAnyway, RunAsAdministrator };


// What a job hands back to the window's thread.
struct Done {
  bool operation = false;  // a click's work, not a refresh
  bool changed = true;     // a refresh that found nothing new says false
  Snapshot snapshot;
  std::optional<Stamps> stamps;
  std::optional<platform::FileStamp> iniStamp;
  std::optional<OperationView> view;
};

// A look at the installation as it is now, and the stamps to tell later
// whether it needs another.
void Look(RunSettings& settings, Done& done) {
  done.snapshot = ReadSnapshot(settings);
  done.stamps = StampFiles(settings);
  done.iniStamp = platform::StampOf(done.snapshot.iniPath);
}

// One thread that runs the jobs in the order they come.
class Worker {
 public:
  Worker() : thread_([this] { Loop(); }) {}
  ~Worker() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void Post(std::function<void()> job) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void Loop() {
    // The folder picker needs COM on the window's thread only; the shell's
    // calls made by the operations find it here as well.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
    CoUninitialize();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

// The DPI of the monitor the window is on, where the system can tell.
UINT DpiOf(HWND window) {
  static const auto getDpiForWindow = [] {
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    using Fn = UINT(WINAPI*)(HWND);
    return user ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow")))
                : nullptr;
  }();
  if (getDpiForWindow != nullptr) {
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// The system's message font at `dpi`.
HFONT MessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  // The metrics come at the system's DPI; the window may sit on another
  // monitor.
  const HDC screen = GetDC(nullptr);
  const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  metrics.lfMessageFont.lfHeight =
      MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi > 0 ? systemDpi : 96);
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

// True when the text was changed.
bool SetText(HWND window, int id, platform::WideView text) {
  const std::wstring wide = ToWide(text);
  const HWND control = GetDlgItem(window, id);
  // Unchanged text is not set again: no flicker, and the edit keeps its
  // scroll position.
  std::wstring now(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  now.resize(static_cast<std::size_t>(GetWindowTextW(control, now.data(), static_cast<int>(now.size()))));
  if (now == wide) return false;
  SetWindowTextW(control, wide.c_str());
  return true;
}

void Enable(HWND window, int id, bool enabled) { EnableWindow(GetDlgItem(window, id), enabled); }

void Check(HWND window, int id, bool checked) {
  SendMessageW(GetDlgItem(window, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Where each control sits, in units of 1/96 inch, for a client area of
// `width`; the details, when open, take the height left above the buttons.
struct Place {
  int id;
  int x, y, width, height;
};
constexpr int kMinWidth = 640;
constexpr int kMargin = 12;
constexpr int kLineHeight = 18;
constexpr int kIconSize = 32;
constexpr int kButtonHeight = 28;
constexpr int kDetailsMinHeight = 120;

// The bands that have something to show: no band stands empty.
struct Bands {
  int summaryLines = 0;  // the short lines under the result; -1: no result
  bool detailsOpen = false;
};

Bands BandsOf(const Screen& screen) {
  Bands bands;
  if (!screen.result) {
    bands.summaryLines = -1;
  } else if (!screen.summary.empty()) {
    bands.summaryLines = 1;
    for (char16_t c : screen.summary) bands.summaryLines += c == u'\n' ? 1 : 0;
  }
  bands.detailsOpen = screen.detailsOpen;
  return bands;
}

constexpr int kTableTop = 88;
constexpr int kSwitchTop = kTableTop + 22 + 3 * 22 + 10;
constexpr int kBoxesTop = kSwitchTop + 2 * 26 + 6;
constexpr int kResultTop = kBoxesTop + 30;

// The height of everything but the details, and where the buttons go.
int FixedHeight(const Bands& bands) {
  int y = kResultTop;
  if (bands.summaryLines >= 0) {
    y += std::max(kIconSize, 20 + bands.summaryLines * kLineHeight) + 10;
  }
  return y + kButtonHeight + 2 * kMargin - 4;
}

std::vector<Place> Layout(int width, int height, const Bands& bands) {
  const int right = width - kMargin;
  const int browseWidth = 116;
  std::vector<Place> places = {
      {kStatusIconId, kMargin, kMargin, kIconSize, kIconSize},
      {kStatusId, kMargin + kIconSize + 10, kMargin, right - kMargin - kIconSize - 10, 34},
      {kFolderLabelId, kMargin, 58, 84, 20},
      {kFolderEditId, 100, 54, right - browseWidth - 8 - 100, 24},
      {kBrowseId, right - browseWidth, 53, browseWidth, 26},
      {kHeaderFileId, kMargin, kTableTop, 120, 20},
      {kHeaderStateId, 140, kTableTop, 200, 20},
      {kHeaderBackupId, 348, kTableTop, right - 348, 20},
  };
  for (int row = 0; row < static_cast<int>(kFileCount); ++row) {
    const int y = kTableTop + 22 + row * 22;
    places.push_back({kRowFirstId + 3 * row, kMargin, y, 120, 20});
    places.push_back({kRowFirstId + 3 * row + 1, 140, y, 200, 20});
    places.push_back({kRowFirstId + 3 * row + 2, 348, y, right - 348, 20});
  }
  // Five boxes in two rows of three, the INI's button in the sixth place;
  // the reserved switch has none.
  places.push_back({kSwitchesLabelId, kMargin, kSwitchTop + 3, 56, 20});
  const int column = (right - 72) / 3;
  int slot = 0;
  for (int i = 0; i < static_cast<int>(kSwitchCount); ++i) {
    if (i == 3) {
      places.push_back({kSwitchFirstId + i, 0, 0, 0, 0});
      continue;
    }
    places.push_back({kSwitchFirstId + i, 72 + (slot % 3) * column, kSwitchTop + (slot / 3) * 26,
                      column - 6, 22});
    ++slot;
  }
  places.push_back({kOpenIniId, 72 + 2 * column, kSwitchTop + 25, column, 26});
  const int half = (right - kMargin) / 2;
  places.push_back({kAutostartId, kMargin, kBoxesTop, half - 6, 22});
  places.push_back({kRestartId, kMargin + half, kBoxesTop, half, 22});

  int y = kResultTop;
  if (bands.summaryLines >= 0) {
    const int text = kMargin + kIconSize + 10;
    places.push_back({kResultIconId, kMargin, y, kIconSize, kIconSize});
    places.push_back({kResultId, text, y, right - text, 20});
    places.push_back({kSummaryId, text, y + 20, right - text, bands.summaryLines * kLineHeight});
    y += std::max(kIconSize, 20 + bands.summaryLines * kLineHeight) + 10;
  } else {
    for (int id : {kResultIconId, kResultId, kSummaryId}) places.push_back({id, 0, 0, 0, 0});
  }
  const int buttons = std::max(height, FixedHeight(bands) + (bands.detailsOpen ? kDetailsMinHeight : 0)) -
                      kMargin - kButtonHeight;
  if (bands.detailsOpen) {
    places.push_back({kOutputId, kMargin, y, right - kMargin, buttons - 10 - y});
  } else {
    places.push_back({kOutputId, 0, 0, 0, 0});
  }
  places.push_back({kDetailsId, kMargin, buttons, 88, kButtonHeight});
  places.push_back({kCopyId, kMargin + 94, buttons, 100, kButtonHeight});
  const int action = 108;
  places.push_back({kRemoveId, right - 3 * action - 12, buttons, action, kButtonHeight});
  places.push_back({kRestoreId, right - 2 * action - 6, buttons, action, kButtonHeight});
  places.push_back({kCloseId, right - action, buttons, action, kButtonHeight});
  places.push_back({kBusyId, kMargin + 200, buttons + 5, right - 3 * action - 12 - kMargin - 206, 20});
  return places;
}

int DefaultId(DefaultButton button) {
  switch (button) {
    case DefaultButton::Remove:
      return kRemoveId;
    case DefaultButton::Restore:
      return kRestoreId;
    case DefaultButton::Close:
      break;
  }
  return kCloseId;
}

HICON ToneIcon(Tone tone) {
  switch (tone) {
    case Tone::Information:
      return LoadIconW(nullptr, IDI_INFORMATION);
    case Tone::Warning:
      return LoadIconW(nullptr, IDI_WARNING);
    case Tone::Error:
      break;
  }
  return LoadIconW(nullptr, IDI_ERROR);
}

// The details area: Tab and Esc go on to the window, as in any dialog,
// and Enter stays here, where it does nothing to a read-only text.
LRESULT CALLBACK DetailsProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_USERDATA));
  if (message == WM_GETDLGCODE) {
    const auto* key = reinterpret_cast<const MSG*>(lParam);
    if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
      return DLGC_WANTMESSAGE;
    }
    return CallWindowProcW(previous, edit, message, wParam, lParam) &
           ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
  }
  return CallWindowProcW(previous, edit, message, wParam, lParam);
}

class MainWindow {
 public:
  explicit MainWindow(HINSTANCE instance) : instance_(instance) {}
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow() {
    if (font_ != nullptr) DeleteObject(font_);
  }

  // The top-level window, hidden: false where no window can be made.
  bool Create();
  // Reads the settings, fills the window and shows it; the message loop.
  // The worker reads the installation from `settings`.
  int Run(int show, RunSettings& settings);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateControls();
  void Arrange();
  void FitHeight();
  void ShowFolder();
  void Show(const Screen& screen);
  void ShowNow();
  void SetTip(int id, platform::WideView text);
  void OnCommand(int id);
  void Ask(Request request);
  void StartWork(Request request, const WideString& folder = {});
  void Refresh(bool onlyIfChanged);
  void Finish(std::unique_ptr<Done> done);
  bool AskYesNo(Question question);
  void Browse();
  void OpenIni();
  void CopyDetails();
  Questions WorkerQuestions();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND tips_ = nullptr;
  HFONT font_ = nullptr;
  UINT dpi_ = 96;
  HWND focusBeforeWork_ = nullptr;
  Session session_;
  Snapshot snapshot_;
  Screen shown_;
  Bands bands_{-1, false};
  WideString linesSoFar_;
  std::optional<OperationView> last_;
  bool firstLook_ = true;
  bool folderPicked_ = false;
  bool detailsOpen_ = false;
  bool restartChecked_ = true;
  bool folderChosen_ = false;
  std::optional<Stamps> stamps_;
  std::optional<platform::FileStamp> iniStamp_;
  std::unique_ptr<Worker> worker_;
  RunSettings* settings_ = nullptr;
};

bool MainWindow::Create() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &MainWindow::Procedure;
  windowClass.hInstance = instance_;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.lpszClassName = kClassName;
  if (RegisterClassExW(&windowClass) == 0) return false;
  const std::wstring title = ToWide(WindowTitle());
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, title.c_str(),
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                            kMinWidth, FixedHeight(bands_), nullptr, nullptr, instance_, this);
  return window_ != nullptr;
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

void MainWindow::CreateControls() {
  struct Control {
    int id;
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
    const char16_t* text;
  };
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOPREFIX;
  constexpr DWORD kIcon = kChild | SS_ICON | SS_REALSIZECONTROL | SS_CENTERIMAGE;
  constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
  // Made in the order the tab key goes, top to bottom. The check boxes of
  // the switches show and never edit: plain (not automatic) boxes, out of
  // the tab order, that no click changes. The statics with a tooltip take
  // the mouse (SS_NOTIFY) so that the tooltip sees it.
  std::vector<Control> controls = {
      {kStatusIconId, L"STATIC", kIcon, 0, u""},
      {kStatusId, L"STATIC", kLabel | SS_NOTIFY, 0, u""},
      {kFolderLabelId, L"STATIC", kChild | SS_LEFT, 0, window_text::kFolderLabel},
      {kFolderEditId, L"STATIC", kLabel | SS_NOTIFY | SS_CENTERIMAGE, WS_EX_CLIENTEDGE, u""},
      {kBrowseId, L"BUTTON", kButton, 0, window_text::kBrowseWithMnemonic},
      {kHeaderFileId, L"STATIC", kLabel, 0, window_text::kColumnFile},
      {kHeaderStateId, L"STATIC", kLabel, 0, window_text::kColumnState},
      {kHeaderBackupId, L"STATIC", kLabel, 0, window_text::kColumnBackup},
  };
  for (int i = 0; i < static_cast<int>(3 * kFileCount); ++i) {
    controls.push_back({kRowFirstId + i, L"STATIC", kLabel, 0, u""});
  }
  controls.push_back({kSwitchesLabelId, L"STATIC", kLabel, 0, window_text::kSwitchesLabel});
  for (int i = 0; i < static_cast<int>(kSwitchCount); ++i) {
    controls.push_back({kSwitchFirstId + i, L"BUTTON", kChild | BS_CHECKBOX, 0, u""});
  }
  controls.push_back({kOpenIniId, L"BUTTON", kButton, 0, window_text::kOpenIni});
  controls.push_back({kAutostartId, L"BUTTON", kChild | WS_TABSTOP | BS_CHECKBOX, 0, window_text::kAutostart});
  controls.push_back({kRestartId, L"BUTTON", kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 0,
                      window_text::kRestartAfterWork});
  controls.push_back({kResultIconId, L"STATIC", kIcon, 0, u""});
  controls.push_back({kResultId, L"STATIC", kLabel, 0, u""});
  controls.push_back({kSummaryId, L"STATIC", kLabel, 0, u""});
  controls.push_back({kOutputId, L"EDIT",
                      kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      WS_EX_CLIENTEDGE, u""});
  controls.push_back({kDetailsId, L"BUTTON", kButton, 0, window_text::kDetails});
  controls.push_back({kCopyId, L"BUTTON", kButton, 0, window_text::kCopyDetails});
  controls.push_back({kBusyId, L"STATIC", kLabel, 0, u""});
  controls.push_back({kRemoveId, L"BUTTON", kButton, 0, window_text::kRemove});
  controls.push_back({kRestoreId, L"BUTTON", kButton, 0, window_text::kRestore});
  controls.push_back({kCloseId, L"BUTTON", kButton, 0, window_text::kClose});
  for (const Control& control : controls) {
    const std::wstring text = ToWide(control.text);
    CreateWindowExW(control.exStyle, control.className, text.c_str(), control.style, 0, 0, 10, 10,
                    window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance_,
                    nullptr);
  }
  const HWND details = GetDlgItem(window_, kOutputId);
  SetWindowLongPtrW(details, GWLP_USERDATA,
                    SetWindowLongPtrW(details, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DetailsProcedure)));

  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                          instance_, nullptr);
  std::vector<int> tipped = {kStatusId, kFolderEditId};
  for (int i = 0; i < static_cast<int>(kSwitchCount); ++i) tipped.push_back(kSwitchFirstId + i);
  for (int id : tipped) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window_, id));
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void MainWindow::SetTip(int id, platform::WideView text) {
  if (tips_ == nullptr) return;
  std::wstring wide = ToWide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(GetDlgItem(window_, id));
  tool.lpszText = wide.data();
  SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Sizes and places everything for the monitor's DPI and the client area,
// in the system's message font.
void MainWindow::Arrange() {
  const UINT dpi = DpiOf(window_);
  if (font_ == nullptr || dpi != dpi_) {
    const HFONT font = MessageFont(dpi);
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    if (font_ != nullptr) DeleteObject(font_);
    font_ = font;
    dpi_ = dpi;
  }
  RECT client{};
  GetClientRect(window_, &client);
  const int width = std::max(kMinWidth, MulDiv(client.right, 96, static_cast<int>(dpi)));
  const int height = MulDiv(client.bottom, 96, static_cast<int>(dpi));
  const std::vector<Place> places = Layout(width, height, bands_);
  HDWP moves = BeginDeferWindowPos(static_cast<int>(places.size()));
  for (const Place& place : places) {
    const HWND control = GetDlgItem(window_, place.id);
    const bool visible = place.width > 0;
    if (moves != nullptr) {
      moves = DeferWindowPos(moves, control, nullptr, MulDiv(place.x, dpi, 96), MulDiv(place.y, dpi, 96),
                             MulDiv(place.width, dpi, 96), MulDiv(place.height, dpi, 96),
                             SWP_NOZORDER | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    }
  }
  if (moves != nullptr) EndDeferWindowPos(moves);
  ShowFolder();
  // Every control anew: a moved one is not always drawn again by itself.
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The client area's height as the bands need it: exactly, with the details
// closed; at least their least, with them open.
void MainWindow::FitHeight() {
  RECT client{};
  GetClientRect(window_, &client);
  const int need = MulDiv(FixedHeight(bands_), static_cast<int>(dpi_), 96);
  const int details = MulDiv(kDetailsMinHeight + 80, static_cast<int>(dpi_), 96);
  const int least = need + (bands_.detailsOpen ? details : 0);
  const int height = bands_.detailsOpen ? std::max<int>(client.bottom, least) : need;
  if (height == client.bottom) {
    Arrange();
    return;
  }
  RECT outer{0, 0, client.right, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
  // WM_SIZE arranges the controls.
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The folder's whole path where it fits, else its end behind an ellipsis;
// the whole path is always the tooltip.
void MainWindow::ShowFolder() {
  const HWND field = GetDlgItem(window_, kFolderEditId);
  std::wstring whole = ToWide(shown_.folderText);
  std::wstring text = whole;
  RECT box{};
  GetClientRect(field, &box);
  const HDC dc = GetDC(field);
  const HGDIOBJ before = SelectObject(dc, font_);
  SIZE size{};
  GetTextExtentPoint32W(dc, whole.c_str(), static_cast<int>(whole.size()), &size);
  const int room = box.right - MulDiv(6, static_cast<int>(dpi_), 96);
  if (size.cx > room && room > 0) {
    // The last folder's name, not an empty one after the final backslash.
    std::wstring compact = whole;
    while (compact.size() > 3 && compact.back() == L'\\') compact.pop_back();
    compact.resize(std::max<std::size_t>(compact.size(), MAX_PATH) + 1);
    PathCompactPathW(dc, compact.data(), static_cast<UINT>(room));
    text = compact.c_str();
  }
  SelectObject(dc, before);
  ReleaseDC(field, dc);
  SetText(window_, kFolderEditId, platform::win32::FromWide(text.data(), text.size()));
  SetTip(kFolderEditId, shown_.folderText);
}

void MainWindow::ShowNow() {
  Moment moment;
  moment.busy = session_.busy;
  moment.linesSoFar = linesSoFar_;
  moment.last = last_ ? &*last_ : nullptr;
  moment.folderPicked = folderPicked_;
  moment.detailsOpen = detailsOpen_;
  moment.restartChecked = restartChecked_;
  Screen screen = Present(snapshot_, moment);
  // The first look is no operation: no result band comes and goes with it.
  if (firstLook_) screen.result.reset();
  Show(screen);
}

void ShowTone(HWND window, int id, Tone tone) {
  const HWND icon = GetDlgItem(window, id);
  SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(ToneIcon(tone)), 0);
  SetWindowLongPtrW(icon, GWLP_USERDATA, 1 + static_cast<LONG_PTR>(tone));
}

void MainWindow::Show(const Screen& screen) {
  shown_ = screen;
  ShowTone(window_, kStatusIconId, screen.status.tone);
  SetText(window_, kStatusId, screen.status.text);
  SetTip(kStatusId, screen.status.text);
  ShowFolder();
  for (std::size_t row = 0; row < kFileCount; ++row) {
    const int first = kRowFirstId + 3 * static_cast<int>(row);
    SetText(window_, first, screen.rows[row].name);
    SetText(window_, first + 1, screen.rows[row].state);
    SetText(window_, first + 2,
            platform::WideString(screen.rows[row].backup) + screen.rows[row].previous);
  }
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    const int id = kSwitchFirstId + static_cast<int>(i);
    SetText(window_, id, screen.switches[i].name);
    SetTip(id, screen.switches[i].key);
    Check(window_, id, screen.switches[i].checked);
    // A switch in neither source shows as an empty, greyed box.
    Enable(window_, id, screen.switches[i].present);
  }
  SetText(window_, kBusyId, screen.busyText);
  if (screen.result) {
    ShowTone(window_, kResultIconId, screen.result->tone);
    SetText(window_, kResultId, screen.result->text);
  } else {
    SetText(window_, kResultId, u"");
  }
  SetText(window_, kSummaryId, screen.summary);
  if (SetText(window_, kOutputId, screen.details)) {
    // The result block is at the end: show it.
    const HWND output = GetDlgItem(window_, kOutputId);
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(output));
    SendMessageW(output, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(output, EM_SCROLLCARET, 0, 0);
  }
  SetText(window_, kDetailsId, screen.detailsOpen ? window_text::kDetailsHide : window_text::kDetails);
  Check(window_, kAutostartId, screen.autostartChecked);
  Check(window_, kRestartId, screen.restartChecked);
  const HWND focus = GetFocus();
  if (!screen.busyText.empty() && focus != nullptr && focusBeforeWork_ == nullptr) {
    focusBeforeWork_ = focus;
  }
  Enable(window_, kBrowseId, screen.browseEnabled);
  Enable(window_, kOpenIniId, screen.openIniEnabled);
  Enable(window_, kRemoveId, screen.removeEnabled);
  Enable(window_, kRestoreId, screen.restoreEnabled);
  Enable(window_, kAutostartId, screen.autostartEnabled);
  Enable(window_, kRestartId, screen.restartEnabled);
  Enable(window_, kDetailsId, screen.detailsEnabled);
  Enable(window_, kCopyId, screen.detailsEnabled);
  Enable(window_, kCloseId, screen.closeEnabled);
  // The default button, as Enter finds it (DM_GETDEFID) and as it is drawn.
  const int defaultId = DefaultId(screen.defaultButton);
  for (int id : {kRemoveId, kRestoreId, kCloseId}) {
    SendMessageW(GetDlgItem(window_, id), BM_SETSTYLE, id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                 TRUE);
  }
  const Bands bands = BandsOf(screen);
  if (bands.summaryLines != bands_.summaryLines || bands.detailsOpen != bands_.detailsOpen) {
    bands_ = bands;
    FitHeight();
  }
  // A button that was disabled under the focus leaves the keyboard nowhere:
  // it goes to the close button meanwhile. When the work is done, a push
  // button's focus goes on to the next useful action, the default button,
  // and any other control gets it back.
  const HWND defaultButton = GetDlgItem(window_, defaultId);
  if (screen.busyText.empty() && focusBeforeWork_ != nullptr) {
    const bool pushButton = (SendMessageW(focusBeforeWork_, WM_GETDLGCODE, 0, 0) &
                             (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    const HWND next = pushButton ? defaultButton : focusBeforeWork_;
    SetFocus(IsWindowEnabled(next) && IsWindowVisible(next) ? next : GetDlgItem(window_, kCloseId));
    focusBeforeWork_ = nullptr;
  } else if (focus != nullptr && (!IsWindowEnabled(focus) || !IsWindowVisible(focus))) {
    SetFocus(IsWindowEnabled(defaultButton) ? defaultButton : GetDlgItem(window_, kCloseId));
  }
}

bool MainWindow::AskYesNo(Question question) {
  const std::wstring caption = ToWide(WindowTitle());
  switch (question) {
    case Question::EndMessenger:
      return MessageBoxW(window_, ToWide(window_text::kAskEndMessenger).c_str(), caption.c_str(),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
    case Question::RestoreAnyway:
      return MessageBoxW(window_, ToWide(window_text::kAskRestoreAnyway).c_str(), caption.c_str(),
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    case Question::RunAsAdministrator:
      break;
  }
  // The yes of this question starts the program as administrator: the task
  // dialog gives it the system's shield. Where the dialog is missing, a
  // plain message box asks the same.
  const std::wstring text = ToWide(window_text::kAskRunAsAdministrator);
  const HMODULE controls = GetModuleHandleW(L"comctl32.dll");
  using TaskDialogFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  const auto taskDialog = controls == nullptr
                              ? nullptr
                              : reinterpret_cast<TaskDialogFn>(reinterpret_cast<void*>(
                                    GetProcAddress(controls, "TaskDialogIndirect")));
  if (taskDialog != nullptr) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = window_;
    config.hInstance = instance_;
    config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
    config.pszWindowTitle = caption.c_str();
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszContent = text.c_str();
    config.nDefaultButton = IDYES;
    config.pfCallback = [](HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR) -> HRESULT {
      if (notification == TDN_CREATED) {
        SendMessageW(dialog, TDM_SET_BUTTON_ELEVATION_REQUIRED_STATE, IDYES, TRUE);
      }
      return S_OK;
    };
    int button = 0;
    if (SUCCEEDED(taskDialog(&config, &button, nullptr, nullptr))) return button == IDYES;
  }
  return MessageBoxW(window_, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONWARNING) == IDYES;
}

// The questions as the worker asks them: sent to the window's thread,
// which shows the box while it goes on pumping its messages.
Questions MainWindow::WorkerQuestions() {
  const HWND window = window_;
  const auto ask = [window](Question question) {
    return [window, question] {
      return SendMessageW(window, kAsk, static_cast<WPARAM>(question), 0) == 1;
    };
  };
  return {ask(Question::EndMessenger), ask(Question::RestoreAnyway),
          ask(Question::RunAsAdministrator)};
}

void MainWindow::StartWork(Request request, const WideString& folder) {
  const HWND window = window_;
  const Questions questions = WorkerQuestions();
  const bool chosen = folderChosen_;
  const bool restart = restartChecked_;
  linesSoFar_.clear();
  last_.reset();
  ShowNow();
  RunSettings* const settings = settings_;
  worker_->Post([window, questions, request, folder, chosen, restart, settings] {
    auto done = std::make_unique<Done>();
    done->operation = true;
    const LinesSoFar shown = [window](platform::WideView lines) {
      auto text = std::make_unique<WideString>(lines);
      if (PostMessageW(window, kWorkLines, 0, reinterpret_cast<LPARAM>(text.get()))) {
        text.release();
      }
    };
    ActionResult result;
    switch (request) {
      case Request::Remove:
        result = RemoveAds(*settings, questions, shown, restart);
        break;
      case Request::Restore:
        result = RestoreSkins(*settings, questions, shown);
        break;
      case Request::AutostartOn:
      case Request::AutostartOff:
        result = SetAutostart(*settings, request == Request::AutostartOn, chosen);
        break;
      case Request::UseFolder:
        result = ChooseFolder(*settings, folder);
        break;
      case Request::Browse:
      case Request::OpenIni:
      case Request::Details:
      case Request::Copy:
      case Request::Close:
        break;
    }
    // A picked folder is said in the status line, not as an operation's
    // result.
    if (request != Request::UseFolder) done->view = Describe(result.outcome);
    Look(*settings, *done);
    PostMessageW(window, kWorkDone, 0, reinterpret_cast<LPARAM>(done.release()));
  });
}

// A look at the files and the settings off the window's thread; with
// `onlyIfChanged` they are judged again only when a skin file's, a backup's
// or the INI file's size or time differs from the last look.
void MainWindow::Refresh(bool onlyIfChanged) {
  const HWND window = window_;
  const std::optional<Stamps> before = onlyIfChanged ? stamps_ : std::nullopt;
  const WideString iniPath = snapshot_.iniPath;
  const std::optional<platform::FileStamp> iniBefore = iniStamp_;
  RunSettings* const settings = settings_;
  worker_->Post([window, before, iniPath, iniBefore, settings] {
    auto done = std::make_unique<Done>();
    done->stamps = StampFiles(*settings);
    done->iniStamp = platform::StampOf(iniPath);
    if (before && *before == *done->stamps && iniBefore == done->iniStamp) {
      done->changed = false;
    } else {
      Look(*settings, *done);
    }
    PostMessageW(window, kWorkDone, 0, reinterpret_cast<LPARAM>(done.release()));
  });
}

void MainWindow::Finish(std::unique_ptr<Done> done) {
  if (done->stamps) stamps_ = done->stamps;
  if (done->changed) {
    snapshot_ = done->snapshot;
    iniStamp_ = done->iniStamp;
  }
  if (done->view) {
    last_ = std::move(done->view);
    folderPicked_ = false;
  }
  if (done->operation) firstLook_ = false;
  if (done->operation && WorkEnded(session_)) {
    DestroyWindow(window_);
    return;
  }
  if (done->changed || done->operation) ShowNow();
}

void MainWindow::Browse() {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return;
  }
  DWORD options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog->SetTitle(ToWide(window_text::kBrowseTitle).c_str());
  // It opens at the folder shown, where there is one.
  if (!snapshot_.folderPath.empty()) {
    IShellItem* current = nullptr;
    if (SUCCEEDED(SHCreateItemFromParsingName(ToWide(snapshot_.folderPath).c_str(), nullptr,
                                              IID_PPV_ARGS(&current)))) {
      dialog->SetFolder(current);
      current->Release();
    }
  }
  WideString picked;
  if (SUCCEEDED(dialog->Show(window_))) {
    IShellItem* item = nullptr;
    if (SUCCEEDED(dialog->GetResult(&item))) {
      wchar_t* path = nullptr;
      if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
        picked = platform::win32::FromWide(path, wcslen(path));
        CoTaskMemFree(path);
      }
      item->Release();
    }
  }
  dialog->Release();
  if (picked.empty()) return;
  if (React(session_, shown_, Request::UseFolder) != Reaction::StartWork) return;
  folderChosen_ = true;
  folderPicked_ = true;
  StartWork(Request::UseFolder, picked);
}

void MainWindow::OpenIni() {
  const std::wstring path = ToWide(settings_->store.iniPath);
  if (path.empty()) return;
  // The user's own editor for INI files; Notepad where none is registered.
  const auto opened = reinterpret_cast<INT_PTR>(
      ShellExecuteW(window_, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (opened <= 32) {
    ShellExecuteW(window_, nullptr, L"notepad.exe", (L"\"" + path + L"\"").c_str(), nullptr,
                  SW_SHOWNORMAL);
  }
}

// The details as shown, for a message to support.
void MainWindow::CopyDetails() {
  const std::wstring text = ToWide(shown_.details);
  if (text.empty() || !OpenClipboard(window_)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* at = GlobalLock(memory)) {
      memcpy(at, text.c_str(), bytes);
      GlobalUnlock(memory);
      // The clipboard owns it from here on success.
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

void MainWindow::Ask(Request request) {
  switch (React(session_, shown_, request)) {
    case Reaction::StartWork:
      StartWork(request);
      return;
    case Reaction::RunHere:
      if (request == Request::Browse) Browse();
      if (request == Request::OpenIni) OpenIni();
      if (request == Request::Copy) CopyDetails();
      if (request == Request::Details) {
        detailsOpen_ = !detailsOpen_;
        ShowNow();
        if (detailsOpen_) {
          // Filled while hidden, the text is scrolled to its end only now
          // that it has a size: the result block shows first.
          const HWND output = GetDlgItem(window_, kOutputId);
          SetFocus(output);
          const auto end = static_cast<WPARAM>(GetWindowTextLengthW(output));
          SendMessageW(output, EM_SETSEL, end, static_cast<LPARAM>(end));
          SendMessageW(output, EM_SCROLLCARET, 0, 0);
        }
      }
      return;
    case Reaction::CloseNow:
      DestroyWindow(window_);
      return;
    case Reaction::CloseLater:
    case Reaction::Ignore:
      return;
  }
}

void MainWindow::OnCommand(int id) {
  switch (id) {
    case kRemoveId:
      Ask(Request::Remove);
      return;
    case kRestoreId:
      Ask(Request::Restore);
      return;
    case kCloseId:
      Ask(Request::Close);
      return;
    case kBrowseId:
      Ask(Request::Browse);
      return;
    case kOpenIniId:
      Ask(Request::OpenIni);
      return;
    case kAutostartId:
      Ask(shown_.autostartChecked ? Request::AutostartOff : Request::AutostartOn);
      return;
    case kRestartId:
      restartChecked_ = SendMessageW(GetDlgItem(window_, kRestartId), BM_GETCHECK, 0, 0) == BST_CHECKED;
      shown_.restartChecked = restartChecked_;
      return;
    case kDetailsId:
      Ask(Request::Details);
      return;
    case kCopyId:
      Ask(Request::Copy);
      return;
    default:
      return;
  }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED || lParam == 0) OnCommand(LOWORD(wParam));
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(DefaultId(shown_.defaultButton), DC_HASDEFID);
    case WM_CLOSE:
      Ask(Request::Close);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && worker_ && stamps_) Refresh(true);
      break;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED && font_ != nullptr) Arrange();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
      const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
      const int dpi = static_cast<int>(dpi_);
      const int fixed = MulDiv(FixedHeight(bands_), dpi, 96);
      RECT least{0, 0, MulDiv(kMinWidth, dpi, 96),
                 fixed + (bands_.detailsOpen ? MulDiv(kDetailsMinHeight, dpi, 96) : 0)};
      AdjustWindowRectEx(&least, style, FALSE, exStyle);
      limits->ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
      // Closed details leave no room to fill: the height is the content's.
      if (!bands_.detailsOpen) limits->ptMaxTrackSize.y = least.bottom - least.top;
      return 0;
    }
    case kWorkDone:
      Finish(std::unique_ptr<Done>(reinterpret_cast<Done*>(lParam)));
      return 0;
    case kWorkLines: {
      const std::unique_ptr<WideString> lines(reinterpret_cast<WideString*>(lParam));
      // Its end brings all of them again.
      if (session_.busy) {
        linesSoFar_ = *lines;
        ShowNow();
      }
      return 0;
    }
    case kAsk:
      return AskYesNo(static_cast<Question>(wParam)) ? 1 : 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Arrange();
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

int MainWindow::Run(int show, RunSettings& settings) {
  settings_ = &settings;
  CreateControls();
  Arrange();
  {
    RECT outer{0, 0, MulDiv(kMinWidth, static_cast<int>(dpi_), 96),
               MulDiv(FixedHeight(bands_), static_cast<int>(dpi_), 96)};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
    SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
  const std::wstring instance = ToWide(InstanceName(FreshInstallation(settings).folder));
  SetPropW(window_, kFolderProperty,
           reinterpret_cast<HANDLE>(static_cast<INT_PTR>(GlobalAddAtomW(instance.c_str()))));
  worker_ = std::make_unique<Worker>();
  session_.busy = true;
  ShowNow();
  ShowWindow(window_, show);
  UpdateWindow(window_);
  // The first look is work as any other: the buttons come on with its end,
  // and the keyboard starts at the default button.
  focusBeforeWork_ = GetDlgItem(window_, kCloseId);
  SetFocus(focusBeforeWork_);
  worker_->Post([window = window_, &settings] {
    auto done = std::make_unique<Done>();
    done->operation = true;
    Look(settings, *done);
    PostMessageW(window, kWorkDone, 0, reinterpret_cast<LPARAM>(done.release()));
  });

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Enter, Esc and the mnemonics, as in a dialog.
    if (IsDialogMessageW(window_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The worker ends with the job it runs; no operation is cut off.
  worker_.reset();
  return 0;
}

// Brings the window of another start for the same installation to the
// front: true when there is one.
bool BringOtherToFront(const std::wstring& instance) {
  struct Search {
    std::wstring instance;
    HWND found = nullptr;
  } search{instance, nullptr};
  EnumWindows(
      [](HWND candidate, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        wchar_t className[64];
        if (GetClassNameW(candidate, className, 64) == 0 || lstrcmpW(className, kClassName) != 0) {
          return TRUE;
        }
        const auto atom = static_cast<ATOM>(reinterpret_cast<INT_PTR>(GetPropW(candidate, kFolderProperty)));
        wchar_t name[MAX_PATH + 1];
        if (atom != 0 && GlobalGetAtomNameW(atom, name, MAX_PATH + 1) != 0 &&
            lstrcmpiW(name, s->instance.c_str()) == 0) {
          s->found = candidate;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return false;
  if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
  SetForegroundWindow(search.found);
  return true;
}


}  // namespace

std::optional<int> RunMainWindow(void* module) {
  const auto instance = static_cast<HINSTANCE>(module);
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);
  MainWindow window(instance);
  if (!window.Create()) return std::nullopt;

  if (!AfxWinInit(module, nullptr, platform::OwnCommandLine(), 0)) {
    MessageBoxW(nullptr, ToWide(operation_text::kFrameworkFailed).c_str(), ToWide(WindowTitle()).c_str(),
                MB_OK | MB_ICONERROR);
    return exit_code::kFrameworkFailed;
  }
  ConfigureAsWindowless();
  // The window says what the configuration would print.
  DroppingReporter dropped;
  RunSettings settings{ConfigureSettings(dropped), std::nullopt};

  const std::wstring instanceName =
      ToWide(InstanceName(FreshInstallation(settings).folder));
  const platform::win32::UniqueHandle instanceLock(
      CreateMutexW(nullptr, FALSE, instanceName.c_str()));
  if (GetLastError() == ERROR_ALREADY_EXISTS && BringOtherToFront(instanceName)) return 0;

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
  const int code = window.Run(show, settings);
  CoUninitialize();
  return code;
}

}  // namespace window
