// The editor side of the host SDK: commands and the command stack, extension modules
// and their entry points, the system registry, user input and selection, system
// variables, file search, command-line output, the progress meter and the document
// manager.
#pragma once

#include "pwsdk/cm_color.h"
#include "pwsdk/cmd_stack.h"
#include "pwsdk/docman.h"
#include "pwsdk/ed_failure.h"
#include "pwsdk/ed_host.h"
#include "pwsdk/ed_input.h"
#include "pwsdk/ed_jig.h"
#include "pwsdk/ed_lisp.h"
#include "pwsdk/ed_menu.h"
#include "pwsdk/ed_progress.h"
#include "pwsdk/ed_select.h"
#include "pwsdk/ed_sysvar.h"
#include "pwsdk/ed_view.h"
#include "pwsdk/rx_app.h"
#include "pwsdk/rx_entry.h"
#include "pwsdk/rx_registry.h"
#include "pwsdk/ut_printf.h"
