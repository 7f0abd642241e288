/*
 * Builds the longitudinal-section table in a fixed order of steps. Element ends, sample lines and
 * vertical curve points are first merged into one list of station rows in station order, and
 * corridor values and elevations are filled in on that list. Interval rows are then put between
 * the stations, so even indexes are stations and odd ones are intervals. Element data and vertical
 * texts come last because they are placed by these final indexes, which the boundary lists also
 * store.
 */
#include "report/core/gls_table.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace report {

namespace {

constexpr double kRowTolerance = 1e-4;      // m: names this near share a row
constexpr double kElementTolerance = 1e-6;  // m: a row at an element's end
constexpr double kRadiansToGon = 200.0 / std::numbers::pi;

// The other fields keep their defaults, among them the slopeLeft value that marks a row without
// corridor data.
tglsRow stationRow(const CString& label, double station) {
  tglsRow row;
  row.label = label;
  row.station = station;
  return row;
}

CString numbered(const CString& text, int n) {
  CString out;
  out.Format(L"%s%d", text.GetString(), n);
  return out;
}

// The curve parameter, negative for a crest; a point without a curve has 0, not -0.
double crestRadius(const tvert& p) {
  if (p.vradius == 0.0) return 0.0;
  // A grade of 0.02 in and -0.02 out with a parameter of 1000 is a crest and gives -1000; the
  // reverse is a sag and gives 1000.
  return p.gradein > p.gradeout ? -p.vradius : p.vradius;
}

bool isSpiral(int type) { return type == kElementSpiralIn || type == kElementSpiralOut; }

// The smaller of the two angles between the directions, so a turn across the zero direction is not
// taken the long way round: 0.1 and 6.2 rad differ by 6.1, the other way by 0.183, which gives
// about 11.66 gon.
double deflectionGon(const taxel& e) {
  const double a = std::max(e.dir1, e.dir2), b = std::min(e.dir1, e.dir2);
  return std::min(a - b, 2.0 * std::numbers::pi - a + b) * kRadiansToGon;
}

// Step 2: the element records and the rows at their junctions.
void addElementRows(const GlsInputs& in, const ReportTexts& texts, tglsTable& table) {
  double s = in.startStation;
  // The arc and spiral counters hold the number of the current one and go up when it is left.
  // Line, spiral in, arc, spiral out, line gives the messages 329, 331, 332 and 330, all with
  // number 1: the spirals on both sides of an arc share one number.
  int lines = 1, arcs = 1, spirals = 1;
  int previous = -2;  // none
  for (size_t i = 0; i < in.elements.size(); ++i) {
    const taxel& e = in.elements[i];
    const int t = e.kind;
    tglsHorElem h;
    h.startStation = s;
    h.endStation = s + e.length;
    h.type = t;
    h.length = e.length;
    h.value = t == kElementArc ? std::fabs(e.radius) : isSpiral(t) ? spiralParameter(e) : 0.0;
    h.deflection = deflectionGon(e);
    table.horElems.push_back(h);

    CString label;
    bool makeRow = true;
    if (t == kElementLine) {
      // A line that opens the alignment makes no row at the start station; an arc or a spiral in
      // that place does.
      makeRow = i > 0;
      if (previous == kElementLine) {
        // The line counter has already moved past the previous line, so the second of two lines
        // gets "ILL1-2".
        label.Format(L"ILL%d-%d", lines - 1, lines);
      } else if (previous == kElementArc) {
        label = numbered(texts(332), arcs++);
      } else if (isSpiral(previous)) {
        label = numbered(texts(330), spirals++);
      }
    } else if (t == kElementArc) {
      if (previous != kElementArc) {
        label = numbered(texts(331), arcs);
      } else {
        // Two arcs in a row share one station, which is labelled as the end of the first and the
        // start of the second.
        label = numbered(texts(332), arcs) + L", " + numbered(texts(331), arcs + 1);
        ++arcs;
      }
    } else {
      if (previous == -2 || previous == kElementLine) {
        label = numbered(texts(329), spirals);
      } else if (previous == kElementArc) {
        label = numbered(texts(332), arcs++);
      } else if (t == kElementSpiralOut && previous == kElementSpiralIn) {
        // Two spirals that meet without an arc are labelled as if an arc began and ended at this
        // station, and that arc uses up a number.
        label = numbered(texts(331), arcs) + L", " + numbered(texts(332), arcs);
        ++arcs;
      } else {
        // What is left are spirals that follow each other in another order: one number ends here
        // and the next begins.
        label = numbered(texts(330), spirals) + L", " + numbered(texts(329), spirals + 1);
        ++spirals;
      }
    }
    if (makeRow) table.rows.push_back(stationRow(label, s));
    if (t == kElementLine) ++lines;
    previous = t;
    s += e.length;
  }
  // The closing row at the end station is made even after a line, then with an empty label.
  // addStationRow drops stations beyond the last row, so this row sets how far later names can
  // reach.
  if (!in.elements.empty()) {
    CString label;
    if (previous == kElementArc)
      label = numbered(texts(332), arcs);
    else if (isSpiral(previous))
      label = numbered(texts(330), spirals);
    table.rows.push_back(stationRow(label, s));
  }
}

// Step 5: one tangent entry per pair of neighbouring points.
void addVerticalElements(const std::vector<tvert>& p, tglsTable& table) {
  const size_t n = p.size();
  for (size_t k = 1; k < n; ++k) {
    tglsVerElem v;
    v.grade = 100.0 * p[k].gradein;
    v.tangentLength = std::fabs(p[k].x - p[k - 1].x);
    // This is the change at the previous point, whose outgoing grade is this tangent's incoming
    // one: 2 % followed by -1.5 % gives 3.5. The first tangent has no change before it.
    v.gradeChange = k == 1 ? 0.0 : 100.0 * std::fabs(p[k].gradein - p[k - 1].gradein);
    // The last point ends the profile and has no curve, so the last entry keeps hasCurve 0.
    if (k < n - 1) {
      v.hasCurve = 1;
      v.curveStart = p[k].x - p[k].tangent;
      v.curveEnd = p[k].x + p[k].tangent;
      v.radius = crestRadius(p[k]);
      v.curveHalfLength = p[k].tangent;
    }
    table.verElems.push_back(v);
  }
}

double gradeLineAt(double x, const std::vector<tverticalElement>& pieces) {
  for (const tverticalElement& p : pieces) {
    if (x < p.startStation || x > p.endStation) continue;
    // Inside a curve the tangents are followed, not the arc: the first half runs along the
    // incoming grade and the second half is measured back from the curve's end along the outgoing
    // grade.
    if (p.radius == 0.0 || x <= p.startStation + p.halfLength)
      return (x - p.startStation) * p.startGrade + p.startElevation;
    return (x - p.endStation) * p.endGrade + p.endElevation;
  }
  return profileElevationAt(x, pieces);  // outside: along the first or last grade
}

void addText(CString& text, const CString& addition, const wchar_t* separator) {
  if (!text.IsEmpty()) text += separator;
  text += addition;
}

// Step 15: grade, length, radius and tangent texts in the middle of their spans.
void addVerticalTexts(const ReportTexts& texts, tglsTable& table) {
  std::vector<tglsRow>& rows = table.rows;
  const int last = static_cast<int>(rows.size()) - 1;
  // e is the tangent being written, a the first row of its span, and h the row after the last
  // intersection point, 0 while there has been none.
  size_t e = 0;
  int a = 0, h = 0;
  for (int r = 0; r <= last && e < table.verElems.size(); ++r) {
    // A span ends at an intersection point or at the last row, which closes the final tangent.
    if (r != last && !rows[r].intersectionPoint) continue;
    const tglsVerElem& v = table.verElems[e];
    CString text;
    if (h > 0) {
      text.Format(L"%s = %.2f%%", texts(336).GetString(), v.gradeChange);
      addText(rows[h].verticalText, text, L", ");
    }
    const CString word = v.grade > 0 ? texts(324) : v.grade < 0 ? texts(325) : CString();
    // Spans of fewer than two rows put both texts in the span's first row.
    const int gradeRow = std::clamp(a + (r - a) / 2 - 1, a, r);
    const int lengthRow = std::clamp(a + (r - a) / 2, a, r);
    text.Format(L"%s %.2f%%", word.GetString(), std::fabs(v.grade));
    addText(rows[gradeRow].verticalText, text, L" ,");
    text.Format(L"%s %.2f m", texts(337).GetString(), v.tangentLength);
    addText(rows[lengthRow].verticalText, text, L" ,");
    if (r != last) {
      // The sign selects the text, and the number itself is printed without it.
      if (v.radius >= 0)
        text.Format(L"%s = %.0f m", texts(339).GetString(), v.radius);
      else
        text.Format(L"%s = %.0f m", texts(338).GetString(), -v.radius);
      addText(rows[std::max(r - 1, 0)].verticalText, text, L" ,");
      text.Format(L"%s = %.2f m", texts(340).GetString(), v.curveHalfLength);
      addText(rows[r].verticalText, text, L" ,");
      table.verBoundaries.push_back(r);
    }
    a = r + 1;
    h = r + 1;
    ++e;
  }
}

}  // namespace

