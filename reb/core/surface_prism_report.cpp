#include "reb/core/surface_prism_report.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <limits>

#include "common/core/reb_file.h"
#include "common/core/point_identifiers.h"
#include "reb/core/prism_quantities.h"
#include "win/file_replace.h"
#include "win/paths.h"

namespace reb {
namespace {

constexpr double kAreaTolerance = 0.001;     // m2
constexpr double kExtentTolerance = 0.0001;  // m
constexpr size_t kNameWidth = 16;  // the surface's column
constexpr size_t kIdentWidth = 10;  // a point's column

bool hasTriangles(const PrismHorizon& h) { return h.isSurface && h.data && h.data->triangles.GetSize() > 0; }

// A height cell of the result row: blank when exactly 0.
CString heightCell(double value) { return value == 0.0 ? blanks(10) : numberIn(value, 10); }

// Sides are gathered as they come and put in order once, by their lower corner first
// (each corner has a handful of sides): linear in the number of sides.
void insertEdge(std::vector<std::pair<int, int>>& edges, int a, int b) { edges.emplace_back(a, b); }

void orderEdges(std::vector<std::pair<int, int>>& edges, size_t points) {
  std::vector<int> start(points + 1, 0);
  for (const auto& e : edges) ++start[static_cast<size_t>(e.first) + 1];
  for (size_t i = 0; i < points; ++i) start[i + 1] += start[i];
  std::vector<std::pair<int, int>> ordered(edges.size());
  std::vector<int> at(start.begin(), start.end() - 1);
  for (const auto& e : edges) ordered[static_cast<size_t>(at[static_cast<size_t>(e.first)]++)] = e;
  edges.clear();
  for (size_t i = 0; i < points; ++i) {
    const auto first = ordered.begin() + start[i], last = ordered.begin() + start[i + 1];
    std::sort(first, last);
    std::unique_copy(first, last, std::back_inserter(edges));
  }
}

// "%d" of a value in the code page, held by digits.
std::string_view integerText(int value, char (&digits)[kIntegerDigits]) {
  char* const end = digits + kIntegerDigits;
  const char* const first = integerDigits(value, end);
  return std::string_view(first, static_cast<size_t>(end - first));
}

// Sets a text to bytes of the code page, where the text keeps it: a text made aside and
// moved in would wait for its stores to land.
void setCodePageText(CString& text, std::string_view bytes) {
  wchar_t* const out = text.GetBufferSetLength(static_cast<int>(bytes.size()));
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = AnsiCharToWide(bytes[i]);
}

// A point's identifier in the code page: the digits of a number, or a name.
struct PointIdent {
  char digits[kIntegerDigits];
  std::string name;
};

// Gives a point its identifier: its name, or in numbers mode or without a name its
// number, or else the next number free (then its label is placed). Returns the
// identifier in the code page, held by bytes.
std::string_view identifyPoint(tpoint& p, bool numbers, int& nextNumber, PointIdent& bytes) {
  p.labelFlag = 0;
  if (!numbers && !p.name.IsEmpty()) {
    bytes.name = WideToAnsi(p.name.view());
    return bytes.name;
  }
  const int number = p.number >= 0 ? p.number : nextNumber++;
  p.labelFlag = p.number >= 0 ? 0 : 1;
  const std::string_view ident = integerText(number, bytes.digits);
  setCodePageText(p.name, ident);
  return ident;
}

// The corners' identifiers right-aligned in their column, for the many lines that
// repeat them: side by side in one block while every one fits the column, else a text
// each.
class IdentColumn {
 public:
  explicit IdentColumn(size_t points) : m_block(points * kIdentWidth, ' ') {}
  // The identifier of a point in the code page; the points in any order.
  void put(size_t point, std::string_view bytes) {
    if (bytes.size() > kIdentWidth) m_inBlock = false;
    if (m_inBlock) bytes.copy(m_block.data() + (point + 1) * kIdentWidth - bytes.size(), bytes.size());
  }
  // Once put() met an identifier longer than the column: the texts of all points.
  void takeTexts(const TpointArray& points) {
    if (m_inBlock) return;
    m_block = {};
    m_texts.reserve(static_cast<size_t>(points.GetSize()));
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
      std::string t = WideToAnsi(points[i]->name.view());
      if (t.size() < kIdentWidth) t.insert(0, kIdentWidth - t.size(), ' ');
      m_texts.push_back(std::move(t));
    }
  }
  std::string_view operator[](INT_PTR point) const {
    const auto i = static_cast<size_t>(point);
    return m_inBlock ? std::string_view(m_block.data() + i * kIdentWidth, kIdentWidth) : std::string_view(m_texts[i]);
  }

