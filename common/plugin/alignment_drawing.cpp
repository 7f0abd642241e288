#include "common/plugin/alignment_drawing.h"

#include <cmath>
#include <numbers>

#include "grdx/model/grdx_types.h"
#include "common/core/curve_shrink.h"
#include "common/core/element_rules.h"

namespace velm {
namespace {

constexpr double kPi = std::numbers::pi;
// A spiral that starts the records gets a lead-in this long before it, m.
constexpr double kLeadIn = 0.003;
// Two directions closer than this join tangentially, rad.
constexpr double kTangency = 0.0001;
// A flat-end radius below this is infinite, m.
constexpr double kInfiniteFlatEnd = 1e-9;
// An arc this close to half a circle is split too: its ends alone do not say which
// way round it goes, m.
constexpr double kHalfCircleMargin = 1e-6;

VARIANT_BOOL clockwiseOf(const taxel& r) { return r.radius > 0 ? VARIANT_FALSE : VARIANT_TRUE; }

class Drawer {
 public:
  Drawer(IGrdxAlignment* alignment, IGrdxAlignmentEntities* entities, velmlib::LineIntersection intersect)
      : m_alignment(alignment), m_entities(entities), m_intersect(intersect) {}

  int draw(const std::vector<const taxel*>& records, double startStation) {
    const taxel& first = *records.front();
    size_t next = 1;
    switch (first.kind) {
      case kElementLine:
        if (!fixedLine(first.x1, first.y1, first)) return 0;
        break;
      case kElementArc:
        if (!fixedArc(first.x1, first.y1, first)) return 0;
        break;
      case kElementSpiralIn:
      case kElementSpiralOut:
        if (!leadIn(first, startStation)) return 0;
        next = 0;
        break;
      default:
        return 0;
    }
    if (next == 1) m_count = 1;
    for (size_t i = next; i < records.size(); ++i) {
      const taxel& r = *records[i];
      if (r.kind < 0) continue;
      // Directions compare modulo 2pi: a join across direction 0 is tangential too.
      const bool tangent = i > 0 && std::fabs(std::remainder(records[i - 1]->dir2 - r.dir1, 2.0 * kPi)) <= kTangency;
      bool made = false;
      if (r.kind == kElementLine) {
        made = tangent ? floatingLine(r) : fixedLine(m_x, m_y, r);
      } else if (r.kind == kElementArc) {
        made = tangent ? floatingArc(r) : fixedArc(m_x, m_y, r);
      } else {
        made = floatingSpiral(r);
      }
      if (!made) break;
      ++m_count;
    }
    return m_count;
  }

