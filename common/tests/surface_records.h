// Surface data records for the tests, added in one line each.
#pragma once

#include <initializer_list>

#include "common/core/surface_data.h"

namespace reb_test {

// Y comes before X in the arguments. The list holds the same record that is returned, so a test
// can still change its fields afterwards.
inline tpoint* addPoint(tsurfacedata& data, const wchar_t* name, double y, double x, double z, int number = 0) {
  auto* p = new tpoint;
  p->name = name;
  p->number = number;
  p->Y = y;
  p->X = x;
  p->Z = z;
  data.points.Add(p);
  return p;
}

// The three corner values are stored as given, without a check that such points exist.
inline ttriangle* addTriangle(tsurfacedata& data, int a, int b, int c, const wchar_t* kz, int number = 0) {
  auto* t = new ttriangle;
  t->number = number;
  t->point1 = a;
  t->point2 = b;
  t->point3 = c;
  t->kz = kz;
  data.triangles.Add(t);
  return t;
}

inline tbreakline* addBreakline(tsurfacedata& data, const wchar_t* code, std::initializer_list<UINT> vertices) {
  auto* b = new tbreakline;
  b->code = code;
  // Vertices keep the order of the list, repeats included.
  for (UINT v : vertices) b->vertices.Add(v);
  data.breaklines.Add(b);
  return b;
}

}  // namespace reb_test
