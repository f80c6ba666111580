// The Win32 view of the window: it copies window::Screen onto its
// controls, hands clicks to window::React, and runs the operations on one
// worker thread, so that the window repaints and moves while they wait.
#include "window/main_window.h"

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "operations/exit_codes.h"
#include "operations/framework.h"
#include "operations/messages.h"
#include "report/reporter.h"
#include "platform/module.h"
#include "platform/handle_win32.h"
#include "platform/wide_win32.h"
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
static_assert(kSettingsNoteId == kSwitchFirstId + static_cast<int>(kSwitchCount));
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
  std::optional<WideString> lines;
};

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

// Where each control sits, in units of 1/96 inch.
struct Place {
  int id;
  int x, y, width, height;
};
constexpr int kWidth = 600;
constexpr int kHeight = 560;
constexpr int kRowTop = 92;
constexpr int kRowHeight = 24;
constexpr int kSwitchTop = kRowTop + 3 * kRowHeight + 14;

std::vector<Place> Layout() {
  std::vector<Place> places = {
      {kFolderLabelId, 12, 14, 90, 20},   {kFolderEditId, 104, 12, 360, 24},
      {kBrowseId, 472, 11, 116, 26},      {kFolderNoteId, 104, 40, 484, 20},
      {kHeaderFileId, 12, 68, 120, 20},   {kHeaderStateId, 140, 68, 200, 20},
      {kHeaderBackupId, 348, 68, 240, 20},
  };
  for (int row = 0; row < static_cast<int>(kFileCount); ++row) {
    const int y = kRowTop + row * kRowHeight;
    places.push_back({kRowFirstId + 3 * row, 12, y, 120, 20});
    places.push_back({kRowFirstId + 3 * row + 1, 140, y, 200, 20});
    places.push_back({kRowFirstId + 3 * row + 2, 348, y, 240, 20});
  }
  places.push_back({kSwitchesLabelId, 12, kSwitchTop, 60, 20});
  for (int i = 0; i < static_cast<int>(kSwitchCount); ++i) {
    places.push_back({kSwitchFirstId + i, 80 + (i % 3) * 170, kSwitchTop + (i / 3) * 24, 166, 22});
  }
  places.push_back({kSettingsNoteId, 80, kSwitchTop + 52, 340, 36});
  places.push_back({kOpenIniId, 428, kSwitchTop + 50, 160, 26});
  places.push_back({kAutostartId, 12, kSwitchTop + 92, 400, 22});
  places.push_back({kOutputLabelId, 12, kSwitchTop + 122, 200, 20});
  places.push_back({kOutputId, 12, kSwitchTop + 144, 576, kHeight - kSwitchTop - 144 - 50});
  places.push_back({kBusyId, 12, kHeight - 38, 180, 22});
  places.push_back({kRemoveId, 200, kHeight - 42, 126, 30});
  places.push_back({kRestoreId, 332, kHeight - 42, 126, 30});
  places.push_back({kCloseId, 464, kHeight - 42, 124, 30});
  return places;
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
  void Show(const Screen& screen);
  void OnCommand(int id);
  void Ask(Request request);
  void StartWork(Request request, const WideString& folder = {});
  void Refresh(bool onlyIfChanged);
  void Finish(std::unique_ptr<Done> done);
  bool AskYesNo(Question question);
  void Browse();
  void OpenIni();
  Questions WorkerQuestions();

  HINSTANCE instance_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  HWND focusBeforeWork_ = nullptr;
  Session session_;
  Snapshot snapshot_;
  Screen shown_;
  WideString lastLines_;
  bool folderChosen_ = false;
  std::optional<Stamps> stamps_;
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
                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, CW_USEDEFAULT,
                            CW_USEDEFAULT, kWidth, kHeight, nullptr, nullptr, instance_, this);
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
  // Made in the order the tab key goes, top to bottom. The check boxes of
  // the switches show and never edit: plain (not automatic) boxes, out of
  // the tab order, that no click changes.
  std::vector<Control> controls = {
      {kFolderLabelId, L"STATIC", kChild | SS_LEFT, 0, window_text::kFolderLabel},
      {kFolderEditId, L"EDIT", kChild | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
       u""},
      {kBrowseId, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, window_text::kBrowseWithMnemonic},
      {kFolderNoteId, L"STATIC", kLabel, 0, u""},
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
  controls.push_back({kSettingsNoteId, L"STATIC", kLabel, 0, u""});
  controls.push_back({kOpenIniId, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, window_text::kOpenIni});
  controls.push_back({kAutostartId, L"BUTTON", kChild | WS_TABSTOP | BS_CHECKBOX, 0, window_text::kAutostart});
  controls.push_back({kOutputLabelId, L"STATIC", kLabel, 0, window_text::kOutputLabel});
  controls.push_back({kOutputId, L"EDIT",
                      kChild | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      WS_EX_CLIENTEDGE, u""});
  controls.push_back({kBusyId, L"STATIC", kLabel, 0, u""});
  controls.push_back({kRemoveId, L"BUTTON", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, window_text::kRemove});
  controls.push_back({kRestoreId, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, window_text::kRestore});
  controls.push_back({kCloseId, L"BUTTON", kChild | WS_TABSTOP | BS_PUSHBUTTON, 0, window_text::kClose});
  for (const Control& control : controls) {
    const std::wstring text = ToWide(control.text);
    CreateWindowExW(control.exStyle, control.className, text.c_str(), control.style, 0, 0, 10, 10,
                    window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance_,
                    nullptr);
  }
}

