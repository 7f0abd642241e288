// The parent of the plug-in's dialogs.
#pragma once

#include "mfc/wnd.h"

namespace lanes {

// The host's main window.
CWnd* mainWindow();

}  // namespace lanes
