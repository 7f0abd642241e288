// The editor side of the host SDK: commands and the command stack, extension modules
// and their entry points, the system registry, user input and selection, system
// variables, file search, command-line output, the progress meter and the document
// manager.
#pragma once

#include "pwsdk/ed/cm_color.h"
#include "pwsdk/ed/cmd_stack.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_failure.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_input.h"
#include "pwsdk/ed/ed_jig.h"
#include "pwsdk/ed/ed_lisp.h"
#include "pwsdk/ed/ed_menu.h"
#include "pwsdk/ed/ed_progress.h"
#include "pwsdk/ed/ed_select.h"
#include "pwsdk/ed/ed_sysvar.h"
#include "pwsdk/ed/ed_view.h"
#include "pwsdk/ed/rx_app.h"
#include "pwsdk/ed/rx_entry.h"
#include "pwsdk/ed/rx_registry.h"
#include "pwsdk/ed/ut_printf.h"