 private:
  bool fixedLine(double x, double y, const taxel& r) {
    CComPtr<IGrdxAlignmentEntity> e;
    if (FAILED(m_entities->AddFixedLine(hostPoint(x, y), hostPoint(r.x2, r.y2), &e)) || !e) return false;
    return took(e, r.x2, r.y2, r.dir2);
  }
  // A fixed arc by its two ends is the shorter of the two arcs between them: an arc of
  // half a circle or more is drawn as a fixed arc to its middle and a floating arc of
  // the rest, by length.
  bool fixedArc(double x, double y, const taxel& r) {
    const double radius = std::fabs(r.radius);
    CComPtr<IGrdxAlignmentEntity> e;
    if (r.length < kPi * radius - kHalfCircleMargin) {
      if (FAILED(m_entities->AddFixedCurve(hostPoint(x, y), hostPoint(r.x2, r.y2), radius, clockwiseOf(r), &e)) || !e)
        return false;
      return took(e, r.x2, r.y2, r.dir2);
    }
    const double turn = r.radius > 0 ? 1.0 : -1.0;
    const double half = r.length / 2;
    const double toCentre = r.dir1 + turn * kPi / 2;
    const double cx = x + radius * std::cos(toCentre), cy = y + radius * std::sin(toCentre);
    const double middle = toCentre + kPi + turn * half / radius;
    const double mx = cx + radius * std::cos(middle), my = cy + radius * std::sin(middle);
    if (FAILED(m_entities->AddFixedCurve(hostPoint(x, y), hostPoint(mx, my), radius, clockwiseOf(r), &e)) || !e ||
        !took(e, mx, my, r.dir1 + turn * half / radius))
      return false;
    CComPtr<IGrdxAlignmentEntity> rest;
    if (FAILED(m_entities->AddFloatingCurve(m_previous, radius, kGrdxCurveByLength, r.length - half, clockwiseOf(r),
                                            &rest)) ||
        !rest)
      return false;
    return readBack(rest);
  }
  // The record's length: its points may be rounded where its length is not.
  bool floatingLine(const taxel& r) {
    CComPtr<IGrdxAlignmentEntity> e;
    const double length = r.length > 0.0 ? r.length : std::hypot(r.x2 - r.x1, r.y2 - r.y1);
    if (FAILED(m_entities->AddFloatingLine(m_previous, length, &e)) || !e) return false;
    return readBack(e);
  }
  bool floatingArc(const taxel& r) {
    CComPtr<IGrdxAlignmentEntity> e;
    if (FAILED(m_entities->AddFloatingCurve(m_previous, std::fabs(r.radius), kGrdxCurveByLength, r.length,
                                            clockwiseOf(r), &e)) ||
        !e)
      return false;
    return readBack(e);
  }
  // The spiral's PI: where the tangent at the current end meets the tangent at the
  // record's end. A spiral that turns by half a circle has parallel tangents: its PI
  // is then taken half its length ahead on the tangent it starts on, never the origin.
  bool floatingSpiral(const taxel& r) {
    const double here[3] = {m_x, m_y, m_direction};
    const double there[3] = {r.x2, r.y2, r.dir2};
    double pi[3] = {};
    if (m_intersect(here, there, pi) != 1) {
      pi[0] = m_x + r.length / 2.0 * std::cos(m_direction);
      pi[1] = m_y + r.length / 2.0 * std::sin(m_direction);
    }
    CComPtr<IGrdxAlignmentEntity> e;
    HRESULT hr = E_FAIL;
    if (std::fabs(r.radius2) < kInfiniteFlatEnd) {
      const LONG side = r.kind == kElementSpiralIn ? kGrdxCurveSideIn : kGrdxCurveSideOut;
      hr = m_entities->AddFloatingSpiral(m_previous, hostPoint(m_x, m_y), hostPoint(pi[0], pi[1]), std::fabs(r.radius),
                                         r.length, side, clockwiseOf(r), kGrdxSpiralClothoid, &e);
    } else {
      const bool entry = r.kind == kElementSpiralIn;
      const double radiusIn = std::fabs(entry ? r.radius2 : r.radius),
                   radiusOut = std::fabs(entry ? r.radius : r.radius2);
      hr = m_entities->AddFloatingSpiralCompound(m_previous, hostPoint(m_x, m_y), hostPoint(pi[0], pi[1]), radiusIn,
                                                 radiusOut, r.length, clockwiseOf(r), kGrdxSpiralClothoid, &e);
    }
    if (FAILED(hr) || !e) return false;
    return readBack(e);
  }

  // A fixed piece 0.003 long that ends at the start of the first spiral, tangent to it:
  // a line where the spiral leaves a straight, else an arc of the radius it leaves. The
  // alignment's start station then belongs to the spiral's start, not the lead-in's.
  bool leadIn(const taxel& r, double startStation) {
    const double d1 = r.dir1;
    CComPtr<IGrdxAlignmentEntity> e;
    if (r.kind == kElementSpiralIn && std::fabs(r.radius2) < kInfiniteFlatEnd) {
      const double x0 = r.x1 + kLeadIn * std::cos(d1 - kPi), y0 = r.y1 + kLeadIn * std::sin(d1 - kPi);
      if (FAILED(m_entities->AddFixedLine(hostPoint(x0, y0), hostPoint(r.x1, r.y1), &e)) || !e) return false;
    } else {
      const double g = std::fabs(r.kind == kElementSpiralIn ? r.radius2 : r.radius);
      const double s = r.radius > 0 ? 1.0 : -1.0;
      const double cx = r.x1 + g * std::cos(d1 + s * kPi / 2), cy = r.y1 + g * std::sin(d1 + s * kPi / 2);
      const double a = d1 - s * kPi / 2 - s * kLeadIn / g;
      if (FAILED(m_entities->AddFixedCurve(hostPoint(cx + g * std::cos(a), cy + g * std::sin(a)), hostPoint(r.x1, r.y1),
                                           g, clockwiseOf(r), &e)) ||
          !e)
        return false;
    }
    if (!took(e, r.x1, r.y1, d1)) return false;
    LONG before = 0;
    double length = 0;
    if (SUCCEEDED(e->get_EntityBefore(&before)) && before == 0 && SUCCEEDED(e->get_Length(&length)))
      m_alignment->put_StartingStation(startStation - length);
    return true;
  }

  bool took(IGrdxAlignmentEntity* e, double x, double y, double direction) {
    if (FAILED(e->get_Id(&m_previous))) return false;
    m_x = x;
    m_y = y;
    m_direction = direction;
    return true;
  }

