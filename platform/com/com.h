// Automation basics: interfaces, status codes, strings, variants, safe arrays, smart
// pointers and the running-object table.
#pragma once

#include "com/bstr.h"
#include "com/comptr.h"
#include "com/guid.h"
#include "com/hresult.h"
#include "com/olesafearray.h"
#include "com/rot.h"
#include "com/safearray.h"
#include "com/unknown.h"
#include "com/variant.h"
