#include "grdx/geom/horizontal_alignment.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace grdx::geom {

// Where a piece of the chain lies in the collection.
struct PieceAt {
  int entityIndex = 0;
  int pieceIndex = 0;
};

struct HorizontalAlignment::Stations {
  bool damaged = false;
  std::unordered_map<int, int> indexOfId;  // the first entity of each identifier
  std::vector<int> chain;                  // identifiers in station order
  std::vector<double> entityStation;       // by collection index: where it starts, NaN off the chain
  std::vector<PieceAt> pieces;             // the chain's pieces in station order
  std::vector<double> pieceStation;        // where each piece starts; the chain's end last
  double length = 0.0;                     // the sum of the chain's entity lengths
};

namespace {

bool soundLength(double length) { return std::isfinite(length) && length >= 0.0; }

// A neighbour link of an entity: none, or an entity that links back.
bool linkHolds(const std::vector<AlignmentEntity>& entities, const std::unordered_map<int, int>& indexOfId, int id,
               int neighbour, bool after) {
  if (neighbour == 0) return true;
  const auto it = indexOfId.find(neighbour);
  if (it == indexOfId.end()) return false;
  const AlignmentEntity& other = entities[static_cast<size_t>(it->second)];
  return (after ? other.before : other.after) == id;
}

}  // namespace

const HorizontalAlignment::Stations& HorizontalAlignment::stations() const {
  if (m_stations) return *m_stations;
  auto s = std::make_shared<Stations>();
  const size_t n = m_entities.size();
  s->indexOfId.reserve(n);
  s->entityStation.assign(n, std::nan(""));
  for (size_t i = 0; i < n; ++i) {
    const AlignmentEntity& e = m_entities[i];
    if (e.id <= 0 || e.pieces.empty() || !s->indexOfId.emplace(e.id, static_cast<int>(i)).second) s->damaged = true;
    for (const Piece& p : e.pieces) s->damaged = s->damaged || !soundLength(p.element.length());
  }
  for (const AlignmentEntity& e : m_entities)
    if (!linkHolds(m_entities, s->indexOfId, e.id, e.before, false) ||
        !linkHolds(m_entities, s->indexOfId, e.id, e.after, true))
      s->damaged = true;
  const auto first = std::find_if(m_entities.begin(), m_entities.end(),
                                  [](const AlignmentEntity& e) { return e.before == 0; });
  if (!s->damaged && first != m_entities.end()) {
    // Links hold both ways, so the walk from a chain start ends at a chain end; the bound
    // is the last guard.
    double at = m_startStation;
    for (int index = static_cast<int>(first - m_entities.begin()); s->chain.size() < n;) {
      const AlignmentEntity& e = m_entities[static_cast<size_t>(index)];
      s->chain.push_back(e.id);
      s->entityStation[static_cast<size_t>(index)] = at;
      for (size_t k = 0; k < e.pieces.size(); ++k) {
        s->pieces.push_back({index, static_cast<int>(k)});
        s->pieceStation.push_back(at);
        at += e.pieces[k].element.length();
      }
      s->length += e.length();
      if (e.after == 0) break;
      index = s->indexOfId.at(e.after);
    }
    s->pieceStation.push_back(at);
  }
  m_stations = std::move(s);
  return *m_stations;
}

void HorizontalAlignment::setStartStation(double station) {
  m_startStation = station;
  changed();
}

const AlignmentEntity* HorizontalAlignment::entity(int id) const {
  const int i = indexOf(id);
  return i < 0 ? nullptr : &m_entities[static_cast<size_t>(i)];
}

int HorizontalAlignment::indexOf(int id) const {
  if (id == 0) return -1;
  const Stations& s = stations();
  const auto it = s.indexOfId.find(id);
  return it == s.indexOfId.end() ? -1 : it->second;
}

std::vector<int> HorizontalAlignment::chain() const { return stations().chain; }

bool HorizontalAlignment::damaged() const { return stations().damaged; }

bool HorizontalAlignment::entityStation(int id, double* station) const {
  const int i = indexOf(id);
  if (i < 0) return false;
  const double at = stations().entityStation[static_cast<size_t>(i)];
  if (std::isnan(at)) return false;
  if (station) *station = at;
  return true;
}

double HorizontalAlignment::length() const { return stations().length; }

