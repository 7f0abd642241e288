// Vertical elements of a profile as tvert records.
#include <cmath>
#include <vector>

#include "common/plugin/export_guard.h"
#include "common/core/element_rules.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/civil_lookup.h"
#include "pwsdk/ed/ut_printf.h"

// Appends to vertices without emptying it. New records are collected in records and handed over
// only when all are complete; until then the last lambda can delete them, and afterwards they
// belong to the caller.
int zarn_gwx_getvelemp(IGrdxProfile* profile, int* layout, CPtrArray* vertices) {
  if (!profile || !vertices) return 0;
  TvertArray records;
  std::vector<int> kinds;
  return guardExport(
      0,
      [&] {
        LONG type = 0;
        profile->get_Type(&type);
        // Set before the PVIs are read, so it is filled in even when they can't be and 0 is
        // returned.
        if (layout) *layout = type == kGrdxProfileLayout ? 1 : 0;
        CComPtr<IGrdxPVIs> pvis;
        LONG count = 0;
        if (FAILED(profile->get_PVIs(&pvis)) || !pvis || FAILED(pvis->get_Count(&count))) return 0;
        for (LONG i = 0; i < count; ++i) {
          auto* v = new tvert;
          records.Add(v);
          // The first and last PVI get -1; a lone PVI is both.
          v->endflag = i == 0 || i == count - 1 ? -1 : 0;
          int kind = kCurveNone;
          CComPtr<IGrdxPVI> pvi;
          if (SUCCEEDED(pvis->Item(i, &pvi)) && pvi) {
            pvi->get_Station(&v->x);
            pvi->get_Elevation(&v->y);
            CComPtr<IGrdxVerticalCurve> curve;
            // Compared with S_OK because S_FALSE also counts as success but is taken here as "no
            // curve".
            if (pvi->get_VerticalCurve(&curve) == S_OK && curve) {
              LONG curveType = 0;
              curve->get_Type(&curveType);
              if (curveType == kGrdxCurveCircular || curveType == kGrdxCurveParabolic) {
                curve->get_Radius(&v->vradius);
                kind = curveType == kGrdxCurveCircular ? kCurveCircular : kCurveParabolic;
              } else if (curveType != kGrdxCurveNone) {
                pwutPrintf(L"Unknown curve type in vertex %d!\n", static_cast<int>(i));
              }
            }
          }
          // Only the size of the radius is kept: -500 becomes 500.
          v->vradius = std::fabs(v->vradius);
          // Pushed even for a PVI that couldn't be fetched, so kinds[i] always belongs to
          // records[i] when completeVerticalRecords pairs them.
          kinds.push_back(kind);
        }
        velmlib::completeVerticalRecords(records, kinds);
        for (INT_PTR i = 0; i < records.GetSize(); ++i) vertices->Add(records[i]);
        return static_cast<int>(records.GetSize());
      },
      [&] { deleteRecords<tvert>(records); });
}

int zarn_gwx_getvelem(const wchar_t* siteName, const wchar_t* alignmentName, const wchar_t* profileName, int* layout,
                      CPtrArray* vertices) {
  // The old records are deleted before the lookup, so the list is empty even when no profile is
  // found.
  if (vertices) deleteRecords<tvert>(*vertices);
  CComPtr<IGrdxAlignment> a = velmlib::findAlignmentFirstSite(siteName, alignmentName);
  CComPtr<IGrdxProfile> p = velmlib::findProfile(a, profileName);
  if (!p) return 0;
  return zarn_gwx_getvelemp(p, layout, vertices);
}

int zarn_gwx_getProfilePtr(const wchar_t* siteName, const wchar_t* alignmentName, const wchar_t* profileName,
                           IGrdxProfile** profile) {
  if (!profile) return 0;
  CComPtr<IGrdxAlignment> a = velmlib::findAlignmentFirstSite(siteName, alignmentName);
  CComPtr<IGrdxProfile> p = velmlib::findProfile(a, profileName);
  // *profile is left alone when nothing is found; on success the caller owns the reference and
  // must release it.
  if (!p) return 0;
  *profile = p.Detach();
  return 1;
}
