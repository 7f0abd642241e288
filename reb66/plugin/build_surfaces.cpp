/*
 * Turns the sections of a set into one TIN surface per code. placePoints first converts station
 * and offset into plan x and y, stored in the set's own lines, and groups pointers to those lines
 * by code. Each code then passes through its point file, its surface and its boundary; the file
 * must be committed before the surface is given it, and the boundary uses the line ends filled
 * during placing. The grouped pointers live only as long as set.sections, so the sections are
 * cleared after their last use.
 */
#include "reb66/plugin/build_surfaces.h"

#include <cwchar>
#include <vector>

#include "common/core/reb_file.h"
#include "common/core/reb_fields.h"
#include "common/plugin/ensure_layer.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/ed/ed_host.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "reb66/core/section_geometry.h"
#include "reb66/plugin/civil_objects.h"
#include "reb66/plugin/messages.h"

namespace reb66 {
namespace {

constexpr wchar_t kPointFileFormat[] = L"PENZ (space delimited)";
constexpr wchar_t kStandardStyle[] = L"Standard";
constexpr wchar_t kSurfaceLayer[] = L"0";
constexpr int kBoundaryLayerColor = 1;
constexpr double kBoundaryMidOrdinate = 1.0;  // m

// The lines are borrowed from the set's sections; clearing those leaves the pointers dangling.
struct CodeLines {
  CString code;
  std::vector<tsurf*> lines;  // in section order, only sections within the alignment
};

// A plan coordinate as the point file holds it, so that the boundary's vertices fall
// exactly on the surface's points rather than a rounding error beside them.
double asWritten(double coordinate) {
  CString text;
  text.Format(L"%.12f", coordinate);
  return std::wcstod(text.GetString(), nullptr);
}

// Leading digits decide: "012" gives 12, and a text that starts with no number gives 0. Lines are
// matched by this number, while file, layer and surface names use the code's text.
int codeOf(const CString& text) { return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)); }

// Places every point of the sections within the alignment; lines of sections beyond its
// end, or whose points the alignment cannot place, are left out.
std::vector<CodeLines> placePoints(IGrdxAlignment* alignment, tda66set& set) {
  double endStation = 0;
  alignment->get_EndingStation(&endStation);
  std::vector<CodeLines> codes;
  for (const CString& name : set.names) {
    CodeLines entry{name, {}};
    const int code = codeOf(name);
    for (auto& section : set.sections) {
      double station = 0;
      // From here on station may differ from the section's own value: one just past the end is
      // replaced by the end station, so that the alignment can still place its points.
      if (!stationOnAlignment(section->station, endStation, station)) continue;
      for (auto& line : section->surfaces) {
        if (line->code != code) continue;
        // Emptied first so that x and y run parallel to the offsets even if the line was placed
        // before.
        line->x.clear();
        line->y.clear();
        bool placed = true;
        // The first point that cannot be placed ends the loop. Its x and y are still appended, but
        // the line is then dropped as a whole, so the partial coordinates are not written out.
        for (int i = 0; i < line->pointCount() && placed; ++i) {
          double x = 0, y = 0, bearing = 0;
          placed = SUCCEEDED(alignment->PointLocation(station, line->offsets[i], &x, &y, &bearing));
          line->x.push_back(asWritten(x));
          line->y.push_back(asWritten(y));
        }
        if (!placed || line->pointCount() == 0) continue;
        // Needs x and y complete. The ends it fills are what boundaryPoints later joins into the
        // outline.
        fillLineEnds(*line);
        entry.lines.push_back(line.get());
      }
    }
    // A code without any placed line keeps its entry, and so still goes through the file and
    // surface steps with no points.
    codes.push_back(std::move(entry));
  }
  return codes;
}

