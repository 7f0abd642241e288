/*
 * Delegates to the shared line intersection, passing zero as its tolerance.
 */
#include "reb/core/line_intersection.h"

#include "common/core/element_rules.h"

namespace reb {

int intersectLines(const double* a, const double* b, double* result) {
  return velmlib::intersectLinesWithin(a, b, result, 0.0);
}

}  // namespace reb
