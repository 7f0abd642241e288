/*
 * Reads road axes from fixed-column records of data type 50 and formats them back. Reading stores
 * each line as an unsettled element of its axis; once reading ends, settle() fills in end points,
 * directions and kinds from the following element. Radii change sign between file and element, and
 * file directions are gon clockwise from north while elements use radians anticlockwise from the x
 * axis. Both conversions must stay paired between reader and writer.
 */
#include "common/core/reb_axis.h"

#include <cmath>
#include <numbers>

namespace reb {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double wrapTwoPi(double angle) {
  // fmod keeps the sign of its argument, hence the first correction. Adding 2pi to a tiny negative
  // value can round to 2pi itself, which the second one brings back to 0.
  double a = std::fmod(angle, kTwoPi);
  if (a < 0) a += kTwoPi;
  if (a >= kTwoPi) a -= kTwoPi;
  return a;
}

constexpr int kType = 50;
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
// The order must match kNumbers, as slots index that table; the assertion below checks only the
// count.
enum Slot { kStart, kEnd, kRadius, kSpiral, kX, kY, kDirection, kSlotCount };
static_assert(std::size(kNumbers) == kSlotCount);

Da050Axis& axisNamed(std::vector<Da050Axis>& axes, const CString& name) {
  for (Da050Axis& a : axes) {
    if (a.name == name) return a;
  }
  // Appending can move the axes, so a reference returned earlier must not be kept across a call.
  axes.emplace_back();
  axes.back().name = name;
  return axes.back();
}

void store(Da050Axis& axis, Da050Element& d, int slot, double v) {
  taxel& e = d.element;
  switch (slot) {
    case kStart:
      d.startStation = v;
      if (axis.elements.size() == 1) axis.startStation = v;
      break;
    case kEnd:
      d.endStation = v;
      // Relies on the start station having been stored already, so the slots must be handed over
      // in column order.
      e.length = std::fabs(v - d.startStation);
      break;
    case kRadius: e.radius = elementRadiusFromFile(v); break;
    case kSpiral:
      // Only marks the element as some spiral. Whether it runs in or out depends on the next
      // radius and is decided in settleElementKind.
      if (std::fabs(v) > kSpiralThreshold) e.kind = kElementSpiralIn;
      break;
    case kX: e.x1 = v; break;
    case kY: e.y1 = v; break;
    case kDirection: e.dir1 = gonToDirection(v); break;
  }
}

void settle(Da050Axis& axis, const Da050Options& options) {
  auto& el = axis.elements;
  for (size_t j = 0; j + 1 < el.size(); ++j) {
    taxel& e = el[j].element;
    const taxel& next = el[j + 1].element;
    e.dir2 = next.dir1;
    e.x2 = next.x1;
    e.y2 = next.y1;
    // Goes front to back so that next.radius is still the value from the file; settling the next
    // element may move it to radius2.
    settleElementKind(e, next.radius);
  }
  if (!el.empty()) {
    taxel& last = el.back().element;
    if (last.kind == kElementSpiralIn) {
      // No following line gives a final spiral's other radius.
      el.pop_back();
    } else {
      settleElementKind(last, 0.0);
      if (options.completeLastElement) closeLastElement(last);
    }
  }
  // Tested again for emptiness, since the final spiral may just have been removed; the length
  // checked is that of whatever element is now last.
  if (options.completeLastElement && !el.empty() && std::fabs(el.back().element.length) < kShortestLastElement) {
    el.pop_back();
  }
}

}  // namespace

// Direction 0 (east) gives 100 gon and pi/2 (north) gives 0.
double directionToGon(double direction) { return wrapTwoPi(kPi / 2.0 - direction) * 200.0 / kPi; }

double directionToFileGon(double direction, int decimals) {
  const double gon = directionToGon(direction);
  long long scaled = 0;
  long long full = 0;
  // A value just short of 400 that becomes the same integer as 400 at the field's decimals is
  // written as 0, so a full turn does not appear in the file.
  if (scaledInteger(gon, decimals, scaled) && scaledInteger(400.0, decimals, full) && scaled >= full) return 0.0;
  return gon;
}

double gonToDirection(double gon) { return wrapTwoPi(kPi / 2.0 - gon * kPi / 200.0); }

