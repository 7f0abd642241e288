// DA050 as the volume plug-in reads and writes it: one line per alignment element.
//
// columns  content                                    written as
// 1-2      "50"
// 3-6      axis name (read: its characters above blank) four blanks
// 7-18     start station                              %.3f without the point
// 19-30    end station                                %.3f without the point
// 31-40    radius at the element's start, sign        %.3f without the point
//          reversed (positive turning right)
// 41-50    spiral parameter A (only marks a spiral)   %.3f without the point
// 51-60    x of the start point                       %.3f without the point
// 61-70    y of the start point                       %.3f without the point
// 71-80    direction at the start, gon clockwise      %.7f without the point
//          from north, 0 to 400
// A number without a point carries three implied decimals (the direction seven).
#include <cmath>
#include <numbers>

#include "common/core/reb_fields.h"
#include "volume/core/creb_file.h"
#include "volume/core/volume_messages.h"
#include "volume/core/volume_readers.h"

namespace vol {

namespace {
constexpr int kDirectionDecimals = 7;
constexpr int kStationDecimals = 3;
// Radii below this read as straight, m.
constexpr double kSmallestRadius = 0.1;
// Spiral parameters above this mark a spiral, m.
constexpr double kSmallestSpiralParameter = 0.1;
constexpr double kPi = std::numbers::pi;

// The direction in radians as a bearing in gon in [0, 400).
double bearingGon(double dir) {
  double gon = std::fmod((kPi / 2 - dir) * 200.0 / kPi, 400.0);
  if (gon < 0) gon += 400.0;
  // What rounds to 400 at seven decimals is north, 0.
  if (std::round(gon * 1e7) >= 400.0 * 1e7) gon = 0;
  return gon;
}

void settleKinds(thalignREB& axis) {
  auto& el = axis.elements;
  const bool spiralAtEnd = !el.empty() && el.back()->type == 2;
  for (size_t j = 0; j < el.size(); ++j) {
    taxelREB& e = *el[j];
    const taxelREB* next = j + 1 < el.size() ? el[j + 1].get() : nullptr;
    if (next) {
      e.x2 = next->x1;
      e.y2 = next->y1;
      e.dir2 = next->dir1;
    }
    if (e.type == 2 && next) {
      // The next element's radius as read: it has not been settled yet.
      const double nextRadius = next->radius;
      if (e.radius != 0) {
        if (nextRadius == 0 || std::fabs(e.radius) <= std::fabs(nextRadius)) {
          e.type = 3;
          e.radius2 = nextRadius;
        } else {
          e.radius2 = e.radius;
          e.radius = nextRadius;
        }
      } else {
        e.radius2 = 0;
        e.radius = nextRadius;
      }
    } else if (e.type != 2) {
      e.type = e.radius != 0 ? 1 : 0;
    }
  }
  // A spiral at the end has no next element to take its other radius from.
  if (spiralAtEnd) el.pop_back();
}
}  // namespace

int readDA050(LineSource& lines, AxisList& axes) {
  axes.clear();
  int records = 0, linesRead = 0;
  bool failed = false;
  for (CString line; lines.next(line);) {
    ++linesRead;
    if (isBlankLine(line, 80)) continue;
    if (line.Left(2) == L"99") break;
    if (lineType(line) != 50) continue;
    ++records;
    CString name;
    const CString nameField = line.Mid(2, 4);
    for (wchar_t c : nameField.str()) {
      if (c > 32) name += c;
    }
    thalignREB* axis = nullptr;
    for (auto& a : axes) {
      if (a->name == name) axis = a.get();
    }
    if (!axis) {
      axes.push_back(std::make_unique<thalignREB>());
      axis = axes.back().get();
      axis->name = name;
    }
    auto e = std::make_unique<taxelREB>();
    auto field = [&](int first, int last, int decimals, double& value) {
      if (!reb::readNumberField(line, first, last, decimals, value)) failed = true;
    };
    double start = 0, end = 0, radius = 0, a = 0, gon = 0;
    field(7, 18, kStationDecimals, start);
    field(19, 30, kStationDecimals, end);
    field(31, 40, kStationDecimals, radius);
    field(41, 50, kStationDecimals, a);
    field(51, 60, kStationDecimals, e->x1);
    field(61, 70, kStationDecimals, e->y1);
    const bool haveDirection = reb::readNumberField(line, 71, 80, kDirectionDecimals, gon);
    if (!haveDirection) failed = true;
    e->startStation = start;
    if (axis->elements.empty()) axis->startStation = start;
    e->endStation = end;
    e->length = std::fabs(end - start);
    e->radius = std::fabs(radius) < kSmallestRadius ? 0.0 : -radius;
    if (std::fabs(a) > kSmallestSpiralParameter) e->type = 2;
    if (haveDirection) {
      e->dir1 = kPi / 2 - gon * kPi / 200.0;
      if (e->dir1 < 0) e->dir1 += 2 * kPi;
    }
    axis->elements.push_back(std::move(e));
  }
  for (auto& axis : axes) settleKinds(*axis);
  return failed ? -linesRead : records;
}

int readDA050(const CString& fileName, AxisList& axes) {
  FileLineSource source(fileName);
  if (!source.isOpen()) {
    axes.clear();
    return 0;
  }
  return readDA050(source, axes);
}

bool CRebFile::formatDA050(const TaxelArray& elements, double startStation, std::vector<CString>& lines) {
  double station = startStation;
  double previousRadius = 0;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    const taxel& e = *elements[i];
    const double start = station;
    const double end = start + e.length;
    station = end;
    double radius = 0, a = 0;
    switch (e.kind) {
      case kElementLine: break;
      case kElementArc: radius = -e.radius; break;
      case kElementSpiralIn:
      case kElementSpiralOut:
        radius = e.kind == kElementSpiralIn ? -e.radius2 : -e.radius;
        a = spiralParameter(e);
        if (e.radius > 0) a = -a;
        break;
      default: radius = previousRadius; break;
    }
    previousRadius = radius;
    CString context;
    context.Format(L"%d", static_cast<int>(i + 1));
    context = recordContext(kMsgContextElement, context);
    CString line = L"50    ";
    const struct { double value; int decimals; int width; } fields[] = {
        {start, kStationDecimals, 12}, {end, kStationDecimals, 12},  {radius, kStationDecimals, 10},
        {a, kStationDecimals, 10},     {e.x1, kStationDecimals, 10}, {e.y1, kStationDecimals, 10},
        {bearingGon(e.dir1), kDirectionDecimals, 10},
    };
    for (const auto& f : fields) {
      CString text;
      if (!reb::formatNumberField(f.value, f.decimals, f.width, text)) {
        CString columns;
        columns.Format(L"%d-%d", line.GetLength() + 1, line.GetLength() + f.width);
        CString value;
        value.Format(L"%.*f", f.decimals, f.value);
        return refuse(formatMessage(kMsgValueDoesNotFit, {m_fileName, value, columns, context}));
      }
      line += text;
    }
    lines.push_back(line);
  }
  return true;
}

int CRebFile::writeDA050(RebFileMode mode, const TaxelArray* elements, double startStation) {
  m_error.Empty();
  if (!elements || elements->GetSize() == 0) return 0;
  std::vector<CString> lines;
  if (!formatDA050(*elements, startStation, lines) || !writeLines(mode, lines)) return -1;
  return static_cast<int>(lines.size());
}

}  // namespace vol
