// Alignment entities and their pieces.
#include <cfloat>
#include <cmath>

#include "grdx/automation/alignment_design_com.h"
#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/creation_entities.h"
#include "grdx/model/refusal.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

using geom::Element;
using geom::ElementKind;

// The host reports an infinite radius as the largest double.
constexpr double kInfiniteRadius = DBL_MAX;
// A fixed arc's chord may exceed its diameter by this much, m.
constexpr double kDiameterTolerance = 1e-9;

// One piece of one entity of one alignment.
struct PieceRef {
  PwDbObjectId alignment;
  // Identifies the entity by id and not by list position, so the reference still names the same
  // entity after others are removed.
  int entityId = 0;
  // Counted from 0 within the entity. Objects that stand for a whole entity keep 0 here, which for
  // a single line, arc or spiral is its one piece.
  int piece = 0;
};

// Runs f on the piece's element with the station at which the piece starts (the entity
// must lie in the alignment's chain for the station; else the station is the start
// station plus the pieces before it in its entity).
template <typename F>
HRESULT withPiece(const PieceRef& ref, F&& f) {
  // The geometry, the entity and the piece handed to f are references into the alignment being
  // read, so f must copy out what it needs and keep none of them.
  return readObject<GrdxDbAlignment>(ref.alignment, [&](GrdxDbAlignment& a) -> HRESULT {
    const geom::HorizontalAlignment& g = a.geometry();
    const geom::AlignmentEntity* e = g.entity(ref.entityId);
    // An object can outlive its entity. Once the entity or the piece is gone, the call fails here
    // instead of reading past the list.
    if (!e || ref.piece < 0 || static_cast<size_t>(ref.piece) >= e->pieces.size()) return E_FAIL;
    double station = g.startStation();
    // The result is not tested on purpose of the rule above: an entity outside the chain keeps the
    // start station set one line earlier.
    g.entityStation(ref.entityId, &station);
    // Adds the pieces that come before this one. In an entity that starts at 500 with pieces of
    // 40, 100 and 40, piece 2 starts at 640.
    for (int k = 0; k < ref.piece; ++k) station += e->pieces[static_cast<size_t>(k)].element.length();
    return f(e->pieces[static_cast<size_t>(ref.piece)], station);
  });
}

// The counterpart of withPiece for questions about the entity as a whole: it ignores ref.piece and
// gives E_FAIL when the id is no longer there.
template <typename F>
HRESULT withEntity(const PieceRef& ref, F&& f) {
  return readObject<GrdxDbAlignment>(ref.alignment, [&](GrdxDbAlignment& a) -> HRESULT {
    const geom::AlignmentEntity* e = a.geometry().entity(ref.entityId);
    return e ? f(a.geometry(), *e) : E_FAIL;
  });
}

// Drops the sign, which carries the turn direction: -0.004 gives 250. Only a curvature of exactly
// 0 counts as straight; a tiny one gives a large finite radius.
double hostRadius(double curvature) { return curvature == 0.0 ? kInfiniteRadius : 1.0 / std::fabs(curvature); }

// Bottom layer of the object classes. The templates below stack methods on it, each inheriting
// this constructor, so a class is put together by naming its layers. They must write this->m_ref,
// because a name in a base that depends on a template parameter is not found otherwise.
template <typename Base>
class WithRef : public Base {
 public:
  explicit WithRef(PieceRef ref) : m_ref(ref) {}

 protected:
  PieceRef m_ref;
};

// What every piece answers: its ends, its length and the station it starts at.
template <typename Base>
class PieceMethods : public Base {
 public:
  using Base::Base;
  // Plan geometry has no height, so the elevation given out is 0 here and in the other points.
  HRESULT get_StartPoint(VARIANT* p) override {
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      return givePoint(x.element.start().point.x, x.element.start().point.y, 0, p);
    });
  }
  HRESULT get_EndPoint(VARIANT* p) override {
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      return givePoint(x.element.end().point.x, x.element.end().point.y, 0, p);
    });
  }
  HRESULT get_Length(double* length) override {
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) { return giveReal(x.element.length(), length); });
  }
  // The station is worked out by withPiece at each call, so it follows changes to the pieces
  // before it.
  HRESULT get_StartStation(double* station) override {
    return withPiece(this->m_ref, [&](const geom::Piece&, double s) { return giveReal(s, station); });
  }
};

