// GWX_REB045IMPORT.
#include <functional>
#include <vector>

#include "com/com.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
#include "common/core/da045.h"
#include "reb/core/da049.h"
#include "reb/core/da058.h"
#include "reb/commands/surface_exchange_commands.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/point_groups.h"
#include "reb/plugin/surface_exchange.h"
#include "reb/plugin/tin_creation.h"
#include "common/plugin/object_tree.h"
#include "reb/plugin/tin_surfaces.h"
#include "reb/ui/reb045_dlg.h"
#include "win/resources.h"

namespace reb {
namespace {

constexpr wchar_t kPointLayerPreset[] = L"C-Punkte";
constexpr wchar_t kSurfaceLayerPreset[] = L"C-DGM";
constexpr wchar_t kInterchangePrefix[] = L"DA45";

// Null stands for no layer given. The pointer points into the CString, so the string must outlive
// its use and stay unchanged meanwhile.
const wchar_t* layerArgument(const CString& layer) { return layer.IsEmpty() ? nullptr : layer.GetString(); }

// The dialog's choices as plain values for runImport. result is a set of bits, kImportPoints,
// kImportSurfaces and kImportBreaklines, and codes lists the chosen surface codes.
struct Settings {
  int result = 0;
  CString da045, da058, da049, groupName, pointStyle, labelStyle, surfaceStyle, pointLayer, surfaceLayer,
      breaklineLayer;
  CStringArray codes;
};

// The records a surface of the code no longer needs once its interchange file is
// written: the triangles, and the points when no breakline of the code is drawn.
void releaseWrittenRecords(tsurfacedata& data, const CString& code) {
  data.clearTriangles();
  data.triangles.FreeExtra();
  for (INT_PTR i = 0; i < data.breaklines.GetSize(); ++i)
    if (data.breaklines[i]->code == code) return;
  data.clearPoints();
  data.points.FreeExtra();
}

// Reads in the order points, breaklines, triangles, because the later readers work on the points
// already in data. A failed read ends the import there, but what was drawn before it stays, such
// as the point group when the breakline file fails. Breaklines are drawn on their own only when no
// surface is wanted; otherwise their layer goes to createTinSurface.
void runImport(const Settings& s, const TsurfaceArray& surfaces) {
  const bool oneFile = s.da045 == s.da058 && s.da058 == s.da049;
  tsurfacedata data;
  const LineNumber points = readReb045(s.da045, data);
  if (reportReadFailure(points, s.da045)) return;
  if (s.result & kImportPoints)
    createPointGroup(s.groupName, s.labelStyle, s.pointStyle, data.points, layerArgument(s.pointLayer));
  if (!s.da049.IsEmpty()) {
    const LineNumber lines = readReb049(s.da049, data, 0, commandLineReaderSink());
    // With one file for all three kinds a result of 0 passes in silence and the import goes on; a
    // negative result is reported either way and ends it.
    if (lines < 0 || !oneFile) reportReadFailure(lines, s.da049);
    if (lines < 0) return;
  }
  if (!(s.result & kImportSurfaces)) {
    if (s.result & kImportBreaklines)
      for (INT_PTR i = 0; i < s.codes.GetSize(); ++i) drawBreaklines(s.codes[i], data, layerArgument(s.breaklineLayer));
    return;
  }
  // The triangles are not kept: as they are read, each chosen code's mesh is gathered,
  // so the points and the meshes alone are held when the files are written.
  std::vector<InterchangeMeshBuilder> meshes;
  // meshes runs parallel to s.codes: the builder at index i gathers the triangles of code i and is
  // sized by the number of points read.
  for (INT_PTR i = 0; i < s.codes.GetSize(); ++i) meshes.emplace_back(data.points.GetSize());
  bool anyTriangle = false;
  const LineNumber triangles = readReb058Each(
      s.da058, data.points, 0, commandLineReaderSink(),
      [&s, &meshes, &anyTriangle](int, int a, int b, int c, const CString& code) {
        // Set for triangles of codes not chosen too, so it tells whether the file gave a triangle
        // at all, not whether a chosen code has one. If the file has triangles of code 2 only and
        // code 1 is chosen, code 1 gets its empty mesh and not a surface from the points.
        anyTriangle = true;
        for (INT_PTR i = 0; i < s.codes.GetSize(); ++i)
          if (s.codes[i] == code) {
            meshes[static_cast<size_t>(i)].add(a, b, c);
            return;
          }
      });
  if (triangles < 0 || !oneFile) reportReadFailure(triangles, s.da058);
  if (triangles <= 0) return;
  for (INT_PTR i = 0; i < s.codes.GetSize(); ++i) {
    const CString name = unclashedSurfaceName(s.codes[i], surfaces);
    bool inTempFolder = false;
    const CString base = interchangeBasePathFor(s.da058, kInterchangePrefix, name, &inTempFolder);
    CString file;
    // The last surface's file written, the records it needs no more go before the host
    // reads the file.
    const bool last = i + 1 == s.codes.GetSize();
    const auto release = [&data, &code = s.codes[i]] { releaseWrittenRecords(data, code); };
    // Only the last surface may release: earlier ones leave the points in place for those that
    // follow. With codes 1, 2 and 3, the first two get an empty function and 3 gets the release.
    const std::function<void()> written = last ? std::function<void()>(release) : std::function<void()>();
    // Without any triangle read the surface comes from the points, as from data without
    // triangles.
    const int made = anyTriangle ? createTinSurface(name, s.surfaceStyle, s.codes[i], base, data,
                                                    meshes[static_cast<size_t>(i)].take(),
                                                    layerArgument(s.surfaceLayer), layerArgument(s.breaklineLayer),
                                                    &file, written)
                                 : createTinSurface(name, s.surfaceStyle, s.codes[i], base, data, nullptr,
                                                    layerArgument(s.surfaceLayer), layerArgument(s.breaklineLayer),
                                                    layerArgument(s.surfaceLayer), &file, written);
    // file is filled in by createTinSurface, so the clean-up has to follow it; it runs for each
    // surface, before the next one writes its own file.
    removeImportedInterchangeFile(file, made, inTempFolder);
  }
}

}  // namespace
}  // namespace reb

