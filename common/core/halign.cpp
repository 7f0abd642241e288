/*
 * Finds or appends axes by name, frees them, and completes their elements, each from the one that
 * follows it.
 */
#include "common/core/halign.h"

#include <cmath>

void deleteAxes(ThalignArray& axes) {
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) delete axes[i];
  axes.RemoveAll();
}

namespace reb {

thalign& axisNamed(ThalignArray& axes, const CString& name) {
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) {
    if (axes[i]->name == name) return *axes[i];
  }
  auto* axis = new thalign;
  axis->name = name;
  axes.Add(axis);
  return *axis;
}

void endAtNextElement(TaxelArray& elements) {
  for (INT_PTR j = 0; j + 1 < elements.GetSize(); ++j) {
    taxel& e = *elements[j];
    const taxel& next = *elements[j + 1];
    e.dir2 = next.dir1;
    e.x2 = next.x1;
    e.y2 = next.y1;
    // Must run front to back: settling can overwrite an element's radius, and here the next one's
    // is still as it was read.
    settleElementKind(e, next.radius);
  }
}

void dropShortLastElement(TaxelArray& elements) {
  const INT_PTR m = elements.GetSize();
  if (m > 0 && std::fabs(elements[m - 1]->length) < kShortestLastElement) {
    delete elements[m - 1];
    elements.RemoveAt(m - 1);
  }
}

}  // namespace reb
