/*
 * Connects the module to its host. The init message registers the commands and script functions,
 * prepares the reactor classes and switches the reactor on; the unload message takes the command
 * group away again and frees what the module holds. The script functions turn their first argument
 * into an alignment handle through one shared helper and then read or write lanes by that handle.
 * They tell an error before returning RTERROR, so the caller sees a reason.
 */
#include "lanes/commands/shell.h"

#include <string>
#include <vector>

#include "com/safearray.h"
#include "common/core/cxmsg.h"
#include "common/plugin/host_catalogue.h"
#include "common/plugin/register_command.h"
#include "lanes/commands/check_standard.h"
#include "lanes/core/lane_entries.h"
#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/lanes_export.h"
#include "lanes/plugin/messages.h"
#include "lanes/plugin/module_state.h"
#include "lanes/plugin/reactors.h"
#include "lanes/plugin/record_access.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_lisp.h"
#include "pwsdk/ed/ut_printf.h"
#include "text/encoding.h"

namespace lanes {
namespace {

// Adding a command takes a row here and a body; registration and removal go by the group and need
// no change.
constexpr reb::CommandEntry kCommands[] = {
    {L"GWX_LANES", cmdLanes},
    {L"GWX_COUNTRY", cmdCountry},
    {L"GWX_EXTENSIONVER", cmdExtensionVer},
    {L"GWX_LANESTEST", cmdLanesTest},
    {kCheckStandardCommand, cmdCheckStandard},
};

// The alignment a script function's first argument names, by its handle or its name;
// empty once the error is told.
CString alignmentArgument(const resbuf* arg, const wchar_t* function) {
  CString problem;
  if (arg == nullptr || arg->restype != RTSTR || arg->resval.rstring == nullptr) {
    problem.Format(L"%ls: an alignment's handle or name is needed", function);
    pwdbFail(problem);
    return CString();
  }
  const CString text(arg->resval.rstring);
  const NamedAlignment found = findAlignmentByHandleOrName(text);
  // Tested before the empty handle, so two alignments called "Main" are reported as ambiguous and
  // not as unknown.
  if (found.sameName > 1)
    problem.Format(L"%ls: %d alignments are named \"%ls\"; give the handle of one", function, found.sameName,
                   text.GetString());
  else if (found.handle.IsEmpty())
    problem.Format(L"%ls: \"%ls\" is neither the handle nor the name of an alignment", function, text.GetString());
  if (!problem.IsEmpty()) pwdbFail(problem);
  return found.handle;
}

// (gwx_getlanes "HANDLE-OR-NAME"): the alignment's lanes as getLanes gives them, one
// line a lane on the command line; the value is the lane count.
int lispGetLanes() {
  const CString handle = alignmentArgument(pwedGetArgs(), L"gwx_getlanes");
  if (handle.IsEmpty()) return RTERROR;
  SAFEARRAY* rows = nullptr;
  const int count = getLanesArray(WideToAnsi(handle.GetString()).c_str(), &rows);
  // With no array the bound stays -1 and the loop does not run. Three lanes give an upper bound of
  // 2, so rows 0 to 2 are printed; the dimension argument itself counts from 1.
  LONG last = -1;
  if (rows) SafeArrayGetUBound(rows, 1, &last);
  for (LONG i = 0; i <= last; ++i) {
    // Made afresh for each row: SafeArrayGetElement copies into the variant without clearing it,
    // and the destructors free the label string at the end of the pass.
    CComVariant cells[4];
    for (LONG c = 0; c < 4; ++c) {
      const LONG at[2] = {i, c};
      SafeArrayGetElement(rows, at, &cells[c]);
    }
    CString label(cells[1].bstrVal);
    pwutPrintf(L"%d \"%ls\" %g %d\n", int(cells[0].lVal), label.GetString(), cells[2].dblVal, int(cells[3].lVal));
  }
  // The array belongs to the caller of getLanesArray, so it is destroyed here, after the last
  // element was copied out.
  if (rows) SafeArrayDestroy(rows);
  return pwedRetInt(count);
}

// (gwx_setlanes "HANDLE-OR-NAME" "NUMBER LABEL WIDTH DRIVING;..."): stores the
// alignment's lanes as the lane dialog would; the value is the number of lanes stored.
// A malformed entry is told and nothing is stored.
int lispSetLanes() {
  const resbuf* arg = pwedGetArgs();
  // Script arguments arrive as a linked list, so the lane text is the node after the alignment's.
  const resbuf* text = arg ? arg->rbnext : nullptr;
  if (text == nullptr || text->restype != RTSTR || text->resval.rstring == nullptr) {
    pwdbFail(L"gwx_setlanes: an alignment's handle or name and the lanes are needed");
    return RTERROR;
  }
  const CString handle = alignmentArgument(arg, L"gwx_setlanes");
  if (handle.IsEmpty()) return RTERROR;
  std::vector<LaneEntry> entries;
  std::wstring problem;
  // The whole text is parsed before the drawing is touched, so a bad third entry cannot leave the
  // first two stored.
  if (!parseLaneEntries(text->resval.rstring, entries, problem)) {
    pwdbFail((L"gwx_setlanes: " + problem).c_str());
    return RTERROR;
  }
  LaneList lanes;
  for (const LaneEntry& e : entries)
    lanes.append(std::to_wstring(e.number), e.label, realText(e.width), std::to_wstring(e.driving));
  const CString dict = alignmentDictionary(handle);
  // An alignment without a stored NAME gets a pass of the site collection first. Its tree is
  // released unread, so the call counts for its effect and not for its result.
  if (readRecordText(dict, L"NAME").IsEmpty() && zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
    CPtrArray sites;
    collectSitesAndAlignments(sites);
    zarn_gwx_relsites(&sites);
    zarn_gwx_releaseGrdxObject();
  }
  const int written = writeAlignmentLanes(handle, lanes);
  // An empty lane list is a valid request and answers 0 when nothing was written. A negative
  // result counts as a refusal only when there were lanes to store.
  if (written <= 0 && !lanes.count()) return pwedRetInt(0);
  if (written < 0) {
    pwdbFail(L"gwx_setlanes: the drawing refused the lanes");
    return RTERROR;
  }
  return pwedRetInt(written);
}

const PwsSymbolEntry kFunctions[] = {PWSSYMBOL(L"gwx_getlanes", lispGetLanes, false, -1),
                                     PWSSYMBOL(L"gwx_setlanes", lispSetLanes, false, -1)};

// The reactor flag goes up only after both reactor classes have been initialised.
void initialise(void* appId) {
  reb::unlockApplicationMdiAware(appId);
  connectCxMsgToHost();
  reb::registerCommands(kCommandGroup, kCommands, kCommandFlags);
  pwedDefineSymbols(kFunctions);
  initHAlignmentReactorClass();
  initLaneHatchReactorClass();
  lanesReactorEnabled = true;
  releaseRoadwayApplication();
}

// Mirrors initialise, with the reactor switched off first. The command group has to go because its
// entries point at functions in this library; the stack pointer can be null, and then there is no
// group to remove.
void unload() {
  lanesReactorEnabled = false;
  zarn_gwx_releaseGrdxObject();
  if (PwEdCommandStack* stack = reb::registeredCommandStack()) stack->removeGroup(kCommandGroup);
  releaseMessages();
}

}  // namespace

// Messages other than these two need no work and are answered with kRetOK as well.
PwRx::AppRetCode entryPoint(PwRx::AppMsgCode message, void* appId) {
  if (message == PwRx::kInitAppMsg) initialise(appId);
  if (message == PwRx::kUnloadAppMsg) unload();
  return PwRx::kRetOK;
}

}  // namespace lanes
