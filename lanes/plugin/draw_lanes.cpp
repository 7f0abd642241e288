/*
 * Traces the outer edge of each lane as a chain of vertices and turns the chains into drawing
 * entities. The tracer walks the alignment from one widening point to the next, cuts each stretch
 * at the element boundaries and adds vertices for lines, arcs or sampled pieces. Drawing first
 * traces all lanes and then reshapes the earlier entities or creates polylines or lane alignments.
 * Each resulting entity is marked with its lane number and the alignment's handle. The hatch is
 * drawn last because it finds its edges through those marks.
 */
#include "lanes/plugin/draw_lanes.h"

#include <cmath>
#include <numbers>

#include "common/plugin/alignment_drawing.h"
#include "common/plugin/ensure_layer.h"
#include "lanes/core/element_positions.h"
#include "lanes/plugin/lane_hatch.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/reactors.h"
#include "lanes/plugin/record_access.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/xlib/zarn_xdata.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/database.h"

namespace lanes {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTiny = 1e-6;         // m: equal stations and offsets, probe distance
constexpr double kSnap = 0.001;        // m: stretch ends onto element boundaries
constexpr double kJumpProbe = 1e-4;    // m: beyond a widening point
// Density for pieces that no single line or arc can represent: 10 m gives 20 vertices.
constexpr double kSamplesPerMetre = 2;
constexpr double kLocateSlack = 1e-6;  // m: beyond the alignment's ends
constexpr int kEdgeLayerColor = 7;

// Builds one edge for one lane. Each piece adds the vertices at its start and along its way but
// not the one at its end; that comes from the next piece, and lastVertex closes the chain. The
// drawing and the edge vector are held by reference and must outlive the tracer.
class EdgeTracer {
 public:
  EdgeTracer(const LaneDrawing& d, int lane, std::vector<EdgeVertex>& edge)
      : m_d(d),
        m_lane(lane),
        m_left(lane < 0),
        m_edge(edge),
        m_offsets(m_left ? d.leftLanes : d.rightLanes, d.widenings, d.startStation, d.direction, d.elements,
                  d.standard),
        m_distances(m_offsets.distances()) {}

  // Walks from A to B, B being the next widening point or the alignment's end. With a start of 0,
  // an end of 100 and points at 30 and 60, the stretches are 0 to 30, 30 to 60 and 60 to 100,
  // followed by a last vertex at 100. The widenings must be sorted in walking direction, since
  // stations fall when the direction is negative.
  bool trace() {
    m_edge.clear();
    const auto& e = m_d.elements;
    const double dir = m_d.direction;
    const double start = m_d.startStation;
    // The start distance at index size() is the end of the last element, that is, the total
    // length.
    const double end = start + dir * m_distances.start(int(e.size()));
    const auto& w = m_d.widenings;
    // Skips the points that lie before the start in walking direction.
    size_t c = 0;
    while (c < w.size() && (dir > 0 ? w[c].station < start : w[c].station > start)) ++c;
    double A = start;
    size_t next = c;
    // A first point at the start opens the walk; one further on bounds the first stretch.
    if (c < w.size() && std::fabs(w[c].station - start) <= kTiny) {
      A = w[c].station;
      next = c + 1;
    }
    double wA;
    if (!offset(A, wA)) return false;
    for (;;) {
      double B;
      if (next < w.size()) {
        B = w[next].station;
      } else if (std::fabs(A - end) > kSnap) {
        B = end;
      } else {
        break;
      }
      // A widening point beyond the alignment is pulled back to its end, so no stretch runs past
      // the last element.
      if (dir > 0 ? B > end : B < end) B = end;
      double wB;
      if (!offset(B, wB)) return false;
      // Two points at one station describe a sudden change of width.
      if (std::fabs(B - A) < kTiny) {
        // The next stretch starts at the offset beyond the point.
        if (!zeroLength(A, B, wA)) return false;
        // Carries the offset beyond the jump into the next stretch; wB still holds the one
        // evaluated at the station itself.
        wB = wA;
      } else if (std::fabs(wB - wA) < kTiny) {
        if (!stretch(A, B, wA, true)) return false;
      } else {
        if (!stretch(A, B, wA, false)) return false;
      }
      A = B;
      wA = wB;
      if (next >= w.size()) break;
      ++next;
    }
    return lastVertex(A, end, wA);
  }

