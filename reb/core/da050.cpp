#include "reb/core/da050.h"

#include <cmath>
#include <numbers>

#include "reb/core/record_layout.h"

namespace {

using reb::Field;

constexpr int kType = 50;
constexpr int kTypeWidth = 2;
constexpr int kBlankWidth = 80;

constexpr Field kHead{L"data type", 1, 2};
constexpr Field kKennzahlRead{L"Kennzahl", 3, 6};
// Written as two characters; columns 5 and 6 stay blank.
constexpr Field kKennzahlWritten{L"Kennzahl", 3, 4};
// The number fields in column order; reader and writer walk them by slot.
constexpr Field kNumbers[] = {
    {L"start station", 7, 18, 3}, {L"end station", 19, 30, 3}, {L"radius", 31, 40, 3},
    {L"spiral parameter", 41, 50, 3}, {L"x", 51, 60, 3},       {L"y", 61, 70, 3},
    {L"direction", 71, 80, 7},
};
enum Slot { kStart, kEnd, kRadius, kSpiral, kX, kY, kDirection, kSlotCount };
static_assert(std::size(kNumbers) == kSlotCount);

constexpr double kTwoPi = 2.0 * std::numbers::pi;

reb::RecordResult readLine(int type, std::wstring_view line, ThalignArray& axes) {
  if (type != kType) return reb::RecordResult::kSkipped;
  thalign& axis = reb::axisNamed(axes, reb::kennzahlOf(reb::columns(line, kKennzahlRead)));
  auto* e = new taxel;
  e->kind = kElementDiscarded;
  axis.elements.Add(e);
  const bool first = axis.elements.GetSize() == 1;
  double start = 0;
  // Each field is stored as soon as it is read, so a bad line keeps what came before.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    double v = 0;
    if (!reb::readNumber(line, kNumbers[slot], v)) return reb::RecordResult::kBad;
    switch (slot) {
      case kStart:
        start = v;
        if (first) axis.station = v;
        break;
      case kEnd: e->length = std::fabs(v - start); break;
      case kRadius: e->radius = reb::elementRadiusFromFile(v); break;
      case kSpiral:
        if (std::fabs(v) > reb::kSpiralThreshold) e->kind = kElementSpiralIn;
        break;
      case kX: e->x1 = v; break;
      case kY: e->y1 = v; break;
      case kDirection: e->dir1 = reb::gonToDirection(v); break;
    }
  }
  return reb::RecordResult::kRead;
}

// The end of the last element follows from its own start, direction and length.
void closeLastElement(taxel& e) {
  if (e.kind == kElementArc) {
    const double r = e.radius;
    double d2 = e.dir1 + e.length / r;
    d2 = std::fmod(d2, kTwoPi);
    if (d2 < 0) d2 += kTwoPi;
    e.dir2 = d2;
    const double a = e.dir1 + std::numbers::pi / 2.0;
    const double b = d2 - std::numbers::pi / 2.0;
    e.x2 = e.x1 + r * std::cos(a) + r * std::cos(b);
    e.y2 = e.y1 + r * std::sin(a) + r * std::sin(b);
  } else {
    e.dir2 = e.dir1;
    e.x2 = e.x1 + e.length * std::cos(e.dir1);
    e.y2 = e.y1 + e.length * std::sin(e.dir1);
  }
}

void settleAxis(thalign& axis) {
  TaxelArray& el = axis.elements;
  const INT_PTR n = el.GetSize();
  for (INT_PTR j = 0; j + 1 < n; ++j) {
    taxel& e = *el[j];
    const taxel& next = *el[j + 1];
    e.dir2 = next.dir1;
    e.x2 = next.x1;
    e.y2 = next.y1;
    reb::settleElementKind(e, next.radius);
  }
  if (n > 0) {
    taxel& last = *el[n - 1];
    if (last.kind == kElementSpiralIn) {
      // No following line gives a final spiral's end.
      delete el[n - 1];
      el.RemoveAt(n - 1);
    } else {
      reb::settleElementKind(last, 0.0);
      closeLastElement(last);
    }
  }
  const INT_PTR m = el.GetSize();
  if (m > 0 && std::fabs(el[m - 1]->length) < reb::kShortestLastElement) {
    delete el[m - 1];
    el.RemoveAt(m - 1);
  }
}

}  // namespace

int readReb050(reb::RebLineReader& in, ThalignArray& axes) {
  deleteAxes(axes);
  if (!in.isOpen()) return 0;
  const int result = reb::scanRecords(in, kTypeWidth, kBlankWidth, [&](int type, std::wstring_view line, int) {
    return readLine(type, line, axes);
  });
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) settleAxis(*axes[i]);
  return result;
}

int readReb050(const CString& file, ThalignArray& axes) {
  reb::RebLineReader in(file);
  return readReb050(in, axes);
}

int writeReb050(const CString& file, const ThalignArray& axes, int append, CString* error) {
  bool anything = false;
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) anything = anything || !axes[i]->elements.IsEmpty();
  if (!anything) return 0;
  reb::RebFileWriter out(file, append == 1);
  if (!out.isOpen()) return reb::cannotWrite(file, error);
  reb::RecordLine line;
  for (INT_PTR a = 0; a < axes.GetSize(); ++a) {
    const thalign& axis = *axes[a];
    double s = axis.station;
    for (INT_PTR i = 0; i < axis.elements.GetSize(); ++i) {
      const taxel& e = *axis.elements[i];
      CString record;
      record.Format(L"50 axis \"%ls\", element %d", axis.name.GetString(), static_cast<int>(i + 1));
      double spiral = 0;
      if (!reb::fileSpiralParameter(e, spiral)) {
        CString detail;
        detail.Format(L"spiral radii %g and %g make no clothoid", e.radius, e.radius2);
        return reb::refused(record, detail, error);
      }
      const double values[kSlotCount] = {s, s + e.length, reb::fileRadiusAtStart(e), spiral,
                                         e.x1, e.y1, reb::directionToGon(e.dir1)};
      line.clear();
      bool ok = line.text(kHead, L"50") && line.text(kKennzahlWritten, axis.name.view(), false);
      for (int slot = 0; ok && slot < kSlotCount; ++slot) ok = line.number(kNumbers[slot], values[slot]);
      if (!ok) return reb::refused(record, line, error);
      out.writeLine(CString(line.line()));
      s += e.length;
    }
  }
  if (!out.commit()) return reb::cannotWrite(file, error);
  return out.linesWritten();
}
