/*
 * Draws corner labels and triangle numbers each time the custom-draw module calls back for a
 * surface. The callback reads the style's triangle display, the stored settings, the colour ranges
 * if wanted, and the triangle points, then lets the core compute the texts and adds them to the
 * draw target as multiline text. Nothing is kept between calls, so changed settings show at the
 * next redraw. Registration ties the callback to a client, which must be unregistered before the
 * plug-in goes.
 */
#include "tintools/plugin/triangle_annotation.h"

#include "customdraw/custom_draw.h"
#include "grdx/automation/surface_interfaces.h"
#include "pwsdk/editor.h"
#include "text/case_folding.h"
#include "tintools/plugin/dtm_tools_record.h"
#include "tintools/plugin/surface_access.h"

namespace tintools {
namespace {

struct Placing {
  LONG mode = kGrdxElevationAsIs;
  double flatten = 0, factor = 1;
};

// Matches the core's callback signature, with the Placing passed as the untyped context. With
// exaggeration factor 2 an elevation of 105 is placed at 210, while its label still reads 105.
double placingElevation(double z, const void* context) {
  const auto* p = static_cast<const Placing*>(context);
  if (p->mode == kGrdxElevationFlatten) return p->flatten;
  if (p->mode == kGrdxElevationExaggerate) return z * p->factor;
  return z;
}

// The triangle display of the surface's style: where texts are placed, whether the
// triangles show in this view, and their layer.
struct Display {
  Placing placing;
  bool visible = true;
  std::wstring layer;
};

// Each failed step leaves the defaults in place: elevations as they are, triangles visible, no
// layer name. A style that cannot be read thus does not suppress the annotation.
Display readDisplay(IGrdxSurface* surface, int viewKind) {
  Display d;
  CComPtr<IGrdxSurfaceStyle> style;
  CComPtr<IGrdxTriangleDisplay> triangles;
  if (FAILED(surface->get_Style(&style)) || FAILED(style->get_TriangleDisplay(&triangles))) return d;
  // Read into a copy and taken over only when all three values arrive, so that a mode is never
  // combined with a default height or factor.
  Placing p;
  if (SUCCEEDED(triangles->get_ElevationMode(&p.mode)) && SUCCEEDED(triangles->get_FlattenElevation(&p.flatten)) &&
      SUCCEEDED(triangles->get_ExaggerationFactor(&p.factor)))
    d.placing = p;
  CComPtr<IGrdxDisplayComponent> component;
  const HRESULT got = viewKind == kCustomDrawModelView ? triangles->get_ModelDisplay(&component)
                                                       : triangles->get_PlanDisplay(&component);
  if (FAILED(got)) return d;
  VARIANT_BOOL visible = VARIANT_TRUE;
  if (SUCCEEDED(component->get_Visible(&visible))) d.visible = visible != VARIANT_FALSE;
  CComBSTR layer;
  if (SUCCEEDED(component->get_Layer(&layer)) && layer.m_str) d.layer = layer.m_str;
  return d;
}

std::vector<Point3> trianglePoints(IGrdxSurface* surface, bool& ok) {
  std::vector<Point3> points;
  CComVariant coordinates;
  std::vector<double> values;
  ok = SUCCEEDED(surface->GetTriangles(&coordinates)) && SUCCEEDED(pwcom::readDoubleArray(coordinates, &values));
  // The array is flat, x, y, z for each point; an incomplete triple at the end is dropped.
  for (size_t i = 0; ok && i + 2 < values.size(); i += 3) points.push_back({values[i], values[i + 1], values[i + 2]});
  return points;
}

}  // namespace

int drawTriangleAnnotation(const int* viewKind, IDispatch* surfaceObject, IDispatch* drawTarget) {
  // While this command is running nothing is drawn, and the test comes first so that no message is
  // printed either.
  if (EqualNoCase(textVariable(L"CMDNAMES"), L"ARQOBJECTVIEWER")) return 0;
  pwutPrintf(L"\nDGM-Beschriftung wird neu erstellt");
  CComQIPtr<IGrdxTinSurface> surface(surfaceObject);
  if (!surface) return 1;
  // Visibility is settled before the record and the triangles are read, which spares that work for
  // a hidden display. A null view kind counts as plan view.
  const Display display = readDisplay(surface, viewKind ? *viewKind : kCustomDrawPlanView);
  if (!display.visible) return 0;

  DtmToolsSettings settings;
  LONGLONG id = 0;
  surface->get_ObjectId(&id);
  // Only -1, nothing read, brings in these defaults: corner heights alone, taken in order of first
  // appearance. A result of 0 keeps the settings as constructed.
  if (readDtmToolsRecord(settings, PwDbObjectId().setFromOldId(id), kDtmToolsKey) == -1) {
    settings = DtmToolsSettings{};
    settings.useRebNumbering = 1;
  }
  std::vector<ElevationRange> ranges;
  // Ranges are fetched only if coloured heights are wanted and shown. If that fails the labels are
  // coloured by layer.
  const bool coloured = settings.colouredDepthNumbers && settings.showCornerHeights &&
                        readElevationRanges(surface, ranges);
  bool ok = false;
  const std::vector<Point3> points = trianglePoints(surface, ok);
  if (!ok) return 1;

  CComQIPtr<IGrdxDrawTarget> target(drawTarget);
  if (!target) return 1;
  // The display and the ranges are passed by address and must outlive this call; both are locals
  // of this function.
  const std::vector<AnnotationText> texts =
      triangleAnnotation(points, settings, drawingDecimals(), annotationScale(), coloured ? &ranges : nullptr,
                         placingElevation, &display.placing);
  const CComBSTR layer(display.layer.c_str());
  for (const AnnotationText& t : texts) {
    CComPtr<IGrdxDrawMText> mtext;
    // A text the target does not accept is skipped and the others are still drawn.
    if (FAILED(target->AddMText(t.position.x, t.position.y, t.position.z, t.width, CComBSTR(t.text.c_str()), &mtext)))
      continue;
    // Triangle numbers carry no colour, so the target's own setting stays for them.
    if (t.colour) mtext->put_ColorIndex(*t.colour);
    mtext->put_Layer(layer);
    mtext->put_Height(t.height);
    mtext->put_AttachmentPoint(t.attachment);
  }
  return 1;
}

int registerDrawCallback(GrdxCustomDrawClient* client) {
  return customDrawRegisterCallback(client, drawTriangleAnnotation);
}

int unregisterDrawCallbacks(GrdxCustomDrawClient* client) { return customDrawUnregisterCallbacks(client); }

}  // namespace tintools
