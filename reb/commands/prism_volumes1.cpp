// GWX_VOLUMES1.
#include <exception>
#include <memory>
#include <tuple>
#include <utility>

#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "mfc/wnd.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/ed/ed_host.h"
#include "reb/commands/surface_pick.h"
#include "reb/core/prism_quantities.h"
#include "reb/core/surface_prism_report.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/null_contours.h"
#include "reb/plugin/prism_labels.h"
#include "reb/commands/prism_volumes.h"
#include "reb/commands/shell.h"
#include "reb/plugin/surface_exchange.h"
#include "common/plugin/object_tree.h"
#include "reb/plugin/tin_surfaces.h"
#include "common/ui/exchange_dialog_support.h"
#include "reb/ui/file_rows.h"
#include "reb/ui/volume_dlg1.h"
#include "win/resources.h"

namespace reb {
namespace {

// The one code for everything taken from the drawing: both surfaces compute their prisms with it,
// and the null contour gets it for its upper and lower side.
constexpr wchar_t kDrawingCode[] = L"0";

// The drawing surfaces of the horizons, asked for before any is built.
struct HorizonReadings {
  TinSurfaceReading upper, lower;
};

// Fetches the horizons that are surfaces; false (after message 122) when one of them
// gives no triangle.
bool fetchHorizons(const SurfacePrismRun& run, HorizonReadings& readings) {
  // The pairs hold pointers, so the loop fills the caller's readings. Upper comes first: when it
  // fails, lower is not fetched.
  const std::pair<const PrismHorizon*, TinSurfaceReading*> horizons[2] = {{&run.upper, &readings.upper},
                                                                          {&run.lower, &readings.lower}};
  for (const auto& [h, reading] : horizons)
    if (h->isSurface && !reading->fetch(h->surfaceName)) {
      refuseEntry(kMsgNoEntities);
      return false;
    }
  // Also reached with two planes, where nothing had to be fetched.
  return true;
}

// Makes the records of the fetched horizons.
void buildHorizons(const SurfacePrismRun& run, HorizonReadings& readings) {
  const std::pair<const PrismHorizon*, TinSurfaceReading*> horizons[2] = {{&run.upper, &readings.upper},
                                                                          {&run.lower, &readings.lower}};
  // The reading built before the current one. The first surface is indexed with null, a second one
  // with the first, so the upper surface must be finished before the lower one is indexed.
  TinSurfaceReading* built = nullptr;
  for (const auto& [h, reading] : horizons)
    if (h->isSurface) {
      reading->index(built);
      // Writes into the surface data the horizon points to, which belongs to compute; the readings
      // can be dropped afterwards.
      reading->build(*h->data, nullptr);
      built = reading;
    }
}

// Point labels of both surfaces, then triangle labels, then side labels.
void placeLabels(const VolumeDlg1& dialog, const SurfacePrismRun& run) {
  LabelSettings upper = dialog.upperLabels, lower = dialog.lowerLabels;
  const bool upperOn = run.upper.isSurface, lowerOn = run.lower.isSurface;
  // The application names are registered before the first label is placed, and just for labels
  // that will be: a horizon that is a plane does not count, even with its labels switched on. Side
  // labels need no name beyond the surface's.
  if ((upperOn && upper.any()) || (lowerOn && lower.any())) pwdbRegApp(kSurfaceNameApp);
  if ((upperOn && upper.labelPoints) || (lowerOn && lower.labelPoints)) pwdbRegApp(kPointNameApp);
  if ((upperOn && upper.labelTriangles) || (lowerOn && lower.labelTriangles)) pwdbRegApp(kTriangleNameApp);
  const std::pair<const PrismHorizon*, LabelSettings*> horizons[2] = {{&run.upper, &upper}, {&run.lower, &lower}};
  for (const auto& [h, s] : horizons)
    if (h->isSurface && s->labelPoints) placePointLabels(*h->data, h->surfaceName, s->pointLayer, s->pointTextHeight);
  for (const auto& [h, s] : horizons)
    if (h->isSurface && s->labelTriangles)
      placeTriangleLabels(*h->data, h->surfaceName, s->triangleLayer, s->triangleTextHeight);
  // Draws from the edges of the horizon, which compute requests through gatherEdges from the same
  // labelSides choice.
  for (const auto& [h, s] : horizons)
    if (h->isSurface && s->labelSides)
      placeSideLabels(*h->data, h->edges, h->surfaceName, s->sideLayer, s->sideTextHeight);
}

// Turns the dialog's entries into a run, fetches the surfaces, draws the null contours, writes the
// report and places the labels last. A failure on the way ends it after a message, so labels
// appear only beside a finished report.
void compute(const VolumeDlg1& dialog) {
  // Declared before run, whose horizons point to them, so they outlive it.
  tsurfacedata upper, lower;
  SurfacePrismRun run;
  // The tuples copy the dialog's values but hold the addresses of the horizons, so the assignments
  // land in run.
  for (const auto& [horizon, isSurface, name, height, data] :
       {std::tuple{&run.upper, dialog.upperIsSurface, dialog.upperSurface, dialog.upperHeight, &upper},
        std::tuple{&run.lower, dialog.lowerIsSurface, dialog.lowerSurface, dialog.lowerHeight, &lower}}) {
    horizon->isSurface = isSurface != 0;
    horizon->surfaceName = name;
    horizon->height = height;
    horizon->data = data;
  }
  run.upper.gatherEdges = dialog.upperLabels.labelSides != 0;
  run.lower.gatherEdges = dialog.lowerLabels.labelSides != 0;
  run.useNumbers = dialog.useNumbers != 0;
  // The old labels of both surfaces go first, so the next point and triangle numbers are asked for
  // without them.
  eraseSurfaceLabels({dialog.upperSurface, dialog.lowerSurface});
  run.nextPointNumber = nextLabelNumber(kPointNameApp);
  run.nextTriangleNumber = nextLabelNumber(kTriangleNameApp);
  // A surface that cannot be read stops the run: its prisms and the figures would be wrong.
  auto readings = std::make_unique<HorizonReadings>();
  // fetchHorizons has already shown its message; no report file has been touched at this point.
  if (!fetchHorizons(run, *readings)) return;

  tnullcontour contour;
  contour.layer = dialog.contourLayer;
  contour.upperZ = dialog.upperHeight;
  contour.lowerZ = dialog.lowerHeight;
  contour.drawContours = dialog.drawContours;
  contour.upperKz = contour.lowerKz = kDrawingCode;
  contour.upperSurface = dialog.upperSurface;
  contour.lowerSurface = dialog.lowerSurface;
  // Two unshifted surfaces are compared where they lie in the drawing: no copies.
  contour.onDrawingSurfaces = run.upper.isSurface && run.lower.isSurface && contour.upperZ == 0 && contour.lowerZ == 0;
  // Records are built when the null contours need no copies of them only after the
  // volume surface is gone again: the two never take memory at once.
  if (!contour.onDrawingSurfaces) {
    buildHorizons(run, *readings);
    // The empty pointer also tells the check after drawNullContours that the records are already
    // built.
    readings.reset();
    // A plane has no records to copy; its height in upperZ or lowerZ is all the contour gets.
    if (run.upper.isSurface) copySurfaceData(upper, contour.upperData, kKeepHeights);
    if (run.lower.isSurface) copySurfaceData(lower, contour.lowerData, kKeepHeights);
  }

  SurfacePrismReport report(dialog.reportFile, run, getMessageTableText);
  drawNullContours(contour);
  // Still set only when the contours were drawn on the drawing's own surfaces. The records must
  // exist before lowestHeight and computePrisms use them.
  if (readings) {
    buildHorizons(run, *readings);
    readings.reset();
  }
  bool bodyFailed = false;
  if (report.isOpen()) {
    // A standard exception from the prisms or the report body is only noted, so it ends in the
    // same message as a file that could not be opened.
    try {
      // Needs both horizons complete, and both prism computations must share its result; otherwise
      // their volumes would stand on different bases.
      run.referenceHeight = lowestHeight(run);
      if (run.upper.isSurface) computePrisms(upper, kDrawingCode, run.referenceHeight);
      if (run.lower.isSurface) computePrisms(lower, kDrawingCode, run.referenceHeight);
      report.writeBody();
    } catch (const std::exception&) {
      bodyFailed = true;
    }
  }
  // Filled by drawNullContours: the first figure is the cut, the second the fill. They have to be
  // in run before the report is finished.
  run.cutFigure = contour.volumeFigure1;
  run.fillFigure = contour.volumeFigure2;
  if (report.isOpen() && report.namesClash())
    AfxMessageBox(getMessageTableText(kMsgNamesClash).GetString(), MB_OK | MB_ICONWARNING);
  SurfacePrismResult result;
  // The order of the tests matters: finish is called only on an open report with a complete body,
  // and result is read only after finish has succeeded.
  if (!report.isOpen() || bodyFailed || !report.finish(result)) {
    refuseEntry(kMsgWriteFailed, dialog.reportFile);
    return;
  }
  // A warning, not a failure: the report stands and the labels are still placed.
  if (result.surfacesDiffer)
    AfxMessageBox(getMessageTableText(kMsgSurfacesDiffer).GetString(), MB_OK | MB_ICONWARNING);
  placeLabels(dialog, run);
}

}  // namespace
}  // namespace reb