// A curved piece answers the direction at each of its ends besides.
template <typename Base>
class CurvedPieceMethods : public PieceMethods<Base> {
 public:
  using PieceMethods<Base>::PieceMethods;
  // Inside the geometry a direction is an angle counterclockwise from east, as atan2 gives it in
  // AddFixedCurve; callers get an azimuth clockwise from north. Due east is 0 inside and pi/2
  // outside.
  HRESULT get_StartDirection(double* azimuth) override {
    return withPiece(this->m_ref,
                     [&](const geom::Piece& x, double) { return giveReal(geom::azimuthOf(x.element.start().direction), azimuth); });
  }
  HRESULT get_EndDirection(double* azimuth) override {
    return withPiece(this->m_ref,
                     [&](const geom::Piece& x, double) { return giveReal(geom::azimuthOf(x.element.end().direction), azimuth); });
  }
};

template <typename Base>
class LineMethods : public PieceMethods<Base> {
 public:
  using PieceMethods<Base>::PieceMethods;
  // A line keeps one direction, so its start speaks for all of it.
  HRESULT get_Direction(double* azimuth) override {
    return withPiece(this->m_ref,
                     [&](const geom::Piece& x, double) { return giveReal(geom::azimuthOf(x.element.start().direction), azimuth); });
  }
};

template <typename Base>
class ArcMethods : public CurvedPieceMethods<Base> {
 public:
  using CurvedPieceMethods<Base>::CurvedPieceMethods;
  HRESULT get_CenterPoint(VARIANT* p) override {
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      const geom::Point2 c = x.element.centre();
      return givePoint(c.x, c.y, 0, p);
    });
  }
  HRESULT get_Radius(double* radius) override {
    // The curvature is the same all along an arc, so the start value gives its radius.
    return withPiece(this->m_ref,
                     [&](const geom::Piece& x, double) { return giveReal(hostRadius(x.element.startCurvature()), radius); });
  }
  HRESULT get_Clockwise(VARIANT_BOOL* clockwise) override {
    if (!clockwise) return E_POINTER;
    // Negative curvature turns right, which is clockwise; AddFixedCurve sets the sign by the same
    // rule.
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      *clockwise = x.element.startCurvature() < 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }
};

// The two ends of a spiral differ in curvature, so its answers are drawn from both, or from the
// element as a whole, and not from the start alone as for an arc.
template <typename Base>
class SpiralMethods : public CurvedPieceMethods<Base> {
 public:
  using CurvedPieceMethods<Base>::CurvedPieceMethods;
  HRESULT get_RadiusIn(double* radius) override {
    return withPiece(this->m_ref,
                     [&](const geom::Piece& x, double) { return giveReal(hostRadius(x.element.startCurvature()), radius); });
  }
  HRESULT get_RadiusOut(double* radius) override {
    return withPiece(this->m_ref,
                     [&](const geom::Piece& x, double) { return giveReal(hostRadius(x.element.endCurvature()), radius); });
  }
  HRESULT get_A(double* parameter) override {
    return withPiece(this->m_ref,
                     [&](const geom::Piece& x, double) { return giveReal(x.element.clothoidParameter(), parameter); });
  }
  HRESULT get_Compound(VARIANT_BOOL* compound) override {
    if (!compound) return E_POINTER;
    // Tested against exactly 0, so a very flat but curved end still counts as curved.
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      *compound = x.element.startCurvature() != 0 && x.element.endCurvature() != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }
  HRESULT get_CurveSide(LONG* side) override {
    if (!side) return E_POINTER;
    // Compares magnitudes, so the turn direction does not matter: 0 to -0.004 gets sharper and is
    // "in", just as 0 to 0.004 is. Equal magnitudes give "out".
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      *side = std::fabs(x.element.endCurvature()) > std::fabs(x.element.startCurvature()) ? kGrdxCurveSideIn
                                                                                          : kGrdxCurveSideOut;
      return S_OK;
    });
  }
  HRESULT get_TurnDirection(LONG* direction) override {
    if (!direction) return E_POINTER;
    // Asks the element, since the curvature at a straight end is 0 and tells no side.
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      *direction = x.element.turnsLeft() ? kGrdxTurnLeft : kGrdxTurnRight;
      return S_OK;
    });
  }
  HRESULT get_SpiralDefinition(LONG* definition) override {
    if (!definition) return E_POINTER;
    // The definition is stored with the piece and not derived from its geometry.
    return withPiece(this->m_ref, [&](const geom::Piece& x, double) {
      *definition = x.spiralDefinition;
      return S_OK;
    });
  }
};

