/*
 * Computes the cut and fill between two horizons and, on request, draws the lines where they meet.
 * It either uses two surfaces already in the drawing or builds temporary ones from the point data,
 * turning a side without points into a plane over the other side's points. The host then forms a
 * volume surface on the pair, from which the figures and the triangles for the lines are read.
 * What was made is removed at the end, and both data sets are emptied on every return, so a caller
 * cannot use them again.
 */
#include "reb/plugin/null_contours.h"

#include <memory>

#include "com/com.h"
#include "common/plugin/model_space.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/database.h"
#include "reb/core/prism_quantities.h"
#include "common/plugin/automation_values.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/core/tin_interchange.h"
#include "reb/plugin/tin_creation.h"

namespace reb {
namespace {

constexpr wchar_t kInterchangePrefix[] = L"VOLUME";

CString textOf(const CComBSTR& value) { return CString(value ? static_cast<BSTR>(value) : L""); }

// A name the drawing does not hold gives null, which is an ordinary answer here: the same lookup
// tests whether a name is free and whether a surface was really made.
CComPtr<IGrdxSurface> surfaceNamed(IGrdxSurfaces* surfaces, const CString& name) {
  CComPtr<IGrdxSurface> surface;
  if (FAILED(surfaces->Item(CComVariant(name.GetString()), &surface))) surface.Release();
  return surface;
}

// Three names no surface of the drawing holds: upper, lower and their volume surface.
struct TemporaryNames {
  CString upper, lower, volume;
};
// All three names must be free for the same n. For n = 1 they are $PRISM1$UPPER, $PRISM1$LOWER and
// $PRISM1$UPPER_$PRISM1$LOWER; if one of them is taken, n = 2 is tried. The loop ends because a
// drawing holds a finite number of surfaces.
TemporaryNames freeNames(IGrdxSurfaces* surfaces) {
  for (int n = 1;; ++n) {
    TemporaryNames names;
    names.upper.Format(L"$PRISM%d$UPPER", n);
    names.lower.Format(L"$PRISM%d$LOWER", n);
    names.volume = names.upper + L"_" + names.lower;
    if (!surfaceNamed(surfaces, names.upper) && !surfaceNamed(surfaces, names.lower) &&
        !surfaceNamed(surfaces, names.volume))
      return names;
  }
}

// Changes the heights in the given records themselves, so a second call would add the shift twice.
void shiftHeights(tsurfacedata& data, double by) {
  for (INT_PTR i = 0; i < data.points.GetSize(); ++i) data.points[i]->Z += by;
}

// Gives the style named by message 31 when the drawing has it, else the one at position 0. An
// empty result means no usable style, and createVolumeSurface then stops with a message.
CString volumeStyle() {
  CComPtr<IGrdxStyles> styles;
  LONG count = 0;
  IGrdxDatabase* database = civilDatabase();
  if (!database || FAILED(database->get_Styles(kGrdxSurfaceStyles, &styles)) || !styles ||
      FAILED(styles->get_Count(&count)) || count == 0)
    return CString();
  const CString wanted = getMessageTableText(kMsgStandardStyle);
  CString first;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxStyle> style;
    CComBSTR name;
    if (FAILED(styles->Item(CComVariant(i), &style)) || !style || FAILED(style->get_Name(&name))) continue;
    if (i == 0) first = textOf(name);
    if (textOf(name) == wanted) return wanted;
  }
  return first;
}

CComPtr<IGrdxTinVolumeSurface> createVolumeSurface(IGrdxSurfaces* surfaces, const CString& baseName,
                                                   const CString& comparisonName, const TemporaryNames& names) {
  const CString style = volumeStyle();
  if (style.IsEmpty()) {
    AfxMessageBox(getMessageTableText(kMsgNoSurfaceStyles).GetString(), MB_OK);
    return {};
  }
  CComPtr<IGrdxSurface> base = surfaceNamed(surfaces, baseName), comparison = surfaceNamed(surfaces, comparisonName);
  CLSID creationClass;
  CComPtr<IGrdxTinVolumeCreationData> creation;
  if (!base || !comparison || FAILED(CLSIDFromProgID(kGrdxTinVolumeCreationDataProgId, &creationClass)) ||
      FAILED(CoCreateInstance(creationClass, nullptr, CLSCTX_INPROC_SERVER, IGrdxTinVolumeCreationData::kIid,
                              reinterpret_cast<void**>(&creation))) ||
      !creation)
    return {};
  // The order of the two surfaces decides which figure is which: with the upper one as base, cut
  // is the volume where it lies above the lower. Swapping them would swap volumeFigure1 and
  // volumeFigure2.
  creation->putref_BaseSurface(base);
  creation->putref_ComparisonSurface(comparison);
  creation->put_Layer(CComBSTR(L"0"));
  const CString description = getMessageTableText(kMsgVolumeBetween) + baseName +
                              getMessageTableText(kMsgVolumeAnd) + comparisonName;
  creation->put_Description(CComBSTR(description.GetString()));
  creation->put_BaseLayer(CComBSTR(L"0"));
  creation->put_Name(CComBSTR(names.volume.GetString()));
  creation->put_Style(CComBSTR(style.GetString()));
  CComPtr<IGrdxTinVolumeSurface> volume;
  if (FAILED(surfaces->AddTinVolumeSurface(creation, &volume))) volume.Release();
  return volume;
}

void drawZeroContourLines(IGrdxTinVolumeSurface* volume, const CString& layer) {
  CComVariant coordinates;
  std::vector<double> values;
  if (FAILED(volume->GetTriangles(&coordinates)) || !readDoubles(coordinates, values)) return;
  std::vector<DifferenceTriangle> triangles;
  // Nine doubles make one triangle, three for each corner: the second triangle starts at value 9
  // and its second corner at value 12. With 20 values the loop takes two triangles and leaves the
  // last two values alone.
  for (size_t i = 0; i + 9 <= values.size(); i += 9) {
    DifferenceTriangle t;
    for (int k = 0; k < 3; ++k) {
      t.x[k] = values[i + 3 * k];
      t.y[k] = values[i + 3 * k + 1];
      t.d[k] = values[i + 3 * k + 2];
    }
    triangles.push_back(t);
  }
  // Returning here keeps the layer from being made when there are no triangles to work on.
  if (triangles.empty()) return;
  const std::vector<ZeroLine> lines = buildZeroContourLines(std::move(triangles));
  const wchar_t* onLayer = layer.IsEmpty() ? L"0" : layer.GetString();
  ensureLayer(onLayer, kDefaultLayerColor);
  for (const ZeroLine& l : lines) {
    auto line = std::make_unique<PwDbLine>(PwGePoint3d(l.x1, l.y1, l.z1), PwGePoint3d(l.x2, l.y2, l.z2));
    line->setLayer(onLayer);
    // Ownership moves to a pointer of the base type because appendToModelSpace takes it by
    // reference in that form. A line it does not take over is deleted at the end of this pass.
    std::unique_ptr<PwDbEntity> entity(line.release());
    PwDbObjectId id;
    appendToModelSpace(id, entity);
  }
}

}  // namespace

