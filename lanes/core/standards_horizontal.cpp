// Horizontal section of the standards report: checks H1 to H7 on the alignment's
// elements.
#include <algorithm>
#include <cmath>

#include "common/core/station_text.h"
#include "lanes/core/standards_checks.h"

namespace lanes {

namespace {

CString fmt(const wchar_t* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}
CString integer(int v) {
  CString s;
  s.Format(L"%d", v);
  return s;
}

bool isClothoid(const taxel& e) { return e.kind == kElementSpiralIn || e.kind == kElementSpiralOut; }

// The leading fields of an element finding line: index, type label and station.
CString elementFields(const ReportText& r, int index, const taxel& e, double station) {
  return L" " + paddedField(integer(index), 4) + paddedField(r.msg(elementTypeMessage(e)), 20) +
         paddedField(r.msg(17667) + L"=" + formatStation(station), 25);
}

struct Element {
  const taxel* e;
  int index;
  double station;
};

// Runs the checks over one list of elements whose stations are worked out once, in the
// constructor. A check either leaves early, with a "not defined" line or silently for countries it
// does not cover, or writes a heading, gathers finding lines and hands them to r.result, even when
// there are none. Values equal to a limit pass in these comparisons.
class HorizontalChecks {
 public:
  HorizontalChecks(ReportText& r, const ReportValues& v, double startStation, const std::vector<taxel>& elements)
      : r(r), v(v) {
    // The station is stored before the element's own length is added, so it marks the element's
    // start: from 100 with lengths 50 and 30, the entries get 100 and 150.
    double station = startStation;
    for (size_t i = 0; i < elements.size(); ++i) {
      // Only the address is kept, so the caller's vector must stay alive and unchanged while the
      // checks run.
      m_list.push_back({&elements[i], static_cast<int>(i), station});
      station += elements[i].length;
    }
  }

  void minimumRadius() {
    const CString formula = r.join({17670, L">=", 17671, L" (", 17704, L", ", 17705, L")"});
    if (!ReportValues::defined(v.Rmin)) return r.notDefinedLine(formula, L",", 17671);
    r.checkHeading(formula, r.msg(17671) + L"=" + fmt(L"%.1f", v.Rmin));
    std::vector<CString> findings;
    for (const Element& x : m_list) {
      // Curve radii carry a sign for the direction of the bend, so the size is compared. Straights
      // are left out, while spirals are tested along with arcs.
      if (x.e->kind == kElementLine || std::fabs(x.e->radius) >= v.Rmin) continue;
      findings.push_back(elementFields(r, x.index, *x.e, x.station) + r.msg(17670) + L"=" +
                         fmt(L"%.3f", std::fabs(x.e->radius)) + L" \n");
    }
    r.result(findings);
  }

  void minimumClothoidParameter() {
    const CString formula = r.join({17672, L">=", 17673, L" (", 17705, L")"});
    if (!ReportValues::defined(v.Amin)) return r.notDefinedLine(formula, L", ", 17673);
    r.checkHeading(formula, r.msg(17673) + L"=" + fmt(L"%.1f", v.Amin));
    std::vector<CString> findings;
    for (const Element& x : m_list) {
      const double a = clothoidParameter(*x.e);
      // The parameter is computed for straights and arcs too, but used only for spirals. A result
      // of zero or less is passed over instead of being reported as too small.
      if (!isClothoid(*x.e) || a <= 0.0 || a >= v.Amin) continue;
      findings.push_back(elementFields(r, x.index, *x.e, x.station) + r.msg(17672) + L"=" + fmt(L"%.3f", a) + L" \n");
    }
    r.result(findings);
  }

