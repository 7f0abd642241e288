// Boxes of things that come in a chain (the segments of a polyline, the guide lines
// along an edge) in a tree over runs of neighbouring indices, so that a query looks at
// the few boxes near it instead of every one. Queries hand back indices in ascending
// order, so that callers see their hits in the order a walk from the first would.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace hatchpoly {

struct Box {
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

  Box widened(double by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
  bool overlaps(const Box& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
  // Distance from a point in the plan to the box; 0 inside.
  double distanceTo(double x, double y) const {
    const double dx = std::max({minX - x, 0.0, x - maxX});
    const double dy = std::max({minY - y, 0.0, y - maxY});
    return std::hypot(dx, dy);
  }
};

inline Box boxOf(double x1, double y1, double x2, double y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

inline Box unite(const Box& a, const Box& b) {
  return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

class BoxTree {
 public:
  BoxTree() = default;
  explicit BoxTree(std::vector<Box> boxes);

  int size() const { return static_cast<int>(m_boxes.size()); }
  const Box& box(int i) const { return m_boxes[i]; }

  // Every index below `end` whose box passes `near` (asked of whole runs first, so it
  // must hold for a run's box whenever it holds for a box inside it), ascending.
  template <class Near>
  void collect(const Near& near, std::vector<int>& out, int end = -1) const {
    out.clear();
    if (m_nodes.empty()) return;
    collectFrom(0, near, out, end < 0 ? size() : end);
  }

  // Visits every index whose box lies nearer to (x, y) than the best distance so far
  // plus slack; `measure` gives an index's own distance. Nearer boxes come first.
  template <class Measure>
  void nearest(double x, double y, double slack, const Measure& measure) const {
    if (m_nodes.empty()) return;
    double best = -1.0;
    nearestFrom(0, x, y, slack, measure, best);
  }

 private:
  struct Node {
    Box box;
    int lo = 0, hi = 0;         // the run of indices [lo, hi)
    int left = -1, right = -1;  // children; none for a leaf
  };

  int build(int lo, int hi);

  template <class Near>
  void collectFrom(int node, const Near& near, std::vector<int>& out, int end) const {
    const Node& n = m_nodes[node];
    if (n.lo >= end || !near(n.box)) return;
    if (n.left < 0) {
      for (int i = n.lo; i < n.hi && i < end; ++i)
        if (near(m_boxes[i])) out.push_back(i);
      return;
    }
    collectFrom(n.left, near, out, end);
    collectFrom(n.right, near, out, end);
  }

  template <class Measure>
  void nearestFrom(int node, double x, double y, double slack, const Measure& measure, double& best) const {
    const Node& n = m_nodes[node];
    if (best >= 0.0 && n.box.distanceTo(x, y) > best + slack) return;
    if (n.left < 0) {
      for (int i = n.lo; i < n.hi; ++i) {
        if (best >= 0.0 && m_boxes[i].distanceTo(x, y) > best + slack) continue;
        const double d = measure(i);
        if (best < 0.0 || d < best) best = d;
      }
      return;
    }
    const bool leftFirst =
        m_nodes[n.left].box.distanceTo(x, y) <= m_nodes[n.right].box.distanceTo(x, y);
    nearestFrom(leftFirst ? n.left : n.right, x, y, slack, measure, best);
    nearestFrom(leftFirst ? n.right : n.left, x, y, slack, measure, best);
  }

  std::vector<Box> m_boxes;
  std::vector<Node> m_nodes;
};

}  // namespace hatchpoly
