/*
 * Creates a TIN surface in the drawing by writing its data to an interchange file and having the
 * host read it. A mesh with faces goes out as LandXML and is imported; without faces the points go
 * to a text file that a new surface takes as its point file. Both createTinSurface overloads end
 * in createTinSurfaceOf and differ in where the mesh comes from and whether a boundary is
 * possible. Style, layer, breaklines and boundary are added once the surface exists, the last two
 * by way of 3D polylines drawn in the drawing.
 */
#include "reb/plugin/tin_creation.h"

#include <ctime>
#include <functional>
#include <utility>
#include <vector>

#include "com/com.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "pwsdk/ed/ed_progress.h"
#include "pwsdk/ed/ut_printf.h"
#include "reb/core/tin_interchange.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "win/local_time.h"
#include "win/paths.h"

namespace reb {
namespace {

constexpr wchar_t kPointFileFormat[] = L"PENZ (space delimited)";
constexpr wchar_t kBreaklineDescription[] = L"1";
constexpr double kBreaklineMidOrdinate = 0.1;  // m
constexpr double kBoundaryMidOrdinate = 1.0;   // m
constexpr int kProgressSteps = 4;

CString textOf(const CComBSTR& value) { return CString(value ? static_cast<BSTR>(value) : L""); }

// The message text is the format for both strings. A text with one placeholder uses the first and
// ignores the second.
void tell(int number, const CString& first, const CString& second = CString()) {
  CString text;
  text.Format(getMessageTableText(number).GetString(), first.GetString(), second.GetString());
  pwutPrintf(L"\n%s", text.GetString());
}

const wchar_t* layerOrZero(const wchar_t* layer) { return layer && *layer ? layer : L"0"; }

// Compares names exactly, case included. A failed count reads as not found.
bool surfaceNamed(IGrdxSurfaces* surfaces, const CString& name) {
  LONG count = 0;
  if (FAILED(surfaces->get_Count(&count))) return false;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSurface> surface;
    CComBSTR surfaceName;
    if (SUCCEEDED(surfaces->Item(CComVariant(i), &surface)) && surface && SUCCEEDED(surface->get_Name(&surfaceName)) &&
        textOf(surfaceName) == name)
      return true;
  }
  return false;
}

// std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. Weekday and
// day of the year are not filled in and stay 0.
std::tm localNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::tm when{};
  when.tm_year = now.wYear - 1900;
  when.tm_mon = now.wMonth - 1;
  when.tm_mday = now.wDay;
  when.tm_hour = now.wHour;
  when.tm_min = now.wMinute;
  when.tm_sec = now.wSecond;
  return when;
}

// Gives a null pointer for a null id, without a document or when the lookup fails, so callers can
// pass on the result of a drawing call unchecked.
CComPtr<IDispatch> automationObject(PwDbObjectId id) {
  CComPtr<IDispatch> object;
  IGrdxDocument* document = civilDocument();
  if (id.isNull() || document == nullptr || FAILED(document->ObjectIdToObject(id.asOldId(), &object))) object.Release();
  return object;
}

