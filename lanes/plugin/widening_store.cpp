// The WIDENINGS record: element count, left and right value counts, then per point its
// element index, station (offset from the element's start), the left values outermost
// first and the right values innermost first.
#include "lanes/plugin/build_lanes.h"
#include "lanes/plugin/record_access.h"

namespace lanes {
namespace {
constexpr wchar_t kWideningsKey[] = L"WIDENINGS";
}  // namespace

// The first point sets the value counts for the whole record; shorter points are filled up with
// kUnsetWidening and longer ones cut. Two points with two left values and one right give 3 + 2 *
// (2 + 2 + 1) = 13 items. The result is the number of points, so 0 means either an empty list
// stored or a dictionary that is missing or not writable.
int writeWidenings(const CString& handle, int elementCount, const std::vector<twidening>& points) {
  const size_t nL = points.empty() ? 0 : points.front().left.size();
  const size_t nR = points.empty() ? 0 : points.front().right.size();
  std::vector<PwRbItem> items = {PwRbItem::makeInt(70, elementCount), PwRbItem::makeInt(70, long(nL)),
                                 PwRbItem::makeInt(70, long(nR))};
  for (const twidening& p : points) {
    items.push_back(PwRbItem::makeInt(70, p.element));
    items.push_back(PwRbItem::makeReal(40, p.station));
    for (size_t k = nL; k-- > 0;) items.push_back(PwRbItem::makeReal(40, k < p.left.size() ? p.left[k] : kUnsetWidening));
    for (size_t k = 0; k < nR; ++k)
      items.push_back(PwRbItem::makeReal(40, k < p.right.size() ? p.right[k] : kUnsetWidening));
  }
  const int rc = storeRecord(alignmentDictionary(handle), kWideningsKey, items, false);
  return rc == 1 ? int(points.size()) : rc;
}

// Points are appended, so the caller passes an empty vector to get just this record. After -5 from
// the last line, points still holds those that could be read.
int readWidenings(const CString& handle, int* elementCount, std::vector<twidening>& points) {
  std::vector<PwRbItem> items;
  const int rc = readRecordItems(alignmentDictionary(handle), kWideningsKey, items);
  if (rc < 0) return rc;
  if (items.size() < 3 || items[0].code != 70 || items[1].code != 70 || items[2].code != 70) return -5;
  if (elementCount) *elementCount = int(items[0].integer);
  const size_t nL = size_t(std::max<long long>(0, items[1].integer));
  const size_t nR = size_t(std::max<long long>(0, items[2].integer));
  int errors = 0, read = 0;
  size_t i = 3;
  while (i < items.size()) {
    // A point has to start with a 70 followed by a 40. Anything else is counted as an error and
    // skipped one item at a time until the next such pair.
    if (items[i].code != 70 || i + 1 >= items.size() || items[i + 1].code != 40) {
      ++errors;
      ++i;
      continue;
    }
    twidening p;
    p.kind = -1;
    p.element = int(items[i].integer);
    p.station = items[i + 1].real();
    i += 2;
    // Inserting at the front undoes the outermost-first order: stored 2.0, 1.0 becomes left =
    // {1.0, 2.0}. The loop also stops at the first item that is not a 40, so a short point does
    // not swallow the start of the next.
    for (size_t k = 0; k < nL && i < items.size() && items[i].code == 40; ++k, ++i)
      p.left.insert(p.left.begin(), items[i].real());
    for (size_t k = 0; k < nR && i < items.size() && items[i].code == 40; ++k, ++i) p.right.push_back(items[i].real());
    points.push_back(std::move(p));
    ++read;
  }
  return errors ? -5 : read;
}

}  // namespace lanes