// Declared ahead because SubEntity calls it, while its body needs the classes that are built from
// EntityMethods.
HRESULT makePiece(const PieceRef& ref, IDispatch** out);

// Top layer, added to a lone piece or directly to WithRef for a group. In a line, arc or spiral
// entity, both interfaces declare get_Length and get_StartStation with the same signature, so the
// overrides here answer for both.
template <typename Base>
class EntityMethods : public Base {
 public:
  using Base::Base;
  HRESULT get_Type(LONG* type) override {
    if (!type) return E_POINTER;
    return withEntity(this->m_ref, [&](const geom::HorizontalAlignment&, const geom::AlignmentEntity& e) {
      *type = static_cast<LONG>(e.type);
      return S_OK;
    });
  }
  // Answered from the reference without opening the alignment, so it still works after the entity
  // has been removed.
  HRESULT get_Id(LONG* id) override {
    if (!id) return E_POINTER;
    *id = this->m_ref.entityId;
    return S_OK;
  }
  HRESULT get_EntityBefore(LONG* id) override {
    if (!id) return E_POINTER;
    return withEntity(this->m_ref, [&](const geom::HorizontalAlignment&, const geom::AlignmentEntity& e) {
      *id = e.before;
      return S_OK;
    });
  }
  HRESULT get_EntityAfter(LONG* id) override {
    if (!id) return E_POINTER;
    return withEntity(this->m_ref, [&](const geom::HorizontalAlignment&, const geom::AlignmentEntity& e) {
      *id = e.after;
      return S_OK;
    });
  }
  // The length of the whole entity; in a group this differs from the length of a single piece.
  HRESULT get_Length(double* length) override {
    return withEntity(this->m_ref, [&](const geom::HorizontalAlignment&, const geom::AlignmentEntity& e) {
      return giveReal(e.length(), length);
    });
  }
  HRESULT get_StartStation(double* station) override {
    // Piece 0 starts where the entity starts, so withPiece adds nothing to the entity's own
    // station.
    PieceRef first = this->m_ref;
    first.piece = 0;
    return withPiece(first, [&](const geom::Piece&, double s) { return giveReal(s, station); });
  }
  HRESULT get_SubEntityCount(LONG* count) override {
    if (!count) return E_POINTER;
    return withEntity(this->m_ref, [&](const geom::HorizontalAlignment&, const geom::AlignmentEntity& e) {
      *count = static_cast<LONG>(e.pieces.size());
      return S_OK;
    });
  }
  HRESULT SubEntity(LONG index, IDispatch** piece) override {
    if (!piece) return E_POINTER;
    *piece = nullptr;
    PieceRef ref = this->m_ref;
    // The index is not checked here; makePiece refuses a negative one or one past the last piece.
    ref.piece = static_cast<int>(index);
    return makePiece(ref, piece);
  }
};