// Writes the point file of one code; false after a message when it cannot be written.
bool writePointFile(const CString& path, const CodeLines& code, int& number, int& written) {
  reb::RebFileWriter writer(path, false);
  int count = 0;
  if (writer.isOpen()) {
    for (const tsurf* line : code.lines)
      for (int i = 0; i < line->pointCount(); ++i, ++count)
        writeTextLine(writer.file(), pointFileLine(number + count, line->x[i], line->y[i], line->elevations[i]));
  }
  // Lines written so far count for nothing until commit() succeeds, which is why a failed commit
  // is treated like a file that did not open.
  if (!writer.isOpen() || !writer.commit()) {
    printError(msgf(kMsgPointFileNotCreated, {path, code.code}));
    return false;
  }
  // Both counters move only after the commit. Point numbers therefore run on from file to file:
  // with 3 points in the first code and 4 in the second, the files hold 0 to 2 and 3 to 6. If the
  // first file fails, the second starts at 0.
  number += count;
  written += count;
  return true;
}

// Picks the style named "Standard" wherever it stands in the collection, else the one at index 0.
// With "Contours" and "Grid" the result is "Contours"; with "Contours" and "Standard" it is
// "Standard". found stays false when the styles cannot be read or there are none.
CString surfaceStyle(bool& found) {
  found = false;
  IGrdxDatabase* database = reb::civilDatabase();
  CComPtr<IGrdxStyles> styles;
  LONG count = 0;
  if (database == nullptr || FAILED(database->get_Styles(kGrdxSurfaceStyles, &styles)) || !styles ||
      FAILED(styles->get_Count(&count)) || count == 0)
    return {};
  CString first;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxStyle> style;
    CComBSTR name;
    if (FAILED(styles->Item(CComVariant(i), &style)) || !style || FAILED(style->get_Name(&name))) continue;
    const CString text = textOf(name);
    if (text == kStandardStyle) {
      found = true;
      return text;
    }
    if (i == 0) first = text;
  }
  found = !first.IsEmpty();
  return first;
}

// The host makes a surface from a filled creation data object, so that object is created through
// COM first and handed over with name, layers and style set. Null when the object cannot be
// created or the host refuses the surface.
CComPtr<IGrdxTinSurface> addSurface(IGrdxSurfaces* surfaces, const CString& name, const CString& style) {
  CLSID clsid{};
  CComPtr<IGrdxTinCreationData> data;
  CComPtr<IGrdxTinSurface> surface;
  if (FAILED(CLSIDFromProgID(kGrdxTinCreationDataProgId, &clsid)) ||
      FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidOf<IGrdxTinCreationData>(),
                              reinterpret_cast<void**>(&data))) ||
      !data)
    return {};
  data->put_Name(CComBSTR(name.GetString()));
  data->put_Description(CComBSTR(L""));
  data->put_Layer(CComBSTR(kSurfaceLayer));
  data->put_BaseLayer(CComBSTR(kSurfaceLayer));
  data->put_Style(CComBSTR(style.GetString()));
  if (FAILED(surfaces->AddTinSurface(data, &surface))) return {};
  return surface;
}

// The boundary polyline of one code, added to the surface; false when the civil host
// refused it (the polyline stays in the drawing).
bool addBoundary(IGrdxTinSurface* surface, const CodeLines& code) {
  std::vector<const tsurf*> lines(code.lines.begin(), code.lines.end());
  const std::vector<tpoint3> points = boundaryPoints(lines);
  // No outline is no error: the surface simply stays without a boundary.
  if (points.empty()) return true;
  PwGePoint3dArray vertices;
  for (const tpoint3& p : points) vertices.append(PwGePoint3d(p.x, p.y, p.z));
  const CString layer = msg(kMsgBoundaryLayer) + code.code;
  ensureLayer(layer.GetString(), kBoundaryLayerColor);
  // The polyline has to be in the drawing first, since the boundary is added by way of its object
  // id.
  const PwDbObjectId polyline = reb::add3dPolyline(&vertices, layer.GetString());
  if (polyline.isNull()) return false;
  reb::moveEntityToBottom(polyline);
  CComPtr<IDispatch> entity;
  CComPtr<IGrdxSurfaceBoundaries> boundaries;
  CComPtr<IGrdxTinDefinition> definition;
  IGrdxDocument* document = reb::civilDocument();
  if (document == nullptr || FAILED(document->ObjectIdToObject(polyline.asOldId(), &entity)) ||
      FAILED(surface->get_Boundaries(&boundaries)) || !boundaries)
    return false;
  // Switching boundaries on is an attempt whose result is not checked; only the Add below decides
  // what is returned.
  if (SUCCEEDED(surface->get_Definition(&definition)) && definition) definition->put_UseBoundaries(VARIANT_TRUE);
  return SUCCEEDED(boundaries->Add(entity, CComBSTR(code.code.GetString()), kGrdxBoundaryOuter, VARIANT_TRUE,
                                   kBoundaryMidOrdinate, nullptr));
}

}  // namespace