 private:
  std::string m_block;
  std::vector<std::string> m_texts;
  bool m_inBlock = true;
};

}  // namespace

SurfacePrismReport::SurfacePrismReport(const CString& path, SurfacePrismRun& run, const ReportText& text)
    : m_out(CString(pwin::nativePath(path.GetString()).c_str()), false, pwin::Durability::kCached), m_run(run) {
  for (int number : {236, 237, 238, 239, 240, 241, 242, 243, 244}) {
    const CString t = text(number);
    m_texts[number - kFirstText] = WideToAnsi(std::wstring_view(t.GetString(), static_cast<size_t>(t.GetLength())));
  }
}

void SurfacePrismReport::text(int number) { m_line.raw(m_texts[number - kFirstText]).end(); }

void SurfacePrismReport::flush() {
  if (!m_line.flushTo(m_out.file())) m_failed = true;
}

void SurfacePrismReport::writeBody() {
  if (!isOpen()) return;
  SurfacePrismRun& run = m_run;
  bool named[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    PrismHorizon& h = i == 0 ? run.upper : run.lower;
    h.edges.clear();
    h.baseSum = h.topSum = h.volumeSum = 0;
    if (!hasTriangles(h)) continue;
    for (INT_PTR k = 0; k < h.data->points.GetSize(); ++k) {
      const tpoint& p = *h.data->points[k];
      const int highest = std::max(p.number, p.name.IsEmpty() ? 0 : leadingInteger(p.name));
      if (highest >= run.nextPointNumber) run.nextPointNumber = highest + 1;
      named[i] = named[i] || !p.name.IsEmpty();
    }
  }
  // Names mode gives way to numbers from the first horizon whose names and numbers mix up.
  m_numbersFrom = run.useNumbers ? 0 : 2;
  if (!run.useNumbers)
    for (int i = 0; i < 2; ++i)
      if (named[i] && namesClashWithNumbers((i == 0 ? run.upper : run.lower).data->points)) {
        m_numbersFrom = i;
        break;
      }
  text(236);
  m_line.end();
  for (int i = 0; i < 2; ++i) {
    PrismHorizon& h = i == 0 ? run.upper : run.lower;
    m_extentKnown[i] = hasTriangles(h);
    if (m_extentKnown[i]) horizon(h, i >= m_numbersFrom, m_extents[i]);
    m_line.end();
  }
  flush();
}

SurfacePrismReport::PlanExtent SurfacePrismReport::extentOf(int horizon) const {
  if (m_extentKnown[horizon]) return m_extents[horizon];
  PlanExtent e;
  const PrismHorizon& h = horizon == 0 ? m_run.upper : m_run.lower;
  if (h.data)
    for (INT_PTR i = 0; i < h.data->points.GetSize(); ++i) e.add(h.data->points[i]->Y, h.data->points[i]->X);
  return e;
}

// What the lists of one horizon share: the points' identifiers as the corners' column
// and their places, side by side for the side lengths, which meet them in the order of
// the triangles.
struct SurfacePrismReport::HorizonLists {
  std::string name;  // the surface's name and a blank, in its column
  IdentColumn corner;
  std::vector<SpacePoint> places;
  int firstNumber = 0;  // of the horizon's first triangle
};