  // Applies a separate limit to each kind: Llmin to straights, arcMin to arcs, and Lmin to the
  // remaining elements. For Russia the last of these comes from minTransitionLengthRU, so the
  // check runs there even when none of the three values is defined.
  void minimumLengths() {
    const bool ru = v.country == Country::kRussia;
    // With the flag off the limit is 0.0, and no length of zero or more can fall below it.
    const double arcMin = (v.flags & RF_ARC_MIN) ? v.Lrmin : 0.0;
    const bool lmin = ReportValues::defined(v.Lmin), lrmin = ReportValues::defined(arcMin),
               llmin = ReportValues::defined(v.Llmin);
    if (!lmin && !lrmin && !llmin && !ru)
      return r.notDefinedLine(r.join({17674, L">=", 17675, L" (", 17703, L", ", 17704, L", ", 17705, L")"}), L", ",
                              17675);
    CString heading = r.msg(17664) + L" " + r.join({17674, L">=", 17675});
    if (lmin || lrmin || llmin) {
      std::vector<CString> words;
      if (lmin) words.push_back(r.msg(17705));
      if (lrmin) words.push_back(r.msg(17704));
      if (llmin) words.push_back(r.msg(17703));
      heading += L" (";
      for (size_t i = 0; i < words.size(); ++i) heading += (i ? L", " : L"") + words[i];
      heading += L")";
    }
    std::vector<CString> parts;
    // The Russian limit varies with the radius, so the heading shows a function of R in place of a
    // single number.
    if (ru) parts.push_back(r.msg(17675) + L"=f(R)");
    else if (lmin) parts.push_back(r.msg(17675) + L"=" + fmt(L"%.1f", v.Lmin));
    if (lrmin) parts.push_back(r.msg(17678) + L"=" + fmt(L"%.1f", arcMin));
    if (llmin) parts.push_back(r.msg(17679) + L"=" + fmt(L"%.1f", v.Llmin));
    CString span;
    for (size_t i = 0; i < parts.size(); ++i) span += (i ? L", " : L"") + parts[i];
    // The heading is written in pieces so that only the values in the span take the colour.
    r.add(heading + L", ");
    r.addSpan(span, kColourValue);
    r.add(L":");
    r.newline();

    std::vector<CString> findings;
    for (const Element& x : m_list) {
      const double length = x.e->length;
      const CString lengthField = r.msg(17674) + L"=" + fmt(L"%.3f", length);
      bool finding = false;
      CString value = lengthField + L" ";
      if (x.e->kind == kElementLine) {
        finding = llmin && length < v.Llmin;
      } else if (x.e->kind == kElementArc) {
        finding = lrmin && length < arcMin;
      } else if (ru) {
        const double radius = std::fabs(x.e->radius);
        // Road type 1 has its own table. At radius 250 it asks for 80, so a length of 75 is a
        // finding and 80 is not. For radii below the table the function returns -1, which never
        // exceeds a length.
        finding = minTransitionLengthRU(radius, v.roadType == 1) > length;
        // The radius is printed as well, because the reader needs it to see which limit applied.
        value = paddedField(lengthField, 12) + r.msg(17670) + L"=" + fmt(L"%.3f", radius) + L" ";
      } else {
        finding = lmin && length < v.Lmin;
      }
      if (finding) findings.push_back(elementFields(r, x.index, *x.e, x.station) + value + L"\n");
    }
    r.result(findings);
  }

  void maximumStraight() {
    // Both the flag and a defined Llmax are needed; either one missing gives the "not defined"
    // line.
    if (!(v.flags & RF_STRAIGHT_MAX) || !ReportValues::defined(v.Llmax))
      return r.notDefinedLine(r.join({17674, L"<=", 17676, L" (", 17703, L")"}), L", ", 17676);
    r.checkHeading(r.join({17674, L"<=", 17680, L" (", 17703, L")"}), r.msg(17680) + L"=" + fmt(L"%.1f", v.Llmax));
    std::vector<CString> findings;
    for (const Element& x : m_list) {
      if (x.e->kind != kElementLine || x.e->length <= v.Llmax) continue;
      findings.push_back(elementFields(r, x.index, *x.e, x.station) + r.msg(17674) + L"=" +
                         fmt(L"%.3f", x.e->length) + L" \n");
    }
    r.result(findings);
  }

  bool germanMainRoad() const { return v.country == Country::kGermany && v.roadCategory >= 0 && v.roadCategory <= 3; }

  // Holds the clothoid parameter A between a third of the radius and the full radius. With R=300,
  // values from 100 to 300 pass and 90 is a finding.
  void clothoidAgainstRadius() {
    if (!(v.country == Country::kSwitzerland || v.country == Country::kCzechRepublic || germanMainRoad())) return;
    r.plainHeading(r.join({17677, L" (", 17705, L")"}));
    std::vector<CString> findings;
    for (const Element& x : m_list) {
      const double a = clothoidParameter(*x.e);
      if (!isClothoid(*x.e) || a <= 0.0) continue;
      const double radius = std::fabs(x.e->radius);
      if (a <= radius && a >= radius / 3.0) continue;
      findings.push_back(elementFields(r, x.index, *x.e, x.station) +
                         paddedField(r.msg(17672) + L"=" + fmt(L"%.3f", a), 12) + r.msg(17670) + L"=" +
                         fmt(L"%.3f", radius) + L" \n");
    }
    r.result(findings);
  }

