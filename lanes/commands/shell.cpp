#include "lanes/commands/shell.h"

#include <sstream>

#include "com/safearray.h"
#include "common/core/cxmsg.h"
#include "common/plugin/host_catalogue.h"
#include "common/plugin/register_command.h"
#include "lanes/commands/check_standard.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/lanes_export.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/reactors.h"
#include "lanes/plugin/record_access.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_lisp.h"
#include "pwsdk/ed/rx_registry.h"
#include "pwsdk/ed/ut_printf.h"

namespace lanes {
namespace {

struct Command {
  const wchar_t* name;
  PwRxFunctionPtr body;
};

constexpr Command kCommands[] = {
    {L"GWX_LANES", cmdLanes},
    {L"GWX_COUNTRY", cmdCountry},
    {L"GWX_EXTENSIONVER", cmdExtensionVer},
    {L"GWX_LANESTEST", cmdLanesTest},
    {kCheckStandardCommand, cmdCheckStandard},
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
  for (const wchar_t* c = arg->resval.rstring; *c; ++c) handle.push_back(char(*c));
  SAFEARRAY* rows = nullptr;
  const int count = getLanesArray(handle.c_str(), &rows);
  LONG last = -1;
  if (rows) SafeArrayGetUBound(rows, 1, &last);
  for (LONG i = 0; i <= last; ++i) {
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

// (gwx_setlanes "HANDLE" "NUMBER LABEL WIDTH DRIVING;..."): stores the alignment's
// lanes as the lane dialog would; the value is the number of lanes stored.
int lispSetLanes() {
  const resbuf* arg = pwedGetArgs();
  const resbuf* text = arg ? arg->rbnext : nullptr;
  if (arg == nullptr || arg->restype != RTSTR || text == nullptr || text->restype != RTSTR) {
    pwdbFail(L"gwx_setlanes: an alignment handle and the lanes are needed");
    return RTERROR;
  }
  LaneList lanes;
  std::wistringstream all(text->resval.rstring);
  std::wstring one;
  while (std::getline(all, one, L';')) {
    std::wistringstream fields(one);
    std::wstring number, label, width, driving;
    if (!(fields >> number >> label >> width >> driving)) continue;
    lanes.append(std::to_wstring(std::wcstol(number.c_str(), nullptr, 10)), label, realText(parseDecimal(width)),
                 std::to_wstring(std::wcstol(driving.c_str(), nullptr, 10)));
  }
  const CString handle(arg->resval.rstring);
  const CString dict = alignmentDictionary(handle);
  if (readRecordText(dict, L"NAME").IsEmpty() && zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
    CPtrArray sites;
    collectSitesAndAlignments(sites);
    zarn_gwx_relsites(&sites);
    zarn_gwx_releaseGrdxObject();
  }
  const int written = writeAlignmentLanes(handle, lanes);
  if (written <= 0 && !lanes.count()) return pwedRetInt(0);
  if (written < 0) {
    pwdbFail(L"gwx_setlanes: the drawing refused the lanes");
    return RTERROR;
  }
  return pwedRetInt(written);
}

const PwsSymbolEntry kFunctions[] = {PWSSYMBOL(L"gwx_getlanes", lispGetLanes, false, -1),
                                     PWSSYMBOL(L"gwx_setlanes", lispSetLanes, false, -1)};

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
  releaseMessages();
}

}  // namespace

PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) initialise(appId);
  if (message == PwRx::kUnloadAppMsg) unload();
  return PwRx::kRetOK;
}

}  // namespace lanes
