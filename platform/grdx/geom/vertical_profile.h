// A profile's vertical geometry: PVIs in station order, each with no curve, a circular
// curve of a given radius or a symmetric parabolic curve of a given length, and the
// elevation and grade at any station between the first and the last PVI.
//
// Grades are ratios (rise per metre of station). A curve lies between the two grade
// lines of its PVI: a parabola over its length centred on the PVI's station; a circle of
// its radius tangent to both lines, whose tangent points lie R*tan(D/2) from the PVI
// along the lines (D the angle between them). A curve may not reach past the end of its
// neighbour's curve (or its neighbour PVI): such a PVI is refused.
#pragma once

#include <cstddef>
#include <vector>

namespace grdx::geom {

// The host's PVI curve type codes.
enum class VerticalCurve : int { None = 1, Circular = 2, Parabolic = 3 };

struct Pvi {
  double station = 0.0;
  double elevation = 0.0;
  VerticalCurve curve = VerticalCurve::None;
  double parameter = 0.0;  // circular: radius, m; parabolic: curve length, m of station
};

// What follows from a PVI and its neighbours.
struct PviGeometry {
  double gradeIn = 0.0;   // 0 at the first PVI
  double gradeOut = 0.0;  // 0 at the last PVI
  double curveStart = 0.0;  // station where the curve leaves the incoming grade line
  double curveEnd = 0.0;    // station where it meets the outgoing one
  // Circular: the radius. Parabolic: length / |grade change| (0 when the grades are
  // equal). 0 without a curve.
  double radius = 0.0;
};

class VerticalProfile {
 public:
  // Two PVIs closer than this in station are one, m.
  static constexpr double kStationTolerance = 1e-6;

  const std::vector<Pvi>& pvis() const { return m_pvis; }
  bool empty() const { return m_pvis.empty(); }
  double startStation() const { return m_pvis.empty() ? 0.0 : m_pvis.front().station; }
  double endStation() const { return m_pvis.empty() ? 0.0 : m_pvis.back().station; }

  // Inserts a PVI at its place in station order and gives its index, or -1 when it is
  // refused: a station that another PVI has, a curve without a positive parameter, a
  // curve at the first or the last PVI, or a profile whose curves no longer fit; a
  // refused PVI leaves the profile as it was.
  int add(const Pvi& pvi);
  bool remove(int index);
  void clear() { m_pvis.clear(); }
  // Takes a whole list in station order; false (and the profile unchanged) when it is
  // out of order or would be refused as a whole.
  bool assign(std::vector<Pvi> pvis);
  // Refuses like add, leaving the profile as it was.
  bool replace(int index, const Pvi& pvi);

  PviGeometry geometry(int index) const;
  // False outside [first PVI, last PVI] or with fewer than two PVIs.
  bool elevationAt(double station, double* elevation) const;
  bool gradeAt(double station, double* grade) const;

 private:
  static PviGeometry geometryOf(const std::vector<Pvi>& pvis, std::size_t index);
  static bool fits(const std::vector<Pvi>& pvis);
  // The checks of fits for the PVIs from index `from` to before `to` and each with the next.
  static bool fitsBetween(const std::vector<Pvi>& pvis, std::size_t from, std::size_t to);
  // add; checkAll: the whole profile is checked, else only around the new PVI (the kept
  // PVIs fit, as every change checks).
  int insert(const Pvi& pvi, bool checkAll);
  bool evaluate(double station, double* elevation, double* grade) const;

  std::vector<Pvi> m_pvis;
};

}  // namespace grdx::geom