// Describes the new surface in a creation object, adds it, and then attaches the file. A null
// pointer means that no surface was made.
CComPtr<IGrdxTinSurface> surfaceFromPointFile(IGrdxSurfaces* surfaces, const CString& file, const CString& name,
                                              const CString& style, const wchar_t* layer) {
  CLSID creationClass;
  CComPtr<IGrdxTinCreationData> creation;
  if (FAILED(CLSIDFromProgID(kGrdxTinCreationDataProgId, &creationClass)) ||
      FAILED(CoCreateInstance(creationClass, nullptr, CLSCTX_INPROC_SERVER, IGrdxTinCreationData::kIid,
                              reinterpret_cast<void**>(&creation))) ||
      !creation)
    return {};
  creation->put_Name(CComBSTR(name.GetString()));
  creation->put_Description(CComBSTR(L""));
  creation->put_Style(CComBSTR(style.GetString()));
  creation->put_Layer(CComBSTR(layerOrZero(layer)));
  creation->put_BaseLayer(CComBSTR(layerOrZero(layer)));
  CComPtr<IGrdxTinSurface> surface;
  if (FAILED(surfaces->AddTinSurface(creation, &surface)) || !surface) return {};
  CComPtr<IGrdxTinDefinition> definition;
  // The definition is told to use point files before the file is attached.
  if (SUCCEEDED(surface->get_Definition(&definition)) && definition) definition->put_UsePointFiles(VARIANT_TRUE);
  CComPtr<IGrdxSurfacePointFiles> files;
  if (SUCCEEDED(surface->get_PointFiles(&files)) && files)
    files->Add(CComBSTR(file.GetString()), CComBSTR(kPointFileFormat), VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
  return surface;
}

void addBreaklines(IGrdxTinSurface* surface, const CString& code, const tsurfacedata& data,
                   const wchar_t* breaklineLayer) {
  bool any = false;
  // Looks for the code first, so that no layer is created when there is nothing to draw on it.
  for (INT_PTR i = 0; i < data.breaklines.GetSize() && !any; ++i) any = data.breaklines[i]->code == code;
  if (!any) return;
  ensureLayer(breaklineLayer, kDefaultLayerColor);
  std::vector<CComPtr<IDispatch>> entities;
  for (INT_PTR i = 0; i < data.breaklines.GetSize(); ++i) {
    const tbreakline* breakline = data.breaklines[i];
    if (breakline->code != code || breakline->vertices.GetSize() < 2) continue;
    const PwGePoint3dArray points = breaklinePoints(*breakline, data);
    // Breaklines that could not be drawn or looked up are left out, and the rest are still added.
    if (CComPtr<IDispatch> object = automationObject(add3dPolyline(&points, layerOrZero(breaklineLayer))))
      entities.push_back(object);
  }
  CComPtr<IGrdxSurfaceBreaklines> breaklines;
  if (entities.empty() || FAILED(surface->get_Breaklines(&breaklines)) || !breaklines) return;
  SAFEARRAY* array = SafeArrayCreateVector(VT_DISPATCH, 0, static_cast<ULONG>(entities.size()));
  // SafeArrayPutElement takes its own reference to each object, so the array does not depend on
  // the vector's lifetime.
  for (LONG i = 0; i < static_cast<LONG>(entities.size()); ++i) SafeArrayPutElement(array, &i, entities[i].p);
  CComVariant list;
  // From here the variant owns the array and destroys it, with the references in it, when it goes
  // out of scope. The array must not be destroyed separately.
  list.vt = VT_ARRAY | VT_DISPATCH;
  list.parray = array;
  breaklines->AddStandardBreaklines(list, CComBSTR(kBreaklineDescription), kBreaklineMidOrdinate, nullptr);
}

PwDbObjectId addBoundary(IGrdxTinSurface* surface, const CString& name, const PwGePoint3dArray* boundary,
                         const wchar_t* boundaryLayer) {
  ensureLayer(boundaryLayer, kDefaultLayerColor);
  const PwDbObjectId id = add3dPolyline(boundary, layerOrZero(boundaryLayer));
  CComPtr<IDispatch> object = automationObject(id);
  // The polyline is already in the drawing, so its id is returned even when it cannot become a
  // boundary, and the caller can still move it to the bottom.
  if (!object) return id;
  CComPtr<IGrdxTinDefinition> definition;
  if (SUCCEEDED(surface->get_Definition(&definition)) && definition) definition->put_UseBoundaries(VARIANT_TRUE);
  CComPtr<IGrdxSurfaceBoundaries> boundaries;
  if (SUCCEEDED(surface->get_Boundaries(&boundaries)) && boundaries)
    boundaries->Add(object, CComBSTR(name.GetString()), kGrdxBoundaryOuter, VARIANT_TRUE, kBoundaryMidOrdinate,
                    nullptr);
  return id;
}

// The status bar's progress meter for the length of one creation.
class ProgressMeter {
 public:
  ProgressMeter() {
    pwedSetStatusBarProgressMeter(getMessageTableText(kMsgGeneratingFile).GetString(), 0, kProgressSteps);
    pwedSetStatusBarProgressMeterPos(0);
  }
  // Restores the status bar on each way out of the block, early returns after a failed write
  // included.
  ~ProgressMeter() { pwedRestoreStatusBar(); }
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;
  void at(int position) { pwedSetStatusBarProgressMeterPos(position); }
};

// createTinSurface, with the mesh of the code from gather and whether the surface's data
// has any triangle from anyTriangle.
int createTinSurfaceOf(const CString& surfaceName, const CString& styleName, const CString& code,
                       const CString& basePath, const tsurfacedata& data, bool anyTriangle,
                       const std::function<InterchangeMesh()>& gather, const PwGePoint3dArray* boundary,
                       const wchar_t* surfaceLayer, const wchar_t* breaklineLayer, const wchar_t* boundaryLayer,
                       CString* interchangeFile, const std::function<void()>& written) {
  // Emptied first, so a caller that finds it empty knows that the run ended before a file name was
  // settled.
  if (interchangeFile) interchangeFile->Empty();
  if (data.points.GetSize() == 0) return 0;
  ensureLayer(surfaceLayer, kDefaultLayerColor);
  CComPtr<IGrdxSurfaces> surfaces;
  IGrdxDatabase* database = civilDatabase();
  if (database == nullptr || FAILED(database->get_Surfaces(&surfaces)) || !surfaces) return 0;
  // The name is checked before a file is written, so a clash leaves no file behind.
  if (surfaceNamed(surfaces, surfaceName)) {
    tell(kMsgSurfaceNameTaken, surfaceName);
    return 0;
  }
  const bool landXml = anyTriangle;
  // The file name is settled before the mesh is gathered, so its ending follows from anyTriangle
  // and not from the mesh's faces.
  const CString file = freeInterchangeFileName(basePath, landXml ? L"xml" : L"txt");
  if (file.IsEmpty()) {
    tell(kMsgNoFreeInterchangeName, basePath);
    return 0;
  }

  PwDbObjectId boundaryId;
  int facesWritten = 0;
  {
    ProgressMeter progress;
    const std::tm when = localNow();
    // Called once: one caller's gather moves its mesh out, and a second call would find it
    // emptied.
    InterchangeMesh mesh = gather();
    progress.at(1);
    const auto step = [&progress](int position) { progress.at(position); };
    // Once the file is written the mesh, and what the caller lets go, make room for the
    // host's import.
    const auto release = [&mesh, &written] {
      mesh = InterchangeMesh();
      if (written) written();
    };
    CComPtr<IGrdxTinSurface> surface;
    // Set before writing, so the caller learns the name even when the write fails.
    if (interchangeFile) *interchangeFile = file;
    if (!mesh.faces.empty()) {
      if (!writeLandXmlSurface(file, surfaceName, data, mesh, when, step)) {
        tell(kMsgInterchangeNotWritten, file);
        return 0;
      }
      // Must be taken before release, which empties the mesh. It counts faces written to the file,
      // so it stays above 0 even if the import then fails.
      facesWritten = static_cast<int>(mesh.faces.size());
      release();
      // A failed import leaves the pointer null, and the steps that need a surface are skipped.
      if (FAILED(surfaces->ImportLandXML(CComBSTR(file.GetString()), &surface))) surface.Release();
    } else {
      if (!writeInterchangePoints(file, data, mesh, step)) {
        tell(kMsgInterchangeNotWritten, file);
        return 0;
      }
      release();
      surface = surfaceFromPointFile(surfaces, file, surfaceName, styleName, surfaceLayer);
    }
    progress.at(kProgressSteps);
    if (surface) {
      // Set here for both routes, since the import call is given nothing but the file.
      surface->put_StyleName(CComBSTR(styleName.GetString()));
      if (surfaceLayer && *surfaceLayer) surface->put_Layer(CComBSTR(surfaceLayer));
      CComPtr<IGrdxTinDefinition> definition;
      if (SUCCEEDED(surface->get_Definition(&definition)) && definition) definition->put_UseBreaklines(VARIANT_TRUE);
      addBreaklines(surface, code, data, breaklineLayer);
      if (boundary && boundary->length() > 0) boundaryId = addBoundary(surface, surfaceName, boundary, boundaryLayer);
    }
  }
  // Done after the block, when the progress meter and the references to the surface are gone.
  if (!boundaryId.isNull()) moveEntityToBottom(boundaryId);
  return facesWritten;
}

}  // namespace

