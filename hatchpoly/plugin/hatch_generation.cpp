// Turning a hatch definition into entities and recording them.
#include <cmath>
#include <memory>
#include <vector>

#include "common/plugin/model_space.h"
#include "hatchpoly/core/angle_bisectors.h"
#include "hatchpoly/core/edge_pairing.h"
#include "hatchpoly/core/edge_polyline.h"
#include "hatchpoly/core/hatch_lines.h"
#include "hatchpoly/plugin/edge_conversion.h"
#include "hatchpoly/plugin/hatch_poly.h"
#include "hatchpoly/plugin/hatch_reactor.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"
#include "common/plugin/drawing_helpers.h"

namespace hatchpoly {

namespace {

// Reading stops at the first character that does not fit, so "2.5m" gives 2.5, and text that does
// not begin with a number gives 0.0 without an error.
double number(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

// The definition keeps its numbers as text, just as they stand in the records. The scales are
// percentages there and factors here: "100" becomes 1.0 and "50" becomes 0.5. The int flags count
// as on for any value but zero.
LineSettings lineSettings(const CHatchPoly& h) {
  LineSettings s;
  s.spacing = number(h.hatchDensity);
  s.longScale = number(h.scaleLongLines) / 100.0;
  s.shortScale = number(h.scaleShortLines) / 100.0;
  s.cut = h.cut != 0;
  s.perpendicular = h.perpendicularLines != 0;
  s.variableDensity = h.variableHatchDensity != 0;
  return s;
}

// Adds the entity to model space and lists its handle; a refused entity is dropped.
PwDbObjectId record(CHatchPoly& h, std::unique_ptr<PwDbEntity> entity) {
  PwDbObjectId id;
  // A null id tells the caller of the refusal, and handles stays as it was. Each accepted handle
  // is followed by ";", and finish takes the last one off.
  if (!appendToModelSpace(id, entity)) return PwDbObjectId();
  h.handles += handleToString(id) + L";";
  return id;
}

// The layer is set by name, so both callers call ensureLayer before they draw.
void drawLines(CHatchPoly& h, const std::vector<HatchLine>& lines) {
  for (const HatchLine& l : lines) {
    auto line = std::make_unique<PwDbLine>(PwGePoint3d(l.start.x, l.start.y, l.start.z),
                                           PwGePoint3d(l.end.x, l.end.y, 0.0));
    line->setLayer(h.layer.GetString());
    line->setColorIndex(256);
    record(h, std::move(line));
  }
}

// The loops are two-dimensional, so the normal and elevation set here place them in the plane z =
// 0. The hatch is not associative: it follows its edges only by being made again.
std::unique_ptr<PwDbHatch> solidHatch(const CHatchPoly& h) {
  auto hatch = std::make_unique<PwDbHatch>();
  hatch->setNormal(PwGeVector3d(0, 0, 1));
  hatch->setElevation(0.0);
  hatch->setAssociative(false);
  hatch->setPattern(PwDbHatch::kPreDefined, L"SOLID");
  hatch->setHatchStyle(PwDbHatch::kNormal);
  hatch->setColorIndex(h.solidColor);
  hatch->setLayer(h.layer.GetString());
  return hatch;
}

// The polyline needs at least one vertex, as the first is read again to end the loop. Vertices and
// bulges stay equal in number: a quad of four corners gives five of each. The bulge of the last
// vertex belongs to the segment back to the first, and the repeated vertex gets 0.
void appendLoop(PwDbHatch& hatch, int type, const Polyline& pl) {
  PwGePoint2dArray vertices;
  PwGeDoubleArray bulges;
  for (size_t k = 0; k < pl.vertices().size(); ++k) {
    vertices.append(PwGePoint2d(pl.vertices()[k].x, pl.vertices()[k].y));
    bulges.append(pl.bulge(static_cast<int>(k)));
  }
  vertices.append(PwGePoint2d(pl.vertices()[0].x, pl.vertices()[0].y));
  bulges.append(0.0);
  hatch.appendLoop(type, vertices, bulges);
}

// The solid is recorded after the lines of its pair, so it is moved to the bottom of the draw
// order to keep them visible. A refused hatch has a null id and is not moved.
void recordSolid(CHatchPoly& h, std::unique_ptr<PwDbHatch> hatch) {
  hatch->evaluateHatch();
  PwDbObjectId id = record(h, std::move(hatch));
  if (!id.isNull()) reb::moveEntityToBottom(id);
}

// Two closed edges go in as two whole loops and the range is not looked at. Otherwise one loop is
// built from the matched stretch of both edges. The early returns drop the hatch before it reaches
// the drawing, so nothing is added to handles.
void createSolid(CHatchPoly& h, const Polyline& first, const Polyline& second, const MatchedRange& range) {
  auto hatch = solidHatch(h);
  if (first.closed() && second.closed()) {
    appendLoop(*hatch, PwDbHatch::kExternal, first);
    appendLoop(*hatch, PwDbHatch::kDefault, second);
  } else {
    // No line drawn leaves no stretch to fill: never evaluate at a negative station.
    if (range.b < 0.0 || range.b <= range.a + 1e-6) return;
    // The range counts distances along the first edge. Those of the second need not agree with
    // them, so its ends are found from the points p1 and p2, each taken to the closest place on
    // the second edge.
    double pa = parameterAtDistance(first, range.a);
    double pb = parameterAtDistance(first, range.b);
    double qa = parameterAtDistance(second, closestDistance(second, range.p1));
    double qb = parameterAtDistance(second, closestDistance(second, range.p2));
    Polyline band = buildBandLoop(first, pa, pb, second, qa, qb);
    // Fewer than three vertices enclose no area.
    if (band.vertices().size() < 3) return;
    appendLoop(*hatch, PwDbHatch::kExternal, band);
  }
  recordSolid(h, std::move(hatch));
}

// A handle that cannot be resolved, opened or converted is passed over, so the result can be
// shorter than the list but keeps its order. Callers treat an empty result as a side without
// edges.
std::vector<Polyline> readEdges(const CString& list) {
  std::vector<Polyline> edges;
  CStringArray handles;
  splitList(list, L";", handles);
  for (int i = 0; i < handles.GetSize(); ++i) {
    PwDbObjectId id = idFromHandle(handles[i]);
    PwDbObject* obj = nullptr;
    if (id.isNull() || pwdbOpenObject(obj, id, PwDb::kForRead) != Pwdb::eOk) continue;
    Polyline pl;
    bool ok = convertEdgeToPolyline(obj, pl);
    // Closed before the result is looked at, so a failed conversion does not leave the object
    // open.
    obj->close();
    if (ok) edges.push_back(std::move(pl));
  }
  return edges;
}

void attachAll(const CString& list) {
  CStringArray handles;
  splitList(list, L";", handles);
  for (int i = 0; i < handles.GetSize(); ++i) attachHatchPolyReactorByHandle(handles[i]);
}

// Records the hatch: 0 when it drew something, 1 when not. A hatch that drew nothing is
// recorded all the same, so that its edges find it again and it is drawn once they
// overlap; only a regeneration that draws nothing records none, as the hatch it
// regenerates keeps its record (a second one would be drawn twice later on).
int finish(CHatchPoly& h) {
  const bool drawn = !h.handles.IsEmpty();
  if (drawn) h.handles.Delete(h.handles.GetLength() - 1);
  if (drawn || h.mode != 2) h.copyToDCT_N();
  h.copyToDCT_LDD();
  return drawn ? 0 : 1;
}

}  // namespace

// Any boundary type other than "EDGES" is taken as four points.
int CHatchPoly::createHatchPoly() {
  return boundaryType == L"EDGES" ? createHatchFromEdges() : createHatchFrom4BoundingPts();
}

// Every upper edge is tried against every lower one, so two upper and three lower edges make six
// pairs, and pairs that do not match are skipped. With no readable edge on a side it returns 1
// before anything is drawn or recorded, which lets a regeneration keep the old hatch.
int CHatchPoly::createHatchFromEdges() {
  // The definition object is reused, so the handles of the hatch before would otherwise end up in
  // this one's record.
  handles.Empty();
  std::vector<Polyline> upper = readEdges(holderHandlesEdgesUp);
  if (upper.empty()) return 1;
  std::vector<Polyline> lower = readEdges(holderHandlesEdgesDown);
  if (lower.empty()) return 1;
  reb::ensureLayer(layer.GetString(), 7);
  const LineSettings settings = lineSettings(*this);
  for (Polyline& u : upper)
    for (Polyline& d : lower) {
      // A cut is measured from the lower edge and a fill from the upper one: the range, the
      // bisectors and the lines all take first as their base.
      Polyline& first = cut ? d : u;
      Polyline& second = cut ? u : d;
      MatchedRange range;
      if (!matchEdgePair(perpendicularLines != 0, first, second, range)) continue;
      std::vector<AngleBisector> bisectors;
      // This needs the range that matchEdgePair has just set. With bisectors off, createLines gets
      // a null pointer instead of an empty list.
      if (considerAngleBisectors) bisectors = createAngleBisectors(first, second, range.a, range.b);
      if (patternLines)
        drawLines(*this, createLines(first, second, settings, range, considerAngleBisectors ? &bisectors : nullptr));
      if (patternSolid) createSolid(*this, first, second, range);
    }
  // The edges tell the hatch of their changes, also one that has drawn nothing yet.
  if (mode != 2) {
    // In mode 2 the edges were attached when the hatch was first made. Attaching them again would
    // also count another user on the shared reactor.
    attachAll(holderHandlesEdgesUp);
    attachAll(holderHandlesEdgesDown);
  }
  return finish(*this);
}

// A new hatch takes its corners from boundingPoints and draws a closed holder polyline through
// them. A regeneration reads the corners back from that polyline, so a moved corner moves the
// hatch. Anything but exactly four points returns 1 with nothing drawn.
int CHatchPoly::createHatchFrom4BoundingPts() {
  handles.Empty();
  if (mode == 2) {
    // The stored points are dropped first: if the holder cannot be read, the count below is not
    // four and the old positions are not used in its place.
    boundingPoints.removeAll();
    PwDbObjectId id = idFromHandle(holderHandle4BoundingPoints);
    PwDbObject* obj = nullptr;
    if (!id.isNull() && pwdbOpenObject(obj, id, PwDb::kForRead) == Pwdb::eOk) {
      Polyline pl;
      if (convertEdgeToPolyline(obj, pl))
        for (size_t k = 0; k < pl.vertices().size() && k < 4; ++k)
          boundingPoints.append(PwGePoint3d(pl.vertices()[k].x, pl.vertices()[k].y, pl.vertices()[k].z));
      obj->close();
    }
  }
  if (boundingPoints.length() != 4) return 1;
  reb::ensureLayer(layer.GetString(), 7);
  Pt corners[4];
  for (int k = 0; k < 4; ++k) corners[k] = {boundingPoints[k].x, boundingPoints[k].y, 0.0};
  if (mode == 2) {
    PwDbObjectId id = idFromHandle(holderHandle4BoundingPoints);
    if (!id.isNull()) handles += handleToString(id) + L";";
  } else {
    auto holder = std::make_unique<PwDbPolyline>();
    for (int k = 0; k < 4; ++k) holder->addVertexAt(k, PwGePoint2d(corners[k].x, corners[k].y));
    holder->setClosed(true);
    holder->setLayer(layer.GetString());
    PwDbObjectId id = record(*this, std::move(holder));
    // Without the holder a later change could not find the hatch, so nothing more is drawn or
    // recorded.
    if (id.isNull()) return 1;
    holderHandle4BoundingPoints = handleToString(id);
    attachHatchPolyReactorByHandle(holderHandle4BoundingPoints);
  }
  if (patternLines) drawLines(*this, createFourPointLines(corners, lineSettings(*this)));
  if (patternSolid) {
    Polyline quad;
    quad.setClosed(true);
    for (const Pt& c : corners) quad.append(c);
    auto hatch = solidHatch(*this);
    appendLoop(*hatch, PwDbHatch::kExternal, quad);
    recordSolid(*this, std::move(hatch));
  }
  return finish(*this);
}

}  // namespace hatchpoly
