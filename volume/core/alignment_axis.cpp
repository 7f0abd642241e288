/*
 * Converts the elements of a drawing alignment into one REB axis, adding the stations that the
 * source elements lack.
 */
#include "volume/core/alignment_axis.h"

namespace vol {

std::unique_ptr<taxelREB> axisElement(const taxel& t, double startStation, double endStation) {
  auto e = std::make_unique<taxelREB>();
  e->type = t.kind;
  e->x1 = t.x1;
  e->y1 = t.y1;
  e->x2 = t.x2;
  e->y2 = t.y2;
  e->dir1 = t.dir1;
  e->dir2 = t.dir2;
  e->radius = t.radius;
  e->length = t.length;
  e->radius2 = t.radius2;
  e->startStation = startStation;
  e->endStation = endStation;
  return e;
}

void convertAlignmentElements(AxisList& axes, const TaxelArray& elements, double startStation) {
  auto axis = std::make_unique<thalignREB>();
  // Stations follow on without gaps: from 100, lengths 30 and 20 give 100 to 130 and 130 to 150.
  double x = startStation;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    const taxel& t = *elements[i];
    axis->elements.push_back(axisElement(t, x, x + t.length));
    x += t.length;
  }
  // An empty element list still adds an axis, one without elements.
  axes.push_back(std::move(axis));
}

}  // namespace vol