 private:
  // Distances grow in walking direction from 0 at the start, whatever the sign of the direction;
  // stationOf is the inverse. Element lookups work on distances, alignment calls on stations.
  double distanceOf(double s) const { return (s - m_d.startStation) * m_d.direction; }
  double stationOf(double D) const { return m_d.startStation + D * m_d.direction; }
  double elementStart(int i) const { return m_distances.start(i); }
  double elementEnd(int i) const { return elementStart(i) + m_d.elements[size_t(i)].length; }

  bool offset(double s, double& w) const {
    const auto v = m_offsets.at(s, m_lane);
    if (!v) return false;
    w = *v;
    return true;
  }

  bool locate(double s, double& x, double& y, double& theta) const {
    double bearing = 0;
    if (FAILED(m_d.alignment->PointLocationWithin(s, 0, kLocateSlack, &x, &y, &bearing))) return false;
    // Turns a bearing, clockwise from north, into an angle counter-clockwise from east. Bearing 0
    // gives pi/2; bearing pi gives -pi/2, which the next line lifts to 3*pi/2.
    theta = kPi / 2 - bearing;
    if (theta < 0) theta += 2 * kPi;
    return true;
  }

  // The edge point at station s, the direction taken at s + probe.
  bool edgePoint(double s, double probe, double w, double& px, double& py) const {
    double x, y, theta, tx, ty;
    if (!locate(s, x, y, theta)) return false;
    // Only theta is replaced; the position stays that of s. On a boundary between two elements the
    // direction may be ambiguous, and a small probe to one side picks the element meant.
    if (probe != 0 && !locate(s + probe, tx, ty, theta)) return false;
    // The edge lies square to the direction of travel. Heading east with theta 0, a left lane at
    // offset 3.5 gets the angle pi/2 and lands 3.5 above the axis.
    const double a = theta + (m_left ? kPi / 2 : -kPi / 2);
    px = x + w * std::cos(a);
    py = y + w * std::sin(a);
    return true;
  }

  // Radius and bulge stay 0, so the segment starting here is straight; arcVertex is the one that
  // sets them.
  bool append(double s, double probe, double w) {
    EdgeVertex v;
    if (!edgePoint(s, probe, w, v.x, v.y)) return false;
    m_edge.push_back(v);
    return true;
  }

  // Handles a jump in width at one station. The vertex with the old offset is added here, and the
  // next piece starts with the new one. Going from 3.5 to 4.0 thus leaves two vertices at the same
  // station, joined by a short cross step.
  bool zeroLength(double A, double B, double& w) {
    const double D = distanceOf(A);
    const int i = m_distances.indexAt(D);
    if (i < 0) return false;
    double at = A, probe = kTiny * m_d.direction;
    if (std::fabs(elementEnd(i) - D) <= kSnap) {
      at = stationOf(elementEnd(i));
      probe = -kTiny * m_d.direction;
    } else if (std::fabs(elementStart(i) - D) <= kSnap) {
      at = stationOf(elementStart(i));
      probe = (m_left ? kTiny : -kTiny) * m_d.direction;
    }
    double jumped;
    // The offset is read slightly beyond the point, where the new width already applies. A change
    // below kTiny adds no vertex, which avoids doubled points.
    if (!offset(B + kJumpProbe * m_d.direction, jumped)) return false;
    if (std::fabs(jumped - w) >= kTiny && !append(at, probe, w)) return false;
    w = jumped;
    return true;
  }

  // Traces A to B element by element, with w used as the offset if constant is set. Ends close to
  // an element boundary are first moved onto it, so that rounding leaves no sliver pieces.
  bool stretch(double A, double B, double w, bool constant) {
    int i0 = m_distances.indexAt(distanceOf(A));
    int i1 = m_distances.indexAt(distanceOf(B));
    if (i0 < 0 || i1 < 0) return false;
    // A start on an element's end belongs to the next element. With elements 0 to 50 and 50 to
    // 120, a start at 49.9995 becomes 50 in the second one. The end B is treated the other way
    // round below.
    if (std::fabs(elementEnd(i0) - distanceOf(A)) <= kSnap && i0 < i1) {
      ++i0;
      A = stationOf(elementStart(i0));
    }
    if (std::fabs(elementStart(i0) - distanceOf(A)) <= kSnap) A = stationOf(elementStart(i0));
    if (std::fabs(elementStart(i1) - distanceOf(B)) <= kSnap && i0 < i1) {
      --i1;
      B = stationOf(elementEnd(i1));
    }
    if (std::fabs(elementEnd(i1) - distanceOf(B)) <= kSnap) B = stationOf(elementEnd(i1));
    // Snapping can shrink the stretch to nothing; that counts as success without a vertex.
    if (std::fabs(B - A) < kTiny) return true;
    for (int e = i0; e <= i1; ++e) {
      const double a = e == i0 ? A : stationOf(elementStart(e));
      const double b = e == i1 ? B : stationOf(elementEnd(e));
      const int kind = m_d.elements[size_t(e)].kind;
      bool ok;
      // At constant offset a line stays a line and an arc stays an arc, so one vertex each is
      // exact. Other element kinds and changing widths are sampled.
      if (constant && kind == kElementLine) {
        ok = append(a, kTiny * m_d.direction, w);
      } else if (constant && kind == kElementArc) {
        ok = arcVertex(e, a, b, w);
      } else {
        ok = sample(a, b, constant ? &w : nullptr);
      }
      if (!ok) return false;
    }
    return true;
  }

