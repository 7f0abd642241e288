// An alignment's tangent polygon, and an alignment drawn from one: fixed lines from PI to
// PI and a free curve group at every PI that has a curve, shrunk while it overlaps.
#include <cmath>
#include <memory>
#include <vector>

#include "common/plugin/export_guard.h"
#include "libs/civil/core/curve_shrink.h"
#include "libs/civil/core/tangent_polygon.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/creation_rules.h"

namespace velmlib {
namespace {

int drawPolygon(const wchar_t* siteName, const wchar_t* alignmentName, double startStation, CPtrArray* vertices,
                const wchar_t* styleName, const wchar_t* labelStyleSetName, const wchar_t* layerName) {
  const CComPtr<IGrdxAlignment> alignment =
      targetAlignment(siteName, alignmentName, alignmentSettings(styleName, labelStyleSetName, layerName));
  CComPtr<IGrdxAlignmentEntities> entities;
  if (!alignment || FAILED(alignment->get_Entities(&entities)) || !entities) return 0;
  alignment->put_StartingStation(startStation);
  if (!vertices) return 0;
  std::vector<tvert*> pis;
  for (INT_PTR i = 0; i < vertices->GetSize(); ++i) pis.push_back(static_cast<tvert*>(vertices->GetAt(i)));

  // The sides of the polygon; each record keeps the id of the line that leaves it.
  for (size_t j = 0; j + 1 < pis.size(); ++j) {
    CComPtr<IGrdxAlignmentEntity> line;
    LONG id = 0;
    if (SUCCEEDED(
            entities->AddFixedLine(hostPoint(pis[j]->x, pis[j]->y), hostPoint(pis[j + 1]->x, pis[j + 1]->y), &line)) &&
        line)
      line->get_Id(&id);
    pis[j]->entityid = static_cast<std::int32_t>(id);
  }

  int requests = 0;
  double step = kFirstHorizontalStep;
  for (size_t k = 1; k + 1 < pis.size(); ++k) {
    tvert& v = *pis[k];
    if (!(v.lin > 0 || v.radius > 0 || v.lout > 0)) continue;
    const LONG before = pis[k - 1]->entityid, after = v.entityid;
    // A side the host did not draw leaves the PI next to it a plain angle.
    if (before == 0 || after == 0) continue;
    requests +=
        requestHorizontalCurve(*pis[k - 1], v, *pis[k + 1], &step, [&](const tvert& c) {
          const VARIANT_BOOL beyond = c.bigturn == 1.0 ? VARIANT_TRUE : VARIANT_FALSE;
          HRESULT hr = E_FAIL;
          if (std::fabs(c.lin) < kNoSpiral && std::fabs(c.lout) < kNoSpiral)
            hr = entities->AddFreeCurve(before, after, kGrdxCurveByRadius, c.radius, beyond, kGrdxArcCircular, nullptr);
          else
            hr = entities->AddFreeSCS(before, after, c.lin, c.radius, c.lout, beyond, kGrdxSpiralClothoid, nullptr,
                                      std::fabs(c.r2in), std::fabs(c.r2out));
          return SUCCEEDED(hr);
        }).requests;
  }
  return requests;
}

}  // namespace
}  // namespace velmlib

int zarn_gwx_ax2poly(CPtrArray* elements, CPtrArray* vertices) {
  if (!vertices) return 0;
  deleteRecords<tvert>(*vertices);
  if (!elements) return 0;
  return guardExport(
      0,
      [&] {
        std::vector<taxel> records;
        for (INT_PTR i = 0; i < elements->GetSize(); ++i) records.push_back(*static_cast<const taxel*>(elements->GetAt(i)));
        const std::vector<tvert> polygon = velmlib::tangentPolygon(records);
        for (const tvert& v : polygon) {
          auto record = std::make_unique<tvert>(v);
          vertices->Add(record.get());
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