// A single line, arc or spiral is an entity and its own piece at once.
using LineEntity = EntityMethods<LineMethods<WithRef<ComObject<IGrdxAlignmentEntity, IGrdxAlignmentLine>>>>;
using ArcEntity = EntityMethods<ArcMethods<WithRef<ComObject<IGrdxAlignmentEntity, IGrdxAlignmentArc>>>>;
using SpiralEntity = EntityMethods<SpiralMethods<WithRef<ComObject<IGrdxAlignmentEntity, IGrdxAlignmentSpiral>>>>;
using GroupEntity = EntityMethods<WithRef<ComObject<IGrdxAlignmentEntity>>>;
using LinePiece = LineMethods<WithRef<ComObject<IGrdxAlignmentLine>>>;
using ArcPiece = ArcMethods<WithRef<ComObject<IGrdxAlignmentArc>>>;
using SpiralPiece = SpiralMethods<WithRef<ComObject<IGrdxAlignmentSpiral>>>;

// Reads the piece count and kind first and creates the object after that read has ended. A
// position out of range gives E_INVALIDARG, a missing entity E_FAIL.
HRESULT makePiece(const PieceRef& ref, IDispatch** out) {
  ElementKind kind = ElementKind::Line;
  int pieces = 0;
  const HRESULT hr = withEntity(ref, [&](const geom::HorizontalAlignment&, const geom::AlignmentEntity& e) {
    pieces = static_cast<int>(e.pieces.size());
    if (ref.piece < 0 || ref.piece >= pieces) return E_INVALIDARG;
    kind = e.pieces[static_cast<size_t>(ref.piece)].element.kind();
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  // An entity with one piece is handed out as the entity object, so that the piece answers the
  // entity interface too. The smart pointer drops its reference on return, and the caller keeps
  // the one from QueryInterface.
  if (pieces == 1) {
    CComPtr<IGrdxAlignmentEntity> self;
    const HRESULT made = makeEntity(ref.alignment, ref.entityId, &self);
    if (FAILED(made)) return made;
    return self.QueryInterface(out);
  }
  switch (kind) {
    case ElementKind::Line: return handOut<IDispatch>(static_cast<IGrdxAlignmentLine*>(new LinePiece(ref)), out);
    case ElementKind::Arc: return handOut<IDispatch>(static_cast<IGrdxAlignmentArc*>(new ArcPiece(ref)), out);
    case ElementKind::Spiral: return handOut<IDispatch>(static_cast<IGrdxAlignmentSpiral*>(new SpiralPiece(ref)), out);
  }
  // Reached only by an element kind without a case above; a new kind needs its own piece class and
  // case.
  return E_FAIL;
}

// The position used by Item and Remove is the place in the entity list and shifts when an earlier
// entity is removed; the id used by EntityAtId and the previousId arguments does not. Fixed
// entities are built here and stored through add, while floating and free ones are left to
// functions that take the same arguments.
class Entities : public ComObject<IGrdxAlignmentEntities> {
 public:
  explicit Entities(PwDbObjectId alignment) : m_alignment(alignment) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readObject<GrdxDbAlignment>(m_alignment, [&](GrdxDbAlignment& a) {
      *count = static_cast<LONG>(a.geometry().entities().size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, IGrdxAlignmentEntity** entity) override {
    if (!entity) return E_POINTER;
    *entity = nullptr;
    int id = 0;
    // Turns the position into an id, and the object is then made from the id. It therefore stays
    // with its entity when positions shift later.
    const HRESULT hr = readObject<GrdxDbAlignment>(m_alignment, [&](GrdxDbAlignment& a) {
      const auto& list = a.geometry().entities();
      if (index < 0 || static_cast<size_t>(index) >= list.size()) return E_INVALIDARG;
      id = list[static_cast<size_t>(index)].id;
      return S_OK;
    });
    return FAILED(hr) ? hr : makeEntity(m_alignment, id, entity);
  }
  HRESULT EntityAtId(LONG id, IGrdxAlignmentEntity** entity) override {
    if (!entity) return E_POINTER;
    *entity = nullptr;
    // An id that is not in the alignment comes back as E_INVALIDARG from makeEntity.
    return makeEntity(m_alignment, static_cast<int>(id), entity);
  }
  HRESULT AddFixedLine(VARIANT startPoint, VARIANT endPoint, IGrdxAlignmentEntity** line) override {
    if (line) *line = nullptr;
    geom::Point2 a, b;
    if (FAILED(takePoint(startPoint, &a.x, &a.y)) || FAILED(takePoint(endPoint, &b.x, &b.y))) return E_INVALIDARG;
    // Points closer than the tolerance would give a line with no usable direction.
    if (geom::distance(a, b) < geom::kPointTolerance) return E_INVALIDARG;
    // Asked after the arguments are checked, so bad input gives E_INVALIDARG even while calls are
    // being refused. Nothing has been changed at this point.
    if (refusedNow("AddFixedLine")) return E_FAIL;
    geom::AlignmentEntity e;
    e.type = geom::EntityType::Line;
    e.pieces = {geom::Piece{Element::line(a, b), 0}};
    return add(e, line);
  }
  HRESULT AddFixedCurve(VARIANT startPoint, VARIANT endPoint, double radius, VARIANT_BOOL clockwise,
                        IGrdxAlignmentEntity** curve) override {
    if (curve) *curve = nullptr;
    geom::Point2 a, b;
    if (FAILED(takePoint(startPoint, &a.x, &a.y)) || FAILED(takePoint(endPoint, &b.x, &b.y))) return E_INVALIDARG;
    // The sign of the radius is ignored; the turn direction comes from the clockwise argument
    // alone.
    const double r = std::fabs(radius), chord = geom::distance(a, b);
    // A half circle's chord comes out a rounding error longer than its diameter.
    if (!(r > 0) || !std::isfinite(r) || chord < geom::kPointTolerance || chord > 2 * r + kDiameterTolerance)
      return E_INVALIDARG;
    if (refusedNow("AddFixedCurve")) return E_FAIL;
    // The shorter arc: it sweeps 2*asin(c/2R); its start tangent leans that half angle
    // off the chord, to the right for a left turn.
    const double sweep = 2.0 * std::asin(std::min(1.0, chord / (2 * r)));
    // Example: from (0,0) to (100,0) with radius 100, turning left, c/2R is 0.5, so the sweep is
    // 1.0472, the start direction -0.5236 and the arc length 104.72. Turning right, the start
    // direction is +0.5236. Since asin gives at most pi/2, the sweep is at most half a circle.
    const double chordDirection = std::atan2(b.y - a.y, b.x - a.x);
    const double k = clockwise != VARIANT_FALSE ? -1.0 / r : 1.0 / r;
    const double start = chordDirection - (k > 0 ? sweep / 2 : -sweep / 2);
    // Lays the arc out from its start to obtain the direction at its end.
    const Element laid = Element::laidOut({a, start}, r * sweep, k, k);
    geom::AlignmentEntity e;
    e.type = geom::EntityType::Arc;
    // Puts b itself in place of the computed end point, so that rounding does not move the end the
    // caller gave and an entity that starts at b meets it.
    e.pieces = {geom::Piece{Element::restored(laid.start(), {b, laid.end().direction}, laid.length(), k, k), 0}};
    return add(e, curve);
  }
  // This and the other floating and free calls check nothing here; the functions they pass to
  // decide on the values and the result.
  HRESULT AddFloatingLine(LONG previousId, double length, IGrdxAlignmentEntity** line) override {
    return addFloatingLine(m_alignment, previousId, length, line);
  }
  HRESULT AddFloatingCurve(LONG previousId, double radius, LONG valueKind, double value, VARIANT_BOOL clockwise,
                           IGrdxAlignmentEntity** curve) override {
    return addFloatingCurve(m_alignment, previousId, radius, valueKind, value, clockwise, curve);
  }
  HRESULT AddFloatingSpiral(LONG previousId, VARIANT startPoint, VARIANT pi, double radius, double length,
                            LONG curveSide, VARIANT_BOOL clockwise, LONG definition,
                            IGrdxAlignmentEntity** spiral) override {
    return addFloatingSpiral(m_alignment, previousId, startPoint, pi, radius, length, curveSide, clockwise, definition,
                             spiral);
  }
  HRESULT AddFloatingSpiralCompound(LONG previousId, VARIANT startPoint, VARIANT pi, double radiusIn, double radiusOut,
                                    double length, VARIANT_BOOL clockwise, LONG definition,
                                    IGrdxAlignmentEntity** spiral) override {
    return addFloatingSpiralCompound(m_alignment, previousId, startPoint, pi, radiusIn, radiusOut, length, clockwise,
                                     definition, spiral);
  }
  HRESULT AddFreeCurve(LONG lineBefore, LONG lineAfter, LONG valueKind, double value, VARIANT_BOOL beyondHalfTurn,
                       LONG definition, IGrdxAlignmentEntity** curve) override {
    return addFreeCurve(m_alignment, lineBefore, lineAfter, valueKind, value, beyondHalfTurn, definition, curve);
  }
  HRESULT AddFreeSCS(LONG lineBefore, LONG lineAfter, double spiralInLength, double radius, double spiralOutLength,
                     VARIANT_BOOL beyondHalfTurn, LONG definition, IGrdxAlignmentEntity** group, double flatRadiusIn,
                     double flatRadiusOut) override {
    return addFreeSCS(m_alignment, lineBefore, lineAfter, spiralInLength, radius, spiralOutLength, beyondHalfTurn,
                      definition, group, flatRadiusIn, flatRadiusOut);
  }
  HRESULT Remove(VARIANT index) override { return removeAlignmentEntity(m_alignment, index); }

 private:
  // Stores a finished entity and reads the id it was given. The object is made only after the
  // write has ended, because makeEntity opens the alignment again.
  HRESULT add(const geom::AlignmentEntity& e, IGrdxAlignmentEntity** out) {
    int id = 0;
    const HRESULT hr = writeObject<GrdxDbAlignment>(m_alignment, [&](GrdxDbAlignment& a) {
      // A refusal by the alignment is reported as a bad argument, whatever status it gave.
      return a.addEntity(e, 0, &id) == Pwdb::eOk ? S_OK : E_INVALIDARG;
    });
    // A caller may pass null when it does not need the object; the entity is stored all the same.
    if (FAILED(hr) || !out) return hr;
    return makeEntity(m_alignment, id, out);
  }

  PwDbObjectId m_alignment;
};

}  // namespace

HRESULT makeEntities(PwDbObjectId alignment, IGrdxAlignmentEntities** out) {
  return handOut<IGrdxAlignmentEntities>(new Entities(alignment), out);
}

// Reads the type first, as it decides which interfaces the object must answer, and then builds the
// matching class on a reference to piece 0.
HRESULT makeEntity(PwDbObjectId alignment, int entityId, IGrdxAlignmentEntity** out) {
  geom::EntityType type = geom::EntityType::Line;
  const PieceRef ref{alignment, entityId, 0};
  const HRESULT hr = withEntity(ref, [&](const geom::HorizontalAlignment&, const geom::AlignmentEntity& e) {
    type = e.type;
    return S_OK;
  });
  // A failed read is reported as a bad id, so callers see E_INVALIDARG here and not the E_FAIL of
  // withEntity.
  if (FAILED(hr)) return E_INVALIDARG;
  switch (type) {
    case geom::EntityType::Line: return handOut<IGrdxAlignmentEntity>(new LineEntity(ref), out);
    case geom::EntityType::Arc: return handOut<IGrdxAlignmentEntity>(new ArcEntity(ref), out);
    case geom::EntityType::Spiral: return handOut<IGrdxAlignmentEntity>(new SpiralEntity(ref), out);
    // The remaining types are groups. Their object answers only the entity interface, and lines,
    // arcs and spirals inside are reached through SubEntity.
    default: return handOut<IGrdxAlignmentEntity>(new GroupEntity(ref), out);
  }
}

}  // namespace grdx