  // Adds n evenly spaced points from a on and leaves out b. A piece of 10.3 m gives 20 points
  // 0.515 m apart; one shorter than 0.5 m gives just the point at a. A null constant means that
  // the offset is evaluated at each point.
  bool sample(double a, double b, const double* constant) {
    const int n = int(kSamplesPerMetre * std::fabs(b - a));
    if (n < 1) {
      double w = constant ? *constant : 0;
      if (!constant && !offset(a, w)) return false;
      return append(a, kTiny * m_d.direction, w);
    }
    for (int k = 0; k < n; ++k) {
      const double s = a + k * m_d.direction * std::fabs(b - a) / n;
      double w = constant ? *constant : 0;
      if (!constant && !offset(s, w)) return false;
      // Only the first point may lie on an element boundary and needs the probe; the others are
      // inside the element.
      if (!append(s, k == 0 ? kTiny * m_d.direction : 0, w)) return false;
    }
    return true;
  }

  // Adds the start vertex of an offset arc, with a bulge that leads to the arc's end. The end
  // point is computed for the bulge but not added.
  bool arcVertex(int e, double a, double b, double w) {
    const taxel& el = m_d.elements[size_t(e)];
    const double R = el.radius;
    // The centre lies square to the start direction, on the side given by the sign of R. Starting
    // at (0, 0) heading east, R = 100 puts it at (0, 100) and R = -100 at (0, -100).
    const double cx = el.x1 + R * std::cos(el.dir1 + kPi / 2);
    const double cy = el.y1 + R * std::sin(el.dir1 + kPi / 2);
    EdgeVertex S, T;
    // Both probes point into the arc, so the directions come from this element and not from its
    // neighbours.
    if (!edgePoint(a, kTiny * m_d.direction, w, S.x, S.y) || !edgePoint(b, -kTiny * m_d.direction, w, T.x, T.y))
      return false;
    const auto angle = [&](double px, double py) {
      const double dx = px - cx, dy = py - cy;
      if (dx == 0 && dy == 0) return 0.0;
      double t = std::atan2(dy, dx);
      if (t < 0) t += 2 * kPi;
      return t;
    };
    const double alpha = angle(S.x, S.y), beta = angle(T.x, T.y);
    // The sweep runs counter-clockwise for positive R and clockwise otherwise, adding a full turn
    // when it crosses angle 0. From 350 to 10 degrees counter-clockwise it is 20 degrees.
    const double sweep = R > 0 ? (beta >= alpha ? beta - alpha : beta + 2 * kPi - alpha)
                               : (alpha >= beta ? alpha - beta : alpha + 2 * kPi - beta);
    const double h = std::hypot(T.x - S.x, T.y - S.y) / 2;
    // An offset towards the centre shortens the radius. With R = 100 and w = 3.5 the left edge has
    // 96.5 and the right edge 103.5; with R = -100 the left edge has -103.5.
    const double signedRadius = m_left ? R - w : R + w;
    const double rho = std::fabs(signedRadius);
    double bulge = 0;
    // Half a chord longer than the offset radius has no arc through both ends: straight.
    if (h > kTiny && h <= rho) {
      const double root = std::sqrt(std::max(0.0, rho * rho - h * h));
      // Bulge is arc height over half the chord. For a radius of 100 and h = 60 the root is 80,
      // the height 20 and the bulge 1/3. A sweep of half a turn or more takes the larger height,
      // rho + root.
      const double m = sweep < kPi ? rho - root : rho + root;
      bulge = m * (R / std::fabs(R)) / h;
    }
    if (std::fabs(bulge) < kTiny) bulge = 0;
    S.bulge = bulge;
    // The radius is zeroed together with the bulge, so rebuildLaneAlignment also makes this
    // segment a line.
    S.r = bulge == 0 ? 0 : signedRadius;
    m_edge.push_back(S);
    return true;
  }

