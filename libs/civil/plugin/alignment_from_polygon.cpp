// An alignment's tangent polygon, and an alignment drawn from one: fixed lines from PI to
// PI and a free curve group at every PI that has a curve, shrunk while it overlaps.
#include <cmath>
#include <memory>
#include <vector>

#include "common/plugin/alignment_drawing.h"
#include "common/plugin/export_guard.h"
#include "common/core/tangent_polygon.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/creation_rules.h"

namespace velmlib {
namespace {

// Resolves the target alignment first, sets its start station, then hands the vertices to
// velm::drawTangentPolygon and returns that call's result.
int drawPolygon(const wchar_t* siteName, const wchar_t* alignmentName, double startStation, CPtrArray* vertices,
                const wchar_t* styleName, const wchar_t* labelStyleSetName, const wchar_t* layerName) {
  const CComPtr<IGrdxAlignment> alignment =
      targetAlignment(siteName, alignmentName, alignmentSettings(styleName, labelStyleSetName, layerName));
  CComPtr<IGrdxAlignmentEntities> entities;
  if (!alignment || FAILED(alignment->get_Entities(&entities)) || !entities) return 0;
  alignment->put_StartingStation(startStation);
  if (!vertices) return 0;
  std::vector<tvert*> pis;
  // The caller's records are passed on by pointer, not copied, so they must stay alive for the
  // whole call.
  for (INT_PTR i = 0; i < vertices->GetSize(); ++i) pis.push_back(static_cast<tvert*>(vertices->GetAt(i)));
  return velm::drawTangentPolygon(alignment, pis);
}

}  // namespace
}  // namespace velmlib

// Refills vertices with heap copies of the polygon computed from the elements and returns their
// number. The old records are dropped before elements is checked, so a null elements array does
// not leave an earlier result in place.
int zarn_gwx_ax2poly(CPtrArray* elements, CPtrArray* vertices) {
  if (!vertices) return 0;
  deleteRecords<tvert>(*vertices);
  if (!elements) return 0;
  return guardExport(
      0,
      [&] {
        std::vector<taxel> records;
        // Every entry is dereferenced and copied, so elements must hold non-null taxel pointers.
        for (INT_PTR i = 0; i < elements->GetSize(); ++i) records.push_back(*static_cast<const taxel*>(elements->GetAt(i)));
        const std::vector<tvert> polygon = velmlib::tangentPolygon(records);
        for (const tvert& v : polygon) {
          auto record = std::make_unique<tvert>(v);
          vertices->Add(record.get());
          // The array takes over only after Add has returned: if Add throws, the unique_ptr still
          // frees the copy, and without release the array would be left with a dangling pointer.
          record.release();
        }
        return static_cast<int>(polygon.size());
      },
      [&] { deleteRecords<tvert>(*vertices); });
}

int zarn_gwx_drawhelempoly(const wchar_t* siteName, const wchar_t* alignmentName, double startStation,
                           CPtrArray* vertices, const wchar_t* styleName, const wchar_t* labelStyleSetName,
                           const wchar_t* layerName) {
  return guardExport(0, [&] {
    return velmlib::drawPolygon(siteName, alignmentName, startStation, vertices, styleName, labelStyleSetName,
                                layerName);
  });
}
