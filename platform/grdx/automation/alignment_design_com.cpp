/*
 * Serves the design speeds of an alignment, its polyline image and some edits and queries on its
 * plan geometry. The COM objects hold an object id, and for one speed its position, and look the
 * data up again when asked instead of keeping a copy. Design speed calls run through withSpeeds,
 * which loads the whole design, lets a lambda work on the list and stores the design again if
 * asked to. The polyline image is made in two steps: vertices and bulges are gathered while the
 * alignment is read, then the polyline is built and added to the same database.
 */
#include "grdx/automation/alignment_design_com.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "grdx/model/alignment_design.h"
#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/geom/plane.h"
#include "grdx/model/terrain_values.h"
#include "pwsdk/database.h"

namespace grdx {
namespace {

// A design speed of more than this is no road's, km/h.
constexpr double kMaxDesignSpeed = 1000.0;
// Most pieces one spiral of the polyline image is cut into.
constexpr int kMaxSpiralPieces = 10000;

// Converts by COM's own rules, so a number held in another VARIANT type is accepted as well. The
// range is not checked here: a negative position comes through, and the callers test it.
bool positionOf(const VARIANT& index, LONG* position) {
  CComVariant number;
  if (FAILED(VariantChangeType(&number, &index, 0, VT_I4))) return false;
  *position = number.lVal;
  return true;
}

// Runs f on a list in memory. If f fails, or write is false, nothing is stored and changes to the
// list are dropped; otherwise the whole design is written back and f's own result is passed on.
HRESULT withSpeeds(PwDbObjectId alignment, bool write,
                   const std::function<HRESULT(std::vector<DesignSpeed>&, const geom::HorizontalAlignment&)>& f) {
  AlignmentDesign design;
  if (!readAlignmentDesign(alignment, &design)) return E_FAIL;
  geom::HorizontalAlignment plan;
  // The plan is copied out, so f and the write that may follow run after this read has ended.
  readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    plan = a.geometry();
    return S_OK;
  });
  const HRESULT hr = f(design.designSpeeds, plan);
  if (FAILED(hr) || !write) return hr;
  return writeAlignmentDesign(alignment, design) == Pwdb::eOk ? hr : E_FAIL;
}

// Remembers a position, not a station. When an earlier entry is removed, the object for position 2
// answers for what was entry 3; once the position lies past the end, its calls give E_FAIL.
class DesignSpeedItem : public ComObject<IGrdxDesignSpeed> {
 public:
  DesignSpeedItem(PwDbObjectId alignment, std::size_t index) : m_alignment(alignment), m_index(index) {}
  HRESULT get_Station(double* station) override { return get(station, &DesignSpeed::station); }
  HRESULT get_Value(double* speed) override { return get(speed, &DesignSpeed::speed); }
  HRESULT put_Value(double speed) override {
    // The finite test is needed for NaN, which would pass both comparisons. 0 and the limit itself
    // are accepted.
    if (!std::isfinite(speed) || speed < 0 || speed > kMaxDesignSpeed) return E_INVALIDARG;
    return withSpeeds(m_alignment, true, [&](std::vector<DesignSpeed>& speeds, const geom::HorizontalAlignment&) {
      if (m_index >= speeds.size()) return E_FAIL;
      speeds[m_index].speed = speed;
      return S_OK;
    });
  }

 private:
  // The member pointer picks the field, so both getters share one lookup. On failure the output
  // keeps its old value.
  HRESULT get(double* out, double DesignSpeed::*field) {
    if (!out) return E_POINTER;
    return withSpeeds(m_alignment, false, [&](std::vector<DesignSpeed>& speeds, const geom::HorizontalAlignment&) {
      if (m_index >= speeds.size()) return E_FAIL;
      *out = speeds[m_index].*field;
      return S_OK;
    });
  }

  PwDbObjectId m_alignment;
  std::size_t m_index;
};