  bool lastVertex(double A, double end, double w) {
    (void)end;
    double D = distanceOf(A);
    const int i = m_distances.indexAt(D);
    if (i >= 0) {
      if (std::fabs(elementStart(i) - D) <= kSnap) D = elementStart(i);
      if (std::fabs(elementEnd(i) - D) <= kSnap) D = elementEnd(i);
    }
    // Nothing lies beyond the last point, so the direction is taken just before it.
    return append(stationOf(D), -kTiny * m_d.direction, w);
  }

  // The order matters, as members are initialized in declaration order: m_offsets reads m_left,
  // and m_distances refers into m_offsets.
  const LaneDrawing& m_d;
  int m_lane;
  bool m_left;
  std::vector<EdgeVertex>& m_edge;
  const LaneOffsets m_offsets;
  const ElementDistances& m_distances;  // the element starts m_offsets found
};

// Replaces a lane alignment's geometry by the edge's chain of fixed lines and arcs.
void rebuildLaneAlignment(IGrdxAlignment* lane, const std::vector<EdgeVertex>& edge, const CString& handle) {
  // The flag is 0 while the entities change and is set back to 1 at the end; no return lies
  // between, so a new early exit would have to restore it.
  ZarnXrecord enabled(reactorDictionary(handle).GetString(), L"REACTOR_ENABLED");
  enabled.Set(90, 0);
  CComPtr<IGrdxAlignmentEntities> entities;
  LONG oldCount = 0;
  if (SUCCEEDED(lane->get_Entities(&entities)) && entities) {
    // Counted before the new entities are added, so the final loop removes just the old ones. It
    // relies on additions going behind them, and it runs downwards because each removal shifts the
    // later indexes.
    entities->get_Count(&oldCount);
    for (size_t i = 0; i + 1 < edge.size(); ++i) {
      CComPtr<IGrdxAlignmentEntity> made;
      const CComVariant p0 = velm::hostPoint(edge[i].x, edge[i].y);
      const CComVariant p1 = velm::hostPoint(edge[i + 1].x, edge[i + 1].y);
      // r belongs to the segment from i to i + 1. Curves get the radius without its sign, and the
      // sign goes into the flag, true for a negative radius.
      if (std::fabs(edge[i].r) < kTiny)
        entities->AddFixedLine(p0, p1, &made);
      else
        entities->AddFixedCurve(p0, p1, std::fabs(edge[i].r), edge[i].r <= 0 ? VARIANT_TRUE : VARIANT_FALSE, &made);
    }
    for (LONG k = oldCount - 1; k >= 0; --k) entities->Remove(CComVariant(k));
  }
  enabled.Set(90, 1);
}

}  // namespace

bool traceLaneEdge(const LaneDrawing& d, int laneNumber, std::vector<EdgeVertex>& edge) {
  if (d.alignment == nullptr || d.elements.empty()) return false;
  const size_t count = laneNumber < 0 ? d.leftLanes.count() : d.rightLanes.count();
  // Lane 0 would wrap to a huge index here; the test below rejects it before it is used.
  const size_t index = size_t(std::abs(laneNumber)) - 1;
  if (laneNumber == 0 || index >= count) return false;
  EdgeTracer tracer(d, laneNumber, edge);
  if (!tracer.trace()) {
    edge.clear();
    return false;
  }
  return true;
}

