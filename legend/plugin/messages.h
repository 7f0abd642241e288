// The legend manager's user texts, by number, from "gwx_velm_legendenmanager.txt" on
// the host's search path. The catalogue is read on first use and kept until the
// plug-in unloads; a missing file is shown in a message box.
#pragma once

#include "mfc/cstring.h"

namespace legend {

enum LegendMessage : unsigned {
  kMsgCancel = 201,
  kMsgHelp = 202,
  kMsgNoLegendBlocks = 999,
  kMsgDialogTitle = 1000,
  kMsgBlockHeading = 1001,
  kMsgLayerHeading = 1002,
  kMsgDescriptionHeading = 1003,
  kMsgSpacingHeading = 1004,
  kMsgTextStyleLabel = 1101,
  kMsgSnapGroup = 1110,
  kMsgTopLeft = 1111,
  kMsgBottomLeft = 1112,
  kMsgTopRight = 1113,
  kMsgBottomRight = 1114,
  kMsgNewRow = 1120,
  kMsgDeleteRow = 1131,
  kMsgCopyRow = 1132,
  kMsgInsertionPoint = 1201,
  kMsgLegendTitle = 1300,
  kMsgGroupsExhausted = 1310,
  kMsgLegendLayer = 1320,
  kMsgLegendReadBack = 1400,
  kMsgNoLegendPicked = 1401,
};

CString getMessageText(unsigned number);
// Drops the catalogue (the plug-in's unload).
void releaseMessages();

}  // namespace legend