int addStationRow(const CString& name, double station, std::vector<tglsRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows at 100 and 120: 110 is inserted at index 1, 120.00005 joins the second row and leaves
    // its station at 120, and 121 passes every row and returns -1. The rows must already be in
    // ascending order.
    if (station > rows[i].station + kRowTolerance) continue;
    if (std::fabs(rows[i].station - station) < kRowTolerance) {
      if (!rows[i].label.IsEmpty()) rows[i].label += L", ";
      rows[i].label += name;
    } else {
      rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i), stationRow(name, station));
    }
    // The index holds until the next insertion before it.
    return static_cast<int>(i);
  }
  return -1;
}

// Appends straight and curve pieces in turn, starting and ending with a straight one: three points
// give straight, curve, straight. Nothing is appended for fewer than two points.
void buildVerticalTangents(const std::vector<tvert>& p, std::vector<tverticalElement>& pieces) {
  const size_t n = p.size();
  if (n < 2) return;
  tverticalElement straight;
  straight.startStation = p[0].x;
  straight.startElevation = p[0].y;
  straight.startGrade = p[1].gradein;
  for (size_t k = 1; k + 1 < n; ++k) {
    // A point at 200 with elevation 50, grades 0.02 and -0.02 and tangent 20 gives a curve from
    // 180 to 220 with elevation 49.6 at both ends.
    const double t = p[k].tangent;
    straight.endStation = p[k].x - t;
    straight.endElevation = p[k].y - p[k].gradein * t;
    straight.endGrade = straight.startGrade;
    pieces.push_back(straight);
    tverticalElement curve;
    curve.startStation = p[k].x - t;
    curve.startElevation = p[k].y - p[k].gradein * t;
    curve.startGrade = p[k].gradein;
    curve.endStation = p[k].x + t;
    curve.endElevation = p[k].y + p[k].gradeout * t;
    curve.endGrade = p[k].gradeout;
    curve.radius = crestRadius(p[k]);
    curve.halfLength = t;
    pieces.push_back(curve);
    // Starts from a fresh record so that no end values carry over; radius 0 marks it as straight.
    straight = tverticalElement{};
    straight.startStation = p[k].x + t;
    straight.startElevation = p[k].y + p[k].gradeout * t;
    straight.startGrade = p[k].gradeout;
  }
  straight.endStation = p[n - 1].x;
  straight.endElevation = p[n - 1].y;
  straight.endGrade = straight.startGrade;
  pieces.push_back(straight);
}

