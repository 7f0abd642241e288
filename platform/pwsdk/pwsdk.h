// Everything of the CAD host's extension interface, for system code that wants it all.
#pragma once

#include "pwsdk/database.h"
#include "pwsdk/editor.h"
