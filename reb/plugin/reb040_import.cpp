/*
 * Imports axes from a REB 040 or 050 file as alignments of the drawing. runReb040Import shows the
 * dialog, reads the file and draws each wanted axis either through its tangent polygon
 * (buildTangentPolygon, then createAlignmentByPi) or element by element (createAlignmentFloating).
 * Both ways start with newAlignment, which finds or makes the site. The collected sites double as
 * the register of names in use, so each new alignment is entered there before it is drawn.
 */
#include "reb/plugin/reb040_import.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "common/plugin/alignment_drawing.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "common/core/tangent_polygon.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
#include "reb/core/da040.h"
#include "common/core/da050.h"
#include "reb/core/pi_placement.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "common/plugin/object_tree.h"
#include "reb/ui/read_reb040_dlg.h"

namespace reb {
namespace {

constexpr wchar_t kAlignmentLayerDefault[] = L"C-Achse";
// Appended until the name is free: "A1", then "A1-(1)", then "A1-(1)-(1)".
constexpr wchar_t kTakenSuffix[] = L"-(1)";

// Steps every alignment creation shares: layer, styles, site, the alignment itself.
CComPtr<IGrdxAlignment> newAlignment(const CString& siteName, const CString& name, const CString& style,
                                     const CString& labelSet, const wchar_t* layer) {
  if (layer && *layer) ensureLayer(layer, kDefaultLayerColor);
  const CComPtr<IGrdxStyle> alignmentStyle = chooseStyle(kGrdxAlignmentStyles, style);
  const CComPtr<IGrdxStyle> labels = chooseStyle(kGrdxAlignmentLabelStyleSets, labelSet);
  CComPtr<IGrdxAlignments> alignments;
  // Alignments without a site live in a collection of the document; the others belong to their
  // site.
  if (meansNoSite(siteName)) {
    if (!civilDocument() || FAILED(civilDocument()->get_AlignmentsSiteless(&alignments))) return {};
  } else {
    CComPtr<IGrdxSites> sites;
    if (!civilDatabase() || FAILED(civilDatabase()->get_Sites(&sites)) || !sites) return {};
    CComPtr<IGrdxSite> site;
    LONG count = 0;
    sites->get_Count(&count);
    // Stops at the first site with exactly this name.
    for (LONG i = 0; i < count && !site; ++i) {
      CComPtr<IGrdxSite> candidate;
      CComBSTR text;
      if (SUCCEEDED(sites->Item(CComVariant(i), &candidate)) && candidate &&
          SUCCEEDED(candidate->get_Name(&text)) && CString(text.str().c_str()) == siteName)
        site = candidate;
    }
    // A site that was not found is added under the given name, so importing into a new site needs
    // no step beforehand.
    if (!site && FAILED(sites->Add(CComBSTR(siteName.GetString()), &site))) return {};
    if (!site || FAILED(site->get_Alignments(&alignments))) return {};
  }
  CComPtr<IGrdxAlignment> alignment;
  if (!alignments || FAILED(alignments->Add(CComBSTR(name.GetString()), CComBSTR(layer && *layer ? layer : L"0"),
                                            alignmentStyle, labels, &alignment)))
    return {};
  return alignment;
}

// True as soon as one element has a second radius, which the drawing by PI is not used for.
bool hasCompoundSpiral(const thalign& axis) {
  for (INT_PTR i = 0; i < axis.elements.GetSize(); ++i)
    if (axis.elements[i]->radius2 != 0.0) return true;
  return false;
}

// Looks through all sites, so a name used in one site is also taken for the others.
bool nameTaken(const TrebsiteArray& sites, const CString& name) {
  bool taken = false;
  forEachAlignment(sites, [&](const trebsite&, const trebalignment& a) { taken = taken || a.name == name; });
  return taken;
}

// The siteless record has an empty name, which is why a name meaning "no site" is matched against
// it and stored as empty. A record made here belongs to the array and goes with clearSites.
trebsite& siteRecord(TrebsiteArray& sites, const CString& name) {
  trebsite* found = nullptr;
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    const CString& own = sites[s]->name;
    if ((own.IsEmpty() && meansNoSite(name)) || own == name) found = sites[s];
  }
  if (found) return *found;
  auto* site = new trebsite;
  site->name = meansNoSite(name) ? CString() : name;
  sites.Add(site);
  return *site;
}

bool chosen(const CStringArray& names, const CString& axis) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    if (names[i] == axis) return true;
  return false;
}

}  // namespace

// Returns the number of PIs; the records added to pis are the caller's to delete. The elements are
// copied because the polygon functions work on a vector of values.
int buildTangentPolygon(const TaxelArray& elements, TvertRebArray& pis) {
  deleteRecords<tvertREB>(pis);
  std::vector<taxel> records;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) records.push_back(*elements[i]);
  int withoutPi = 0;
  std::vector<tvert> polygon = velmlib::tangentPolygon(records, true, &withoutPi);
  if (withoutPi > 0) AfxMessageBox(getMessageTableText(105), MB_OK);
  // Works on the polygon, so it has to come before the copy into pis.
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

