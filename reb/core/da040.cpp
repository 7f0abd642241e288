#include "reb/core/da040.h"

#include <cmath>

#include "reb/core/record_layout.h"

namespace {

using reb::Field;

constexpr int kType = 40;
constexpr int kTypeWidth = 3;
constexpr int kBlankWidth = 80;

constexpr Field kHead{L"data type", 1, 3};
constexpr Field kKennzahl{L"Kennzahl", 4, 5};
// The number fields in column order; reader and writer walk them by slot.
constexpr Field kNumbers[] = {
    {L"station", 6, 15, 3},           {L"length", 16, 23, 3}, {L"radius", 24, 35, 4},
    {L"spiral parameter", 36, 44, 3}, {L"direction", 45, 56, 7}, {L"x", 57, 68, 3},
    {L"y", 69, 80, 3},
};
enum Slot { kStation, kLength, kRadius, kSpiral, kDirection, kX, kY, kSlotCount };
static_assert(std::size(kNumbers) == kSlotCount);

// Stores one field of a line as soon as it is read, so that a bad line keeps what came
// before the bad field.
void store(thalign& axis, taxel& e, bool firstOfAxis, int slot, double v) {
  switch (slot) {
    case kStation:
      if (firstOfAxis) axis.station = v;
      break;
    case kLength: e.length = v; break;  // the length of the element before; moved when settling
    case kRadius: e.radius = reb::elementRadiusFromFile(v); break;
    case kSpiral:
      if (std::fabs(v) > reb::kSpiralThreshold) e.kind = kElementSpiralIn;
      break;
    case kDirection: e.dir1 = reb::gonToDirection(v); break;
    case kX: e.x1 = v; break;
    case kY: e.y1 = v; break;
  }
}

reb::RecordResult readLine(int type, std::wstring_view line, ThalignArray& axes) {
  if (type != kType) return reb::RecordResult::kSkipped;
  thalign& axis = reb::axisNamed(axes, reb::kennzahlOf(reb::columns(line, kKennzahl)));
  auto* e = new taxel;
  e->kind = kElementDiscarded;
  axis.elements.Add(e);
  const bool first = axis.elements.GetSize() == 1;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    double v = 0;
    if (!reb::readNumber(line, kNumbers[slot], v)) return reb::RecordResult::kBad;
    store(axis, *e, first, slot, v);
  }
  return reb::RecordResult::kRead;
}

// Each line starts an element that ends where the next line starts; the last line
// only closes the axis.
void settleAxis(thalign& axis) {
  TaxelArray& el = axis.elements;
  const INT_PTR n = el.GetSize();
  for (INT_PTR j = 0; j + 1 < n; ++j) {
    taxel& e = *el[j];
    const taxel& next = *el[j + 1];
    e.length = next.length;
    e.dir2 = next.dir1;
    e.x2 = next.x1;
    e.y2 = next.y1;
    reb::settleElementKind(e, next.radius);
  }
  if (n > 0) {
    delete el[n - 1];
    el.RemoveAt(n - 1);
  }
  const INT_PTR m = el.GetSize();
  if (m > 0 && std::fabs(el[m - 1]->length) < reb::kShortestLastElement) {
    delete el[m - 1];
    el.RemoveAt(m - 1);
  }
}

CString recordName(const thalign& axis, INT_PTR element) {
  CString name;
  if (element < 0) {
    name.Format(L"040 axis \"%ls\", end line", axis.name.GetString());
  } else {
    name.Format(L"040 axis \"%ls\", element %d", axis.name.GetString(), static_cast<int>(element + 1));
  }
  return name;
}

bool composeLine(reb::RecordLine& line, const thalign& axis, const double (&values)[kSlotCount]) {
  line.clear();
  if (!line.text(kHead, L"040") || !line.text(kKennzahl, axis.name.view(), false)) return false;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (!line.number(kNumbers[slot], values[slot])) return false;
  }
  return true;
}

}  // namespace

int readReb040(reb::RebLineReader& in, ThalignArray& axes) {
  deleteAxes(axes);
  if (!in.isOpen()) return 0;
  const int result = reb::scanRecords(in, kTypeWidth, kBlankWidth, [&](int type, std::wstring_view line, int) {
    return readLine(type, line, axes);
  });
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) settleAxis(*axes[i]);
  return result;
}

int readReb040(const CString& file, ThalignArray& axes) {
  reb::RebLineReader in(file);
  return readReb040(in, axes);
}

int writeReb040(const CString& file, const ThalignArray& axes, int append, CString* error) {
  bool anything = false;
  for (INT_PTR i = 0; i < axes.GetSize(); ++i) anything = anything || !axes[i]->elements.IsEmpty();
  if (!anything) return 0;
  reb::RebFileWriter out(file, append == 1);
  if (!out.isOpen()) return reb::cannotWrite(file, error);
  reb::RecordLine line;
  for (INT_PTR a = 0; a < axes.GetSize(); ++a) {
    const thalign& axis = *axes[a];
    const TaxelArray& el = axis.elements;
    // An axis without elements has no end line to write: the end line needs the last
    // element's end.
    if (el.IsEmpty()) continue;
    double s = axis.station;
    for (INT_PTR i = 0; i < el.GetSize(); ++i) {
      const taxel& e = *el[i];
      double a2 = 0;
      if (!reb::fileSpiralParameter(e, a2)) {
        CString detail;
        detail.Format(L"spiral radii %g and %g make no clothoid", e.radius, e.radius2);
        return reb::refused(recordName(axis, i), detail, error);
      }
      const double values[kSlotCount] = {
          s, i == 0 ? 0.0 : el[i - 1]->length, reb::fileRadiusAtStart(e), a2,
          reb::directionToGon(e.dir1), e.x1, e.y1};
      if (!composeLine(line, axis, values)) return reb::refused(recordName(axis, i), line, error);
      out.writeLine(CString(line.line()));
      s += e.length;
    }
    const taxel& last = *el[el.GetSize() - 1];
    const double values[kSlotCount] = {
        s, last.length, reb::fileRadiusAtEnd(last), 0.0, reb::directionToGon(last.dir2), last.x2, last.y2};
    if (!composeLine(line, axis, values)) return reb::refused(recordName(axis, -1), line, error);
    out.writeLine(CString(line.line()));
  }
  if (!out.commit()) return reb::cannotWrite(file, error);
  return out.linesWritten();
}
