/*
 * Reads point names as integers and picks the identifiers written on export. The clash test and
 * the search for a free number share one integer reading, so a name like "12a" occupies 12 in
 * both. setPointIdentifiers overwrites the points' own name fields, so either query run after it
 * sees the new names.
 */
#include "reb/core/point_identifiers.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <unordered_set>

namespace reb {

int leadingInteger(const CString& text) {
  int i = 0;
  const int length = text.GetLength();
  while (i < length && std::iswspace(static_cast<wint_t>(text[i]))) ++i;
  bool negative = false;
  if (i < length && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  long long value = 0;
  // Capping after each digit keeps value * 10 inside long long however many digits follow.
  for (; i < length && text[i] >= L'0' && text[i] <= L'9'; ++i) value = std::min<long long>(value * 10 + (text[i] - L'0'), INT_MAX);
  return static_cast<int>(negative ? -value : value);
}

bool namesClashWithNumbers(const TpointArray& points) {
  std::unordered_set<int> namedValues;
  for (INT_PTR i = 0; i < points.GetSize(); ++i)
    if (!points[i]->name.IsEmpty()) namedValues.insert(leadingInteger(points[i]->name));
  if (namedValues.empty()) return false;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    const tpoint* p = points[i];
    // A name without leading digits reads as 0, so a point named "A" clashes with an unnamed point
    // numbered 0.
    if (p->name.IsEmpty() && p->number >= 0 && namedValues.count(p->number)) return true;
  }
  return false;
}

int nextFreePointNumber(const TpointArray& points) {
  long long highest = 0;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    highest = std::max<long long>(highest, points[i]->number);
    highest = std::max<long long>(highest, leadingInteger(points[i]->name));
  }
  // Added in long long, because INT_MAX + 1 would overflow an int.
  return static_cast<int>(std::min<long long>(highest + 1, INT_MAX));
}

void setPointIdentifiers(TpointArray& points, bool numbers, int* nextFree) {
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    tpoint* p = points[i];
    if (!numbers && !p->name.IsEmpty()) continue;
    if (p->number >= 0) {
      p->name.Format(L"%d", p->number);
    } else if (nextFree) {
      p->name.Format(L"%d", (*nextFree)++);
    } else if (numbers) {
      p->name.Format(L"%d", p->number);
    }
  }
}

}  // namespace reb
