/*
 * Offers the terrain commands on a chosen surface: editing its stored annotation settings, and
 * writing a grid of height or depth numbers. The grid can be started by a command that prompts or
 * by a Lisp call with arguments; both end in writeDepthNumberGrid.
 */
#include "tintools/commands/terrain_commands.h"

#include <string>

#include "mfc/resource_module.h"
#include "pwsdk/editor.h"
#include "text/case_folding.h"
#include "tintools/plugin/depth_grid.h"
#include "tintools/plugin/dtm_tools_record.h"
#include "tintools/ui/dtm_triang_data_dlg.h"
#include "tintools/ui/surface_chooser.h"
#include "win/module.h"

namespace tintools {

void cmdDtmTriangleAnnotation() {
  CResourceModuleScope useOwnResources(pwin::thisModule());
  const PwDbObjectId surface =
      chooseTinSurface(L"\nDGM wählen <Eingabetaste ruft Auswahlliste auf>: ", L"\nDGM abwählen: ");
  if (surface.isNull()) return;
  DtmToolsSettings settings;
  // The record is read before the dialog and written back after OK, so cancelling leaves the
  // stored settings as they were.
  readDtmToolsRecord(settings, surface, kDtmToolsKey);
  CDTMTriangDataDlg dialog(&settings);
  if (dialog.DoModal() != IDOK) return;
  writeDtmToolsRecord(settings, surface, kDtmToolsKey);
}

void cmdDtmDepth() {
  const PwDbObjectId surface =
      chooseTinSurface(L"\nDGM wählen <Eingabetaste ruft Auswahlliste auf>: ", L"\nDGM abwählen: ");
  if (surface.isNull()) return;
  pwedInitGet(0, L"Höhenzahlen Tiefenzahlen");
  wchar_t answer[64] = L"";
  const int rc = pwedGetKword(L"\nBeschriftungsausgabe als [Höhenzahlen/Tiefenzahlen] <Tiefenzahlen>: ", answer);
  // A cancelled prompt ends the command; only Enter takes the default.
  if (rc == RTCAN || rc == RTERROR) return;
  // Enter leaves the text empty, which differs from Höhenzahlen and so gives mode 1. The longest
  // keyword has 12 characters, so the cut at 15 shortens neither.
  const std::wstring kept = rc == RTNORM ? std::wstring(answer).substr(0, 15) : std::wstring();
  writeDepthNumberGrid(surface, EqualNoCase(kept, L"Höhenzahlen") ? 0 : 1);
}

int lispDtmDepth() {
  const resbuf* args = pwedGetArgs();
  if (args == nullptr) return RTERROR;
  if (args->restype != RTENAME) {
    pwdbFail(L"First argument should be an entity name.");
    return RTERROR;
  }
  PwDbObjectId surface;
  pwdbGetObjectId(surface, args->resval.rlname);
  // A missing or non-short second argument means mode 0, unlike Enter in the command, which means
  // 1.
  const int depthMode = args->rbnext && args->rbnext->restype == RTSHORT ? args->rbnext->resval.rint : 0;
  writeDepthNumberGrid(surface, depthMode);
  pwedRetNil();
  return RTNORM;
}

}  // namespace tintools
