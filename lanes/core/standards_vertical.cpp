// Vertical section of the standards report: checks V1 to V5 on the profile's vertices,
// with the superelevation for the minimum grade in runoff zones.
#include <cmath>

#include "common/core/station_text.h"
#include "lanes/core/standards_checks.h"

namespace lanes {

namespace {

// Consecutive vertices closer than this share a station: their segment has no grade.
constexpr double kSameStation = 1e-6;  // m

CString fmt(const wchar_t* format, double v) {
  CString s;
  s.Format(format, v);
  return s;
}

// The constructor works out the grades and tangent lengths once; the checks read them and write
// either a not-defined line or a heading with its findings. The report, the values and the
// vertices are held by reference and must outlive the object.
class VerticalChecks {
 public:
  VerticalChecks(ReportText& r, const ReportValues& v, const std::vector<tvert>& vertices)
      : r(r), v(v), m_vertices(vertices) {
    const size_t n = vertices.size();
    // A segment without length takes the grade of the segment before it (or after it,
    // at the start), so tangent lengths and crest or sag stay those of the real bend.
    m_grade.assign(n > 1 ? n - 1 : 0, 0.0);
    m_hasGrade.assign(m_grade.size(), false);
    for (size_t i = 0; i + 1 < n; ++i) {
      // The run has no sign, so a grade is positive when the heights rise in vertex order,
      // whichever way the stations run.
      const double run = std::fabs(vertices[i + 1].x - vertices[i].x);
      if (run > kSameStation) {
        m_grade[i] = (vertices[i + 1].y - vertices[i].y) / run;
        m_hasGrade[i] = true;
      }
    }
    for (size_t i = 1; i < m_grade.size(); ++i)
      if (!m_hasGrade[i]) m_grade[i] = m_grade[i - 1];
    for (size_t i = m_grade.size(); i-- > 1;)
      if (!m_hasGrade[i - 1] && m_hasGrade[i]) m_grade[i - 1] = m_grade[i];
    m_tangent.assign(n, 0.0);
    // Tangent length is R / 2 times the change of grade, with its sign: a radius of 5000 m between
    // 0.02 and -0.01 gives 5000 * 0.5 * -0.03 = -75 m. The checks take the absolute value. The two
    // end vertices have no bend and keep 0.
    for (size_t i = 1; i + 1 < n; ++i) m_tangent[i] = vertices[i].vradius * 0.5 * (m_grade[i] - m_grade[i - 1]);
  }

  void maximumGrade() {
    if (!ReportValues::defined(v.Smax))
      return r.notDefinedLine(r.join({17685, L"<=", 17686, L" (", 17708, L")"}), L", ", 17686);
    CString span;
    span.Format(L"%s=%.1f%%", r.msg(17686).GetString(), v.Smax);
    r.checkHeading(r.join({17685, L"<=", 17686, L" (", 17708, L")"}), span);
    std::vector<CString> findings;
    for (size_t i = 0; i < m_grade.size(); ++i) {
      const double percent = 100.0 * m_grade[i];
      // A segment without a length of its own is skipped even if a neighbour's grade was filled
      // in. The limit itself passes: with Smax 6, a ratio of 0.065 is listed as 6.500%.
      if (!m_hasGrade[i] || std::fabs(percent) <= v.Smax) continue;
      CString line;
      line.Format(L"[%d] %s - [%d] %s: ", static_cast<int>(i), formatStation(m_vertices[i].x).GetString(),
                  static_cast<int>(i + 1), formatStation(m_vertices[i + 1].x).GetString());
      findings.push_back(line + r.msg(17685) + L"=" + fmt(L"%.3f%%.", percent) + L"\n");
    }
    r.result(findings);
  }

  void minimumGrade(const std::vector<SuperElevationEntry>& superelevation) {
    if (!ReportValues::defined(v.Smin))
      return r.notDefinedLine(r.join({17685, L">=", 17709, L" (", 17708, L")"}), L", ", 17709);
    CString span;
    span.Format(L"%s=%.1f%%", r.msg(17709).GetString(), v.Smin);
    r.checkHeading(r.join({17685, L">=", L"Smin", L" (", 17708, L")"}), span);
    struct Zone {
      double from, to;
    };
    std::vector<Zone> zones;
    // A zone spans two neighbouring entries between which one side's crossfall changes sign: left
    // -2.5 to 2.5 gives a product of -6.25. With fewer than two entries there are no zones and so
    // no findings.
    for (size_t k = 0; k + 1 < superelevation.size(); ++k) {
      const auto& a = superelevation[k];
      const auto& b = superelevation[k + 1];
      if (a.left * b.left < 0.0 || a.right * b.right < 0.0) zones.push_back({a.station, b.station});
    }
    std::vector<CString> findings;
    for (size_t i = 0; i < m_grade.size(); ++i) {
      if (!m_hasGrade[i]) continue;
      // The grade holds on the straight part between the vertical curves, so the tangents are cut
      // off both ends: vertices at 100 and 400 with tangents of 75 and 50 leave 175 to 350. The
      // stations are taken to rise with the index.
      const double from = m_vertices[i].x + std::fabs(m_tangent[i]);
      const double to = m_vertices[i + 1].x - std::fabs(m_tangent[i + 1]);
      // The third test catches a zone that covers the whole straight part, where neither zone end
      // lies inside it.
      const auto touches = [&](const Zone& z) {
        return (z.from >= from && z.from <= to) || (z.to >= from && z.to <= to) || (z.from <= from && z.to >= to);
      };
      for (const Zone& z : zones) {
        if (!touches(z)) continue;
        const double percent = 100.0 * m_grade[i];
        if (std::fabs(percent) < v.Smin)
          findings.push_back(formatStation(z.from) + L" - " + formatStation(z.to) + L": " + r.msg(17685) + L"=" +
                             fmt(L"%.3f%%.", percent) + L"\n");
        // The grade is the same for every zone on the segment, so the first one that touches
        // settles it and a segment gives at most one line.
        break;
      }
    }
    r.result(findings);
  }

