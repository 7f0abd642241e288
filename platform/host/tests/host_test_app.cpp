// An extension module for the host's tests built on the SDK's application class: its
// commands and functions come from static tables, and one command walks the host's
// menu groups through the host application's automation object.
#include "com/com.h"
#include "host/host_application.h"
#include "pwsdk/editor.h"

namespace {

void cmdHello() { pwutPrintf(L"\nhello from the application class"); }

// Loads the kit's menu file as a group, first unloading a group of its name.
void cmdMenu() {
  IDispatch* dispatch = pwedGetPwhostWinApp()->GetIDispatch(true);
  if (dispatch == nullptr) {
    pwutPrintf(L"\nno host automation");
    return;
  }
  CComQIPtr<IPwApplication> app(dispatch);
  dispatch->Release();
  wchar_t path[256] = L"";
  CComPtr<IPwMenuGroups> groups;
  if (!app || pwedFindFile(L"GWX_Extension.cui", path) != RTNORM || FAILED(app->get_MenuGroups(&groups))) {
    pwutPrintf(L"\nError... %ls missing.\n", L"GWX_Extension.cui");
    return;
  }
  long count = 0;
  groups->get_Count(&count);
  for (long i = count - 1; i >= 0; --i) {
    CComPtr<IPwMenuGroup> group;
    CComBSTR name;
    if (FAILED(groups->Item(i, &group)) || FAILED(group->get_Name(&name))) continue;
    if (std::wstring(name.m_str) != L"GWX_EXTENSION") continue;
    pwutPrintf(L"\nUnloading... %ls%ls", name.m_str, SUCCEEDED(group->Unload()) ? L" -> OK" : L" -> NOK");
  }
  CComPtr<IPwMenuGroup> loaded;
  const HRESULT hr = groups->Load(CComBSTR(path), VARIANT_FALSE, &loaded);
  pwutPrintf(L"\nLoading... %ls%ls", L"GWX_Extension.cui", SUCCEEDED(hr) ? L" -> OK" : L" -> NOK");
}

int lispEcho() {
  const resbuf* args = pwedGetArgs();
  return args ? pwedRetVal(args) : pwedRetNil();
}

const PwxCommandEntry kCommands[] = {
    PWXCOMMAND(L"TESTAPP", L"APPHELLO", L"HALLO", PWRX_CMD_TRANSPARENT, cmdHello),
    PWXCOMMAND(L"TESTAPP", L"APPMENU", L"APPMENU", PWRX_CMD_TRANSPARENT, cmdMenu),
    // Refused by the stack (the host has LINE): left out, and the rest still comes.
    PWXCOMMAND(L"TESTAPP", L"LINE", L"APPLINE", PWRX_CMD_MODAL, cmdHello),
};

const PwsSymbolEntry kFunctions[] = {PWSSYMBOL(L"AppEcho", lispEcho, false, -1)};

class TestApp : public PwRxPwxApp {
 public:
  TestApp() : PwRxPwxApp(kCommands, kFunctions) {}
  PwRx::AppRetCode On_kInitAppMsg(void* appId) override {
    const PwRx::AppRetCode rc = PwRxPwxApp::On_kInitAppMsg(appId);
    pwutPrintf(L"host_test_app: %d command(s) registered\n", registeredCommands());
    return rc;
  }
};

TestApp theApp;

}  // namespace

PWRX_IMPLEMENT_APP_ENTRYPOINT(theApp)
