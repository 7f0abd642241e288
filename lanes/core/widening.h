// Widening points and lanes: the records the widening computation fills, the lane
// build stores and the lane drawing evaluates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/core/civil_records.h"
#include "lanes/core/country_standard.h"
#include "lanes/core/element_positions.h"

namespace lanes {

// A widening value that is left open: it follows from the neighbouring points.
constexpr double kUnsetWidening = -1000000.0;
inline bool isUnsetWidening(double v) { return v < -100000.0; }

struct twidening {
  int kind = -1;     // -1 transition point, else the element whose full widening it carries
  int element = 0;   // element the point was made for
  double station = 0;
  std::vector<double> left;   // one value per left lane, innermost first, m
  std::vector<double> right;  // one value per right lane, innermost first, m
};

// The lanes of one side as four parallel text columns.
struct LaneList {
  std::vector<std::wstring> numbers;
  std::vector<std::wstring> labels;
  std::vector<std::wstring> widths;   // decimal text, m
  std::vector<std::wstring> driving;  // integer text, non-zero = driving lane

  size_t count() const { return numbers.size(); }
  void append(std::wstring number, std::wstring label, std::wstring width, std::wstring drivingFlag) {
    numbers.push_back(std::move(number));
    labels.push_back(std::move(label));
    widths.push_back(std::move(width));
    driving.push_back(std::move(drivingFlag));
  }
  double width(size_t i) const;
  bool isDriving(size_t i) const;
};

// A decimal text as typed; a comma counts as the decimal point. Text that does not
// begin with a number is 0.
double parseDecimal(const std::wstring& text);

// Distance of the outer edge of lane `laneNumber` from the alignment at station x:
// -n the n-th left lane, +n the n-th right lane, 0 the alignment (0). The lane widths of
// that side plus their widenings, shaped by the standard between the points, rounded
// to millimetres. nullopt when the side has fewer lanes than asked for.
std::optional<double> laneOffsetAtStation(double x, int laneNumber, const LaneList& sideLanes,
                                          const std::vector<twidening>& points, double startStation,
                                          double direction, const std::vector<taxel>& elements,
                                          Country standard);

// laneOffsetAtStation at the many stations of one side's edges: what no station changes
// (the element starts, the lane widths, whether the points run in order) is found once.
// Gives exactly what laneOffsetAtStation gives. Keeps references to its arguments.
class LaneOffsets {
 public:
  LaneOffsets(const LaneList& sideLanes, const std::vector<twidening>& points, double startStation, double direction,
              const std::vector<taxel>& elements, Country standard);
  std::optional<double> at(double x, int laneNumber) const;
  // The element starts it found, for the caller's own lookups along the alignment.
  const ElementDistances& distances() const { return m_distances; }

 private:
  std::vector<double> m_widths;  // of the side's lanes, parsed
  const std::vector<twidening>& m_points;
  double m_startStation;
  double m_direction;
  const std::vector<taxel>& m_elements;
  ElementDistances m_distances;
  Country m_standard;
  bool m_pointsInOrder = true;  // stations never go back against the direction
};

}  // namespace lanes
