/*
 * Creates alignments in the civil host in two ways, from a tangent polygon or directly from the
 * elements. For the first way, one function turns the elements into polygon records, and another
 * copies such records into the type the drawing routine takes and brings some of the results back.
 * The second way passes the element records straight to its drawing routine. Both get their new
 * alignment from a shared helper that finds or creates the site, and both return false when it
 * yields none.
 */
#include "reb/plugin/alignment_creation.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "common/plugin/alignment_drawing.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "common/core/tangent_polygon.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/ed/ut_printf.h"
#include "reb/core/line_intersection.h"
#include "reb/core/pi_placement.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"

namespace reb {
namespace {

// Steps every alignment creation shares: layer, styles, site, the alignment itself.
CComPtr<IGrdxAlignment> newAlignment(const CString& siteName, const CString& name, const CString& style,
                                     const CString& labelSet, const wchar_t* layer) {
  if (layer && *layer) ensureLayer(layer, kDefaultLayerColor);
  const CComPtr<IGrdxStyle> alignmentStyle = chooseStyle(kGrdxAlignmentStyles, style);
  const CComPtr<IGrdxStyle> labels = chooseStyle(kGrdxAlignmentLabelStyleSets, labelSet);
  CComPtr<IGrdxAlignments> alignments;
  if (meansNoSite(siteName)) {
    if (!civilDocument() || FAILED(civilDocument()->get_AlignmentsSiteless(&alignments))) return {};
  } else {
    CComPtr<IGrdxSites> sites;
    if (!civilDatabase() || FAILED(civilDatabase()->get_Sites(&sites)) || !sites) return {};
    CComPtr<IGrdxSite> site;
    LONG count = 0;
    sites->get_Count(&count);
    // The search ends at the first site whose name matches exactly; entries that cannot be read
    // are passed over. If the count could not be had it stays 0, and the site is then added below.
    for (LONG i = 0; i < count && !site; ++i) {
      CComPtr<IGrdxSite> candidate;
      CComBSTR text;
      if (SUCCEEDED(sites->Item(CComVariant(i), &candidate)) && candidate &&
          SUCCEEDED(candidate->get_Name(&text)) && CString(text.str().c_str()) == siteName)
        site = candidate;
    }
    if (!site && FAILED(sites->Add(CComBSTR(siteName.GetString()), &site))) return {};
    if (!site || FAILED(site->get_Alignments(&alignments))) return {};
  }
  CComPtr<IGrdxAlignment> alignment;
  // Without a layer name the alignment goes on layer 0, and no layer was ensured above.
  if (!alignments || FAILED(alignments->Add(CComBSTR(name.GetString()), CComBSTR(layer && *layer ? layer : L"0"),
                                            alignmentStyle, labels, &alignment)))
    return {};
  return alignment;
}

}  // namespace

// Replaces the contents of pis and returns their number. The records are allocated here and still
// held by pis on return, so the holder of the array has to release them.
int buildTangentPolygon(const TaxelArray& elements, TvertRebArray& pis) {
  deleteRecords<tvertREB>(pis);
  std::vector<taxel> records;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) records.push_back(*elements[i]);
  int withoutPi = 0;
  std::vector<tvert> polygon = velmlib::tangentPolygon(records, true, &withoutPi, reb::intersectLines);
  // Shown once, however many elements are without a PI; the polygon is still completed and handed
  // over.
  if (withoutPi > 0) AfxMessageBox(getMessageTableText(105), MB_OK);
  // Has to run before the copy below, since pis receives the polygon as it stands after this call.
  placePisOnFileValues(polygon, records);
  for (const tvert& v : polygon) {
    auto* r = new tvertREB;
    r->endflag = v.endflag;
    r->x = v.x;
    r->y = v.y;
    r->r2in = v.r2in;
    r->lin = v.lin;
    r->radius = v.radius;
    r->lout = v.lout;
    r->r2out = v.r2out;
    r->fracin = v.fracin;
    r->fracout = v.fracout;
    r->bigturn = v.bigturn;
    pis.Add(r);
  }
  return static_cast<int>(pis.GetSize());
}

bool createAlignmentByPi(const CString& site, const CString& name, const CString& style, const CString& labelSet,
                         double startStation, TvertRebArray& pis, const wchar_t* layer) {
  const CComPtr<IGrdxAlignment> alignment = newAlignment(site, name, style, labelSet, layer);
  if (!alignment) return false;
  alignment->put_StartingStation(startStation);
  // Sized in full at the start because order keeps pointers into it; growing the vector later
  // would move the records and leave those pointers dangling.
  std::vector<tvert> polygon(static_cast<size_t>(pis.GetSize()));
  std::vector<tvert*> order;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const tvertREB& r = *pis[static_cast<INT_PTR>(i)];
    tvert& v = polygon[i];
    v.endflag = r.endflag;
    v.x = r.x;
    v.y = r.y;
    v.r2in = r.r2in;
    v.lin = r.lin;
    v.radius = r.radius;
    v.lout = r.lout;
    v.r2out = r.r2out;
    v.fracin = r.fracin;
    v.fracout = r.fracout;
    v.bigturn = r.bigturn;
    order.push_back(&v);
  }
  velm::drawTangentPolygon(alignment, order, [](size_t k) {
    CString line;
    // Message text 107 serves as the format here, so it must hold exactly one integer placeholder.
    line.Format(getMessageTableText(107), static_cast<int>(k));
    pwutPrintf(L"%ls\n", line.GetString());
  });
  // The polygon was filled in the order of pis, so equal indices mean the same record. Only the
  // entity id, lin, radius and lout come back; coordinates and the other values in pis stay as
  // they were.
  for (size_t i = 0; i < polygon.size(); ++i) {
    tvertREB& r = *pis[static_cast<INT_PTR>(i)];
    r.entityid = polygon[i].entityid;
    r.lin = polygon[i].lin;
    r.radius = polygon[i].radius;
    r.lout = polygon[i].lout;
  }
  return true;
}

bool createAlignmentFloating(const CString& site, const CString& name, const CString& style, const CString& labelSet,
                             double startStation, const TaxelArray& elements, const wchar_t* layer) {
  const CComPtr<IGrdxAlignment> alignment = newAlignment(site, name, style, labelSet, layer);
  if (!alignment) return false;
  std::vector<const taxel*> records;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) records.push_back(elements[i]);
  // The start station goes to the drawing routine here, whereas createAlignmentByPi() sets it on
  // the alignment before drawing. The records are the pointers from elements, not copies.
  velm::drawElementsFloating(alignment, records, startStation, reb::intersectLines);
  return true;
}

}  // namespace reb
