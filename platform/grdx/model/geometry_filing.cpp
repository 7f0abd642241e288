/*
 * Files plan and vertical geometry as DXF groups and reads it back. The writers put each count
 * ahead of the items it counts, and the readers ask for the same codes in the same order, so a
 * change on one side needs the same change on the other. The readers gather everything in local
 * lists, hold counts and codes to their ranges, and hand the lists to the alignment or profile at
 * the end.
 */
#include "grdx/model/geometry_filing.h"

#include <cmath>
#include <set>

namespace grdx {
namespace {

// Bounds on what a filed alignment may hold; beyond them the data is taken as damaged.
constexpr int kMaxEntities = 1000000;
constexpr int kMaxPiecesPerEntity = 6;
constexpr int kMaxPvis = 1000000;
// Entity identifiers count from 1; this bound leaves room to count on without overflow.
constexpr int kMaxEntityId = 1000000000;

// Covers all three numbers of a pose; one that is NaN or infinite makes the piece unusable.
bool finite(const geom::Pose& pose) {
  return std::isfinite(pose.point.x) && std::isfinite(pose.point.y) && std::isfinite(pose.direction);
}

// Identifiers from 1, each once; neighbours that are none (0) or another entity of the
// alignment. Anything else would send the chain to an entity that is not there.
bool idsHold(const std::vector<geom::AlignmentEntity>& entities, int nextId) {
  // The next identifier may be one above the bound, which is what follows once kMaxEntityId itself
  // has been given out.
  if (nextId < 1 || nextId > kMaxEntityId + 1) return false;
  std::set<int> ids;
  for (const geom::AlignmentEntity& e : entities)
    if (e.id < 1 || e.id > kMaxEntityId || !ids.insert(e.id).second) return false;
  // A second pass, because an entity may name a neighbour that comes later in the list. Entities 1
  // (after 2) and 2 (before 1) pass; if entity 1 named 3 as its neighbour, the whole set would be
  // refused.
  for (const geom::AlignmentEntity& e : entities)
    for (int neighbour : {e.before, e.after})
      if (neighbour != 0 && (neighbour == e.id || ids.count(neighbour) == 0)) return false;
  return true;
}

}  // namespace

void writeHorizontal(PwDbDxfFiler* filer, const geom::HorizontalAlignment& alignment) {
  filer->writeDouble(40, alignment.startStation());
  filer->writeInt32(90, alignment.nextId());
  filer->writeInt32(91, static_cast<int>(alignment.entities().size()));
  for (const geom::AlignmentEntity& e : alignment.entities()) {
    filer->writeInt32(92, e.id);
    filer->writeInt16(70, static_cast<int>(e.type));
    filer->writeInt16(71, static_cast<int>(e.constraint));
    filer->writeInt32(93, e.before);
    filer->writeInt32(94, e.after);
    filer->writeInt16(72, static_cast<int>(e.pieces.size()));
    // Both end poses, the length and both end curvatures are filed for a piece, so the reader can
    // restore it from them without laying it out again.
    for (const geom::Piece& p : e.pieces) {
      const geom::Element& el = p.element;
      filer->writeInt16(73, p.spiralDefinition);
      // Plan geometry has no height: z is written as 0, and the reader takes x and y only.
      filer->writePoint3d(10, PwGePoint3d(el.start().point.x, el.start().point.y, 0.0));
      filer->writeDouble(41, el.start().direction);
      filer->writePoint3d(11, PwGePoint3d(el.end().point.x, el.end().point.y, 0.0));
      filer->writeDouble(42, el.end().direction);
      filer->writeDouble(43, el.length());
      filer->writeDouble(44, el.startCurvature());
      filer->writeDouble(45, el.endCurvature());
    }
  }
}

bool readHorizontal(GroupReader& r, geom::HorizontalAlignment* alignment) {
  double startStation = 0;
  int nextId = 1, count = 0;
  if (!r.real(40, &startStation) || !r.integer(90, &nextId) || !r.count(91, &count)) return false;
  // Checked before the loop, so that a damaged count cannot set off a very long read.
  if (count > kMaxEntities) return false;
  std::vector<geom::AlignmentEntity> entities;
  for (int i = 0; i < count; ++i) {
    geom::AlignmentEntity e;
    int type = 0, constraint = 0, pieces = 0;
    if (!r.integer(92, &e.id) || !r.integer(70, &type) || !r.integer(71, &constraint) || !r.integer(93, &e.before) ||
        !r.integer(94, &e.after) || !r.count(72, &pieces))
      return false;
    // The ranges are checked before the casts below, so no enum value outside them is made. An
    // entity needs at least one piece.
    if (type < 1 || type > 14 || constraint < 0 || constraint > 2 || pieces < 1 || pieces > kMaxPiecesPerEntity)
      return false;
    e.type = static_cast<geom::EntityType>(type);
    e.constraint = static_cast<geom::Constraint>(constraint);
    for (int k = 0; k < pieces; ++k) {
      geom::Piece p;
      geom::Pose start, end;
      double length = 0, k0 = 0, k1 = 0;
      if (!r.integer(73, &p.spiralDefinition) || !r.point(10, &start.point.x, &start.point.y) ||
          !r.real(41, &start.direction) || !r.point(11, &end.point.x, &end.point.y) || !r.real(42, &end.direction) ||
          !r.real(43, &length) || !r.real(44, &k0) || !r.real(45, &k1))
        return false;
      // The finite test on the length is needed besides the sign test, as NaN < 0 is false. A
      // length of exactly 0 is accepted.
      if (!finite(start) || !finite(end) || !std::isfinite(length) || length < 0 || !std::isfinite(k0) ||
          !std::isfinite(k1))
        return false;
      p.element = geom::Element::restored(start, end, length, k0, k1);
      e.pieces.push_back(p);
    }
    // The filed type and the pieces are separate groups and could disagree; an entity whose pieces
    // do not suit its type ends the read.
    if (!geom::piecesMatch(e.type, e.pieces)) return false;
    entities.push_back(std::move(e));
  }
  // Identifiers and neighbours can be judged only now that all entities are known. The alignment
  // is first changed after this line, so a false from the reader leaves it as it was.
  if (!std::isfinite(startStation) || !idsHold(entities, nextId)) return false;
  alignment->setStartStation(startStation);
  // Passes the filed identifiers and the next one on as they are, so the neighbour links between
  // the entities still hold.
  alignment->restore(std::move(entities), nextId);
  return true;
}

void writeVertical(PwDbDxfFiler* filer, const geom::VerticalProfile& profile) {
  // The count comes first, then four groups for a PVI in the order readVertical takes them.
  filer->writeInt32(90, static_cast<int>(profile.pvis().size()));
  for (const geom::Pvi& p : profile.pvis()) {
    filer->writeDouble(40, p.station);
    filer->writeDouble(41, p.elevation);
    filer->writeInt16(70, static_cast<int>(p.curve));
    filer->writeDouble(42, p.parameter);
  }
}

bool readVertical(GroupReader& r, geom::VerticalProfile* profile) {
  int count = 0;
  // The count is held to its bound before the first PVI is read.
  if (!r.count(90, &count) || count > kMaxPvis) return false;
  std::vector<geom::Pvi> pvis;
  for (int i = 0; i < count; ++i) {
    geom::Pvi p;
    int curve = 0;
    if (!r.real(40, &p.station) || !r.real(41, &p.elevation) || !r.integer(70, &curve) || !r.real(42, &p.parameter))
      return false;
    // Checked ahead of the cast, so a code outside 1 to 3 refuses the profile and does not become
    // an undefined curve type.
    if (curve < 1 || curve > 3) return false;
    p.curve = static_cast<geom::VerticalCurve>(curve);
    pvis.push_back(p);
  }
  // A filed profile that does not hold together is refused as a whole.
  return profile->assign(std::move(pvis));
}

}  // namespace grdx