int createTinSurface(const CString& surfaceName, const CString& styleName, const CString& code,
                     const CString& basePath, const tsurfacedata& data, const PwGePoint3dArray* boundary,
                     const wchar_t* surfaceLayer, const wchar_t* breaklineLayer, const wchar_t* boundaryLayer,
                     CString* interchangeFile, const std::function<void()>& written) {
  // The mesh is gathered by a function so that the work starts after the name checks have passed.
  // The references it captures are good because it runs within this call.
  return createTinSurfaceOf(
      surfaceName, styleName, code, basePath, data, data.triangles.GetSize() > 0,
      [&data, &code] { return gatherInterchangeMesh(data, code); }, boundary, surfaceLayer, breaklineLayer,
      boundaryLayer, interchangeFile, written);
}

int createTinSurface(const CString& surfaceName, const CString& styleName, const CString& code,
                     const CString& basePath, const tsurfacedata& data, InterchangeMesh&& mesh,
                     const wchar_t* surfaceLayer, const wchar_t* breaklineLayer, CString* interchangeFile,
                     const std::function<void()>& written) {
  // The caller's mesh is moved out, not copied, when createTinSurfaceOf asks for it. If the call
  // ends earlier, for instance at a taken name, the caller's mesh is untouched. This form takes no
  // boundary.
  return createTinSurfaceOf(
      surfaceName, styleName, code, basePath, data, true, [&mesh] { return std::move(mesh); }, nullptr, surfaceLayer,
      breaklineLayer, nullptr, interchangeFile, written);
}

