/*
 * Writes the prism report in one pass: input lists, tolerance protocol, horizons, then one result
 * row per position. For a code that the positions name, the matching triangles and their points
 * are copied into a horizon of its own, measured there and summed, so the input is never written
 * to. The sums are kept until the end, because the result rows combine two horizons or a horizon
 * and a plane. The caller can hook in after a horizon is measured and again when a position needs
 * cut and fill figures. The file takes effect only with the commit at the very end.
 */
#include "reb/core/reb_prism_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "common/core/reb_file.h"
#include "reb/core/prism_quantities.h"
#include "win/paths.h"

namespace reb {
namespace {

constexpr size_t kReportBuffer = size_t{1} << 20;  // bytes

constexpr double kAreaTolerance = 0.001;     // m2
// Limit for the plan distance between matching corners of two horizons' bounding boxes.
constexpr double kExtentTolerance = 0.0001;  // m

CString integerText(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

CString formatted(const CString& format, double value) {
  CString text;
  text.Format(format.GetString(), value);
  return text;
}

// Sides are gathered as they come and put in order once: sorting a million sides beats
// inserting each at its place.
void insertEdge(std::vector<std::pair<int, int>>& edges, int a, int b) { edges.emplace_back(a, b); }

void orderEdges(std::vector<std::pair<int, int>>& edges) {
  // Sorting brings equal pairs together, which unique needs. A side shared by two triangles was
  // gathered twice with its lower index first, so one copy remains.
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

// The triangles of one code with the points they use, copied in order of first use.
void collectHorizon(const tsurfacedata& input, RebPrismHorizon& h) {
  // Maps a point name to its index in the copied list. Points are matched by name, not by input
  // index: if two input points share a name, the first one used supplies the coordinates for both.
  std::unordered_map<std::wstring, int> copied;
  for (INT_PTR i = 0; i < input.triangles.GetSize(); ++i) {
    const ttriangle& t = *input.triangles[i];
    if (t.kz != h.code) continue;
    int corners[3] = {t.point1, t.point2, t.point3};
    for (int& c : corners) {
      const tpoint& p = *input.points[c];
      auto [at, added] = copied.try_emplace(std::wstring(p.name.GetString()), static_cast<int>(h.data.points.GetSize()));
      if (added) h.data.points.Add(new tpoint(p));
      // From here on the corner is an index into the horizon's own points, no longer into the
      // input.
      c = at->second;
    }
    auto* copy = new ttriangle(t);
    copy->point1 = corners[0];
    copy->point2 = corners[1];
    copy->point3 = corners[2];
    h.data.triangles.Add(copy);
    // Sorted only after the copy has taken its corners, so the triangle keeps its corner order
    // while the sides get the lower index first.
    std::sort(corners, corners + 3);
    insertEdge(h.edges, corners[0], corners[1]);
    insertEdge(h.edges, corners[0], corners[2]);
    insertEdge(h.edges, corners[1], corners[2]);
  }
  orderEdges(h.edges);
  // A code without triangles keeps its extents at 0 instead of the extreme start values set below.
  if (h.data.points.GetSize() == 0) return;
  h.minY = h.minX = std::numeric_limits<double>::max();
  h.maxY = h.maxX = std::numeric_limits<double>::lowest();
  for (INT_PTR i = 0; i < h.data.points.GetSize(); ++i) {
    const tpoint& p = *h.data.points[i];
    h.minY = std::min(h.minY, p.Y);
    h.minX = std::min(h.minX, p.X);
    h.maxY = std::max(h.maxY, p.Y);
    h.maxX = std::max(h.maxX, p.X);
  }
}

// Puts two ways of writing onto one file: line() sends a finished text, fast() builds a row in a
// reused buffer that end() writes out. Close a fast() row with end() before calling line(), or the
// rows land in the wrong order. Writer and text table are held by reference and must outlive this
// object.
class Report {
 public:
  Report(RebFileWriter& out, const ReportText& text) : m_out(out), m_text(text) {}
  void line(const CString& text = CString()) { m_out.writeLine(text.view()); }
  // The long lists go through one reused line.
  ReportLine& fast() { return m_line; }
  void end() { m_line.writeTo(m_out.file()); }
  void heading(int number, int emptyLines) {
    line(m_text(number));
    for (int i = 0; i < emptyLines; ++i) line();
  }
  CString text(int number) const { return m_text(number); }

 private:
  RebFileWriter& m_out;
  const ReportText& m_text;
  ReportLine m_line;
};

void writeInput(Report& r, const tsurfacedata& input, const TcalcorderArray& positions, const RebPrismControl& c) {
  r.heading(236, 1);
  r.heading(237, 1);
  r.heading(246, 1);
  r.heading(247, 1);
  r.heading(248, 0);
  r.line(numberIn(c.kobh, 10) + numberIn(c.kwyx, 10) + numberIn(c.kwz, 10));
  r.line();
  r.line();
  r.heading(249, 1);
  r.heading(250, 0);
  r.heading(251, 1);
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
    const tcalcorder& p = *positions[i];
    // A horizon's shift of 0 is left blank, while a plane at height 0 prints its 0, since there
    // the value is the limit itself.
    const auto value = [](bool isKz, double v) { return !isKz || v != 0 ? numberIn(v, 13) : blanks(13); };
    r.line(leftIn(p.name + L" ", 10) + (p.upperIsKz ? rightIn(p.upperKz + L" ", 3) : blanks(3)) +
           value(p.upperIsKz, p.upperValue) + (p.lowerIsKz ? rightIn(p.lowerKz + L" ", 3) : blanks(3)) +
           value(p.lowerIsKz, p.lowerValue));
  }
  r.line();
  r.line();
  r.heading(252, 1);
  r.heading(253, 0);
  for (INT_PTR i = 0; i < input.points.GetSize(); ++i) {
    const tpoint& p = *input.points[i];
    r.fast().right(p.name + L" ", 10).number(p.Y, 15).number(p.X, 15).number(p.Z, 15);
    r.end();
  }
  r.line();
  r.line();
  r.heading(254, 1);
  r.heading(255, 0);
  // Codes and numbers count in order of first appearance; each (code, number) lists
  // its first two triangles in reading order. The rows go by code, then by number.
  std::vector<std::wstring_view> codes;
  // The keys are views into the triangles' own code strings, so the input must not change while
  // these tables are in use.
  std::unordered_map<std::wstring_view, size_t> codeAt;
  std::unordered_map<int, size_t> numberAt;
  std::vector<int> numbers;
  struct Row {
    size_t code, number;
    const ttriangle* first[2];
  };
  std::vector<Row> rows;
  std::unordered_map<std::uint64_t, size_t> rowAt;
  for (INT_PTR i = 0; i < input.triangles.GetSize(); ++i) {
    const ttriangle* t = input.triangles[i];
    const auto code = codeAt.try_emplace(t->kz.view(), codes.size());
    if (code.second) codes.push_back(t->kz.view());
    const auto number = numberAt.try_emplace(t->number, numbers.size());
    if (number.second) numbers.push_back(t->number);
    // Packs both positions into one key, code in the upper 32 bits and number in the lower. Code
    // position 1 with number position 5 gives 4294967301.
    const std::uint64_t key = (std::uint64_t{code.first->second} << 32) | number.first->second;
    const auto row = rowAt.try_emplace(key, rows.size());
    if (row.second)
      rows.push_back(Row{code.first->second, number.first->second, {t, nullptr}});
    else if (rows[row.first->second].first[1] == nullptr)
      rows[row.first->second].first[1] = t;
  }
  // Compares positions of first appearance, not the values: if number 7 was read before number 3,
  // its row comes first.
  std::sort(rows.begin(), rows.end(),
            [](const Row& a, const Row& b) { return a.code != b.code ? a.code < b.code : a.number < b.number; });
  for (const Row& row : rows) {
    const CString code(codes[row.code]);
    const int number = numbers[row.number];
    const ttriangle& t1 = *row.first[0];
    const int first[3] = {t1.point1, t1.point2, t1.point3};
    CString text = rightIn(code + L" ", 3) + rightIn(integerText(number) + L" ", 12);
    for (int c : first) text += rightIn(input.points[c]->name + L" ", 10);
    if (row.first[1] != nullptr) {
      const ttriangle& t2 = *row.first[1];
      // Adds the corner of the second triangle that the first lacks, so 1, 2, 3 and 2, 3, 4 print
      // as 1, 2, 3, 4. Only the first such corner is added, and none if both triangles use the
      // same three points.
      for (int c : {t2.point1, t2.point2, t2.point3})
        if (std::find(first, first + 3, c) == first + 3) {
          text += rightIn(input.points[c]->name + L" ", 10);
          break;
        }
    }
    r.line(text);
  }
  r.line();
  r.line();
}

void writeProtocol(Report& r, const tsurfacedata& input, const RebPrismControl& c) {
  r.heading(237, 1);
  r.heading(256, 1);
  for (INT_PTR i = 0; i < input.triangles.GetSize(); ++i) {
    const ttriangle& t = *input.triangles[i];
    const tpoint& p1 = *input.points[t.point1];
    const tpoint& p2 = *input.points[t.point2];
    const tpoint& p3 = *input.points[t.point3];
    bool any = false;
    // Checks one coordinate of the three corners against one limit. The text number head gives the
    // line naming the triangle; first and the two numbers after it give the texts for corner pairs
    // 1-2, 1-3 and 2-3, the order in which d is filled. With limit 5 and heights 10, 12 and 18 the
    // differences are 2, 8 and 6, so only texts 259 and 260 are printed.
    const auto check = [&](double limit, double v1, double v2, double v3, int head, int first) {
      if (!(limit > 0)) return;
      const double d[3] = {std::fabs(v1 - v2), std::fabs(v1 - v3), std::fabs(v2 - v3)};
      if (!(d[0] > limit || d[1] > limit || d[2] > limit)) return;
      CString headLine;
      // The table text must take a string, an integer and three strings in this order, because
      // Format cannot check the arguments against it.
      headLine.Format(r.text(head).GetString(), t.kz.GetString(), t.number, p1.name.GetString(), p2.name.GetString(),
                      p3.name.GetString());
      r.line(headLine);
      CString values = blanks(10);
      for (int k = 0; k < 3; ++k)
        if (d[k] > limit) values += formatted(r.text(first + k), d[k]);
      r.line(values);
      any = true;
    };
    check(c.kwz, p1.Z, p2.Z, p3.Z, 257, 258);
    check(c.kwyx, p1.Y, p2.Y, p3.Y, 261, 262);
    check(c.kwyx, p1.X, p2.X, p3.X, 265, 266);
    // One blank line closes a triangle's entries, however many of its three checks reported
    // something.
    if (any) r.line();
  }
  r.line();
}

void writeHorizon(Report& r, const RebPrismHorizon& h, double kobh) {
  const tsurfacedata& data = h.data;
  const CString code = leftIn(h.code + L" ", 16);
  // Code and point names are converted to bytes once, ahead of the loops, because they recur in
  // the triangle and side rows.
  const std::string codeBytes = WideToAnsi(std::wstring_view(code.GetString(), static_cast<size_t>(code.GetLength())));
  const std::vector<std::string> names = pointNameBytes(data);
  r.heading(239, 0);
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& t = *data.triangles[i];
    r.fast()
        .raw(codeBytes)
        .right(integerText(t.number) + L" ", 7)
        .right(names[t.point1], 10)
        .right(names[t.point2], 10)
        .right(names[t.point3], 10)
        .number(t.meanHeight - kobh, 13)
        .number(t.baseArea, 15)
        .number(t.topArea, 15)
        .number(t.volume, 15);
    r.end();
  }
  r.line(blanks(59) + L"GESAMT " + numberIn(h.baseSum, 15) + numberIn(h.topSum, 15) + numberIn(h.volumeSum, 15));
  r.line();
  r.heading(241, 0);
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& t = *data.triangles[i];
    r.line(r.text(242) + L" " + integerText(t.number));
    // The first corner is repeated at the end so that the loop also reaches the closing side from
    // corner 3 to corner 1.
    const int corners[4] = {t.point1, t.point2, t.point3, t.point1};
    for (int k = 0; k < 3; ++k) {
      const tpoint& a = *data.points[corners[k]];
      const tpoint& b = *data.points[corners[k + 1]];
      r.fast().raw(codeBytes).right(names[corners[k]], 10).right(names[corners[k + 1]], 10).number(
          sideLength(a, b), 13);
      r.end();
    }
  }
  r.line();
  r.line();
}

}  // namespace

