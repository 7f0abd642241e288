// Distances along an alignment measured by its horizontal elements.
#pragma once

#include <vector>

#include "common/core/civil_records.h"

namespace lanes {

// Sum of the lengths of elements 0 to n - 1 (all of them when n exceeds the count);
// 0 when n <= 0. m.
double lengthOfFirstElements(const std::vector<taxel>& elements, int n);

// Index of the element that holds the distance from the alignment's start, -1 when
// none does. A distance on the boundary of two elements belongs to the earlier one;
// the alignment's start and end take 1e-6 m of slack.
int elementIndexAtDistance(const std::vector<taxel>& elements, double distance);

// The two above for the many lookups of one drawing: the element starts are summed
// once, and a distance is found by bisection. Gives exactly what they give.
class ElementDistances {
 public:
  explicit ElementDistances(const std::vector<taxel>& elements);
  // lengthOfFirstElements(elements, n).
  double start(int n) const;
  // elementIndexAtDistance(elements, distance).
  int indexAt(double distance) const;

 private:
  const std::vector<taxel>& m_elements;
  std::vector<double> m_starts;  // m_starts[i]: the sum of the first i lengths
  bool m_ordered = true;         // no length below 0 (or not a number): starts never fall
};

}  // namespace lanes
