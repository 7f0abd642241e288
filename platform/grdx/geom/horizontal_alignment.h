// An alignment's plan geometry: its entities in the order they were added (the host's
// entity collection), chained by their neighbour identifiers, and the stations along the
// chain.
//
// The chain starts at the first entity (in collection order) without a predecessor and
// follows the successor identifiers. Stations run from the start station along the
// chain; offsets are positive to the right of the direction of travel.
#pragma once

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
  void setStartStation(double station) { m_startStation = station; }
  double length() const;
  double endStation() const { return m_startStation + length(); }

  const std::vector<AlignmentEntity>& entities() const { return m_entities; }
  const AlignmentEntity* entity(int id) const;
  int indexOf(int id) const;

  // Adds an entity and gives its new identifier (0 when refused). With previousId the
  // entity is attached after that entity, which must end the chain it is in and end
  // where the new one starts. Without, the entity joins the chain end it starts at
  // (within kJoinTolerance) and the chain start it ends at, if any. Pieces must match
  // the type code.
  int add(AlignmentEntity entity, int previousId = 0);

  // Puts back entities as they were filed (identifiers and links kept) and the next
  // identifier to hand out.
  void restore(std::vector<AlignmentEntity> entities, int nextId);
  int nextId() const { return m_nextId; }

  // Identifiers in station order.
  std::vector<int> chain() const;

  // Point at a station and offset with the direction of the alignment there. False when
  // the station lies outside the alignment (by more than kStationTolerance).
  bool pointAt(double station, double offset, Pose* pose) const;
  bool locate(double station, StationLocation* where) const;
  // Station and offset of a point: the nearest place on the alignment whose normal
  // passes through the point. False when there is none (the point lies before the
  // start or beyond the end).
  bool stationOffset(Point2 p, double* station, double* offset) const;

 private:
  AlignmentEntity* find(int id);

  std::vector<AlignmentEntity> m_entities;
  double m_startStation = 0.0;
  int m_nextId = 1;
};

}  // namespace grdx::geom
