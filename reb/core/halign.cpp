/*
 * Converts between the file's conventions and those of the elements: bearings clockwise from north
 * against directions counter-clockwise from +x, and radii of opposite sign. It also holds the list
 * steps a reader runs once all lines are in, where an element takes its end and final kind from
 * its successor.
 */
#include "reb/core/halign.h"

#include <cmath>
#include <numbers>
#include <string_view>

void deleteAxes(ThalignArray& axes) {
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) delete axes[i];
  axes.RemoveAll();
}

namespace reb {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double wrapTwoPi(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0) a += kTwoPi;
  // Adding 2 pi to a tiny negative remainder can round to 2 pi itself; this keeps the result below
  // it.
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

}  // namespace

// Direction 0 (east) gives 100 gon, and direction pi gives 300.
double directionToGon(double direction) { return wrapTwoPi(kPi / 2.0 - direction) * 200.0 / kPi; }

double gonToDirection(double gon) { return wrapTwoPi(kPi / 2.0 - gon * kPi / 200.0); }

double fileRadiusAtStart(const taxel& e) {
  switch (e.kind) {
    case kElementArc: return -e.radius;
    case kElementSpiralIn: return -e.radius2;
    case kElementSpiralOut: return -e.radius;
    default: return 0.0;
  }
}

double fileRadiusAtEnd(const taxel& e) {
  switch (e.kind) {
    case kElementArc: return -e.radius;
    case kElementSpiralIn: return -e.radius;
    case kElementSpiralOut: return -e.radius2;
    default: return 0.0;
  }
}

bool fileSpiralParameter(const taxel& e, double& a) {
  a = 0.0;
  if (e.kind != kElementSpiralIn && e.kind != kElementSpiralOut) return true;
  a = spiralParameter(e);
  if (a <= 0.0) return false;
  if (e.radius > 0) a = -a;
  return true;
}

double elementRadiusFromFile(double fileRadius) {
  return std::fabs(fileRadius) < kRadiusThreshold ? 0.0 : -fileRadius;
}

void settleElementKind(taxel& e, double nextRadius) {
  if (e.kind == kElementSpiralIn) {
    const double r = e.radius;
    // A spiral's radius is its sharper end and radius2 the flatter one. Read radius 300 with next
    // 200 gives an incoming spiral with radius 200 and radius2 300; 200 with next 0 (straight)
    // gives an outgoing one with radius 200 and radius2 0.
    if (r == 0.0 || (nextRadius != 0.0 && std::fabs(r) > std::fabs(nextRadius))) {
      e.kind = kElementSpiralIn;
      e.radius2 = r;
      e.radius = nextRadius;
    } else {
      e.kind = kElementSpiralOut;
      e.radius = r;
      e.radius2 = nextRadius;
    }
  } else {
    e.kind = e.radius != 0.0 ? kElementArc : kElementLine;
  }
}

thalign& axisNamed(ThalignArray& axes, const CString& name) {
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) {
    if (axes[i]->name == name) return *axes[i];
  }
  auto* axis = new thalign;
  axis->name = name;
  axes.Add(axis);
  // The reference stays valid while the list grows, as the list holds pointers.
  return *axis;
}

CString kennzahlOf(std::wstring_view field) {
  std::wstring name;
  for (wchar_t c : field) {
    if (c > 32) name += c;
  }
  return CString(std::move(name));
}

void endAtNextElement(TaxelArray& elements) {
  // Must run forwards: settling an element can swap its radii, and next.radius has to be still the
  // start radius as read.
  for (INT_PTR j = 0; j + 1 < elements.GetSize(); ++j) {
    taxel& e = *elements[j];
    const taxel& next = *elements[j + 1];
    e.dir2 = next.dir1;
    e.x2 = next.x1;
    e.y2 = next.y1;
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

CString noClothoid(const taxel& e) {
  CString detail;
  detail.Format(L"spiral radii %g and %g make no clothoid", e.radius, e.radius2);
  return detail;
}

}  // namespace reb