double profileElevationAt(double x, const std::vector<tverticalElement>& pieces) {
  if (pieces.empty()) return 0.0;
  const tverticalElement& first = pieces.front();
  const tverticalElement& last = pieces.back();
  if (x < first.startStation) return (x - first.startStation) * first.startGrade + first.startElevation;
  // The last piece is straight, so measuring from its start gives the same line as measuring from
  // its end.
  if (x > last.endStation) return (x - last.startStation) * last.startGrade + last.startElevation;
  for (const tverticalElement& p : pieces) {
    if (x < p.startStation || x > p.endStation) continue;
    const double d = x - p.startStation;
    if (p.radius == 0.0) return d * p.startGrade + p.startElevation;
    // A parabola with the signed radius. For a curve from 180 at 49.6 with grade 0.02 and radius
    // -1000, station 200 gives 49.6 + 0.4 - 0.2 = 49.8, while the tangents meet at 50.
    return p.startElevation + p.startGrade * d + d * d / (2.0 * p.radius);
  }
  return 0.0;
}

void buildGlsTableFrom(const GlsInputs& in, const ReportTexts& texts, const CorridorStep& corridors, tglsTable& table) {
  // The element rows must come first: later names join them without changing their stations, which
  // are compared with the element ends within 1e-6 m further down.
  addElementRows(in, texts, table);
  for (const NamedStation& line : in.sampleLines) addStationRow(line.name, line.station, table.rows);

  const std::vector<tvert>& p = in.points;
  addVerticalElements(p, table);
  // The first and last points of the profile get no rows of their own.
  for (size_t k = 1; k + 1 < p.size(); ++k) {
    const int n = static_cast<int>(k);
    addStationRow(numbered(texts(333), n), p[k].x - p[k].tangent, table.rows);
    const int ip = addStationRow(numbered(texts(334), n), p[k].x, table.rows);
    // The index is used before the next insertion can shift it; it is -1 when the point lies
    // beyond the last row.
    if (ip >= 0) table.rows[ip].intersectionPoint = true;
    addStationRow(numbered(texts(335), n), p[k].x + p[k].tangent, table.rows);
  }

  if (corridors) corridors(table.rows);

  std::vector<tverticalElement> pieces;
  buildVerticalTangents(p, pieces);
  for (tglsRow& row : table.rows) {
    const double x = row.station;
    row.profileElevation = profileElevationAt(x, pieces);
    row.gradeLineElevation = gradeLineAt(x, pieces);
    row.curveY = row.profileElevation - row.gradeLineElevation;
    // -1 means the row lies in no curve, and the writers test for exactly this value.
    row.curveX = -1.0;
    for (const tglsVerElem& v : table.verElems) {
      if (v.hasCurve != 1 || x < v.curveStart || x > v.curveEnd) continue;
      // The distance to the nearer end of the curve: for a curve from 180 to 220, stations 190 and
      // 210 both give 10.
      row.curveX = x <= v.curveStart + v.curveHalfLength ? x - v.curveStart : v.curveEnd - x;
      break;
    }
  }

  // Interval rows between the station rows.
  if (table.rows.size() >= 2) {
    // Stepping by two passes over the row just inserted. Stations 100, 120, 150 become 100, (20),
    // 120, (30), 150, so n rows grow to 2n - 1.
    for (size_t at = 1; at < table.rows.size(); at += 2) {
      tglsRow interval;
      interval.distance = table.rows[at].station - table.rows[at - 1].station;
      table.rows.insert(table.rows.begin() + static_cast<std::ptrdiff_t>(at), interval);
    }
  }

  // Element data in the middle row of each element's span.
  const int count = static_cast<int>(table.rows.size());
  int previous = 0;
  for (int at = 2; at < count; at += 2) {
    const double x = table.rows[at].station;
    // The elements are in order, so at a junction the one that ends there is found before the one
    // that starts there. Its data goes midway between the previous boundary and this row: for rows
    // 0 and 4 that is row 2.
    for (const tglsHorElem& h : table.horElems) {
      if (std::fabs(h.startStation - x) > kElementTolerance && std::fabs(h.endStation - x) > kElementTolerance)
        continue;
      tglsRow& middle = table.rows[previous + (at - previous) / 2];
      middle.elementType = h.type;
      middle.elementValue = h.value;
      middle.elementLength = h.length;
      middle.elementDeflection = h.deflection;
      previous = at;
      // The last row is no boundary, since no block follows it.
      if (at != count - 1) table.horBoundaries.push_back(at);
      break;
    }
  }

  addVerticalTexts(texts, table);
}