void SurfacePrismReport::horizon(PrismHorizon& h, bool numbers, PlanExtent& extent) {
  const CString paddedName = leftIn(h.surfaceName + L" ", static_cast<int>(kNameWidth));
  const auto count = static_cast<size_t>(h.data->points.GetSize());
  HorizonLists lists{WideToAnsi(paddedName.view()), IdentColumn(count), std::vector<SpacePoint>(count)};
  text(237);
  m_line.end();
  text(238);
  pointLines(*h.data, numbers, extent, lists);
  m_line.end();
  text(239);
  lists.firstNumber = m_run.nextTriangleNumber;
  triangleLines(h, lists);
  m_line.raw(m_texts[240 - kFirstText]).number(h.baseSum, 15).number(h.topSum, 15).number(h.volumeSum, 15).end();
  m_line.end();
  text(241);
  sideLines(*h.data, lists);
}

void SurfacePrismReport::pointLines(tsurfacedata& data, bool numbers, PlanExtent& extent, HorizonLists& lists) {
  const std::string_view name = lists.name;
  PointIdent identBytes;
  for (size_t i = 0; i < lists.places.size(); ++i) {
    tpoint& p = *data.points[static_cast<INT_PTR>(i)];
    const std::string_view ident = identifyPoint(p, numbers, m_run.nextPointNumber, identBytes);
    lists.corner.put(i, ident);
    lists.places[i] = {p.Y, p.X, p.Z};
    extent.add(p.Y, p.X);
    // The point's column ends in a blank; the corners' columns do not.
    writeLine(m_line, [&](auto& line) {
      line.aligned(name, kNameWidth).right(ident, static_cast<int>(kIdentWidth) - 1).raw(std::string_view(" "));
      line.number(p.Y, 15).number(p.X, 15).number(p.Z, 15).end();
    });
    keep();
  }
  lists.corner.takeTexts(data.points);
}

void SurfacePrismReport::triangleLines(PrismHorizon& h, const HorizonLists& lists) {
  const tsurfacedata& data = *h.data;
  const std::string_view name = lists.name;
  const IdentColumn& corner = lists.corner;
  if (h.gatherEdges) h.edges.reserve(static_cast<size_t>(3 * data.triangles.GetSize()));
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    ttriangle& t = *data.triangles[i];
    const int number = m_run.nextTriangleNumber++;
    char digits[kIntegerDigits];
    setCodePageText(t.kz, integerText(number, digits));
    writeLine(m_line, [&](auto& line) {
      line.aligned(name, kNameWidth)
          .integer(number, 7)
          .aligned(corner[t.point1], kIdentWidth)
          .aligned(corner[t.point2], kIdentWidth)
          .aligned(corner[t.point3], kIdentWidth)
          .number(t.meanHeight, 13)
          .number(t.baseArea, 15)
          .number(t.topArea, 15)
          .number(t.volume, 15)
          .end();
    });
    keep();
    h.baseSum += t.baseArea;
    h.topSum += t.topArea;
    h.volumeSum += t.volume;
    if (h.gatherEdges) {
      int corners[3] = {t.point1, t.point2, t.point3};
      std::sort(corners, corners + 3);
      insertEdge(h.edges, corners[0], corners[1]);
      insertEdge(h.edges, corners[0], corners[2]);
      insertEdge(h.edges, corners[1], corners[2]);
    }
  }
  if (h.gatherEdges) orderEdges(h.edges, static_cast<size_t>(data.points.GetSize()));
}

