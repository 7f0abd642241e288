// An alignment's plan geometry: its entities in the order they were added (the host's
// entity collection), chained by their neighbour identifiers, and the stations along the
// chain.
//
// The chain starts at the first entity (in collection order) without a predecessor and
// follows the successor identifiers. Stations run from the start station along the
// chain; offsets are positive to the right of the direction of travel.
//
// Entities put back from a file may be damaged: an identifier that is not positive or is
// given twice, an entity without pieces or with a piece of no sound length, a neighbour
// identifier that names no entity or whose entity does not name this one back. Such an
// alignment says so (damaged()), has no chain and no stations: its lookups fail.
//
// The chain, the entity of each identifier and the station of each piece are worked out
// once and kept until the entities or the start station change; a lookup by station
// searches the kept stations.
#pragma once

#include <memory>
#include <vector>

#include "grdx/geom/alignment_entity.h"

namespace grdx::geom {

// Where a station lies: the entity (collection index), the piece and the distance into it.
struct StationLocation {
  int entityIndex = -1;
  int pieceIndex = -1;
  double s = 0.0;
  double pieceStartStation = 0.0;
};

class HorizontalAlignment {
 public:
  double startStation() const { return m_startStation; }
  void setStartStation(double station);
  double length() const;
  double endStation() const { return m_startStation + length(); }

  const std::vector<AlignmentEntity>& entities() const { return m_entities; }
  const AlignmentEntity* entity(int id) const;
  int indexOf(int id) const;

  // Adds an entity and gives its new identifier (0 when refused). With previousId the
  // entity is attached after that entity, which must end the chain it is in and end
  // where the new one starts. Without, the entity joins the chain end it starts at
  // (within kJoinTolerance) and the chain start it ends at, if any. Pieces must match
  // the type code. A refused entity leaves the alignment as it was.
  int add(AlignmentEntity entity, int previousId = 0);

  // Puts back entities as they were filed (identifiers and links kept) and the next
  // identifier to hand out.
  void restore(std::vector<AlignmentEntity> entities, int nextId);
  int nextId() const { return m_nextId; }

  // Identifiers in station order; empty when the alignment is damaged.
  std::vector<int> chain() const;
  bool damaged() const;
  // The station at which an entity of the chain starts; false when it is not on the chain.
  bool entityStation(int id, double* station) const;

  // Point at a station and offset with the direction of the alignment there. False when
  // the station lies outside the alignment (by more than kStationTolerance), is not a
  // number, or the alignment has no chain.
  bool pointAt(double station, double offset, Pose* pose) const;
  bool locate(double station, StationLocation* where) const;
  // Station and offset of a point: the nearest place on the alignment whose normal
  // passes through the point. False when there is none (the point lies before the
  // start or beyond the end).
  bool stationOffset(Point2 p, double* station, double* offset) const;

 private:
  struct Stations;
  // The kept chain and stations, worked out on first use after a change. Copies of an
  // alignment share them until one of the copies changes.
  const Stations& stations() const;
  void changed() { m_stations.reset(); }
  // After add: extends the kept stations by the last entity when it ends the chain and
  // nothing else shares them; false when they must be worked out afresh.
  bool extendedChain();

  std::vector<AlignmentEntity> m_entities;
  double m_startStation = 0.0;
  int m_nextId = 1;
  mutable std::shared_ptr<Stations> m_stations;
};

}  // namespace grdx::geom