  void tangentLength() {
    const double tmin = minimumTangentLength(v);
    if (!ReportValues::defined(tmin) || m_vertices.size() <= 2)
      return r.notDefinedLine(r.join({17701, L">=", 17702, L" (", 17708, L")"}), L", ", 17702);
    r.checkHeading(r.join({17701, L">=", 17702, L" (", 17708, L")"}), r.msg(17702) + L"=" + fmt(L"%.1f", tmin));
    std::vector<CString> findings;
    // The end vertices are left out because their tangent is 0 by construction and would fall
    // below any positive minimum.
    for (size_t i = 1; i + 1 < m_vertices.size(); ++i)
      if (std::fabs(m_tangent[i]) < tmin) findings.push_back(vertexLine(i, 17701, std::fabs(m_tangent[i])));
    r.result(findings);
  }

  void curveRadius(bool crest) {
    const double minimum = crest ? v.Rminconv : v.Rminconc;
    const int value = crest ? 17687 : 17689, name = crest ? 17688 : 17690, word = crest ? 17707 : 17706;
    const CString formula = r.join({value, L">=", name, L" (", word, L")"});
    if (!ReportValues::defined(minimum) || m_vertices.size() <= 2) return r.notDefinedLine(formula, L", ", name);
    r.checkHeading(formula, r.msg(name) + L"=" + fmt(L"%.1f", minimum));
    std::vector<CString> findings;
    for (size_t i = 1; i + 1 < m_vertices.size(); ++i) {
      // A drop such as 0.02 to -0.01 is a crest; everything else, equal grades included, belongs
      // to the sag run, so no vertex is judged in both.
      const bool isCrest = m_grade[i - 1] > m_grade[i];
      if (isCrest != crest || m_vertices[i].vradius >= minimum) continue;
      findings.push_back(vertexLine(i, value, m_vertices[i].vradius));
    }
    r.result(findings);
  }

 private:
  CString vertexLine(size_t i, int valueMessage, double value) const {
    CString line;
    line.Format(L"[%d] %s: ", static_cast<int>(i), formatStation(m_vertices[i].x).GetString());
    return line + r.msg(valueMessage) + L"=" + fmt(L"%.3f.", value) + L"\n";
  }

  ReportText& r;
  const ReportValues& v;
  const std::vector<tvert>& m_vertices;
  std::vector<double> m_grade;  // ratio per segment
  std::vector<bool> m_hasGrade;
  std::vector<double> m_tangent;
};

}  // namespace

// For version "0" the minimum is a share of the design speed by category group: a speed of 80
// gives 80, 60 or 40. Other versions have fixed lengths for categories 0 to 3. The 0 returned
// elsewhere cannot produce a finding, because the comparison is a strict less-than.
double minimumTangentLength(const ReportValues& v) {
  if (v.country != Country::kGermany) return 0.0;
  const int c = v.roadCategory;
  if (v.stdVer == L"0") {
    if (c >= 0 && c <= 4) return v.designSpeed;
    if (c >= 5 && c <= 8) return 0.75 * v.designSpeed;
    if (c >= 9 && c <= 11) return 0.5 * v.designSpeed;
    return 0.0;
  }
  switch (c) {
    case 0:
      return 150.0;
    case 1:
      return 120.0;
    case 2:
    case 3:
      return 100.0;
    default:
      return 0.0;
  }
}

void appendVerticalSection(ReportText& report, const ReportValues& values, const std::vector<tvert>& vertices,
                           const std::vector<SuperElevationEntry>& superelevation) {
  if (!(values.flags & RF_VERTICAL) || vertices.empty()) return;
  report.newline();
  report.add(report.msg(17683) + L":");
  report.newline();
  report.newline();
  // One object serves all the checks so that they share the same grades; the order of the calls is
  // the order in the report.
  VerticalChecks checks(report, values, vertices);
  checks.maximumGrade();
  checks.minimumGrade(superelevation);
  checks.tangentLength();
  checks.curveRadius(true);
  checks.curveRadius(false);
}

}  // namespace lanes
