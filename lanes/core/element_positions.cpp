#include "lanes/core/element_positions.h"

#include <algorithm>
#include <cmath>

namespace lanes {
namespace {
constexpr double kEndSlack = 1e-6;  // m
}  // namespace

double lengthOfFirstElements(const std::vector<taxel>& elements, int n) {
  double sum = 0;
  for (int i = 0; i < n && i < int(elements.size()); ++i) sum += elements[size_t(i)].length;
  return sum;
}

int elementIndexAtDistance(const std::vector<taxel>& elements, double distance) {
  if (distance < -kEndSlack || elements.empty()) return -1;
  const size_t n = elements.size();
  double a = 0;
  for (size_t i = 0; i < n; ++i) {
    const double b = a + elements[i].length;
    const double lo = i == 0 ? a - kEndSlack : a;
    const double hi = i + 1 == n ? b + kEndSlack : b;
    if (distance >= lo && distance <= hi) return int(i);
    a = b;
  }
  return -1;
}

ElementDistances::ElementDistances(const std::vector<taxel>& elements) : m_elements(elements) {
  // Summed in the order lengthOfFirstElements sums, so each start is the same double.
  m_starts.reserve(elements.size() + 1);
  double sum = 0;
  m_starts.push_back(sum);
  for (const taxel& e : elements) {
    m_ordered = m_ordered && e.length >= 0;
    sum += e.length;
    m_starts.push_back(sum);
  }
}

double ElementDistances::start(int n) const {
  if (n <= 0) return 0;
  return m_starts[std::min(size_t(n), m_elements.size())];
}

int ElementDistances::indexAt(double distance) const {
  if (!m_ordered) return elementIndexAtDistance(m_elements, distance);
  if (distance < -kEndSlack || m_elements.empty() || std::isnan(distance)) return -1;
  // Element i ends at m_starts[i + 1]: the first whose end is not before the distance is
  // the first that can hold it, and no later one holds it when that one does not.
  const size_t n = m_elements.size();
  const size_t i = size_t(std::lower_bound(m_starts.begin() + 1, m_starts.end() - 1, distance) - (m_starts.begin() + 1));
  const double lo = i == 0 ? m_starts[0] - kEndSlack : m_starts[i];
  const double hi = i + 1 == n ? m_starts[n] + kEndSlack : m_starts[i + 1];
  return distance >= lo && distance <= hi ? int(i) : -1;
}

}  // namespace lanes