// Sizes and places everything for the monitor's DPI, in the system's
// message font.
void MainWindow::Arrange() {
  const UINT dpi = DpiOf(window_);
  const HFONT font = MessageFont(dpi);
  for (const Place& place : Layout()) {
    const HWND control = GetDlgItem(window_, place.id);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    MoveWindow(control, MulDiv(place.x, dpi, 96), MulDiv(place.y, dpi, 96),
               MulDiv(place.width, dpi, 96), MulDiv(place.height, dpi, 96), TRUE);
  }
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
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

void MainWindow::Show(const Screen& screen) {
  shown_ = screen;
  SetText(window_, kFolderEditId, screen.folderText);
  SetText(window_, kFolderNoteId, screen.folderNote);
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
    Check(window_, id, screen.switches[i].checked);
    // A switch in neither source shows as an empty, greyed box.
    Enable(window_, id, screen.switches[i].present);
  }
  SetText(window_, kSettingsNoteId, screen.settingsNote);
  SetText(window_, kBusyId, screen.busyText);
  if (SetText(window_, kOutputId, screen.output)) {
    // The result block is at the end: show it.
    const HWND output = GetDlgItem(window_, kOutputId);
    const auto end = static_cast<WPARAM>(GetWindowTextLengthW(output));
    SendMessageW(output, EM_SETSEL, end, static_cast<LPARAM>(end));
    SendMessageW(output, EM_SCROLLCARET, 0, 0);
  }
  Check(window_, kAutostartId, screen.autostartChecked);
  const HWND focus = GetFocus();
  if (!screen.busyText.empty() && focus != nullptr && focusBeforeWork_ == nullptr) {
    focusBeforeWork_ = focus;
  }
  Enable(window_, kBrowseId, screen.browseEnabled);
  Enable(window_, kOpenIniId, screen.openIniEnabled);
  Enable(window_, kRemoveId, screen.removeEnabled);
  Enable(window_, kRestoreId, screen.restoreEnabled);
  Enable(window_, kAutostartId, screen.autostartEnabled);
  Enable(window_, kCloseId, screen.closeEnabled);
  // A button that was disabled under the focus leaves the keyboard nowhere:
  // it goes to the close button meanwhile, and back when the work is done.
  if (screen.busyText.empty() && focusBeforeWork_ != nullptr && IsWindowEnabled(focusBeforeWork_)) {
    SetFocus(focusBeforeWork_);
    focusBeforeWork_ = nullptr;
  } else if (focus != nullptr && !IsWindowEnabled(focus)) {
    SetFocus(GetDlgItem(window_, kCloseId));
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
  RunSettings* const settings = settings_;
  Show(Present(snapshot_, true, lastLines_));
  worker_->Post([window, questions, request, folder, chosen, settings] {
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
        result = RemoveAds(*settings, questions, shown);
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
      case Request::Close:
        break;
    }
    done->lines = std::move(result.lines);
    done->snapshot = ReadSnapshot(*settings);
    done->stamps = StampFiles(*settings);
    PostMessageW(window, kWorkDone, 0, reinterpret_cast<LPARAM>(done.release()));
  });
}

