/*
 * Connects the module to the host. entryPoint turns the host's load message into initialise, which
 * registers the commands, the lisp function and the reactor classes, and its unload message into
 * unload, which takes the commands out again. The lane reactors are switched on as the last step
 * of loading and off as the first step of unloading, so they are idle while the module is only
 * half set up.
 */
#include "lanes/plugin/shell.h"

#include "common/core/cxmsg.h"
#include "common/plugin/host_catalogue.h"
#include "lanes/plugin/reactors.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/ed_host.h"
#include "pwsdk/ed_lisp.h"
#include "pwsdk/ut_printf.h"
#include "com/safearray.h"
#include "pwsdk/rx_registry.h"
#include "reb/plugin/register_command.h"

namespace lanes {

CString currentCountry = L"DEU";
CString currentStdVer = L"0";
bool lanesReactorEnabled = false;

namespace {

CxMsgCatalogue g_catalogue(kCatalogueName);

struct Command {
  const wchar_t* name;
  PwRxFunctionPtr body;
};

// initialise registers each row under kCommandGroup, and unload removes the whole group at once,
// so a new command needs only a row here.
constexpr Command kCommands[] = {
    {L"GWX_LANES", cmdLanes},
    {L"GWX_COUNTRY", cmdCountry},
    {L"GWX_EXTENSIONVER", cmdExtensionVer},
    {L"GWX_LANESTEST", cmdLanesTest},
};

// (gwx_getlanes "HANDLE"): the alignment's lanes as getLanes gives them, one line a
// lane on the command line; the value is the lane count.
int lispGetLanes() {
  const resbuf* arg = pwedGetArgs();
  if (arg == nullptr || arg->restype != RTSTR || arg->resval.rstring == nullptr) {
    pwdbFail(L"gwx_getlanes: an alignment handle is needed");
    return RTERROR;
  }
  std::string handle;
  // Each wide character is cut to one char, which loses nothing for a handle, as it consists of
  // hexadecimal digits.
  for (const wchar_t* c = arg->resval.rstring; *c; ++c) handle.push_back(char(*c));
  SAFEARRAY* rows = nullptr;
  const int count = getLanesArray(handle.c_str(), &rows);
  // With last at -1 the loop below does not run when no array came back. For three lanes the upper
  // bound is 2 and the rows 0 to 2 are printed.
  LONG last = -1;
  if (rows) SafeArrayGetUBound(rows, 1, &last);
  for (LONG i = 0; i <= last; ++i) {
    // SafeArrayGetElement hands out copies, and the CComVariants free them, strings included, at
    // the end of each row.
    CComVariant cells[4];
    for (LONG c = 0; c < 4; ++c) {
      const LONG at[2] = {i, c};
      SafeArrayGetElement(rows, at, &cells[c]);
    }
    CString label(cells[1].bstrVal);
    pwutPrintf(L"%d \"%ls\" %g %d\n", int(cells[0].lVal), label.GetString(), cells[2].dblVal, int(cells[3].lVal));
  }
  if (rows) SafeArrayDestroy(rows);
  return pwedRetInt(count);
}

const PwsSymbolEntry kFunctions[] = {PWSSYMBOL(L"gwx_getlanes", lispGetLanes, false, -1)};

void initialise(void* appId) {
  if (auto* linker = PwRxDynamicLinker::cast(pwrxSysRegistry()->at(PWRX_DYNAMIC_LINKER))) {
    linker->unlockApplication(appId);
    linker->registerAppMDIAware(appId);
  }
  connectCxMsgToHost();
  for (const Command& c : kCommands) reb::registerCommand(kCommandGroup, c.name, c.name, kCommandFlags, c.body, -1);
  pwedDefineSymbols(kFunctions);
  initHAlignmentReactorClass();
  initLaneHatchReactorClass();
  lanesReactorEnabled = true;
}

void unload() {
  lanesReactorEnabled = false;
  zarn_gwx_releaseGrdxObject();
  if (PwEdCommandStack* stack = reb::registeredCommandStack()) stack->removeGroup(kCommandGroup);
  g_catalogue.release();
}

}  // namespace

CString getMessageText(int number) { return g_catalogue.get(number); }

CWnd* mainWindow() { return CWnd::FromHandle(pwsw_pwhostMainWnd()); }

// Messages other than load and unload are ignored and also answered with kRetOK.
PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) initialise(appId);
  if (message == PwRx::kUnloadAppMsg) unload();
  return PwRx::kRetOK;
}

}  // namespace lanes
