/*
 * Reads what the terrain commands need from their surroundings: the civil document and elevation
 * ranges through automation interfaces, and units, annotation scale and text variables from the
 * working drawing. The functions keep no state, so each call sees the current drawing. Where
 * something cannot be read they answer with null, false, an empty text or a usable default.
 */
#include "tintools/plugin/surface_access.h"

#include <cstdlib>
#include <memory>

#include "common/plugin/host_application.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"

namespace tintools {

CComPtr<IGrdxDocument> civilDocument() {
  CComPtr<IPwApplication> app = hostApplication();
  CComPtr<IDispatch> land;
  if (!app || FAILED(app->GetInterfaceObject(CComBSTR(kGrdxLandProgId), &land))) return {};
  CComQIPtr<IGrdxApplication> application(land);
  CComPtr<IGrdxDocument> document;
  if (!application || FAILED(application->get_ActiveDocument(&document))) return {};
  return document;
}

bool readElevationRanges(IGrdxSurface* surface, std::vector<ElevationRange>& ranges) {
  ranges.clear();
  CComPtr<IGrdxElevationRanges> all;
  LONG count = 0;
  if (!surface || FAILED(surface->get_ElevationRanges(&all)) || FAILED(all->get_Count(&count))) return false;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxElevationRange> range;
    ElevationRange r;
    LONG colour = kColourByLayer;
    // A failure part way returns false but leaves the ranges read so far in the list; callers that
    // need the complete set must look at the result.
    if (FAILED(all->Item(i, &range)) || FAILED(range->get_MinimumElevation(&r.minimum)) ||
        FAILED(range->get_MaximumElevation(&r.maximum)) || FAILED(range->get_ColorIndex(&colour)))
      return false;
    r.colour = int(colour);
    ranges.push_back(r);
  }
  return true;
}

int drawingDecimals() {
  const PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  // Four decimals are used when there is no working database.
  return db ? db->luprec() : 4;
}

double annotationScale() {
  const PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  double scale = 1.0;
  if (db == nullptr) return scale;
  // The scale object is owned here and deleted on return. A missing, unreadable or non-positive
  // scale becomes 1, so callers may divide by the result.
  std::unique_ptr<PwDbAnnotationScale> current(db->cannoscale());
  if (!current || current->getScale(scale) != Pwdb::eOk || scale <= 0) scale = 1.0;
  return scale;
}

std::wstring textVariable(const wchar_t* name) {
  resbuf value{};
  if (pwedGetVar(name, &value) != RTNORM || value.restype != RTSTR || value.resval.rstring == nullptr) return {};
  std::wstring text = value.resval.rstring;
  // The string of the result buffer belongs to the caller, so it is copied first and then freed.
  free(value.resval.rstring);
  return text;
}

}  // namespace tintools