// Each return path clears the sections, so the set cannot be built a second time without being
// filled again. 0 is returned when the alignment or the surface collection cannot be had, as well
// as when no point was written.
int BuildSurfacesFromDa66(const CString& da66File, tda66set& set) {
  const CComPtr<IGrdxAlignment> alignment = findAlignment(set.siteName, set.alignmentName);
  if (!alignment) {
    printError(msgf(kMsgAlignmentNotFound, {set.alignmentName}));
    set.sections.clear();
    return 0;
  }
  const std::vector<CodeLines> codes = placePoints(alignment, set);

  IGrdxDocument* document = reb::civilDocument();
  CComPtr<IGrdxSurfaces> surfaces;
  bool haveStyle = false;
  const CString style = surfaceStyle(haveStyle);
  if (document == nullptr || FAILED(document->get_Surfaces(&surfaces)) || !surfaces) {
    set.sections.clear();
    return 0;
  }
  // Tested after the surface collection and before the first point file, so -1 means that a
  // collection was there and that no file has been touched.
  if (!haveStyle) {
    AfxMessageBox(msg(kMsgStyleMissing), MB_OK);
    set.sections.clear();
    return -1;
  }

  int number = 0, written = 0;
  for (const CodeLines& code : codes) {
    const CString pointFile = pointFileName(da66File, code.code);
    // The difference to this gives the code's own point count for the message, as written runs
    // over all codes.
    const int before = written;
    // A failed code does not stop the others. Its counters are unchanged, whereas points whose
    // file was written stay counted even if the host refuses the surface afterwards.
    if (!writePointFile(pointFile, code, number, written)) continue;
    CComPtr<IGrdxTinSurface> surface = addSurface(surfaces, code.code, style);
    if (!surface) {
      printError(msgf(kMsgSurfaceRefused, {code.code}));
      continue;
    }
    CComPtr<IGrdxTinDefinition> definition;
    // The surface is told to use point files before one is added; a failure here is passed over,
    // and the Add decides.
    if (SUCCEEDED(surface->get_Definition(&definition)) && definition) definition->put_UsePointFiles(VARIANT_TRUE);
    CComPtr<IGrdxSurfacePointFiles> files;
    if (FAILED(surface->get_PointFiles(&files)) || !files ||
        FAILED(files->Add(CComBSTR(pointFile.GetString()), CComBSTR(kPointFileFormat), VARIANT_FALSE, VARIANT_FALSE,
                          VARIANT_FALSE))) {
      // A surface without its points is no result: take it out again.
      surfaces->Remove(CComVariant(code.code.GetString()));
      printError(msgf(kMsgPointFileRefused, {pointFile, code.code}));
      continue;
    }
    // A refused boundary is reported, but the surface is kept and still announced as built.
    if (!addBoundary(surface, code)) {
      printError(msgf(kMsgBoundaryRefused, {code.code}));
    }
    printLine(msgf(kMsgSurfaceBuilt, {code.code, numberText(written - before), da66File}));
  }
  pws_regen();
  set.sections.clear();
  return written;
}

}  // namespace reb66