// The vertices are indexes from 0 into data.points and must lie within it. Y becomes x and X
// becomes y, the reverse of how points are stored in the surface data.
PwGePoint3dArray breaklinePoints(const tbreakline& breakline, const tsurfacedata& data) {
  PwGePoint3dArray points;
  for (INT_PTR k = 0; k < breakline.vertices.GetSize(); ++k) {
    const tpoint* p = data.points[static_cast<INT_PTR>(breakline.vertices[k])];
    points.append(PwGePoint3d(p->Y, p->X, p->Z));
  }
  return points;
}

// Appends the suffix until no surface has the name, starting the search over each time. With 12
// and 12-(1) taken, code 12 gives 12-(1)-(1).
CString unclashedSurfaceName(const CString& code, const TsurfaceArray& surfaces) {
  CString name = code;
  for (bool clash = true; clash;) {
    clash = false;
    for (INT_PTR k = 0; k < surfaces.GetSize() && !clash; ++k) clash = surfaces[k]->name == name;
    if (clash) name += L"-(1)";
  }
  return name;
}

CString interchangeBasePathFor(const CString& referenceFile, const CString& prefix, const CString& surfaceName,
                               bool* inTempFolder) {
  wchar_t buffer[1024] = {};
  // GetTempPath returns 0 on failure and the size it needs when the buffer is too short. Both
  // cases fall back to the root of drive C.
  CString temp = GetTempPath(1024, buffer) > 0 && GetTempPath(1024, buffer) < 1024 ? CString(buffer) : CString(L"c:\\");
  return interchangeBasePath(referenceFile, prefix, surfaceName, temp, inTempFolder);
}

// A surface built from points has a count of 0 and names the file in its definition, so that file
// is kept. Imported LandXML is removed if it lies in the temporary folder, and a file beside the
// user's data stays.
void removeImportedInterchangeFile(const CString& file, int trianglesWritten, bool inTempFolder) {
  if (trianglesWritten > 0 && inTempFolder) removeInterchangeFile(file);
}

}  // namespace reb
