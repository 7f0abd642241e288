// Small value hand-outs of the automation objects: numbers, arrays of numbers and the
// status of a database call.
#pragma once

#include <cstdint>
#include <vector>

#include "com/com.h"
#include "pwsdk/db/db_status.h"

namespace grdx {

// A one-dimensional array from index 0 of 32-bit (VT_I4) or 64-bit (VT_I8) integers.
HRESULT giveLongArray(const std::vector<LONG>& values, VARIANT* out);
HRESULT giveLongLongArray(const std::vector<std::int64_t>& values, VARIANT* out);
HRESULT giveDoubles(const std::vector<double>& values, VARIANT* out);
HRESULT giveReal(double value, double* out);
HRESULT giveBool(bool value, VARIANT_BOOL* out);
inline HRESULT statusOf(Pwdb::Status es) { return es == Pwdb::eOk ? S_OK : E_FAIL; }

}  // namespace grdx
