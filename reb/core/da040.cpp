#include "reb/core/da040.h"

#include <cmath>

#include "common/core/reb_fields.h"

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

reb::RecordResult readLine(std::wstring_view line, ThalignArray& axes) {
  return reb::readElementLine(line, kKennzahl, kNumbers, axes, store);
}

// Each line starts an element that ends where the next line starts (and gives the
// length of the element before it); the last line only closes the axis.
void settleAxis(thalign& axis) {
  TaxelArray& el = axis.elements;
  const INT_PTR n = el.GetSize();
  for (INT_PTR j = 0; j + 1 < n; ++j) el[j]->length = el[j + 1]->length;
  reb::endAtNextElement(el);
  if (n > 0) {
    delete el[n - 1];
    el.RemoveAt(n - 1);
  }
  reb::dropShortLastElement(el);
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
  return reb::composeAxisLine(line, kHead, L"040", kKennzahl, axis, kNumbers, values);
}

}  // namespace

reb::LineNumber readReb040(reb::RebLineReader& in, ThalignArray& axes, std::vector<reb::LineNumber>* firstLines) {
  return reb::readAxisFile(in, kType, kTypeWidth, kBlankWidth, axes, readLine, settleAxis, firstLines);
}

reb::LineNumber readReb040(const CString& file, ThalignArray& axes, std::vector<reb::LineNumber>* firstLines) {
  reb::RebLineReader in(file);
  return readReb040(in, axes, firstLines);
}

// An axis without elements has no end line to write (the end line needs the last
// element's end): the file walk leaves such axes out.
int writeReb040(const CString& file, const ThalignArray& axes, int append, CString* error) {
  reb::RecordLine line;
  return reb::writeAxisFile(file, axes, append, error, [&](reb::RebFileWriter& out, const thalign& axis) {
    const TaxelArray& el = axis.elements;
    double s = axis.station;
    for (INT_PTR i = 0; i < el.GetSize(); ++i) {
      const taxel& e = *el[i];
      double a2 = 0;
      if (!reb::fileSpiralParameter(e, a2)) return reb::refused(recordName(axis, i), reb::noClothoid(e), error);
      const double values[kSlotCount] = {
          s, i == 0 ? 0.0 : el[i - 1]->length, reb::fileRadiusAtStart(e), a2,
          reb::directionToFileGon(e.dir1, kNumbers[kDirection].decimals), e.x1, e.y1};
      if (!composeLine(line, axis, values)) return reb::refused(recordName(axis, i), line, error);
      out.writeLine(line.bytes());
      s += e.length;
    }
    const taxel& last = *el[el.GetSize() - 1];
    const double values[kSlotCount] = {
        s, last.length, reb::fileRadiusAtEnd(last), 0.0, reb::directionToFileGon(last.dir2, kNumbers[kDirection].decimals), last.x2, last.y2};
    if (!composeLine(line, axis, values)) return reb::refused(recordName(axis, -1), line, error);
    out.writeLine(line.bytes());
    return 0;
  });
}
