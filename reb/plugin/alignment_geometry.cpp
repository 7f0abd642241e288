/*
 * Turns a named alignment into element records and folds three outcomes into one number: entities
 * visited, nothing read, or the place of the first degenerate spiral.
 */
#include "reb/plugin/alignment_geometry.h"

#include <cmath>
#include <numbers>

#include "common/plugin/horizontal_reading.h"
#include "reb/plugin/civil_objects.h"

namespace reb {

int firstDegenerateSpiral(const TaxelArray& elements) {
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    const taxel& e = *elements[i];
    if (e.kind != kElementSpiralIn && e.kind != kElementSpiralOut) continue;
    // The remainder wraps the difference into -pi to pi: from 6.28 to 0.01 the turn is about
    // 0.013, not 6.27.
    const double turn = std::fabs(std::remainder(e.dir2 - e.dir1, 2.0 * std::numbers::pi));
    if (std::fabs(e.radius) < kDegenerateSpiralRadius || turn < kDegenerateSpiralTurn) return static_cast<int>(i);
  }
  return -1;
}

int readAlignmentElements(const CString& site, const CString& alignmentName, double* start, TaxelArray& elements) {
  deleteRecords<taxel>(elements);
  const CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  if (!alignment) return 0;
  const int visited = velm::readHorizontalElements(alignment, start, &elements, nullptr);
  if (visited <= 0) return 0;
  const int degenerate = firstDegenerateSpiral(elements);
  // Adding one keeps record 0 apart from the 0 of nothing read: index 0 gives -1, index 2 gives
  // -3.
  return degenerate >= 0 ? -(degenerate + 1) : visited;
}

}  // namespace reb
