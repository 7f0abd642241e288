#include "grdx/geom/horizontal_alignment.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace grdx::geom {

const AlignmentEntity* HorizontalAlignment::entity(int id) const {
  const int i = indexOf(id);
  return i < 0 ? nullptr : &m_entities[static_cast<size_t>(i)];
}

AlignmentEntity* HorizontalAlignment::find(int id) {
  const int i = indexOf(id);
  return i < 0 ? nullptr : &m_entities[static_cast<size_t>(i)];
}

int HorizontalAlignment::indexOf(int id) const {
  if (id == 0) return -1;
  for (size_t i = 0; i < m_entities.size(); ++i)
    if (m_entities[i].id == id) return static_cast<int>(i);
  return -1;
}

std::vector<int> HorizontalAlignment::chain() const {
  std::vector<int> ids;
  const auto first = std::find_if(m_entities.begin(), m_entities.end(),
                                  [](const AlignmentEntity& e) { return e.before == 0; });
  if (first == m_entities.end()) return ids;
  std::set<int> seen;
  for (const AlignmentEntity* e = &*first; e && seen.insert(e->id).second; e = entity(e->after)) {
    ids.push_back(e->id);
    if (e->after == 0) break;
  }
  return ids;
}

double HorizontalAlignment::length() const {
  double sum = 0.0;
  for (int id : chain()) sum += entity(id)->length();
  return sum;
}

int HorizontalAlignment::add(AlignmentEntity e, int previousId) {
  if (e.pieces.empty() || !piecesMatch(e.type, e.pieces)) return 0;
  e.id = m_nextId;
  e.before = 0;
  e.after = 0;
  if (previousId != 0) {
    AlignmentEntity* previous = find(previousId);
    if (!previous || previous->after != 0) return 0;
    if (distance(previous->end().point, e.start().point) > kJoinTolerance) return 0;
    previous->after = e.id;
    e.before = previous->id;
  } else {
    // Join the chain end this entity starts at ...
    for (AlignmentEntity& x : m_entities) {
      if (x.after == 0 && distance(x.end().point, e.start().point) <= kJoinTolerance) {
        x.after = e.id;
        e.before = x.id;
        break;
      }
    }
    // ... and the chain start it ends at, unless that closes a loop.
    int head = e.before;
    for (const AlignmentEntity* x = entity(head); x && x->before != 0; x = entity(x->before)) head = x->before;
    for (AlignmentEntity& y : m_entities) {
      if (y.before == 0 && y.id != head && distance(e.end().point, y.start().point) <= kJoinTolerance) {
        y.before = e.id;
        e.after = y.id;
        break;
      }
    }
  }
  ++m_nextId;
  m_entities.push_back(std::move(e));
  return m_entities.back().id;
}

void HorizontalAlignment::restore(std::vector<AlignmentEntity> entities, int nextId) {
  m_entities = std::move(entities);
  m_nextId = nextId;
  for (const AlignmentEntity& e : m_entities) m_nextId = std::max(m_nextId, e.id + 1);
}

bool HorizontalAlignment::locate(double station, StationLocation* where) const {
  const std::vector<int> ids = chain();
  if (ids.empty()) return false;
  const double total = length();
  const double s = station - m_startStation;
  if (s < -kStationTolerance || s > total + kStationTolerance) return false;
  double at = m_startStation;
  StationLocation last;
  for (int id : ids) {
    const int index = indexOf(id);
    const AlignmentEntity& e = m_entities[static_cast<size_t>(index)];
    for (size_t k = 0; k < e.pieces.size(); ++k) {
      const double len = e.pieces[k].element.length();
      last = StationLocation{index, static_cast<int>(k), station - at, at};
      // A station on a joint belongs to the piece that starts there.
      if (station < at + len) {
        last.s = std::max(0.0, station - at);
        if (where) *where = last;
        return true;
      }
      at += len;
    }
  }
  last.s = std::min(station - last.pieceStartStation,
                    m_entities[static_cast<size_t>(last.entityIndex)].pieces[static_cast<size_t>(last.pieceIndex)].element.length());
  if (where) *where = last;
  return true;
}

bool HorizontalAlignment::pointAt(double station, double offset, Pose* pose) const {
  StationLocation where;
  if (!locate(station, &where)) return false;
  const Element& element =
      m_entities[static_cast<size_t>(where.entityIndex)].pieces[static_cast<size_t>(where.pieceIndex)].element;
  const Pose on = element.poseAt(where.s);
  if (pose) *pose = Pose{on.point + offset * rightOf(on.direction), on.direction};
  return true;
}

bool HorizontalAlignment::stationOffset(Point2 p, double* station, double* offset) const {
  // The pieces in station order.
  std::vector<const Element*> pieces;
  for (int id : chain())
    for (const Piece& piece : entity(id)->pieces) pieces.push_back(&piece.element);
  bool found = false;
  Projection best;
  double bestStation = 0.0;
  double at = m_startStation;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const Element& element = *pieces[k];
    const Projection proj = element.project(p);
    bool valid = proj.inside;
    // A foot held at an inner joint belongs to the joint only when the point lies in the
    // wedge between the two pieces: beyond the end of the one, before the start of the other.
    if (!valid && proj.s == 0.0 && k > 0) {
      const Pose end = pieces[k - 1]->end();
      valid = dot(p - end.point, unit(end.direction)) >= 0.0;
    } else if (!valid && proj.s == element.length() && k + 1 < pieces.size()) {
      const Pose start = pieces[k + 1]->start();
      valid = dot(p - start.point, unit(start.direction)) <= 0.0;
    }
    if (valid && (!found || proj.distance < best.distance)) {
      found = true;
      best = proj;
      bestStation = at + proj.s;
    }
    at += element.length();
  }
  if (!found) return false;
  if (station) *station = bestStation;
  if (offset) *offset = best.offset;
  return true;
}

}  // namespace grdx::geom
