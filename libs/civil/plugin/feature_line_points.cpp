// Points and bulges of a feature line.
#include "common/plugin/export_guard.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/civil_lookup.h"

// Both output arrays are emptied before anything can fail, so a null feature line or a failed read
// leaves them empty with 0 returned. Either array may be null: its loop is then skipped and the
// point count is still returned.
int zarn_gwx_getflineptsp(IGrdxFeatureLine* featureLine, PwGePoint3dArray* points, PwGeDoubleArray* bulges) {
  if (points) points->setLogicalLength(0);
  if (bulges) bulges->setLogicalLength(0);
  if (!featureLine) return 0;
  return guardExport(0, [&] {
    CComVariant raw;
    std::vector<double> values;
    if (FAILED(featureLine->GetPoints(kGrdxFeatureLinePointsAll, &raw)) || FAILED(pwcom::readDoubleArray(raw, &values)))
      return 0;
    // Complete groups of three; a stray value at the end is no point.
    const int n = static_cast<int>(values.size() / 3);
    for (int i = 0; i < n && points; ++i) points->append(PwGePoint3d(values[3 * i], values[3 * i + 1], values[3 * i + 2]));
    for (int i = 0; i < n && bulges; ++i) {
      CComVariant at;
      // The bulge is asked for by position, with 0 as z instead of the point's own elevation.
      const double xy0[3] = {values[3 * i], values[3 * i + 1], 0.0};
      pwcom::makeDoubleArray(xy0, 3, &at);
      double bulge = 0.0;
      featureLine->GetBulge(at, &bulge);
      // One value goes in for each point, so bulges[i] belongs to points[i].
      bulges->append(bulge);
    }
    return n;
  });
}

// The arrays are touched only once a line of that name is found; a 0 returned before that leaves
// their old contents.
int zarn_gwx_getflinepts(const wchar_t* siteName, const wchar_t* featureLineName, PwGePoint3dArray* points,
                         PwGeDoubleArray* bulges) {
  if (!siteName || !featureLineName) return 0;
  CComPtr<IGrdxSite> site = velmlib::findSite(siteName);
  CComPtr<IGrdxFeatureLines> lines;
  if (!site || FAILED(site->get_FeatureLines(&lines)) || !lines) return 0;
  LONG count = 0;
  lines->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxFeatureLine> line;
    if (FAILED(lines->Item(CComVariant(static_cast<int>(i)), &line)) || !line) continue;
    if (velmlib::nameOf(line.p) == featureLineName) return zarn_gwx_getflineptsp(line, points, bulges);
  }
  return 0;
}
