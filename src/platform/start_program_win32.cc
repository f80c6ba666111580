#include "platform/start_program.h"

#include <windows.h>
#include <exdisp.h>
#include <oleauto.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <string>

#include "platform/handle_win32.h"
#include "platform/scope_exit.h"
#include "platform/system_library_win32.h"
#include "platform/wide_win32.h"

namespace platform {

namespace {

template <class Interface>
void ReleaseInterface(Interface* pointer) {
  pointer->Release();
}

// A COM interface pointer, released when dropped.
template <class Interface>
using ComPtr = UniqueAny<Interface*, ReleaseInterface<Interface>>;

// For the calls that hand an interface out as void**.
template <class Interface>
void** PutAny(ComPtr<Interface>& pointer) {
  return reinterpret_cast<void**>(pointer.Put());
}

// COM and automation, loaded only for the one call that starts a program
// through the desktop's shell: imported, ole32 and oleaut32 (and what they
// pull in) would be loaded at every start. It must outlive every COM object,
// string and the apartment of the call.
struct Com {
  win32::SystemLibrary ole{L"ole32.dll"};
  win32::SystemLibrary automation{L"oleaut32.dll"};
  decltype(CoInitializeEx)* initialize = ole.Function<decltype(CoInitializeEx)>("CoInitializeEx");
  decltype(CoUninitialize)* uninitialize =
      ole.Function<decltype(CoUninitialize)>("CoUninitialize");
  decltype(CoCreateInstance)* createInstance =
      ole.Function<decltype(CoCreateInstance)>("CoCreateInstance");
  decltype(SysAllocString)* allocString =
      automation.Function<decltype(SysAllocString)>("SysAllocString");
  decltype(SysFreeString)* freeString =
      automation.Function<decltype(SysFreeString)>("SysFreeString");
  decltype(VariantInit)* variantInit = automation.Function<decltype(VariantInit)>("VariantInit");

  bool Ready() const {
    return initialize != nullptr && uninitialize != nullptr && createInstance != nullptr &&
           allocString != nullptr && freeString != nullptr && variantInit != nullptr;
  }
  // Why Ready() is false.
  unsigned Error() const {
    const DWORD error = !ole.Loaded() ? ole.Error() : automation.Error();
    return static_cast<unsigned>(error != ERROR_SUCCESS ? error : ERROR_PROC_NOT_FOUND);
  }
};

VARIANT TextVariant(const Com& com, BSTR text) {
  VARIANT variant;
  com.variantInit(&variant);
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
  win32::UniqueFileHandle nothing(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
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
  const win32::UniqueHandle process(started.hProcess);
  const win32::UniqueHandle thread(started.hThread);
  return kErrorSuccess;
}

// The documented way from an elevated process to a program that runs as the
// desktop's user: ask Explorer, which is not elevated, to start it.
unsigned StartThroughDesktopShell(WideView exe, WideView folder) {
  const Com com;
  if (!com.Ready()) return com.Error();
  // COM for this thread until every object and string below is let go.
  // The functions come from the libraries loaded above, so no handle type
  // can name them.
  const HRESULT apartment = com.initialize(nullptr, COINIT_APARTMENTTHREADED);
  const ScopeExit leaveApartment([&] {
    if (SUCCEEDED(apartment)) com.uninitialize();
  });
  if (FAILED(apartment) && apartment != RPC_E_CHANGED_MODE) {
    return static_cast<unsigned>(ERROR_GEN_FAILURE);
  }

  ComPtr<IShellWindows> windows;
  HRESULT result = com.createInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER,
                                      IID_IShellWindows, PutAny(windows));
  if (FAILED(result)) return FromHresult(result);

  VARIANT empty;
  com.variantInit(&empty);
  long window = 0;
  ComPtr<IDispatch> desktop;
  result = windows->FindWindowSW(&empty, &empty, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH,
                                 desktop.Put());
  if (result != S_OK || desktop.Get() == nullptr) return static_cast<unsigned>(ERROR_NOT_FOUND);

  ComPtr<IServiceProvider> services;
  result = desktop->QueryInterface(IID_IServiceProvider, PutAny(services));
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellBrowser> browser;
  result = services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, PutAny(browser));
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellView> view;
  result = browser->QueryActiveShellView(view.Put());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IDispatch> background;
  result = view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, PutAny(background));
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellFolderViewDual> folderView;
  result = background->QueryInterface(IID_IShellFolderViewDual, PutAny(folderView));
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IDispatch> application;
  result = folderView->get_Application(application.Put());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IShellDispatch2> shell;
  result = application->QueryInterface(IID_IShellDispatch2, PutAny(shell));
  if (FAILED(result)) return FromHresult(result);

  const BSTR file = com.allocString(win32::ToWide(exe).c_str());
  const BSTR noArguments = com.allocString(L"");
  const BSTR directory = com.allocString(win32::ToWide(folder).c_str());
  const BSTR operation = com.allocString(L"open");
  const ScopeExit freeTexts([&] {
    for (const BSTR text : {operation, directory, noArguments, file}) com.freeString(text);
  });
  VARIANT show;
  com.variantInit(&show);
  show.vt = VT_I4;
  show.lVal = SW_SHOWNORMAL;
  result = shell->ShellExecute(file, TextVariant(com, noArguments),
                               TextVariant(com, directory), TextVariant(com, operation), show);
  return SUCCEEDED(result) ? kErrorSuccess : FromHresult(result);
}

}  // namespace platform
