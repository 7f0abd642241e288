// Dialogs and controls of the class library stand-in in one include.
#pragma once

#include "mfc/afx_message_box.h"
#include "mfc/button.h"
#include "mfc/combo_box.h"
#include "mfc/ddx.h"
#include "mfc/dialog.h"
#include "mfc/edit.h"
#include "mfc/file_dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/list_box.h"
#include "mfc/resource_module.h"
#include "mfc/static_ctrl.h"
#include "mfc/tab_ctrl.h"
#include "mfc/tooltip_ctrl.h"
#include "mfc/wnd.h"
#include "win/winapi.h"
