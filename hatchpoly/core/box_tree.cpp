/*
 * Builds the tree by halving a run of indices until it fits a leaf, then uniting child boxes on
 * the way back up, so that a node's box covers its whole run.
 */
#include "hatchpoly/core/box_tree.h"

#include <utility>

namespace hatchpoly {

namespace {
// Indices a leaf holds at most.
constexpr int kLeafSize = 4;
}  // namespace

BoxTree::BoxTree(std::vector<Box> boxes) : m_boxes(std::move(boxes)) {
  if (m_boxes.empty()) return;
  m_nodes.reserve(2 * m_boxes.size() / kLeafSize + 2);
  build(0, size());
}

int BoxTree::build(int lo, int hi) {
  const int at = static_cast<int>(m_nodes.size());
  m_nodes.push_back({m_boxes[lo], lo, hi, -1, -1});
  if (hi - lo <= kLeafSize) {
    Box b = m_boxes[lo];
    for (int i = lo + 1; i < hi; ++i) b = unite(b, m_boxes[i]);
    m_nodes[at].box = b;
    return at;
  }
  const int mid = lo + (hi - lo) / 2;
  const int left = build(lo, mid);
  const int right = build(mid, hi);
  // Written through the index, because building the children appends to m_nodes and may move its
  // elements.
  m_nodes[at].left = left;
  m_nodes[at].right = right;
  m_nodes[at].box = unite(m_nodes[left].box, m_nodes[right].box);
  return at;
}

}  // namespace hatchpoly
