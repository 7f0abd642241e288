// The Windows services of the platform in one include.
#pragma once

#include "win/clipboard.h"
#include "win/dialog_template.h"
#include "win/gdi.h"
#include "win/local_time.h"
#include "win/locale.h"
#include "win/message_box.h"
#include "win/module.h"
#include "win/paths.h"
#include "win/reg_api.h"
#include "win/rect.h"
#include "win/resources.h"
#include "win/shell.h"
#include "win/system_metrics.h"
#include "win/window_defs.h"
#include "win/wintypes.h"