// The result tells whether the alignment was made; PIs reported through message 107 do not turn it
// into false.
bool createAlignmentByPi(const CString& site, const CString& name, const CString& style, const CString& labelSet,
                         double startStation, TvertRebArray& pis, const wchar_t* layer) {
  const CComPtr<IGrdxAlignment> alignment = newAlignment(site, name, style, labelSet, layer);
  if (!alignment) return false;
  alignment->put_StartingStation(startStation);
  std::vector<tvert> polygon(static_cast<size_t>(pis.GetSize()));
  // Pointers into polygon, which already has its final size and must not grow while they are in
  // use.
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
    line.Format(getMessageTableText(107), static_cast<int>(k));
    pwutPrintf(L"%ls\n", line.GetString());
  });
  // Drawing may change these values, so they go back to the caller's records; positions and the
  // other values stay as they were passed in. Both lists have the same order and length.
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
  // Only borrows the elements, which must live until the drawing call returns.
  std::vector<const taxel*> records;
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) records.push_back(elements[i]);
  velm::drawElementsFloating(alignment, records, startStation);
  return true;
}

void runReb040Import(int format) {
  CStringArray layers;
  listLayerNames(&layers);
  CurrentDocumentLock lock;
  if (!lock.locked()) return;
  if (connectLandApplication() != 1) return;

  CStringArray styles, labelSets;
  toArray(styleNames(kGrdxAlignmentStyles), styles);
  toArray(styleNames(kGrdxAlignmentLabelStyleSets), labelSets);
  const CString style = defaultSetting(kGrdxDefaultAlignmentStyle, L"Standard");
  const CString labelSet = defaultSetting(kGrdxDefaultAlignmentLabelStyleSet, L"Standard");
  // The drawing's own setting comes first; the constant is the fallback handed to the lookup. The
  // dialog's choice replaces it later.
  CString layer = defaultSetting(kGrdxDefaultAlignmentLayer, kAlignmentLayerDefault);

  TrebsiteArray sites;
  collectSites(sites);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb040Dlg dialog(format, &sites, CString(), CString(), styles, style, labelSets, labelSet, layers, layer,
                     CWnd::FromHandle(pwsw_pwhostMainWnd()));
    if (dialog.DoModal() == IDOK) {
      ownResources.Restore();
      layer = dialog.m_layer;
      ThalignArray axes;
      const int read = format == 0 ? readReb040(dialog.m_file, axes) : readReb050(dialog.m_file, axes);
      if (!reportReadFailure(read, dialog.m_file)) {
        // A file with one axis takes the name from the dialog and ignores the list of chosen axes.
        // With several, only the chosen ones are drawn, each under its own name.
        const bool single = axes.GetSize() == 1;
        int drawMode = dialog.m_drawMode;
        TvertRebArray pis;
        for (INT_PTR i = 0; i < axes.GetSize(); ++i) {
          const thalign& axis = *axes[i];
          if (!single && !chosen(dialog.m_chosenAxes, axis.name)) continue;
          CString name = single ? dialog.m_alignment : axis.name;
          while (nameTaken(sites, name)) name += kTakenSuffix;
          // Entered before drawing, so that a second axis "A1" in the same file finds the name
          // taken and becomes "A1-(1)". The entry stays even if the alignment is not made.
          auto* record = new trebalignment;
          record->name = name;
          siteRecord(sites, dialog.m_site).alignments.Add(record);
          // The switch holds for the rest of the file, so the warning appears once: if only the
          // second of three axes has a compound spiral, the first is drawn by PI and the other two
          // floating.
          if (drawMode == reb040Dlg::kByPi && hasCompoundSpiral(axis)) {
            drawMode = reb040Dlg::kFloating;
            AfxMessageBox(getMessageTableText(106), MB_OK | MB_ICONWARNING);
          }
          if (drawMode != reb040Dlg::kByPi) {
            createAlignmentFloating(dialog.m_site, name, dialog.m_style, dialog.m_labelSet, axis.station,
                                    axis.elements, layer);
          } else if (buildTangentPolygon(axis.elements, pis) > 1) {
            createAlignmentByPi(dialog.m_site, name, dialog.m_style, dialog.m_labelSet, axis.station, pis, layer);
          }
          // The list is shared by all axes and is emptied after each one.
          deleteRecords<tvertREB>(pis);
        }
      }
      // Runs after a failed read too, so axes read up to that point are freed.
      deleteAxes(axes);
    }
  }
  releaseLandApplication();
  // The dialog was given the address of the sites, so they are cleared only once it is gone.
  clearSites(sites);
}

}  // namespace reb