class DesignSpeeds : public ComObject<IGrdxDesignSpeeds> {
 public:
  explicit DesignSpeeds(PwDbObjectId alignment) : m_alignment(alignment) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return withSpeeds(m_alignment, false, [&](std::vector<DesignSpeed>& speeds, const geom::HorizontalAlignment&) {
      *count = static_cast<LONG>(speeds.size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, IGrdxDesignSpeed** speed) override {
    if (!speed) return E_POINTER;
    *speed = nullptr;
    // Checking against the count here makes a bad position E_INVALIDARG at once, where the item
    // itself would answer E_FAIL later.
    LONG count = 0;
    const HRESULT hr = get_Count(&count);
    if (FAILED(hr)) return hr;
    if (index < 0 || index >= count) return E_INVALIDARG;
    return handOut<IGrdxDesignSpeed>(new DesignSpeedItem(m_alignment, static_cast<std::size_t>(index)), speed);
  }
  HRESULT Add(double station, IGrdxDesignSpeed** speed) override {
    if (speed) *speed = nullptr;
    std::size_t at = 0;
    const HRESULT hr =
        withSpeeds(m_alignment, true, [&](std::vector<DesignSpeed>& speeds, const geom::HorizontalAlignment& plan) {
          // A station may lie a tolerance outside the ends and is stored as given, not moved to
          // the end. NaN has to be refused first, since it would pass both comparisons and spoil
          // the station order that the search below relies on.
          if (!std::isfinite(station) || station < plan.startStation() - geom::kStationTolerance ||
              station > plan.endStation() + geom::kStationTolerance)
            return E_INVALIDARG;
          // Finds the first entry with a greater station: adding 100 to 0, 100, 100, 200 gives
          // position 3, behind its equals.
          const auto place = std::upper_bound(speeds.begin(), speeds.end(), station,
                                              [](double s, const DesignSpeed& d) { return s < d.station; });
          // Taken before the insertion, which invalidates the iterator.
          at = static_cast<std::size_t>(place - speeds.begin());
          speeds.insert(place, DesignSpeed{station, 0.0});
          return S_OK;
        });
    // A caller may pass null for the new item; the speed has been stored by then.
    if (FAILED(hr) || !speed) return hr;
    return handOut<IGrdxDesignSpeed>(new DesignSpeedItem(m_alignment, at), speed);
  }
  HRESULT Remove(VARIANT index) override {
    LONG position = 0;
    if (!positionOf(index, &position)) return E_INVALIDARG;
    return withSpeeds(m_alignment, true, [&](std::vector<DesignSpeed>& speeds, const geom::HorizontalAlignment&) {
      if (position < 0 || static_cast<std::size_t>(position) >= speeds.size()) return E_INVALIDARG;
      speeds.erase(speeds.begin() + position);
      return S_OK;
    });
  }

 private:
  PwDbObjectId m_alignment;
};

// Releasing this object leaves the polyline in the drawing; Delete is what erases it.
class Polyline : public ComObject<IPwPolyline> {
 public:
  explicit Polyline(PwDbObjectId id) : m_id(id) {}
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Coordinates(VARIANT* coordinates) override {
    if (!coordinates) return E_POINTER;
    return readObject<PwDbPolyline>(m_id, [&](PwDbPolyline& p) {
      std::vector<double> xy;
      for (unsigned k = 0; k < p.numVerts(); ++k) {
        PwGePoint2d v;
        p.getPointAt(k, v);
        xy.push_back(v.x);
        xy.push_back(v.y);
      }
      return pwcom::makeDoubleArray(xy.data(), xy.size(), coordinates);
    });
  }
  HRESULT get_Elevation(double* elevation) override {
    if (!elevation) return E_POINTER;
    return readObject<PwDbPolyline>(m_id, [&](PwDbPolyline& p) {
      *elevation = p.elevation();
      return S_OK;
    });
  }
  HRESULT GetBulge(LONG index, double* bulge) override {
    if (!bulge) return E_POINTER;
    return readObject<PwDbPolyline>(m_id, [&](PwDbPolyline& p) {
      if (index < 0 || static_cast<unsigned>(index) >= p.numVerts()) return E_INVALIDARG;
      return p.getBulgeAt(static_cast<unsigned>(index), *bulge) == Pwdb::eOk ? S_OK : E_FAIL;
    });
  }
  HRESULT Delete() override {
    return writeObject<PwDbPolyline>(m_id, [&](PwDbPolyline& p) { return statusOf(p.erase()); });
  }

 private:
  PwDbObjectId m_id;
};

// How many arcs a spiral becomes so that none strays more than the tolerance: an arc of
// the mean curvature over a length l departs from a clothoid by about l^3 |dk/ds| / 48.
int spiralPieces(const geom::Element& e) {
  // A clothoid's curvature changes evenly, so one rate holds for its whole length. From straight
  // to radius 300 over 60 the rate is 1/18000, l is the cube root of 864, about 9.52, and 60 / l
  // is about 6.3 pieces before boundedCount makes it a whole number.
  const double rate = std::fabs(e.endCurvature() - e.startCurvature()) / e.length();
  // Equal curvature at both ends is a plain arc or line, exact in one piece, and would divide by
  // zero below.
  if (rate == 0.0) return 1;
  const double l = std::cbrt(48.0 * kGrdxPolylineSpiralTolerance / rate);
  return geom::boundedCount(e.length() / l, 1, kMaxSpiralPieces);
}

}  // namespace

HRESULT makeDesignSpeeds(PwDbObjectId alignment, IGrdxDesignSpeeds** out) {
  return handOut<IGrdxDesignSpeeds>(new DesignSpeeds(alignment), out);
}

HRESULT alignmentPointWithin(PwDbObjectId alignment, double station, double offset, double tolerance,
                             double* easting, double* northing, double* bearing) {
  if (!std::isfinite(tolerance) || tolerance < 0) return E_INVALIDARG;
  return readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    const geom::HorizontalAlignment& plan = a.geometry();
    double s = station;
    // Only stations within the tolerance are moved to the end. With a start of 100 and a tolerance
    // of 0.5, 99.6 becomes 100, while 99.4 stays as it is for pointAt to judge. A tolerance of 0
    // moves nothing.
    if (s < plan.startStation() && s >= plan.startStation() - tolerance) s = plan.startStation();
    if (s > plan.endStation() && s <= plan.endStation() + tolerance) s = plan.endStation();
    geom::Pose pose;
    if (!plan.pointAt(s, offset, &pose)) return E_INVALIDARG;
    // Each output may be null, and none is written when the point cannot be found.
    if (easting) *easting = pose.point.x;
    if (northing) *northing = pose.point.y;
    if (bearing) *bearing = geom::azimuthOf(pose.direction);
    return S_OK;
  });
}