void insertCorridorPoint(std::vector<CorridorPoint>& points, const CorridorPoint& point) {
  size_t at = 0;
  while (at < points.size() && points[at].offset <= point.offset + 1e-6) ++at;
  // The first point at an offset wins: a second one at 3.5 finds the first just before its place
  // and is dropped.
  if (at > 0 && std::fabs(points[at - 1].offset - point.offset) <= 1e-7) return;
  points.insert(points.begin() + static_cast<std::ptrdiff_t>(at), point);
}

bool applyCorridorSection(const std::vector<CorridorPoint>& pts, std::vector<tglsRow>& rows) {
  if (pts.size() < 2) return false;
  // The list must be ascending by offset, as insertCorridorPoint keeps it, so its ends are the
  // outer edges.
  const CorridorPoint& left = pts.front();
  const CorridorPoint& right = pts.back();
  const CorridorPoint& nextLeft = pts[1];
  const CorridorPoint& nextRight = pts[pts.size() - 2];
  // Both slopes are negative where the surface falls outward. Points (-4, 99.9), (0, 100), (4,
  // 99.9) give -2.5 on both sides, widths of 4 and edge heights of -0.1. A side without points
  // beyond the baseline gets slope 0.
  const double slopeLeft =
      left.offset < 0 ? (nextLeft.elevation - left.elevation) * 100.0 / (left.offset - nextLeft.offset) : 0.0;
  const double slopeRight =
      right.offset > 0 ? (right.elevation - nextRight.elevation) * 100.0 / (right.offset - nextRight.offset) : 0.0;
  const CorridorPoint* crown = &pts.front();
  for (const CorridorPoint& p : pts)
    if (std::fabs(p.offset) < std::fabs(crown->offset)) crown = &p;
  for (tglsRow& row : rows) {
    if (std::fabs(row.station - left.station) >= kElementTolerance) continue;
    row.slopeLeft = slopeLeft;
    row.slopeRight = slopeRight;
    row.widthLeft = std::fabs(left.offset);
    row.widthRight = std::fabs(right.offset);
    row.heightLeft = left.elevation - crown->elevation;
    row.heightRight = right.elevation - crown->elevation;
    row.edgeElevationLeft = left.elevation;
    row.edgeElevationRight = right.elevation;
  }
  // True means that the section had enough points, even if no row lies at its station.
  return true;
}

}  // namespace report
