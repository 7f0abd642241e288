#include "reb/core/surface_prism_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "common/core/reb_file.h"
#include "reb/core/point_identifiers.h"
#include "reb/core/prism_quantities.h"
#include "win/paths.h"

namespace reb {
namespace {

constexpr size_t kReportBuffer = size_t{1} << 20;  // bytes

constexpr double kAreaTolerance = 0.001;     // m2
constexpr double kExtentTolerance = 0.0001;  // m

bool hasTriangles(const PrismHorizon& h) { return h.isSurface && h.data && h.data->triangles.GetSize() > 0; }

CString integerText(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

// A height cell of the result row: blank when exactly 0.
CString heightCell(double value) { return value == 0.0 ? blanks(10) : numberIn(value, 10); }

// Sides are gathered as they come and put in order once: sorting a million sides beats
// inserting each at its place.
void insertEdge(std::vector<std::pair<int, int>>& edges, int a, int b) { edges.emplace_back(a, b); }

void orderEdges(std::vector<std::pair<int, int>>& edges) {
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

struct Extent {
  double minY = std::numeric_limits<double>::max(), minX = std::numeric_limits<double>::max();
  double maxY = std::numeric_limits<double>::lowest(), maxX = std::numeric_limits<double>::lowest();
};

Extent extentOf(const tsurfacedata& data) {
  Extent e;
  for (INT_PTR i = 0; i < data.points.GetSize(); ++i) {
    const tpoint& p = *data.points[i];
    e.minY = std::min(e.minY, p.Y);
    e.minX = std::min(e.minX, p.X);
    e.maxY = std::max(e.maxY, p.Y);
    e.maxX = std::max(e.maxX, p.X);
  }
  return e;
}

class Writer {
 public:
  Writer(SurfacePrismRun& run, const ReportText& text, const std::function<void()>& nameClash, RebFileWriter& out)
      : m_run(run), m_text(text), m_nameClash(nameClash), m_out(out), m_numbers(run.useNumbers) {}

  void horizon(PrismHorizon& h, SurfacePrismResult& result) {
    tsurfacedata& data = *h.data;
    if (!m_numbers && namesClashWithNumbers(data.points)) {
      m_numbers = true;
      result.switchedToNumbers = true;
      if (m_nameClash) m_nameClash();
    }
    const CString name = leftIn(h.surfaceName + L" ", 16);
    line(m_text(237));
    line(L"");
    line(m_text(238));
    for (INT_PTR i = 0; i < data.points.GetSize(); ++i) {
      tpoint& p = *data.points[i];
      p.labelFlag = 0;
      if (m_numbers || p.name.IsEmpty()) {
        if (p.number >= 0) {
          p.name = integerText(p.number);
        } else {
          p.name = integerText(m_run.nextPointNumber++);
          p.labelFlag = 1;
        }
      }
      m_line.raw(name).right(p.name + L" ", 10).number(p.Y, 15).number(p.X, 15).number(p.Z, 15).writeTo(m_out.file());
    }
    line(L"");
    line(m_text(239));
    const std::vector<std::string> names = pointNameBytes(data);
    const std::string nameBytes = WideToAnsi(std::wstring_view(name.GetString(), static_cast<size_t>(name.GetLength())));
    for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
      ttriangle& t = *data.triangles[i];
      t.kz = integerText(m_run.nextTriangleNumber++);
      int corners[3] = {t.point1, t.point2, t.point3};
      m_line.raw(nameBytes)
          .right(t.kz + L" ", 7)
          .right(names[t.point1], 10)
          .right(names[t.point2], 10)
          .right(names[t.point3], 10)
          .number(t.meanHeight, 13)
          .number(t.baseArea, 15)
          .number(t.topArea, 15)
          .number(t.volume, 15)
          .writeTo(m_out.file());
      h.baseSum += t.baseArea;
      h.topSum += t.topArea;
      h.volumeSum += t.volume;
      std::sort(corners, corners + 3);
      insertEdge(h.edges, corners[0], corners[1]);
      insertEdge(h.edges, corners[0], corners[2]);
      insertEdge(h.edges, corners[1], corners[2]);
    }
    orderEdges(h.edges);
    line(m_text(240) + numberIn(h.baseSum, 15) + numberIn(h.topSum, 15) + numberIn(h.volumeSum, 15));
    line(L"");
    line(m_text(241));
    for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
      const ttriangle& t = *data.triangles[i];
      line(m_text(242) + L" " + t.kz);
      const int corners[4] = {t.point1, t.point2, t.point3, t.point1};
      for (int k = 0; k < 3; ++k) {
        const tpoint& a = *data.points[corners[k]];
        const tpoint& b = *data.points[corners[k + 1]];
        m_line.raw(nameBytes)
            .right(names[corners[k]], 10)
            .right(names[corners[k + 1]], 10)
            .number(std::hypot(b.Y - a.Y, b.X - a.X, b.Z - a.Z), 13)
            .writeTo(m_out.file());
      }
    }
  }

  void line(const CString& text) { m_out.writeLine(text.view()); }

 private:
  SurfacePrismRun& m_run;
  const ReportText& m_text;
  const std::function<void()>& m_nameClash;
  RebFileWriter& m_out;
  ReportLine m_line;
  bool m_numbers;
};

}  // namespace

double lowestHeight(const SurfacePrismRun& run) {
  double lowest = std::numeric_limits<double>::max();
  for (const PrismHorizon* h : {&run.upper, &run.lower})
    if (h->isSurface && h->data)
      for (INT_PTR i = 0; i < h->data->points.GetSize(); ++i) lowest = std::min(lowest, h->data->points[i]->Z);
  return lowest == std::numeric_limits<double>::max() ? 0.0 : lowest;
}

bool writeSurfacePrismReport(const CString& path, SurfacePrismRun& run, const ReportText& text,
                             const std::function<void()>& nameClash, SurfacePrismResult& result) {
  // Reports of large surfaces run to hundreds of megabytes: written in big blocks, from a
  // buffer that outlives the file.
  std::vector<char> buffer(kReportBuffer);
  RebFileWriter out(CString(pwin::nativePath(path.GetString()).c_str()), false);
  if (!out.isOpen()) return false;
  std::setvbuf(out.file(), buffer.data(), _IOFBF, buffer.size());
  for (PrismHorizon* h : {&run.upper, &run.lower}) {
    h->edges.clear();
    h->baseSum = h->topSum = h->volumeSum = 0;
    if (!hasTriangles(*h)) continue;
    for (INT_PTR i = 0; i < h->data->points.GetSize(); ++i) {
      const tpoint& p = *h->data->points[i];
      const int k = std::max(p.number, leadingInteger(p.name));
      if (k >= run.nextPointNumber) run.nextPointNumber = k + 1;
    }
  }
  Writer writer(run, text, nameClash, out);
  writer.line(text(236));
  writer.line(L"");
  for (PrismHorizon* h : {&run.upper, &run.lower}) {
    if (hasTriangles(*h)) writer.horizon(*h, result);
    writer.line(L"");
  }
  writer.line(text(243));
  writer.line(text(244));
  writer.line(L"");

  const PrismHorizon& up = run.upper;
  const PrismHorizon& low = run.lower;
  const double r = run.referenceHeight;
  CString row = blanks(9);
  if (up.isSurface && low.isSurface) {
    result.mass = up.baseSum * up.height + up.volumeSum - low.volumeSum - low.baseSum * low.height;
    row += leftIn(up.surfaceName + L" ", 16) + heightCell(up.height) + leftIn(low.surfaceName + L" ", 16) +
           heightCell(low.height) + numberIn(up.baseSum, 15) + numberIn(low.baseSum, 15) +
           numberIn(up.baseSum - low.baseSum, 15) + blanks(15);
    const Extent eu = extentOf(*up.data), el = extentOf(*low.data);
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
  writer.line(row);
  return out.commit();
}

}  // namespace reb