HRESULT alignmentReferencePoint(PwDbObjectId alignment, VARIANT* point) {
  if (!point) return E_POINTER;
  return readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    // The first entity of the chain counts here, which need not be the first in the entity list.
    const std::vector<int> chain = a.geometry().chain();
    if (chain.empty()) return E_FAIL;
    const geom::Point2 p = a.geometry().entity(chain.front())->start().point;
    return givePoint(p.x, p.y, 0.0, point);
  });
}

HRESULT removeAlignmentEntity(PwDbObjectId alignment, const VARIANT& index) {
  LONG position = 0;
  if (!positionOf(index, &position)) return E_INVALIDARG;
  return writeObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    // Edits a copy; the alignment changes only when setGeometry is given the finished plan.
    std::vector<geom::AlignmentEntity> entities = a.geometry().entities();
    if (position < 0 || static_cast<std::size_t>(position) >= entities.size()) return E_INVALIDARG;
    const int gone = entities[static_cast<std::size_t>(position)].id;
    entities.erase(entities.begin() + position);
    // Neighbours are not joined across the gap: taking 2 out of 1-2-3 leaves 1 with nothing after
    // it and 3 with nothing before it.
    for (geom::AlignmentEntity& e : entities) {
      if (e.before == gone) e.before = 0;
      if (e.after == gone) e.after = 0;
    }
    geom::HorizontalAlignment plan = a.geometry();
    // The identifier counter is handed on unchanged, so removing an entity does not set it back.
    plan.restore(std::move(entities), plan.nextId());
    return statusOf(a.setGeometry(std::move(plan)));
  });
}

HRESULT makeAlignmentPolyline(PwDbObjectId alignment, IPwPolyline** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::vector<PwGePoint2d> points;
  std::vector<double> bulges;
  std::wstring layer;
  const HRESULT hr = readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    layer = a.layerName();
    for (int id : a.geometry().chain())
      for (const geom::Piece& piece : a.geometry().entity(id)->pieces) {
        const geom::Element& e = piece.element;
        // Lines and arcs have constant curvature, so one polyline segment renders them exactly.
        const int n = e.kind() == geom::ElementKind::Spiral ? spiralPieces(e) : 1;
        for (int k = 0; k < n; ++k) {
          // Both limits come from k directly, so no rounding error builds up from piece to piece.
          const double s0 = e.length() * k / n, s1 = e.length() * (k + 1) / n;
          const geom::Pose at = e.poseAt(s0);
          // The turn over the piece: the mean curvature times its length.
          const double turn = (e.curvatureAt(s0) + e.curvatureAt(s1)) / 2.0 * (s1 - s0);
          points.emplace_back(at.point.x, at.point.y);
          // A bulge is the tangent of a quarter of the turn, positive to the left: a left quarter
          // circle gives tan(pi/8), about 0.414, and a line gives 0.
          bulges.push_back(std::tan(turn / 4.0));
        }
      }
    // This also guards chain.back() below, which needs a chain that is not empty.
    if (points.empty()) return E_FAIL;
    const std::vector<int> chain = a.geometry().chain();
    const geom::Point2 end = a.geometry().entity(chain.back())->end().point;
    // Each segment added only its start, so the last end is still due. No segment leaves it, hence
    // bulge 0, which keeps both arrays equally long for the loop below.
    points.emplace_back(end.x, end.y);
    bulges.push_back(0.0);
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  auto* polyline = new PwDbPolyline(static_cast<unsigned>(points.size()));
  for (std::size_t k = 0; k < points.size(); ++k)
    polyline->addVertexAt(static_cast<unsigned>(k), points[k], bulges[k], -1.0, -1.0);
  PwDbObjectId id;
  // Until it is appended the polyline belongs to this function and must be deleted on failure. A
  // refused layer ends the test before anything is added to the drawing. Once appended, it is
  // closed and no longer deleted here.
  if (polyline->setLayer(layer.c_str()) != Pwdb::eOk || appendToModelSpace(alignment.database(), polyline, &id) != Pwdb::eOk) {
    delete polyline;
    return E_FAIL;
  }
  polyline->close();
  return handOut<IPwPolyline>(new Polyline(id), out);
}

}  // namespace grdx