  // The end of a floating entity as the host laid it out: its end point and its end
  // azimuth, as a direction.
  bool readBack(IGrdxAlignmentEntity* e) {
    CComVariant end;
    double azimuth = 0;
    HRESULT hr = E_FAIL;
    if (CComQIPtr<IGrdxAlignmentLine> line(e); line) {
      hr = line->get_EndPoint(&end);
      if (SUCCEEDED(hr)) hr = line->get_Direction(&azimuth);
    } else if (CComQIPtr<IGrdxAlignmentArc> arc(e); arc) {
      hr = arc->get_EndPoint(&end);
      if (SUCCEEDED(hr)) hr = arc->get_EndDirection(&azimuth);
    } else if (CComQIPtr<IGrdxAlignmentSpiral> spiral(e); spiral) {
      hr = spiral->get_EndPoint(&end);
      if (SUCCEEDED(hr)) hr = spiral->get_EndDirection(&azimuth);
    }
    std::vector<double> xy;
    if (FAILED(hr) || FAILED(pwcom::readDoubleArray(end, &xy)) || xy.size() < 2) return false;
    return took(e, xy[0], xy[1], velmlib::directionFromAzimuth(azimuth));
  }

  IGrdxAlignment* m_alignment;
  IGrdxAlignmentEntities* m_entities;
  velmlib::LineIntersection m_intersect;
  LONG m_previous = 0;
  double m_x = 0, m_y = 0, m_direction = 0;
  int m_count = 0;
};

}  // namespace

CComVariant hostPoint(double x, double y) {
  CComVariant v;
  const double values[3] = {x, y, 0.0};
  pwcom::makeDoubleArray(values, 3, &v);
  return v;
}

int drawElementsFloating(IGrdxAlignment* alignment, const std::vector<const taxel*>& records, double startStation,
                         velmlib::LineIntersection intersect) {
  CComPtr<IGrdxAlignmentEntities> entities;
  if (!alignment || FAILED(alignment->get_Entities(&entities)) || !entities) return 0;
  alignment->put_StartingStation(startStation);
  if (records.empty()) return 0;
  return Drawer(alignment, entities, intersect).draw(records, startStation);
}

int drawTangentPolygon(IGrdxAlignment* alignment, const std::vector<tvert*>& pis,
                       const std::function<void(size_t)>& refused) {
  CComPtr<IGrdxAlignmentEntities> entities;
  if (!alignment || FAILED(alignment->get_Entities(&entities)) || !entities) return 0;
  // The sides of the polygon; each record keeps the id of the line that leaves it.
  for (size_t j = 0; j + 1 < pis.size(); ++j) {
    CComPtr<IGrdxAlignmentEntity> line;
    LONG id = 0;
    if (SUCCEEDED(
            entities->AddFixedLine(hostPoint(pis[j]->x, pis[j]->y), hostPoint(pis[j + 1]->x, pis[j + 1]->y), &line)) &&
        line)
      line->get_Id(&id);
    pis[j]->entityid = static_cast<std::int32_t>(id);
  }

  int requests = 0;
  double step = velmlib::kFirstHorizontalStep;
  for (size_t k = 1; k + 1 < pis.size(); ++k) {
    tvert& v = *pis[k];
    if (!(v.lin > 0 || v.radius > 0 || v.lout > 0)) continue;
    const LONG before = pis[k - 1]->entityid, after = v.entityid;
    // A side the host did not draw leaves the PI next to it a plain angle.
    if (before == 0 || after == 0) continue;
    const velmlib::CurveRequests r =
        velmlib::requestHorizontalCurve(*pis[k - 1], v, *pis[k + 1], &step, [&](const tvert& c) {
          const VARIANT_BOOL beyond = c.bigturn == 1.0 ? VARIANT_TRUE : VARIANT_FALSE;
          HRESULT hr = E_FAIL;
          if (std::fabs(c.lin) < velmlib::kNoSpiral && std::fabs(c.lout) < velmlib::kNoSpiral)
            hr = entities->AddFreeCurve(before, after, kGrdxCurveByRadius, c.radius, beyond, kGrdxArcCircular, nullptr);
          else
            hr = entities->AddFreeSCS(before, after, c.lin, c.radius, c.lout, beyond, kGrdxSpiralClothoid, nullptr,
                                      std::fabs(c.r2in), std::fabs(c.r2out));
          return SUCCEEDED(hr);
        });
    requests += r.requests;
    if (!r.created && refused) refused(k);
  }
  return requests;
}

}  // namespace velm
