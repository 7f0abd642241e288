#include "volume/core/alignment_axis.h"

namespace vol {

void convertAlignmentElements(AxisList& axes, const TaxelArray& elements, double startStation) {
  auto axis = std::make_unique<thalignREB>();
  double x = startStation;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    const taxel& t = *elements[i];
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
    e->startStation = x;
    x += t.length;
    e->endStation = x;
    axis->elements.push_back(std::move(e));
  }
  axes.push_back(std::move(axis));
}

}  // namespace vol
