// Everything of the CAD host's extension interface, for system code that wants it all.
#pragma once

#if __has_include("pwsdk/database.h")
#include "pwsdk/database.h"
#endif
#if __has_include("pwsdk/editor.h")
#include "pwsdk/editor.h"
#endif