int drawLanes(const LaneDrawing& d) {
  const CString handle = handleText(alignmentObjectId(d.alignment));
  if (handle.IsEmpty()) return 0;
  const size_t nLeft = d.leftLanes.count(), nRight = d.rightLanes.count();
  std::vector<std::vector<EdgeVertex>> edges(nLeft + nRight);
  for (size_t k = 0; k < nLeft + nRight; ++k) {
    // Left lanes come first, each side from the inside out. With two left lanes and one right
    // lane, k = 0, 1, 2 gives lanes -1, -2, 1. existingEdges must follow the same order.
    const int lane = k < nLeft ? -int(k + 1) : int(k - nLeft + 1);
    if (!traceLaneEdge(d, lane, edges[k])) return 0;
  }
  // Earlier entities are reshaped only if there is exactly one per lane, since they are matched by
  // position alone.
  const bool reuse = d.existingEdges.size() == nLeft + nRight;
  for (size_t k = 0; k < nLeft + nRight; ++k) {
    const bool left = k < nLeft;
    const size_t index = left ? k : k - nLeft;
    const LaneList& side = left ? d.leftLanes : d.rightLanes;
    const CString& layer = left ? d.leftLayer : d.rightLayer;
    const std::vector<EdgeVertex>& edge = edges[k];
    PwDbObjectId id;
    bool outermost = false;
    if (reuse) {
      id = d.existingEdges[k];
      PwDbObject* object = nullptr;
      if (pwdbOpenObject(object, id, PwDb::kForRead) == Pwdb::eOk) {
        if (auto* polyline = PwDbPolyline::cast(object)) {
          if (polyline->upgradeOpen() == Pwdb::eOk) {
            // The old vertices are dropped and the polyline object is kept, so its id and handle
            // stay the same.
            polyline->reset(false, 0);
            for (size_t i = 0; i < edge.size(); ++i)
              polyline->addVertexAt(unsigned(i), PwGePoint2d(edge[i].x, edge[i].y), edge[i].bulge, -1, -1);
            polyline->downgradeOpen();
          }
          object->close();
        } else {
          // The class name is read before closing, and the object is closed before the automation
          // interface edits the same entity.
          const bool isAlignment = std::wstring(object->isA()->dxfName()) == L"GRDX_ALIGNMENT";
          object->close();
          if (isAlignment && zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
            if (CComPtr<IGrdxAlignment> lane = alignmentFromId(id)) rebuildLaneAlignment(lane, edge, handle);
            zarn_gwx_releaseGrdxObject();
          }
        }
      }
    } else if (d.baseName.IsEmpty()) {
      ensureLayer(layer.GetString(), kEdgeLayerColor);
      std::vector<PwGePoint3d> points;
      std::vector<double> bulges;
      for (const EdgeVertex& v : edge) {
        points.emplace_back(v.x, v.y, 0);
        bulges.push_back(v.bulge);
      }
      id = createPolyline(points, layer.GetString(), 255, &bulges);
      // Set for newly created edges only; a reshaped edge does not get the hatch reactor attached
      // again.
      outermost = index + 1 == side.count();
    } else if (zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
      // A lane alignment never takes over an alignment the user made under that name.
      const CString base = d.baseName + L" - " + CString(side.labels[index].c_str());
      CString name = base;
      int made = zarn_gwx_createAlignment(d.siteName, name, 0.0, d.alignmentStyle, d.labelStyleSet, layer);
      // A result of -1 leads to the next name: after the base name come "(2)", "(3)" and so on up
      // to "(99)".
      for (int n = 2; made == -1 && n < 100; ++n) {
        name.Format(L"%ls (%d)", base.GetString(), n);
        made = zarn_gwx_createAlignment(d.siteName, name, 0.0, d.alignmentStyle, d.labelStyleSet, layer);
      }
      CComPtr<IGrdxAlignment> lane;
      if (made == 1 && zarn_gwx_getAlignmentPtr(d.siteName, name, &lane) == 1 && lane) {
        rebuildLaneAlignment(lane, edge, handle);
        id = alignmentObjectId(lane);
        outermost = index + 1 == side.count();
      }
      // The interface is given up before the connection it came from is released.
      lane.Release();
      zarn_gwx_releaseGrdxObject();
    }
    if (id.isNull()) continue;
    PwDbObject* object = nullptr;
    if (pwdbOpenObject(object, id, PwDb::kForWrite) != Pwdb::eOk) continue;
    {
      // The lane's own number, so that the hatch finds the outermost edge of each side.
      ZarnXdata xdata(object);
      xdata.SetValue(kLaneApp, left ? -int(index + 1) : int(index + 1));
      xdata.SetValue(kAlignmentHandleApp, handle.GetString());
    }
    // Follows the marking, so both values are already on the edge when the reactor is attached.
    if (outermost) attachLaneHatchReactor(object);
    object->close();
  }
  if (d.drawHatches) drawLaneHatches(handle, d.hatchColour, d.hatchLayer);
  return int(nLeft + nRight);
}

}  // namespace lanes