// Shows the dialog again after each surface pick until it is cancelled or a computation has run.
// The surface list is read once, shared by the dialog and the picks, and owned here.
void reb::prismVolumes1Command() {
  if (connectLandApplication() < 1) return;
  TsurfaceArray surfaces;
  listTinSurfaces(surfaces);
  CStringArray layers;
  listLayerNames(&layers);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    // The first surface of the drawing is preset as the upper horizon and none as the lower; a
    // drawing without surfaces starts with both names empty.
    VolumeDlg1 dialog(&surfaces, surfaces.GetSize() > 0 ? surfaces[0]->name : CString(), CString(), layers,
                      rebShell().resourceLibrary(), CWnd::FromHandle(pwsw_pwhostMainWnd()));
    // A dialog that is not ready skips the loop but not the clean-up below. Action 2 picks the
    // upper surface, 3 the lower one, 1 computes.
    while (dialog.ready() && dialog.DoModal() == IDOK) {
      if (dialog.action == 2) {
        pickSurface(surfaces, false, dialog.upperSurface);
      } else if (dialog.action == 3) {
        pickSurface(surfaces, false, dialog.lowerSurface);
      } else if (dialog.action == 1) {
        compute(dialog);
        break;
      }
    }
  }
  releaseLandApplication();
  // The array holds bare pointers, so the records are deleted before it is emptied, and only after
  // the dialog that uses the list is gone.
  for (INT_PTR i = 0; i < surfaces.GetSize(); ++i) delete surfaces[i];
  surfaces.RemoveAll();
}