// A look at the files off the window's thread; with `onlyIfChanged` they
// are judged again only when one's size or time differs from the last look.
void MainWindow::Refresh(bool onlyIfChanged) {
  const HWND window = window_;
  const std::optional<Stamps> before = onlyIfChanged ? stamps_ : std::nullopt;
  RunSettings* const settings = settings_;
  worker_->Post([window, before, settings] {
    auto done = std::make_unique<Done>();
    done->stamps = StampFiles(*settings);
    if (before && *before == *done->stamps) {
      done->changed = false;
    } else {
      done->snapshot = ReadSnapshot(*settings);
    }
    PostMessageW(window, kWorkDone, 0, reinterpret_cast<LPARAM>(done.release()));
  });
}

void MainWindow::Finish(std::unique_ptr<Done> done) {
  if (done->stamps) stamps_ = done->stamps;
  if (done->changed) snapshot_ = done->snapshot;
  if (done->lines) lastLines_ = *done->lines;
  if (done->operation && WorkEnded(session_)) {
    DestroyWindow(window_);
    return;
  }
  if (done->changed || done->operation) Show(Present(snapshot_, session_.busy, lastLines_));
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

void MainWindow::Ask(Request request) {
  switch (React(session_, shown_, request)) {
    case Reaction::StartWork:
      StartWork(request);
      return;
    case Reaction::RunHere:
      if (request == Request::Browse) Browse();
      if (request == Request::OpenIni) OpenIni();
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
    default:
      return;
  }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED || lParam == 0) OnCommand(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      Ask(Request::Close);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && worker_ && stamps_) Refresh(true);
      break;
    case kWorkDone:
      Finish(std::unique_ptr<Done>(reinterpret_cast<Done*>(lParam)));
      return 0;
    case kWorkLines: {
      const std::unique_ptr<WideString> lines(reinterpret_cast<WideString*>(lParam));
      // Its end brings all of them again.
      if (session_.busy) {
        lastLines_ = *lines;
        Show(Present(snapshot_, true, lastLines_));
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

// The size of the whole window whose client area is the layout at `dpi`.
SIZE OuterSize(HWND window, UINT dpi) {
  RECT rect{0, 0, MulDiv(kWidth, dpi, 96), MulDiv(kHeight, dpi, 96)};
  AdjustWindowRectEx(&rect, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  return {rect.right - rect.left, rect.bottom - rect.top};
}

int MainWindow::Run(int show, RunSettings& settings) {
  settings_ = &settings;
  CreateControls();
  Arrange();
  const SIZE size = OuterSize(window_, DpiOf(window_));
  SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
  const std::wstring instance = ToWide(InstanceName(FreshInstallation(settings).folder));
  SetPropW(window_, kFolderProperty,
           reinterpret_cast<HANDLE>(static_cast<INT_PTR>(GlobalAddAtomW(instance.c_str()))));
  worker_ = std::make_unique<Worker>();
  session_.busy = true;
  Show(Present(snapshot_, true, lastLines_));
  ShowWindow(window_, show);
  UpdateWindow(window_);
  // The keyboard starts at the top, as the tab order goes.
  SetFocus(GetDlgItem(window_, kFolderEditId));
  // The first look is work as any other: the buttons come on with its end.
  worker_->Post([window = window_, &settings] {
    auto done = std::make_unique<Done>();
    done->operation = true;
    done->snapshot = ReadSnapshot(settings);
    done->stamps = StampFiles(settings);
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
