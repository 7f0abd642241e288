// Numbers of the bitmaps the volume dialogs show (resources of the plug-in): the
// pictures of the buttons and of the components beside their lists.
#pragma once

#include "win/wintypes.h"

namespace vol {

enum : UINT {
  kBitmapOpen = 106,             // choose a file to read
  kBitmapView = 108,             // show a file
  kBitmapSave = 110,             // choose a file to write
  kBitmapAdd = 128,              // add a material, corridor shape or surface
  kBitmapRemove = 131,           // remove the selected grid row
  kBitmapSite = 133,
  kBitmapSampleLineGroup = 134,
  kBitmapAlignment = 135,
  kBitmapCorridor = 137,
};

}  // namespace vol