void addDefaultPosition(const tsurfacedata& input, TcalcorderArray& positions) {
  std::vector<CString> codes;
  // Stops as soon as two different codes are found, so a large surface is usually not read to its
  // end.
  for (INT_PTR i = 0; i < input.triangles.GetSize() && codes.size() < 2; ++i)
    if (std::find(codes.begin(), codes.end(), input.triangles[i]->kz) == codes.end())
      codes.push_back(input.triangles[i]->kz);
  auto* p = new tcalcorder;
  if (!codes.empty()) {
    p->upperKz = codes[0];
    p->upperIsKz = true;
  }
  if (codes.size() > 1) {
    p->lowerKz = codes[1];
    p->lowerIsKz = true;
  }
  // Codes 1 and 2 give the name 12A. With one code the lower limit is left as a new tcalcorder has
  // it, and without triangles both limits are.
  p->name = p->upperKz + p->lowerKz + L"A";
  positions.Add(p);
}

std::vector<CString> horizonCodes(const TcalcorderArray& positions) {
  std::vector<CString> codes;
  // The set answers whether a code was met before; the vector keeps the order, upper limit before
  // lower within a position.
  std::unordered_set<std::wstring> seen;
  const auto add = [&codes, &seen](bool isKz, const CString& code) {
    if (isKz && seen.insert(code.str()).second) codes.push_back(code);
  };
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
    add(positions[i]->upperIsKz, positions[i]->upperKz);
    add(positions[i]->lowerIsKz, positions[i]->lowerKz);
  }
  return codes;
}

