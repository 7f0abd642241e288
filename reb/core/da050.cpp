/*
 * Turns the fixed-column lines of a road axis file into axis elements and back. Reading takes two
 * passes: readLine stores the start values of each line in the axis it names, then settleAxis, run
 * after the scan has ended (also on a bad line), derives ends and kinds from the following element
 * and computes the last end itself. Writing puts out start values and the end station, as the next
 * line supplies the rest.
 */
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

reb::RecordResult readLine(std::wstring_view line, ThalignArray& axes) {
  // Shared by the store calls of one line: kStart sets it and kEnd uses it, so the start station
  // must stay ahead of the end station in kNumbers. Stations 100 and 150 give length 50, and so do
  // 150 and 100.
  double start = 0;
  const auto store = [&](thalign& axis, taxel& e, bool first, int slot, double v) {
    switch (slot) {
      case kStart:
        start = v;
        if (first) axis.station = v;
        break;
      case kEnd: e.length = std::fabs(v - start); break;
      case kRadius: e.radius = reb::elementRadiusFromFile(v); break;
      // The value only marks a spiral and is not kept; its direction comes later from the two
      // radii.
      case kSpiral:
        if (std::fabs(v) > reb::kSpiralThreshold) e.kind = kElementSpiralIn;
        break;
      case kX: e.x1 = v; break;
      case kY: e.y1 = v; break;
      case kDirection: e.dir1 = reb::gonToDirection(v); break;
    }
  };
  return reb::readElementLine(line, kKennzahlRead, kNumbers, axes, store);
}

// The end of the last element follows from its own start, direction and length.
void closeLastElement(taxel& e) {
  if (e.kind == kElementArc) {
    const double r = e.radius;
    double d2 = e.dir1 + e.length / r;
    d2 = std::fmod(d2, kTwoPi);
    if (d2 < 0) d2 += kTwoPi;
    e.dir2 = d2;
    // The centre lies r along a from the start, the end r along b from the centre. Start (0, 0),
    // direction 0, r 100 and length 157.08 give d2 = pi/2 and b = 0, so the end is (100, 100). A
    // negative r turns clockwise.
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
  // Must run before a final spiral is removed, because that spiral's start still ends the element
  // before it.
  reb::endAtNextElement(el);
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
  reb::dropShortLastElement(el);
}

}  // namespace

int readReb050(reb::RebLineReader& in, ThalignArray& axes) {
  return reb::readAxisFile(in, kType, kTypeWidth, kBlankWidth, axes, readLine, settleAxis);
}

int readReb050(const CString& file, ThalignArray& axes) {
  reb::RebLineReader in(file);
  return readReb050(in, axes);
}

int writeReb050(const CString& file, const ThalignArray& axes, int append, CString* error) {
  reb::RecordLine line;
  return reb::writeAxisFile(file, axes, append, error, [&](reb::RebFileWriter& out, const thalign& axis) {
    // Running station: a start of 100 with lengths 50 and 30 writes 100 to 150, then 150 to 180.
    double s = axis.station;
    for (INT_PTR i = 0; i < axis.elements.GetSize(); ++i) {
      const taxel& e = *axis.elements[i];
      CString record;
      record.Format(L"50 axis \"%ls\", element %d", axis.name.GetString(), static_cast<int>(i + 1));
      double spiral = 0;
      if (!reb::fileSpiralParameter(e, spiral)) return reb::refused(record, reb::noClothoid(e), error);
      const double values[kSlotCount] = {s, s + e.length, reb::fileRadiusAtStart(e), spiral,
                                         e.x1, e.y1, reb::directionToGon(e.dir1)};
      if (!reb::composeAxisLine(line, kHead, L"50", kKennzahlWritten, axis, kNumbers, values))
        return reb::refused(record, line, error);
      out.writeLine(CString(line.line()));
      s += e.length;
    }
    return 0;
  });
}
