/*
 * Reads a profile's PVIs into vertex records, walking from site and alignment to the profile and
 * its PVI collection. The caller's list is emptied first, so after an early return it holds
 * nothing from a previous read.
 */
#include "reb/plugin/profile_vertices.h"

#include "grdx/model/grdx_types.h"
#include "pwsdk/ed/ut_printf.h"
#include "reb/plugin/civil_objects.h"

namespace reb {
namespace {

// Straight vertices, curves that cannot be read and unknown kinds give 0; an unknown kind is also
// reported with its index from 0.
double curveRadius(IGrdxPVI* pvi, LONG index) {
  CComPtr<IGrdxVerticalCurve> curve;
  if (FAILED(pvi->get_VerticalCurve(&curve)) || !curve) return 0.0;
  LONG kind = kGrdxCurveNone;
  curve->get_Type(&kind);
  double radius = 0.0;
  if (kind == kGrdxCurveCircular || kind == kGrdxCurveParabolic) {
    if (FAILED(curve->get_Radius(&radius))) radius = 0.0;
  } else if (kind != kGrdxCurveNone) {
    pwutPrintf(L"Unknown curve type in vertex %d!\n", static_cast<int>(index));
  }
  return radius;
}

}  // namespace

int readProfileVertices(const CString& site, const CString& alignmentName, const CString& profileName, int& layout,
                        TvertRebArray& vertices) {
  deleteRecords<tvertREB>(vertices);
  const CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  if (!alignment) return 0;
  const CComPtr<IGrdxProfile> profile = findProfile(alignment, profileName);
  if (!profile) return 0;
  LONG type = 0;
  profile->get_Type(&type);
  layout = type == kGrdxProfileLayout ? 1 : 0;
  CComPtr<IGrdxPVIs> pvis;
  LONG count = 0;
  // A failure here returns 0 although layout has already been set.
  if (FAILED(profile->get_PVIs(&pvis)) || !pvis || FAILED(pvis->get_Count(&count))) return 0;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxPVI> pvi;
    if (FAILED(pvis->Item(i, &pvi)) || !pvi) continue;
    auto* v = new tvertREB;
    // The flag follows the host's index: of four PVIs, 0 and 3 get -1.
    v->endflag = (i == 0 || i == count - 1) ? -1 : 0;
    pvi->get_Station(&v->x);
    pvi->get_Elevation(&v->y);
    v->vradius = curveRadius(pvi, i);
    vertices.Add(v);
  }
  return static_cast<int>(vertices.GetSize());
}

}  // namespace reb