double lowestPointHeight(const tsurfacedata& input) {
  double lowest = std::numeric_limits<double>::max();
  for (INT_PTR i = 0; i < input.points.GetSize(); ++i) lowest = std::min(lowest, input.points[i]->Z);
  // Without points, lowest would still be the largest double, so 0 is returned instead.
  return input.points.GetSize() > 0 ? lowest : 0.0;
}

bool writeRebPrismReport(const CString& path, const tsurfacedata& input, const TcalcorderArray& positions,
                         const RebPrismControl& control, const ReportText& text, const RebPrismCallbacks& callbacks,
                         RebPrismResult& result) {
  // Reports of large surfaces run to hundreds of megabytes: written in big blocks, from a
  // buffer that outlives the file.
  std::vector<char> buffer(kReportBuffer);
  RebFileWriter out(CString(pwin::nativePath(path.GetString()).c_str()), false, pwin::Durability::kCached);
  if (!out.isOpen()) return false;
  // The buffer has to be set before anything is written to the stream.
  std::setvbuf(out.file(), buffer.data(), _IOFBF, buffer.size());
  Report r(out, text);
  writeInput(r, input, positions, control);
  writeProtocol(r, input, control);

  // Held by pointer so that a horizon stays at its address while the vector grows; the reference
  // given to horizonReady and the pointers in PositionLimits then hold until this function
  // returns.
  std::vector<std::unique_ptr<RebPrismHorizon>> horizons;
  for (const CString& code : horizonCodes(positions)) {
    auto h = std::make_unique<RebPrismHorizon>();
    h->code = code;
    collectHorizon(input, *h);
    // Needs the copied triangles in place, and its results must be there before the sums below are
    // formed.
    computePrisms(h->data, code, control.kobh);
    for (INT_PTR i = 0; i < h->data.triangles.GetSize(); ++i) {
      h->baseSum += h->data.triangles[i]->baseArea;
      h->topSum += h->data.triangles[i]->topArea;
      h->volumeSum += h->data.triangles[i]->volume;
    }
    // Runs with the sums complete but before the horizon's rows are written, and also for a code
    // that matched no triangle.
    if (callbacks.horizonReady) callbacks.horizonReady(*h);
    if (h->data.triangles.GetSize() > 0) writeHorizon(r, *h, control.kobh);
    horizons.push_back(std::move(h));
  }
  const auto horizonOf = [&horizons](bool isKz, const CString& code) -> const RebPrismHorizon* {
    if (!isKz) return nullptr;
    for (const auto& h : horizons)
      if (h->code == code) return h.get();
    return nullptr;
  };

  if (positions.GetSize() > 0) {
    r.heading(237, 1);
    r.heading(269, 1);
    r.heading(243, 0);
    r.heading(244, 0);
  }
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
    const tcalcorder& p = *positions[i];
    const RebPrismHorizon* o = horizonOf(p.upperIsKz, p.upperKz);
    const RebPrismHorizon* u = horizonOf(p.lowerIsKz, p.lowerKz);
    const auto value = [](double v, bool always) { return always || v != 0 ? numberIn(v, 10) : blanks(10); };
    // Codes marked as horizons were all collected above, so a null here means that the limit is a
    // plane. Two planes enclose no base area to compute with, so the row ends in a text instead of
    // figures.
    const bool planes = !o && !u;
    CString row = rightIn(p.name + L" ", 9) + (o ? rightIn(p.upperKz + L" ", 16) : blanks(16)) +
                  value(p.upperValue, planes) + (u ? rightIn(p.lowerKz + L" ", 16) : blanks(16)) +
                  value(p.lowerValue, planes);
    if (planes) {
      r.line(row + blanks(60) + text(245));
      r.line();
      continue;
    }
    PositionLimits limits;
    limits.upper = o;
    limits.lower = u;
    // A plane has no code of its own, so its side takes the code of the horizon opposite.
    limits.upperKz = o ? p.upperKz : p.lowerKz;
    limits.lowerKz = u ? p.lowerKz : p.upperKz;
    limits.upperValue = p.upperValue;
    limits.lowerValue = p.lowerValue;
    double mass = 0;
    if (o && u) {
      // Shifting a horizon by a value adds that value times its base area. Upper volume 500 with
      // base 100 and shift 1, less lower volume 300 without shift, gives 600 - 300 = 300.
      mass = (o->volumeSum + p.upperValue * o->baseSum) - (u->volumeSum + p.lowerValue * u->baseSum);
      row += numberIn(o->baseSum, 15) + numberIn(u->baseSum, 15) + numberIn(o->baseSum - u->baseSum, 15) + blanks(15);
      // Compares total areas and the low and high corners of the bounding boxes; heights play no
      // part. The flag is only ever raised here, so the caller must pass in a fresh result.
      if (std::fabs(o->baseSum - u->baseSum) >= kAreaTolerance ||
          std::hypot(o->minY - u->minY, o->minX - u->minX) > kExtentTolerance ||
          std::hypot(o->maxY - u->maxY, o->maxX - u->maxX) > kExtentTolerance)
        result.surfacesDiffer = true;
    } else if (o) {
      // Horizon volumes count from KOBH, so the plane has to be measured from there too. Volume
      // 500, base 100, no shift, KOBH 10 and a plane at 12 give 500 - 200 = 300.
      mass = o->volumeSum + p.upperValue * o->baseSum - (p.lowerValue - control.kobh) * o->baseSum;
      row += numberIn(o->baseSum, 15) + blanks(15) + blanks(15) + numberIn(o->topSum, 15);
    } else {
      // The same with the plane on top: at height 20 over KOBH 10 and base 100 it contributes
      // 1000, less a horizon volume of 500.
      mass = (p.upperValue - control.kobh) * u->baseSum - u->volumeSum - p.lowerValue * u->baseSum;
      row += blanks(15) + numberIn(u->baseSum, 15) + blanks(15) + numberIn(u->topSum, 15);
    }
    // Without a callback both figures are 0, and balanceCutAndFill then puts the mass on one side:
    // 300 becomes cut 300 and fill 0.
    const std::pair<double, double> figures =
        callbacks.cutAndFillFigures ? callbacks.cutAndFillFigures(limits) : std::pair<double, double>{0, 0};
    const CutAndFill split = balanceCutAndFill(mass, figures.first, figures.second);
    r.line(row + numberIn(mass, 15) + numberIn(split.fill, 15) + numberIn(split.cut, 15));
    r.line();
  }
  // By now the callbacks have run and result may be set, even if the commit fails.
  return out.commit();
}

}  // namespace reb