  // Looks at an outgoing spiral directly followed by an incoming one that bends the other way, and
  // compares their parameters. Any element between the two keeps the pair out of this check.
  void reverseClothoids() {
    const bool ch = v.country == Country::kSwitzerland;
    if (!(v.flags & RF_REVERSE_CLOTHOID) || !(ch || germanMainRoad())) return;
    r.plainHeading(r.join({ch ? 17710 : 17711, L" (", 17712, L")"}));
    std::vector<CString> findings;
    // Writing i + 1 < size() avoids size() - 1, which would wrap to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < m_list.size(); ++i) {
      const taxel& e1 = *m_list[i].e;
      const taxel& e2 = *m_list[i + 1].e;
      // A negative product means the radii have opposite signs; a zero radius on either side also
      // drops the pair.
      if (e1.kind != kElementSpiralOut || e2.kind != kElementSpiralIn || e1.radius * e2.radius >= 0.0) continue;
      const double a1 = clothoidParameter(e1), a2 = clothoidParameter(e2);
      if (a1 <= 0.0 || a2 <= 0.0) continue;
      const double ratio = a1 / a2;
      bool finding = false;
      // Switzerland limits the ratio both ways, so 100/200=0.5 and 200/100=2 are both findings.
      // The German branch looks only above 1.5: 320/200=1.6 is a finding in versions 0 and 1, but
      // 640/400=1.6 only in version 0, as a2 is over 300.
      if (ch) finding = ratio < 2.0 / 3.0 || ratio > 1.5;
      else if (ratio > 1.5) finding = v.stdVer == L"0" || (v.stdVer == L"1" && a2 <= 300.0);
      if (!finding) continue;
      findings.push_back(L" " + paddedField(integer(static_cast<int>(i)), 4) +
                         paddedField(r.msg(elementTypeMessage(e1)), 20) +
                         paddedField(r.msg(17667) + L"1=" + formatStation(m_list[i].station), 25) +
                         paddedField(r.msg(17672) + L"1=" + fmt(L"%.3f", a1), 12) +
                         paddedField(integer(static_cast<int>(i + 1)), 4) +
                         paddedField(r.msg(elementTypeMessage(e2)), 20) +
                         paddedField(r.msg(17667) + L"2=" + formatStation(m_list[i].station + e1.length), 25) +
                         r.msg(17672) + L"2=" + fmt(L"%.3f", a2) + L" \n");
    }
    r.result(findings);
  }

  void arcRelation() {
    if (v.country != Country::kGermany) return;
    r.plainHeading(r.join({17700, L" (", 17704, L"/", 17704, L")"}));
    std::vector<CString> findings;
    // Arcs are paired with the next arc whatever lies between them, so straights and spirals are
    // filtered out first. The pointers refer into m_list, which must not grow meanwhile.
    std::vector<const Element*> arcs;
    for (const Element& x : m_list)
      if (x.e->kind == kElementArc) arcs.push_back(&x);
    for (size_t k = 0; k + 1 < arcs.size(); ++k) {
      const Element& a = *arcs[k];
      const Element& b = *arcs[k + 1];
      const double r1 = std::fabs(a.e->radius), r2 = std::fabs(b.e->radius);
      if (std::max(r1, r2) > 1500.0) continue;
      double lower = 0, upper = 0;
      // The older tables give 0 past their end, meaning no limit exists there, and such pairs are
      // skipped. Otherwise r1=200 in a newer version allows 100 to 300 for r2, so 350 is a
      // finding.
      if (!arcRelationLimits(v, r1, lower, upper) || lower <= 1.0 || upper <= 1.0) continue;
      if (r2 >= lower && r2 <= upper) continue;
      CString limits;
      limits.Format(L"(%.3f<%s<%.3f)", lower, r.msg(17670).GetString(), upper);
      findings.push_back(L" " + paddedField(integer(a.index), 4) +
                         paddedField(r.msg(17667) + L"=" + formatStation(a.station), 25) +
                         paddedField(r.msg(17670) + L"=" + fmt(L"%.3f", r1), 12) + paddedField(integer(b.index), 4) +
                         paddedField(r.msg(17667) + L"=" + fmt(L"%.3f", b.station), 15) +
                         paddedField(r.msg(17670) + L"=" + fmt(L"%.3f", r2), 12) + limits + L" \n");
    }
    r.result(findings);
  }