void drawNullContours(tnullcontour& contour) {
  contour.volumeFigure1 = contour.volumeFigure2 = 0;
  CComPtr<IGrdxSurfaces> surfaces;
  IGrdxDatabase* database = civilDatabase();
  if (database == nullptr || FAILED(database->get_Surfaces(&surfaces)) || !surfaces) {
    contour.upperData.clear();
    contour.lowerData.clear();
    return;
  }
  const TemporaryNames names = freeNames(surfaces);
  // The drawing's own surfaces serve only when both sides came from them, both are still found by
  // name and neither is shifted. With upperZ = 0.5, for example, copies are needed, since the
  // user's surface must not be moved. A side given as a plane has no points and so takes the other
  // path too.
  const bool direct = (contour.onDrawingSurfaces || (contour.upperData.points.GetSize() > 0 &&
                                                      contour.lowerData.points.GetSize() > 0)) &&
                      contour.upperZ == 0 && contour.lowerZ == 0 && !contour.upperSurface.IsEmpty() &&
                      !contour.lowerSurface.IsEmpty() && surfaceNamed(surfaces, contour.upperSurface) &&
                      surfaceNamed(surfaces, contour.lowerSurface);
  bool madeUpper = false, madeLower = false;
  // The interchange files of the temporary surfaces go with them.
  CString upperFile, lowerFile;
  // Sides left without their copies cannot be made again: then there are no figures.
  if (!direct && !contour.onDrawingSurfaces) {
    // A side without points is a plane: the other side gets its shift and its points are then
    // copied with the plane's height, so both surfaces cover the same area.
    if (contour.upperData.points.GetSize() == 0) {
      shiftHeights(contour.lowerData, contour.lowerZ);
      copySurfaceData(contour.lowerData, contour.upperData, contour.upperZ);
    } else if (contour.lowerData.points.GetSize() == 0) {
      shiftHeights(contour.upperData, contour.upperZ);
      copySurfaceData(contour.upperData, contour.lowerData, contour.lowerZ);
    } else {
      shiftHeights(contour.upperData, contour.upperZ);
      shiftHeights(contour.lowerData, contour.lowerZ);
    }
    const CString upperBase = interchangeBasePathFor(CString(), kInterchangePrefix, names.upper);
    const CString lowerBase = interchangeBasePathFor(CString(), kInterchangePrefix, names.lower);
    createTinSurface(names.upper, L"Standard", contour.upperKz, upperBase, contour.upperData, nullptr, nullptr,
                     nullptr, nullptr, &upperFile);
    // Whether the surface can be found in the drawing decides, not what createTinSurface returned.
    // The flag also controls the removal below, so a surface that was not made is not removed.
    madeUpper = static_cast<bool>(surfaceNamed(surfaces, names.upper));
    createTinSurface(names.lower, L"Standard", contour.lowerKz, lowerBase, contour.lowerData, nullptr, nullptr,
                     nullptr, nullptr, &lowerFile);
    madeLower = static_cast<bool>(surfaceNamed(surfaces, names.lower));
  }
  bool madeVolume = false;
  // With only one of the two temporary surfaces there is no volume surface: the figures stay 0 and
  // the one that was made is still removed below.
  if (direct || (madeUpper && madeLower)) {
    const CString base = direct ? contour.upperSurface : names.upper;
    const CString comparison = direct ? contour.lowerSurface : names.lower;
    // The pointer lives only as long as this if statement, so the reference to the volume surface
    // is given back before the surface is removed.
    if (CComPtr<IGrdxTinVolumeSurface> volume = createVolumeSurface(surfaces, base, comparison, names)) {
      madeVolume = true;
      CComPtr<IGrdxVolumeStatistics> statistics;
      if (SUCCEEDED(volume->get_VolumeStatistics(&statistics)) && statistics) {
        statistics->get_CutVolume(&contour.volumeFigure1);
        statistics->get_FillVolume(&contour.volumeFigure2);
      }
      // Must come before the removal below, because the triangles are read from the volume surface
      // itself.
      if (contour.drawContours) drawZeroContourLines(volume, contour.layer);
    }
  }
  // Only what this step made goes again; the volume surface first, it rests on the others.
  if (madeVolume) surfaces->Remove(CComVariant(names.volume.GetString()));
  if (madeUpper) surfaces->Remove(CComVariant(names.upper.GetString()));
  if (madeLower) surfaces->Remove(CComVariant(names.lower.GetString()));
  removeInterchangeFile(upperFile);
  removeInterchangeFile(lowerFile);
  contour.upperData.clear();
  contour.lowerData.clear();
}

}  // namespace reb