void reb::reb045ImportCommand() {
  CStringArray layers;
  listLayerNames(&layers);
  const CurrentDocumentLock lock;
  // The lock is tested first, so without it no connection is opened that would have to be
  // released.
  if (!lock.locked() || !connectLandApplication()) return;

  CStringArray pointStyles, labelStyles, surfaceStyles;
  toArray(styleNames(kGrdxPointStyles), pointStyles);
  toArray(styleNames(kGrdxPointLabelStyles), labelStyles);
  toArray(styleNames(kGrdxSurfaceStyles), surfaceStyles);
  // The drawing's settings name no point or surface style: new objects take "Standard".
  const CString pointStyle = L"Standard", labelStyle = L"Standard", surfaceStyle = L"Standard";
  const CString surfaceLayer = defaultSetting(kGrdxDefaultSurfaceLayer, kSurfaceLayerPreset);
  // These records are used by the dialog and again by runImport when it names the new surfaces, so
  // they are deleted only at the end.
  TsurfaceArray surfaces;
  listTinSurfaces(surfaces);
  TpointgroupArray groups;
  listPointGroups(groups);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb045Dlg dialog(&groups, CString(), &surfaces, pointStyles, pointStyle, labelStyles, labelStyle, surfaceStyles,
                     surfaceStyle, layers, kPointLayerPreset, surfaceLayer, L"0",
                     CWnd::FromHandle(pwsw_pwhostMainWnd()));
    if (dialog.DoModal() == IDOK) {
      Settings s;
      s.result = dialog.m_result;
      s.da045 = dialog.m_da045Path;
      s.da058 = dialog.m_da058Path;
      s.da049 = dialog.m_da049Path;
      s.groupName = dialog.m_groupName;
      s.pointStyle = dialog.m_pointStyle;
      s.labelStyle = dialog.m_labelStyle;
      s.surfaceStyle = dialog.m_surfaceStyle;
      s.pointLayer = dialog.m_pointLayer;
      s.surfaceLayer = dialog.m_surfaceLayer;
      s.breaklineLayer = dialog.m_breaklineLayer;
      // MFC arrays have no assignment, hence Copy.
      s.codes.Copy(dialog.m_codes);
      runImport(s, surfaces);
    }
  }
  releaseLandApplication();
  clearPointGroups(groups);
  // RemoveAll drops only the pointers, so the records are deleted one by one first.
  for (INT_PTR i = 0; i < surfaces.GetSize(); ++i) delete surfaces[i];
  surfaces.RemoveAll();
}
