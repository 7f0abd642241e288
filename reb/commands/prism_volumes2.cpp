// GWX_VOLUMES2.
#include "com/com.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_failure.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
#include "common/core/da045.h"
#include "reb/core/da057.h"
#include "reb/core/da058.h"
#include "reb/core/da059.h"
#include "reb/core/prism_quantities.h"
#include "reb/core/reb_prism_report.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/null_contours.h"
#include "reb/plugin/prism_labels.h"
#include "reb/commands/prism_volumes.h"
#include "reb/commands/shell.h"
#include "reb/plugin/surface_exchange.h"
#include "reb/plugin/tin_creation.h"
#include "common/plugin/object_tree.h"
#include "reb/plugin/tin_surfaces.h"
#include "common/ui/exchange_dialog_support.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/volume_dlg2.h"
#include "win/resources.h"

namespace reb {
namespace {

constexpr wchar_t kInterchangePrefix[] = L"VOLUME";
// Used twice: as the initial layer and as the fallback for a drawing without its own setting. A
// document that cannot be locked therefore still yields a layer.
constexpr wchar_t kSurfaceLayerPreset[] = L"C-DGM";

struct DrawingSettings {
  CString surfaceStyle;
  CString surfaceLayer = kSurfaceLayerPreset;
};

// Locks the document, then connects, and lets go of both before returning. The dialog is thus
// shown without this lock, and run has to make its own connection.
DrawingSettings readSettings() {
  DrawingSettings settings;
  const CurrentDocumentLock lock;
  if (lock.locked() && connectLandApplication() >= 1) {
    settings.surfaceLayer = defaultSetting(kGrdxDefaultSurfaceLayer, kSurfaceLayerPreset);
    releaseLandApplication();
  }
  return settings;
}

// The file a data type is read from: the one file of all of them, when it is given.
CString inputFile(const VolumeDlg2& dialog, const CString& ownFile) {
  return dialog.rebFile.IsEmpty() ? ownFile : dialog.rebFile;
}

// Reads the input; false after the message of the first failure.
bool readInput(const VolumeDlg2& dialog, tsurfacedata& input, TcalcorderArray& positions, RebPrismControl& control) {
  const bool oneFile = !dialog.rebFile.IsEmpty();
  const CString points = inputFile(dialog, dialog.da45File);
  const CString triangles = inputFile(dialog, dialog.da58File);
  const LineNumber pointResult = readReb045(points, input);
  if (reportReadFailure(pointResult, points)) return false;
  const LineNumber triangleResult = readReb058(triangles, input, 0, commandLineReaderSink());
  if (reportReadFailure(triangleResult, triangles)) return false;
  bool controlRead = false;
  const CString controlFile = inputFile(dialog, dialog.da57File);
  if (!controlFile.IsEmpty()) {
    const LineNumber result = readReb057(controlFile, control.kobh, control.kwyx, control.kwz);
    // A result of 0 means no such data. With one file for all types that is allowed and the
    // default below applies; with a file of its own it is reported. A negative result is reported
    // in both cases.
    if ((result < 0 || !oneFile) && reportReadFailure(result, controlFile)) return false;
    controlRead = result > 0;
  }
  if (!controlRead) {
    // Drops whatever an unsuccessful read left behind, then takes the lowest point as the base
    // height, so the points must be read by now.
    control = RebPrismControl();
    control.kobh = lowestPointHeight(input);
  }
  const CString positionFile = inputFile(dialog, dialog.da59File);
  if (!positionFile.IsEmpty()) {
    const LineNumber result = readReb059(positionFile, positions);
    if ((result < 0 || !oneFile) && reportReadFailure(result, positionFile)) return false;
  }
  // Reached with no position file, or with one common file that holds no positions. The default is
  // derived from the input, so it has to come after the triangles.
  if (positions.GetSize() == 0) addDefaultPosition(input, positions);
  return true;
}

// The array owns its records through bare pointers, so emptying it alone would leak them. Every
// way out of run passes through here.
void clearPositions(TcalcorderArray& positions) {
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) delete positions[i];
  positions.RemoveAll();
}

// The labels of one horizon's surface: each point once in the run (for the first
// horizon that uses it), each triangle by its mesh number, each side once.
void placeHorizonLabels(LabelSettings& labels, tsurfacedata& input, const RebPrismHorizon& h, const CString& surface) {
  if (!labels.any()) return;
  pwdbRegApp(kSurfaceNameApp);
  if (labels.labelPoints) {
    pwdbRegApp(kPointNameApp);
    const double height = labelHeight(labels.pointTextHeight);
    for (INT_PTR i = 0; i < input.triangles.GetSize(); ++i) {
      const ttriangle& t = *input.triangles[i];
      if (t.kz != h.code) continue;
      for (int c : {t.point1, t.point2, t.point3}) {
        tpoint& p = *input.points[c];
        // Two triangles of this horizon that share a corner give it one label: the first sets the
        // flag to 1, the second skips it. A later horizon finds the flag still set.
        if (p.labelFlag != 0) continue;
        // Y is passed ahead of X, as for the triangle centroids below; both calls must keep the
        // same order.
        placeLabel(p.name, p.Y, p.X, p.Z, 0, height, labels.pointLayer, surface, kPointNameApp, p.name);
        p.labelFlag = 1;
      }
    }
  }
  if (labels.labelTriangles) {
    pwdbRegApp(kTriangleNameApp);
    const double height = labelHeight(labels.triangleTextHeight);
    for (INT_PTR i = 0; i < h.data.triangles.GetSize(); ++i) {
      const ttriangle& t = *h.data.triangles[i];
      CString number;
      number.Format(L"%d", t.number);
      placeLabel(number, t.centroidY, t.centroidX, t.centroidZ, 0, height, labels.triangleLayer, surface,
                 kTriangleNameApp, number);
    }
  }
  if (labels.labelSides) placeSideLabels(h.data, h.edges, surface, labels.sideLayer, labels.sideTextHeight);
}

// Reads the files, then lets the report drive the drawing: writeRebPrismReport gets callbacks that
// create the surfaces, label them and supply cut and fill. Without a connection the callbacks stay
// unset and the report is written without touching the drawing.
void run(const VolumeDlg2& dialog, const DrawingSettings& settings) {
  tsurfacedata input;
  TcalcorderArray positions;
  RebPrismControl control;
  if (!readInput(dialog, input, positions, control)) {
    clearPositions(positions);
    return;
  }
  if (horizonCodes(positions).empty()) {
    // No report would be written; a batch run must not take that for a result.
    // The positions come from their file, or by default from the triangles' codes.
    const CString positionFile = inputFile(dialog, dialog.da59File);
    const CString source = !positionFile.IsEmpty() ? positionFile : inputFile(dialog, dialog.da58File);
    const CString reason =
        L"No horizon to compute: the positions of " + source + L" name no horizon; no report was written.";
    pwedCommandFailed(reason.GetString());
    clearPositions(positions);
    return;
  }
  // placeHorizonLabels relies on these flags starting at 0 and leaves them set, so they are
  // cleared once per run and not per horizon.
  for (INT_PTR i = 0; i < input.points.GetSize(); ++i) input.points[i]->labelFlag = 0;

  TsurfaceArray surfaces;
  const bool connected = connectLandApplication() >= 1;
  if (connected) listTinSurfaces(surfaces);
  // The callbacks capture locals of this function by reference, so they must not be called after
  // it returns.
  RebPrismCallbacks callbacks;
  LabelSettings labels = dialog.labels;
  if (connected) {
    callbacks.horizonReady = [&](RebPrismHorizon& h) {
      // The name is settled first, since the old labels, the new surface, its interchange file and
      // the new labels all go by it.
      const CString name = unclashedSurfaceName(h.code, surfaces);
      eraseSurfaceLabels({name});
      bool inTempFolder = false;
      const CString base = interchangeBasePathFor(dialog.da58File, kInterchangePrefix, name, &inTempFolder);
      CString file;
      const int triangles = createTinSurface(name, settings.surfaceStyle, h.code, base, h.data, nullptr,
                                             settings.surfaceLayer.GetString(), nullptr, nullptr, &file);
      // Must follow createTinSurface: the decision needs the file name and triangle count from
      // there, and the folder flag set by interchangeBasePathFor.
      removeImportedInterchangeFile(file, triangles, inTempFolder);
      placeHorizonLabels(labels, input, h, name);
    };
    callbacks.cutAndFillFigures = [&dialog](const PositionLimits& limits) {
      tnullcontour contour;
      contour.layer = dialog.contourLayer;
      contour.drawContours = dialog.drawContours;
      contour.upperKz = limits.upperKz;
      contour.lowerKz = limits.lowerKz;
      contour.upperZ = limits.upperValue;
      contour.lowerZ = limits.lowerValue;
      // A side without a horizon has a null pointer here and is described by its height value
      // alone.
      if (limits.upper) copySurfaceData(limits.upper->data, contour.upperData, kKeepHeights);
      if (limits.lower) copySurfaceData(limits.lower->data, contour.lowerData, kKeepHeights);
      drawNullContours(contour);
      // Cut first, then fill, the same order in which GWX_VOLUMES1 takes the two figures.
      return std::pair<double, double>{contour.volumeFigure1, contour.volumeFigure2};
    };
  }
  RebPrismResult result;
  if (!writeRebPrismReport(dialog.reportFile, input, positions, control, getMessageTableText, callbacks, result)) {
    refuseEntry(kMsgWriteFailed, dialog.reportFile);
  } else if (result.surfacesDiffer) {
    AfxMessageBox(getMessageTableText(kMsgSurfacesDiffer).GetString(), MB_OK | MB_ICONWARNING);
  }
  // Matches the connect above; the surface list is empty when there was no connection, so the loop
  // below does nothing then.
  if (connected) releaseLandApplication();
  for (INT_PTR i = 0; i < surfaces.GetSize(); ++i) delete surfaces[i];
  clearPositions(positions);
}

}  // namespace
}  // namespace reb

// Settings and layer names are read before the dialog opens. The dialog must stay alive during
// run, which reads the entries from it.
void reb::prismVolumes2Command() {
  const DrawingSettings settings = readSettings();
  CStringArray layers;
  listLayerNames(&layers);
  CResourceModuleScope ownResources(pwin::thisModule());
  VolumeDlg2 dialog(layers, rebShell().resourceLibrary(), CWnd::FromHandle(pwsw_pwhostMainWnd()));
  if (dialog.ready() && dialog.DoModal() == IDOK) run(dialog, settings);
}
