// The host application's automation interface, as the host's application object hands
// it to extensions.
#pragma once

#include "com/comptr.h"
#include "grdx/automation/civil_applications.h"

// Null while the host's automation does not run.
CComPtr<IPwApplication> hostApplication();