int HorizontalAlignment::add(AlignmentEntity e, int previousId) {
  if (e.pieces.empty() || !piecesMatch(e.type, e.pieces)) return 0;
  // Links into damaged entities would spread the damage.
  if (damaged()) return 0;
  e.id = m_nextId;
  e.before = 0;
  e.after = 0;
  if (previousId != 0) {
    const int at = indexOf(previousId);
    if (at < 0) return 0;
    AlignmentEntity& previous = m_entities[static_cast<size_t>(at)];
    if (previous.after != 0) return 0;
    if (distance(previous.end().point, e.start().point) > kJoinTolerance) return 0;
    previous.after = e.id;
    e.before = previous.id;
  } else {
    // Join the chain end this entity starts at ...
    for (AlignmentEntity& x : m_entities) {
      if (x.after == 0 && distance(x.end().point, e.start().point) <= kJoinTolerance) {
        x.after = e.id;
        e.before = x.id;
        break;
      }
    }
    // ... and the chain start it ends at, unless that closes a loop. (The kept identifiers
    // still hold: only links changed.) A closed loop put back from a file has no start:
    // the walk back stops after every entity.
    int head = e.before;
    size_t steps = 0;
    for (const AlignmentEntity* x = entity(head); x && x->before != 0 && steps < m_entities.size();
         x = entity(x->before), ++steps)
      head = x->before;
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
  if (!extendedChain()) changed();
  return m_entities.back().id;
}

bool HorizontalAlignment::extendedChain() {
  // Kept stations shared with a copy stay as they are: the copy still has the old entities.
  if (!m_stations || m_stations.use_count() != 1) return false;
  const AlignmentEntity& e = m_entities.back();
  Stations& s = *m_stations;
  if (s.damaged || s.chain.empty() || e.after != 0 || e.before != s.chain.back()) return false;
  for (const Piece& p : e.pieces)
    if (!soundLength(p.element.length())) return false;
  const int index = static_cast<int>(m_entities.size() - 1);
  if (!s.indexOfId.emplace(e.id, index).second) return false;
  // The same sums in the same order as a walk of the whole chain.
  double at = s.pieceStation.back();
  s.pieceStation.pop_back();
  s.chain.push_back(e.id);
  s.entityStation.push_back(at);
  for (size_t k = 0; k < e.pieces.size(); ++k) {
    s.pieces.push_back({index, static_cast<int>(k)});
    s.pieceStation.push_back(at);
    at += e.pieces[k].element.length();
  }
  s.length += e.length();
  s.pieceStation.push_back(at);
  return true;
}

void HorizontalAlignment::restore(std::vector<AlignmentEntity> entities, int nextId) {
  m_entities = std::move(entities);
  m_nextId = nextId;
  for (const AlignmentEntity& e : m_entities) m_nextId = std::max(m_nextId, e.id + 1);
  changed();
}

bool HorizontalAlignment::locate(double station, StationLocation* where) const {
  const Stations& c = stations();
  if (c.pieces.empty() || !std::isfinite(station)) return false;
  const double s = station - m_startStation;
  if (s < -kStationTolerance || s > c.length + kStationTolerance) return false;
  // The first piece that ends beyond the station: a station on a joint belongs to the
  // piece that starts there.
  const auto ends = c.pieceStation.begin() + 1;
  const size_t k = static_cast<size_t>(std::upper_bound(ends, c.pieceStation.end(), station) - ends);
  const size_t piece = std::min(k, c.pieces.size() - 1);
  const PieceAt at = c.pieces[piece];
  const double pieceStart = c.pieceStation[piece];
  StationLocation found{at.entityIndex, at.pieceIndex, std::max(0.0, station - pieceStart), pieceStart};
  if (k == c.pieces.size()) {
    // Beyond the end, within the tolerance: the end of the last piece.
    const double len = m_entities[static_cast<size_t>(at.entityIndex)]
                           .pieces[static_cast<size_t>(at.pieceIndex)]
                           .element.length();
    found.s = std::min(station - pieceStart, len);
  }
  if (where) *where = found;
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
  const Stations& c = stations();
  const auto element = [&](size_t k) -> const Element& {
    const PieceAt at = c.pieces[k];
    return m_entities[static_cast<size_t>(at.entityIndex)].pieces[static_cast<size_t>(at.pieceIndex)].element;
  };
  bool found = false;
  Projection best;
  double bestStation = 0.0;
  for (size_t k = 0; k < c.pieces.size(); ++k) {
    const Element& piece = element(k);
    const Projection proj = piece.project(p);
    bool valid = proj.inside;
    // A foot held at an inner joint belongs to the joint only when the point lies in the
    // wedge between the two pieces: beyond the end of the one, before the start of the other.
    if (!valid && proj.s == 0.0 && k > 0) {
      const Pose end = element(k - 1).end();
      valid = dot(p - end.point, unit(end.direction)) >= 0.0;
    } else if (!valid && proj.s == piece.length() && k + 1 < c.pieces.size()) {
      const Pose start = element(k + 1).start();
      valid = dot(p - start.point, unit(start.direction)) <= 0.0;
    }
    if (valid && (!found || proj.distance < best.distance)) {
      found = true;
      best = proj;
      bestStation = c.pieceStation[k] + proj.s;
    }
  }
  if (!found) return false;
  if (station) *station = bestStation;
  if (offset) *offset = best.offset;
  return true;
}

}  // namespace grdx::geom