double fileRadiusAtStart(const taxel& e) {
  switch (e.kind) {
    case kElementArc: return -e.radius;
    // An incoming spiral begins at radius2 and ends at radius; an outgoing one is the reverse.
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
  // Follows the sign change of the radii: a positive element radius is negative in the file, and
  // so is its parameter.
  if (e.radius > 0) a = -a;
  return true;
}

double elementRadiusFromFile(double fileRadius) {
  return std::fabs(fileRadius) < kRadiusThreshold ? 0.0 : -fileRadius;
}

void settleElementKind(taxel& e, double nextRadius) {
  if (e.kind == kElementSpiralIn) {
    const double r = e.radius;
    // Compares the radii at both ends to leave the sharper one in radius. A start of 500 followed
    // by 300 runs in, with radius 300 and radius2 500; 300 followed by 0 runs out, with radius 300
    // and radius2 0, where 0 means straight.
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

void closeLastElement(taxel& e) {
  if (e.kind == kElementArc) {
    const double r = e.radius;
    const double d2 = wrapTwoPi(e.dir1 + e.length / r);
    e.dir2 = d2;
    const double a = e.dir1 + kPi / 2.0;
    const double b = d2 - kPi / 2.0;
    // Steps from the start to the centre, then from the centre to the end. From (0, 0) with
    // direction 0, radius 100 and length 157.08, the end direction is pi/2 and the end point (100,
    // 100). A negative radius turns clockwise through the same formulas.
    e.x2 = e.x1 + r * std::cos(a) + r * std::cos(b);
    e.y2 = e.y1 + r * std::sin(a) + r * std::sin(b);
  } else {
    e.dir2 = e.dir1;
    e.x2 = e.x1 + e.length * std::cos(e.dir1);
    e.y2 = e.y1 + e.length * std::sin(e.dir1);
  }
}

CString kennzahlOf(std::wstring_view field) {
  std::wstring name;
  for (wchar_t c : field) {
    // Drops blanks and control characters anywhere in the field, so "1 2" and "12" name the same
    // axis.
    if (c > 32) name += c;
  }
  return CString(std::move(name));
}

CString noClothoid(const taxel& e) {
  CString detail;
  detail.Format(L"spiral radii %g and %g make no clothoid", e.radius, e.radius2);
  return detail;
}

LineNumber readDa050(LineSource& in, std::vector<Da050Axis>& axes, const Da050Options& options) {
  axes.clear();
  LineNumber records = 0;
  LineNumber linesRead = 0;
  LineNumber bad = 0;
  bool failed = false;
  CString line;
  while (in.next(line)) {
    ++linesRead;
    const std::wstring_view v = line.view();
    if (v.empty() || isBlankStart(v, kBlankWidth)) continue;
    const int type = recordTypeOf(v, 2);
    if (type == kEndRecordType) break;
    if (type != kType) continue;
    ++records;
    Da050Axis& axis = axisNamed(axes, kennzahlOf(columns(v, kKennzahlRead)));
    if (axis.elements.empty()) axis.firstLine = in.lineNumber();
    axis.elements.emplace_back();
    Da050Element& d = axis.elements.back();
    // Holds until settle() replaces it, unless a spiral parameter marks the element first.
    d.element.kind = kElementDiscarded;
    bool lineOk = true;
    // Each field is stored as soon as it is read, so a bad line keeps what came before.
    for (int slot = 0; slot < kSlotCount; ++slot) {
      double value = 0;
      if (readNumber(v, kNumbers[slot], value)) {
        store(axis, d, slot, value);
        continue;
      }
      lineOk = false;
      if (!options.readOnAfterBadField) break;
    }
    if (!lineOk) {
      failed = true;
      if (!options.readOnAfterBadField) {
        bad = in.lineNumber();
        break;
      }
    }
  }
  // Runs after an error too, so the axes read up to then are settled before the result is
  // reported.
  for (Da050Axis& axis : axes) settle(axis, options);
  if (in.failedLine() > 0) return -in.failedLine();
  if (bad > 0) return -bad;
  // A stop at a bad field returns that line's number negated. When reading went on past bad
  // fields, the negated count of lines read is returned instead, and the record count only if
  // every field was good.
  return failed ? -linesRead : records;
}

bool formatDa050(const CString& name, const TaxelArray& elements, double startStation,
                 const Da050Options& options, std::vector<CString>& lines, Da050Refusal& refusal) {
  double s = startStation;
  double previousRadius = 0;
  RecordLine& line = refusal.line;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    const taxel& e = *elements[i];
    refusal.element = static_cast<int>(i);
    double spiral = 0;
    if (!fileSpiralParameter(e, spiral)) {
      refusal.noClothoid = true;
      return false;
    }
    // A discarded element repeats the radius written for the element before it, or 0 when it comes
    // first.
    const double radius = e.kind == kElementDiscarded ? previousRadius : fileRadiusAtStart(e);
    previousRadius = radius;
    const double values[kSlotCount] = {s, s + e.length, radius, spiral, e.x1, e.y1,
                                       directionToFileGon(e.dir1, kNumbers[kDirection].decimals)};
    line.clear();
    if (!line.text(kHead, L"50") || !line.text(kKennzahlWritten, options.writeName ? name.view() : L"", false) ||
        !line.numbers(kNumbers, values)) {
      return false;
    }
    lines.emplace_back(line.line());
    // Stations are summed from the lengths, so each line starts where the previous one ended.
    s += e.length;
  }
  // Marks success. On a refusal the index of the failing element stays, and lines already appended
  // remain in the list.
  refusal.element = -1;
  return true;
}

}  // namespace reb