 private:
  ReportText& r;
  const ReportValues& v;
  // Kept in alignment order, which the checks on neighbouring elements rely on.
  std::vector<Element> m_list;
};

// Radius relation tables of the older German set: base radius and upper limits.
constexpr double kRb[18] = {60, 65, 70, 75, 80, 90, 100, 120, 140, 160, 180, 200, 250, 300, 350, 400, 450, 500};
// Paired row by row with kRb; the shorter table below uses just its first 16 rows, ending at base
// radius 400.
constexpr double kU18[18] = {80, 87, 94, 102, 110, 120, 140, 165, 195, 220, 252, 295, 380, 490, 620, 750, 910, 1500};
constexpr double kU16[16] = {80, 87, 94, 102, 110, 120, 140, 165, 210, 280, 350, 405, 550, 710, 920, 1500};

// Interpolates linearly between rows; x must ascend. Below the first row it continues the first
// slope, taking belowStep as that row's width: for kRb and kU18, 50 gives 80+7*(-10)/5=66.
double interpolate(const double* x, const double* y, int n, double at, double belowStep) {
  if (at < x[0]) return y[0] + (y[1] - y[0]) * (at - x[0]) / belowStep;
  // Zero stands for "no value". Leaving here also keeps y[i + 1] below from reading past the last
  // row.
  if (at >= x[n - 1]) return 0.0;
  int i = 0;
  while (i + 1 < n && x[i + 1] <= at) ++i;
  return y[i] + (y[i + 1] - y[i]) * (at - x[i]) / (x[i + 1] - x[i]);
}

}  // namespace

// Rows ascend by radius and the loop runs on without a break, so the last row reached wins: 700
// gives 120 and 1000 gives 100. Below the first row the result stays -1, as for radius 40 with
// road type 1, while the other table gives 30.
double minTransitionLengthRU(double radius, bool roadTypeOne) {
  static constexpr double kFirst[][2] = {{150, 60}, {200, 70},  {250, 80},  {300, 90}, {400, 100},
                                         {500, 110}, {600, 120}, {1000, 100}, {2000, 0}};
  static constexpr double kOther[][2] = {{30, 30},   {50, 35},   {60, 40},   {80, 45},   {100, 50},
                                         {150, 60},  {200, 70},  {250, 80},  {300, 90},  {400, 100},
                                         {500, 110}, {600, 120}, {1000, 100}, {2000, 0}};
  double length = -1;
  if (roadTypeOne) {
    for (const auto& row : kFirst)
      if (radius >= row[0]) length = row[1];
  } else {
    for (const auto& row : kOther)
      if (radius >= row[0]) length = row[1];
  }
  return length;
}

// Gives the range allowed for the radius after r1, or false outside categories 0 to 3. It does not
// test the country; arcRelation does that beforehand.
bool arcRelationLimits(const ReportValues& v, double r1, double& lower, double& upper) {
  if (v.roadCategory < 0 || v.roadCategory > 3) return false;
  if (v.stdVer != L"0") {
    lower = 0.5 * r1;
    upper = 1.5 * r1;
    return true;
  }
  const double* u = v.roadCategory <= 1 ? kU18 : kU16;
  // Must match the length of the array chosen above, since interpolate has no other way to know
  // it.
  const int n = v.roadCategory <= 1 ? 18 : 16;
  // The base radius grows by 5 m a row at the table's start.
  upper = interpolate(kRb, u, n, r1, 5.0);
  // Reads the same table backwards, from upper limit to base radius. For r1=100, upper is 140, and
  // lower lies between rows 94 and 102: 70+5*6/8=73.75. Below 80 the slope is written out here, so
  // the 1.0 passed as belowStep is never used.
  lower = r1 < u[0] ? 60.0 + 5.0 * (r1 - u[0]) / (u[1] - u[0]) : interpolate(u, kRb, n, r1, 1.0);
  return true;
}

void appendHorizontalSection(ReportText& report, const ReportValues& values, double startStation,
                             const std::vector<taxel>& elements) {
  if (!(values.flags & RF_HORIZONTAL) || elements.empty()) return;
  report.newline();
  report.add(report.msg(17682) + L":");
  report.newline();
  report.newline();
  // Holds references to the report, the values and the elements, so it lives only for this call.
  // The order of the calls below is the order in the report.
  HorizontalChecks checks(report, values, startStation, elements);
  checks.minimumRadius();
  checks.minimumClothoidParameter();
  checks.minimumLengths();
  checks.maximumStraight();
  checks.clothoidAgainstRadius();
  checks.reverseClothoids();
  checks.arcRelation();
}

}  // namespace lanes
