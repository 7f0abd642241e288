#include "lanes/core/element_positions.h"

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

}  // namespace lanes
