// The templates of the plug-in's three dialogs, as data: ids, kinds, positions and
// sizes in dialog units. Captions are defaults; the dialogs set their texts from the
// message table when they open.
#pragma once

#include "win/dialog_template.h"

namespace reb66 {

inline constexpr UINT kImportTemplate = 102;
inline constexpr UINT kExportTemplate = 107;
inline constexpr UINT kCodeTemplate = 109;

// Controls of the import dialog.
enum ImportControl : int {
  kImportBrowse = 100,
  kFileEdit = 101,
  kImportView = 102,
  kImportSites = 103,
  kImportAlignments = 104,
  kImportPick = 107,
  kImportAlignmentIcon = 113,
  kImportInputGroup = 114,
  kImportComponentsGroup = 115,
  kImportSiteLabel = 116,
  kImportAlignmentLabel = 117,
  kImportSiteIcon = 118,
  kImportHelp = 119,
};

// Controls of the export dialog.
enum ExportControl : int {
  kExportAdd = 100,
  kExportRemove = 102,
  kExportSites = 103,
  kExportAlignments = 105,
  kExportGroups = 106,
  kExportPick = 107,
  kExportBrowse = 109,
  kExportView = 110,  // bound to the view handler; the template has no such control
  kExportAllSurfaces = 111,
  kExportChosen = 112,
  kExportOutputGroup = 113,
  kExportComponentsGroup = 114,
  kExportSiteLabel = 115,
  kExportAlignmentLabel = 116,
  kExportGroupLabel = 117,
  kExportSurfacesGroup = 118,
  kExportHelp = 119,
  kExportSiteIcon = 122,
  kExportAlignmentIcon = 123,
  kExportGroupIcon = 124,
  kExportAllLabel = 120,
  kExportChosenLabel = 121,
};

// Controls of the surface-code dialog.
enum CodeControl : int {
  kCodeHelp = 100,
  kCodeEdit = 101,
  kCodeLabel = 114,
};

pwin::DialogTemplate importDialogTemplate();
pwin::DialogTemplate exportDialogTemplate();
pwin::DialogTemplate codeDialogTemplate();

}  // namespace reb66