void SurfacePrismReport::sideLines(const tsurfacedata& data, const HorizonLists& lists) {
  const std::string_view name = lists.name;
  const IdentColumn& corner = lists.corner;
  const std::vector<SpacePoint>& places = lists.places;
  const std::string triangleWord = m_texts[242 - kFirstText] + ' ';
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& t = *data.triangles[i];
    const int corners[4] = {t.point1, t.point2, t.point3, t.point1};
    // The three lengths first: their roots are worked out side by side.
    double lengths[3];
    for (int k = 0; k < 3; ++k)
      lengths[k] = sideLength(places[static_cast<size_t>(corners[k])], places[static_cast<size_t>(corners[k + 1])]);
    // The triangle's word line and its three side lines as one group.
    writeLine(m_line, [&](auto& line) {
      line.raw(triangleWord).integer(lists.firstNumber + i).end();
      for (int k = 0; k < 3; ++k)
        line.aligned(name, kNameWidth)
            .aligned(corner[corners[k]], kIdentWidth)
            .aligned(corner[corners[k + 1]], kIdentWidth)
            .number(lengths[k], 13)
            .end();
    });
    keep();
  }
}

double lowestHeight(const SurfacePrismRun& run) {
  double lowest = std::numeric_limits<double>::max();
  for (const PrismHorizon* h : {&run.upper, &run.lower})
    if (h->isSurface && h->data)
      for (INT_PTR i = 0; i < h->data->points.GetSize(); ++i) lowest = std::min(lowest, h->data->points[i]->Z);
  return lowest == std::numeric_limits<double>::max() ? 0.0 : lowest;
}

bool SurfacePrismReport::finish(SurfacePrismResult& result) {
  if (!isOpen()) return false;
  result.switchedToNumbers = namesClash();
  text(243);
  text(244);
  m_line.end();
  const SurfacePrismRun& run = m_run;
  const PrismHorizon& up = run.upper;
  const PrismHorizon& low = run.lower;
  const double r = run.referenceHeight;
  CString row = blanks(9);
  if (up.isSurface && low.isSurface) {
    result.mass = up.baseSum * up.height + up.volumeSum - low.volumeSum - low.baseSum * low.height;
    row += leftIn(up.surfaceName + L" ", 16) + heightCell(up.height) + leftIn(low.surfaceName + L" ", 16) +
           heightCell(low.height) + numberIn(up.baseSum, 15) + numberIn(low.baseSum, 15) +
           numberIn(up.baseSum - low.baseSum, 15) + blanks(15);
    const PlanExtent eu = extentOf(0), el = extentOf(1);
    result.surfacesDiffer = std::fabs(up.baseSum - low.baseSum) >= kAreaTolerance ||
                            std::hypot(eu.minY - el.minY, eu.minX - el.minX) > kExtentTolerance ||
                            std::hypot(eu.maxY - el.maxY, eu.maxX - el.maxX) > kExtentTolerance;
  } else if (up.isSurface) {
    result.mass = up.baseSum * up.height + up.volumeSum - (low.height - r) * up.baseSum;
    row += leftIn(up.surfaceName + L" ", 16) + heightCell(up.height) + blanks(16) + heightCell(low.height) +
           numberIn(up.baseSum, 15) + blanks(15) + blanks(15) + numberIn(up.topSum, 15);
  } else {
    result.mass = (up.height - r) * low.baseSum - low.volumeSum - low.baseSum * low.height;
    row += blanks(16) + heightCell(up.height) + leftIn(low.surfaceName + L" ", 16) + heightCell(low.height) +
           blanks(15) + numberIn(low.baseSum, 15) + blanks(15) + numberIn(low.topSum, 15);
  }
  const CutAndFill split = balanceCutAndFill(result.mass, run.cutFigure, run.fillFigure);
  result.fill = split.fill;
  result.cut = split.cut;
  row += numberIn(result.mass, 15) + numberIn(result.fill, 15) + numberIn(result.cut, 15);
  m_line.raw(row).end();
  flush();
  return !m_failed && m_out.commit();
}

bool writeSurfacePrismReport(const CString& path, SurfacePrismRun& run, const ReportText& text,
                             const std::function<void()>& nameClash, SurfacePrismResult& result) {
  SurfacePrismReport report(path, run, text);
  if (!report.isOpen()) return false;
  report.writeBody();
  if (report.namesClash() && nameClash) nameClash();
  return report.finish(result);
}

}  // namespace reb
