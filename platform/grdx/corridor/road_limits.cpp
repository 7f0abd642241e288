/*
 * Words the refusal of a value outside a closed range; a NaN fails both comparisons and is refused
 * too.
 */
#include "grdx/corridor/road_limits.h"

#include <cwchar>

namespace grdx::corridor {
namespace {

std::wstring number(double value) {
  wchar_t text[32];
  // Fifteen digits print 1e7 as 10000000 instead of 1e+07.
  std::swprintf(text, 32, L"%.15g", value);
  return text;
}

}  // namespace

std::wstring outsideRange(double value, double low, double high, const wchar_t* what, const wchar_t* unit) {
  if (value >= low && value <= high) return {};
  return std::wstring(what) + L" must lie between " + number(low) + L" and " + number(high) + L" " + unit;
}

}  // namespace grdx::corridor
