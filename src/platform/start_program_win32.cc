#include "platform/start_program.h"

#include <windows.h>
#include <exdisp.h>
#include <oleauto.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <string>

#include "platform/win32_handle.h"

namespace platform {

namespace {

// A COM interface pointer, released when dropped.
template <class Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Interface* operator->() const { return pointer_; }
  Interface* Get() const { return pointer_; }
  void** Out() { return reinterpret_cast<void**>(&pointer_); }
  Interface** OutTyped() { return &pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

// A BSTR freed when dropped.
class UniqueBstr {
 public:
  explicit UniqueBstr(const std::wstring& text) : text_(SysAllocString(text.c_str())) {}
  UniqueBstr(const UniqueBstr&) = delete;
  UniqueBstr& operator=(const UniqueBstr&) = delete;
  ~UniqueBstr() { SysFreeString(text_); }
  BSTR Get() const { return text_; }

 private:
  BSTR text_;
};

// COM for this thread, for as long as the object lives.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  bool Ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

VARIANT TextVariant(BSTR text) {
  VARIANT variant;
  VariantInit(&variant);
  variant.vt = VT_BSTR;
  variant.bstrVal = text;
  return variant;
}

unsigned FromHresult(HRESULT result) {
  if (HRESULT_FACILITY(result) == FACILITY_WIN32) return HRESULT_CODE(result);
  return static_cast<unsigned>(ERROR_GEN_FAILURE);
}

}  // namespace

unsigned StartDetached(WideView exe, WideView folder) {
  std::wstring commandLine = L"\"" + win32::ToWide(exe) + L"\"";
  const std::wstring directory = win32::ToWide(folder);
  // The messenger outlives this program: it gets the null device for its
  // standard handles, never this program's pipes or console, which it would
  // otherwise keep open. Only these handles are inheritable.
  SECURITY_ATTRIBUTES inheritable = {};
  inheritable.nLength = sizeof inheritable;
  inheritable.bInheritHandle = TRUE;
  win32::UniqueHandle nothing(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                          OPEN_EXISTING, 0, nullptr));
  if (!nothing.Valid()) return static_cast<unsigned>(GetLastError());
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing.Get();
  startup.hStdOutput = nothing.Get();
  startup.hStdError = nothing.Get();
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(win32::ToWide(exe).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                      DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP, nullptr, directory.c_str(),
                      &startup, &started)) {
    return static_cast<unsigned>(GetLastError());
  }
  win32::UniqueHandle process(started.hProcess);
  win32::UniqueHandle thread(started.hThread);
  return kErrorSuccess;
}

// The documented way from an elevated process to a program that runs as the
// desktop's user: ask Explorer, which is not elevated, to start it.
unsigned StartThroughDesktopShell(WideView exe, WideView folder) {
  ComApartment apartment;
  if (!apartment.Ready()) return static_cast<unsigned>(ERROR_GEN_FAILURE);

  ComPtr<IShellWindows> windows;
  HRESULT result = CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                    IID_IShellWindows, windows.Out());
  if (FAILED(result)) return FromHresult(result);

  VARIANT empty;
  VariantInit(&empty);
  long window = 0;
  ComPtr<IDispatch> desktop;
  result = windows->FindWindowSW(&empty, &empty, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                                 desktop.OutTyped());
  if (result != S_OK || desktop.Get() == nullptr) return static_cast<unsigned>(ERROR_NOT_FOUND);

  ComPtr<IServiceProvider> services;
  result = desktop->QueryInterface(IID_IServiceProvider, services.Out());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellBrowser> browser;
  result = services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.Out());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellView> view;
  result = browser->QueryActiveShellView(view.OutTyped());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IDispatch> background;
  result = view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.Out());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellFolderViewDual> folderView;
  result = background->QueryInterface(IID_IShellFolderViewDual, folderView.Out());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IDispatch> application;
  result = folderView->get_Application(application.OutTyped());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellDispatch2> shell;
  result = application->QueryInterface(IID_IShellDispatch2, shell.Out());
  if (FAILED(result)) return FromHresult(result);

  const UniqueBstr file(win32::ToWide(exe));
  const UniqueBstr noArguments(L"");
  const UniqueBstr directory(win32::ToWide(folder));
  const UniqueBstr operation(L"open");
  VARIANT show;
  VariantInit(&show);
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  result = shell->ShellExecute(file.Get(), TextVariant(noArguments.Get()),
                               TextVariant(directory.Get()), TextVariant(operation.Get()), show);
  return SUCCEEDED(result) ? kErrorSuccess : FromHresult(result);
}

}  // namespace platform
