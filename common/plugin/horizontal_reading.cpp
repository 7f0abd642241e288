/*
 * Turns a host alignment into element records and a vertex list whose z holds the bulge of the
 * segment that starts at the vertex. readHorizontalElements asks chainOrder for the entity order,
 * looks up the type's row in typeTable and sends the sub-entities to readPiece. The readers fill a
 * record, pass it to Reading::keep and, if it is long enough, add its vertices. Group rules then
 * adjust the records of an entity before the next one is read. Readers rely on the last vertex
 * being the end of the previous element, so the order of the walk matters.
 */
#include "common/plugin/horizontal_reading.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "common/plugin/export_guard.h"
#include "common/core/element_rules.h"

namespace velm {
namespace {

using namespace velmlib;

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Spiral approximation: at least this many steps, about this long each, m.
constexpr int kMinSpiralSteps = 10;
constexpr double kSpiralStepLength = 5.0;
// A bulge smaller than this is left as it is.
constexpr double kBulgeTolerance = 1e-9;

// EntrySpiral and ExitSpiral take the direction from the piece's place in its group; SingleSpiral
// has to work it out from the host's data.
enum class Reader { Line, Arc, EntrySpiral, ExitSpiral, SingleSpiral };
// What is applied to the records after all pieces of an entity have been read.
enum class GroupRule { None, TouchingSpirals, RebuiltLine, LastSpiral };

// pieces[k] is the reader for sub-entity k, so the list must follow the host's sub-entity order.
// For code 4, sub-entity 0 is read as an entry spiral, 1 as an arc and 2 as an exit spiral.
struct TypeRow {
  LONG code;
  std::vector<Reader> pieces;
  GroupRule rule;
};

const std::vector<TypeRow>& typeTable() {
  using R = Reader;
  static const std::vector<TypeRow> rows = {
      {1, {R::Line}, GroupRule::None},
      {2, {R::Arc}, GroupRule::None},
      {3, {R::SingleSpiral}, GroupRule::None},
      {4, {R::EntrySpiral, R::Arc, R::ExitSpiral}, GroupRule::TouchingSpirals},
      {5, {R::ExitSpiral, R::Line, R::EntrySpiral}, GroupRule::RebuiltLine},
      {6, {R::ExitSpiral, R::Line}, GroupRule::None},
      {7, {R::Line, R::EntrySpiral}, GroupRule::None},
      {8, {R::EntrySpiral, R::Arc}, GroupRule::None},
      {9, {R::Arc, R::ExitSpiral}, GroupRule::None},
      {10, {R::ExitSpiral, R::EntrySpiral, R::Arc}, GroupRule::None},
      {11, {R::Arc, R::ExitSpiral, R::EntrySpiral}, GroupRule::None},
      {12, {R::EntrySpiral, R::Arc, R::SingleSpiral, R::Arc, R::ExitSpiral}, GroupRule::None},
      {13,
       {R::EntrySpiral, R::Arc, R::ExitSpiral, R::EntrySpiral, R::Arc, R::ExitSpiral},
       GroupRule::LastSpiral},
      {14, {R::SingleSpiral, R::SingleSpiral}, GroupRule::None},
  };
  return rows;
}

// Brings an angle into 0 to 2 pi by whole turns: -pi/2 becomes 3 pi/2. Exactly 2 pi is left as it
// is, so both ends of the range can occur.
double normalized(double a) {
  while (a < 0) a += kTwoPi;
  while (a > kTwoPi) a -= kTwoPi;
  return a;
}

// Callers make the host call that fills v inside the argument list. v is a reference and is read
// in here, after that call has returned. On failure x and y stay untouched; values after the
// second are ignored.
bool readPoint(HRESULT hr, const VARIANT& v, double* x, double* y) {
  std::vector<double> values;
  if (FAILED(hr) || FAILED(pwcom::readDoubleArray(v, &values)) || values.size() < 2) return false;
  *x = values[0];
  *y = values[1];
  return true;
}

// The targets of one run, shared by the readers. elements and vertices may each be null; the
// vertex methods do not test for that, so callers must.
struct Reading {
  IGrdxAlignment* alignment = nullptr;
  TaxelArray* elements = nullptr;
  PwGePoint3dArray* vertices = nullptr;

  // Adds a vertex unless it lies on the last one; true when it was added.
  bool addVertex(double x, double y, double bulge) {
    const int n = vertices->length();
    if (n > 0 && std::hypot(x - vertices->last().x, y - vertices->last().y) <= kVertexMergeDistance) return false;
    vertices->append(PwGePoint3d(x, y, bulge));
    return true;
  }
  void setLastBulge(double bulge) {
    if (vertices->length() > 0) vertices->at(vertices->length() - 1).z = bulge;
  }
  // The record goes to the list when it is long enough; it stays usable for the
  // vertices either way.
  taxel* keep(std::unique_ptr<taxel> record) {
    // A short record is deleted on return, and the null tells the reader to add no vertices for
    // it.
    if (record->length < kMinElementLength) return nullptr;
    if (elements) {
      taxel* kept = record.release();
      elements->Add(kept);
      return kept;
    }
    // Replaces, and so deletes, the record kept before: without a list the returned pointer is
    // good only until the next call.
    m_scratch = std::move(record);
    return m_scratch.get();
  }

 private:
  std::unique_ptr<taxel> m_scratch;  // the record when no list takes it
};

// Direction and length are computed from the two end points, not asked of the host.
taxel* readLine(Reading& r, IDispatch* piece) {
  CComQIPtr<IGrdxAlignmentLine> line(piece);
  if (!line) return nullptr;
  auto record = std::make_unique<taxel>();
  record->kind = kElementLine;
  CComVariant a, b;
  if (!readPoint(line->get_StartPoint(&a), a, &record->x1, &record->y1) ||
      !readPoint(line->get_EndPoint(&b), b, &record->x2, &record->y2))
    return nullptr;
  const double dx = record->x2 - record->x1, dy = record->y2 - record->y1;
  record->dir1 = record->dir2 = directionOf(dx, dy);
  record->length = std::hypot(dx, dy);
  taxel* kept = r.keep(std::move(record));
  if (kept && r.vertices) {
    // The start normally falls on the end of the previous element and is merged into it. That
    // vertex already has bulge 0, which suits a straight segment.
    r.addVertex(kept->x1, kept->y1, 0.0);
    r.vertices->append(PwGePoint3d(kept->x2, kept->y2, 0.0));
  }
  return kept;
}

taxel* readArc(Reading& r, IDispatch* piece) {
  CComQIPtr<IGrdxAlignmentArc> arc(piece);
  if (!arc) return nullptr;
  auto record = std::make_unique<taxel>();
  record->kind = kElementArc;
  double a1 = 0, a2 = 0;
  VARIANT_BOOL clockwise = VARIANT_FALSE;
  CComVariant s, e;
  if (FAILED(arc->get_StartDirection(&a1)) || FAILED(arc->get_EndDirection(&a2)) ||
      FAILED(arc->get_Length(&record->length)) || FAILED(arc->get_Radius(&record->radius)) ||
      !readPoint(arc->get_StartPoint(&s), s, &record->x1, &record->y1) ||
      !readPoint(arc->get_EndPoint(&e), e, &record->x2, &record->y2) || FAILED(arc->get_Clockwise(&clockwise)))
    return nullptr;
  record->dir1 = directionFromAzimuth(a1);
  record->dir2 = directionFromAzimuth(a2);
  // A negative radius marks a clockwise arc.
  if (clockwise != VARIANT_FALSE) record->radius = -record->radius;
  taxel* kept = r.keep(std::move(record));
  if (kept && r.vertices) {
    const double bulge = arcBulge(kept->x1, kept->y1, kept->x2, kept->y2, kept->radius, kept->length);
    // When the start merges into the previous end, that vertex still has bulge 0 and must take
    // this arc's bulge, or the arc would become a straight segment.
    if (!r.addVertex(kept->x1, kept->y1, bulge)) r.setLastBulge(bulge);
    r.vertices->append(PwGePoint3d(kept->x2, kept->y2, 0.0));
  }
  return kept;
}

// Vertices of a spiral: points along it, each joined to the one before by the arc whose
// centre lies on the normal at the earlier point and on the bisector of the chord.
void approximateSpiral(Reading& r, const taxel& record, double startStation) {
  const double length = record.length;
  // A 120 m spiral gets 120 / 5 = 24 steps of 5 m; one of 30 m would get 6, so the minimum gives
  // it 10 steps of 3 m.
  const int n = std::max(kMinSpiralSteps, static_cast<int>(length / kSpiralStepLength));
  const double step = length / n, half = step / 2;
  double cx = 0, cy = 0, centreX = 0, centreY = 0;
  bool haveCentre = false;
  int index = 0;
  // Each station is computed from the index, so rounding does not add up. The extra half step
  // makes sure the end is included: for 30 m from station 100 the limit is 131.5, so 130 is taken
  // and 133 is not.
  for (double s = startStation; s < startStation + length + half; s = startStation + (++index) * step) {
    double px = 0, py = 0, bearing = 0;
    if (FAILED(r.alignment->PointLocation(s, 0.0, &px, &py, &bearing))) continue;
    // The point at the start station has no chord behind it.
    if (s >= startStation + half) {
      const double chordNormal = normalized(directionOf(px - cx, py - cy) + kPi / 2);
      // The first chord uses the normal of the spiral's start direction. Later ones use the line
      // to the previous centre, so neighbouring arcs share a tangent where they meet.
      const double normal = s < startStation + 1.5 * step || !haveCentre
                                ? normalized(record.dir1 + kPi / 2)
                                : directionOf(centreX - cx, centreY - cy);
      const double atC[3] = {cx, cy, normal};
      const double bisector[3] = {(cx + px) / 2, (cy + py) / 2, chordNormal};
      double centre[3] = {};
      double bulge = 0.0;
      // Without a single intersection the bulge stays 0, the chord stays straight and the previous
      // centre is kept.
      if (intersectLines(atC, bisector, centre) == 1) {
        const double radius = std::hypot(centre[0] - cx, centre[1] - cy);
        const double chord = std::hypot(px - cx, py - cy);
        const double sign = record.radius < 0 ? -1.0 : 1.0;
        // Bulge is the arc's height over half the chord. Radius 100 and chord 5 give a height of
        // about 0.03125 and a bulge of about 0.0125. fmax keeps the root real when rounding makes
        // half the chord longer than the radius.
        if (chord > 0) bulge = (radius - std::sqrt(std::fmax(0.0, radius * radius - chord * chord / 4))) * sign / (chord / 2);
        centreX = centre[0];
        centreY = centre[1];
        haveCentre = true;
      }
      // The last vertex is still the start of this chord, so its bulge must be set before the new
      // point is added below.
      if (r.vertices->length() > 0 && std::fabs(bulge) >= kBulgeTolerance) r.setLastBulge(bulge);
    }
    r.addVertex(px, py, 0.0);
    cx = px;
    cy = py;
  }
}

// The host's values for one spiral, kept beside the record because kind and radii depend on which
// end the caller takes as the curve end.
struct HostSpiral {
  CComQIPtr<IGrdxAlignmentSpiral> spiral;
  double radiusIn = 0, radiusOut = 0, a1 = 0, a2 = 0, station = 0;
  LONG definition = 0, side = 0, turn = 0;
  bool compound = false;
};

// Fills the record except for kind and radii. On false the record may be half filled, and the
// callers drop it.
bool readHostSpiral(IDispatch* piece, HostSpiral* h, taxel* record) {
  h->spiral = piece;
  if (!h->spiral) return false;
  VARIANT_BOOL compound = VARIANT_FALSE;
  CComVariant s, e;
  if (FAILED(h->spiral->get_SpiralDefinition(&h->definition)) || FAILED(h->spiral->get_Compound(&compound)) ||
      FAILED(h->spiral->get_RadiusIn(&h->radiusIn)) || FAILED(h->spiral->get_RadiusOut(&h->radiusOut)) ||
      FAILED(h->spiral->get_CurveSide(&h->side)) || FAILED(h->spiral->get_TurnDirection(&h->turn)) ||
      FAILED(h->spiral->get_StartDirection(&h->a1)) || FAILED(h->spiral->get_EndDirection(&h->a2)) ||
      FAILED(h->spiral->get_Length(&record->length)) || FAILED(h->spiral->get_StartStation(&h->station)) ||
      !readPoint(h->spiral->get_StartPoint(&s), s, &record->x1, &record->y1) ||
      !readPoint(h->spiral->get_EndPoint(&e), e, &record->x2, &record->y2))
    return false;
  h->compound = compound != VARIANT_FALSE;
  record->spiraldef = h->definition;
  record->dir1 = directionFromAzimuth(h->a1);
  record->dir2 = directionFromAzimuth(h->a2);
  return true;
}

taxel* finishSpiral(Reading& r, std::unique_ptr<taxel> record, const HostSpiral& h) {
  // Turn code 2 makes both radii negative. This has to follow the readers' size comparisons, which
  // work on the host's values, and precede approximateSpiral, which takes the bulge sign from
  // radius.
  if (h.turn == 2) {
    record->radius = -record->radius;
    record->radius2 = -record->radius2;
  }
  taxel* kept = r.keep(std::move(record));
  if (kept && r.vertices) approximateSpiral(r, *kept, h.station);
  return kept;
}

// radius belongs to the end at the curve and radius2 to the other end. An entry spiral with
// RadiusIn 800 and RadiusOut 300 gives radius 300 and radius2 800.
taxel* readDirectedSpiral(Reading& r, IDispatch* piece, bool entry) {
  auto record = std::make_unique<taxel>();
  HostSpiral h;
  if (!readHostSpiral(piece, &h, record.get())) return nullptr;
  record->kind = entry ? kElementSpiralIn : kElementSpiralOut;
  record->radius = finiteRadius(entry ? h.radiusOut : h.radiusIn);
  record->radius2 = finiteRadius(entry ? h.radiusIn : h.radiusOut);
  if (!h.compound && record->radius2 < kMinElementLength) record->radius2 = 0.0;
  return finishSpiral(r, std::move(record), h);
}

taxel* readSingleSpiral(Reading& r, IDispatch* piece) {
  auto record = std::make_unique<taxel>();
  HostSpiral h;
  if (!readHostSpiral(piece, &h, record.get())) return nullptr;
  // Starts as if it were an entry spiral and lets the radii decide. In 800 and out 300 stays an
  // entry with 300 and 800; in 300 and out 800 is swapped to the same pair and becomes an exit.
  // Equal radii count as an exit.
  if (h.compound) {
    record->radius = finiteRadius(h.radiusOut);
    record->radius2 = finiteRadius(h.radiusIn);
    if (record->radius2 > record->radius) {
      record->kind = kElementSpiralIn;
    } else {
      std::swap(record->radius, record->radius2);
      record->kind = kElementSpiralOut;
    }
  } else if (h.side == 1 || h.side == 2) {
    const bool entry = h.side == 1;
    record->kind = entry ? kElementSpiralIn : kElementSpiralOut;
    record->radius = finiteRadius(entry ? h.radiusOut : h.radiusIn);
    record->radius2 = finiteRadius(entry ? h.radiusIn : h.radiusOut);
    if (record->radius2 < kMinElementLength) {
      record->radius2 = 0.0;
    } else if (!(record->radius2 > record->radius)) {
      // The radii overrule the host's side: side 1 with RadiusIn 300 and RadiusOut 800 first gives
      // 800 and 300, then is swapped and becomes an exit spiral. radius thus stays the smaller
      // unless radius2 is 0.
      std::swap(record->radius, record->radius2);
      record->kind = entry ? kElementSpiralOut : kElementSpiralIn;
    }
  } else {
    // No side known: the chord, as a line with the host's directions.
    record->kind = kElementLine;
    record->radius = record->radius2 = 0.0;
  }
  return finishSpiral(r, std::move(record), h);
}

// Null means that the piece could not be read or is too short to keep.
taxel* readPiece(Reading& r, Reader reader, IDispatch* piece) {
  switch (reader) {
    case Reader::Line: return readLine(r, piece);
    case Reader::Arc: return readArc(r, piece);
    case Reader::EntrySpiral: return readDirectedSpiral(r, piece, true);
    case Reader::ExitSpiral: return readDirectedSpiral(r, piece, false);
    case Reader::SingleSpiral: return readSingleSpiral(r, piece);
  }
  return nullptr;
}

// Chain order: indexes into the entity collection from the entity without a predecessor
// along the successor identifiers; each next one is the first entity of its identifier.
// Alignments of thousands of elements: each entity is asked once, then the walk follows
// a table. Empty when the walk must look at an entity the host does not give.
std::vector<LONG> chainOrder(IGrdxAlignmentEntities* entities, LONG count) {
  struct Links {
    LONG id = 0, before = 0, after = 0;
  };
  // links[i] belongs to entity i, which holds because the loop stops at the first refusal instead
  // of skipping it.
  std::vector<Links> links;
  std::unordered_map<LONG, LONG> indexOfId;
  LONG start = -1;
  // The entities up to the first the host refuses: one looked for beyond it is not known.
  LONG given = 0;
  for (; given < count; ++given) {
    CComPtr<IGrdxAlignmentEntity> e;
    if (FAILED(entities->Item(given, &e)) || !e) break;
    Links& l = links.emplace_back();
    e->get_EntityBefore(&l.before);
    e->get_Id(&l.id);
    e->get_EntityAfter(&l.after);
    // emplace does not overwrite, so the first entity wins when an identifier occurs twice.
    indexOfId.emplace(l.id, given);
    if (start < 0 && l.before == 0) start = given;
  }
  const bool refused = given < count;
  std::vector<LONG> order;
  LONG next = 0;
  // The limit ends the walk when the successors form a ring. With identifiers 7, 9, 8 at indexes
  // 0, 1, 2 and the chain 7, 8, 9, the order is 0, 2, 1.
  while (static_cast<LONG>(order.size()) < count) {
    LONG found = start;
    if (!order.empty()) {
      const auto it = indexOfId.find(next);
      found = it == indexOfId.end() ? -1 : it->second;
    }
    if (found < 0) {
      // The entity looked for may be the refused one or lie behind it, so a partial order is not
      // returned. With all entities known, the chain simply ends here.
      if (refused) return {};
      break;
    }
    order.push_back(found);
    next = links[static_cast<size_t>(found)].after;
    if (next == 0) break;
  }
  return order;
}

}  // namespace

// Returns the number of entities visited, including those of a type without a row; 0 when the host
// gives nothing or an exception stops the run. startStation, elements and vertices may each be
// null. Earlier contents of both lists are cleared first, even when there is no alignment.
int readHorizontalElements(IGrdxAlignment* alignment, double* startStation, CPtrArray* elements,
                           PwGePoint3dArray* vertices) {
  using namespace velmlib;
  if (vertices) vertices->setLogicalLength(0);
  if (elements) deleteRecords<taxel>(*elements);
  if (!alignment) return 0;
  // Records gather here during the walk and reach the caller's list after it; if the walk throws,
  // the clean-up deletes them. Vertices go straight to the caller's array.
  TaxelArray records;
  return guardExport(
      0,
      [&] {
        if (startStation) alignment->get_StartingStation(startStation);
        CComPtr<IGrdxAlignmentEntities> entities;
        LONG count = 0;
        if (FAILED(alignment->get_Entities(&entities)) || !entities || FAILED(entities->get_Count(&count))) return 0;
        const std::vector<LONG> order = chainOrder(entities, count);
        Reading r;
        r.alignment = alignment;
        r.elements = elements ? &records : nullptr;
        r.vertices = vertices;
        int visited = 0;
        for (LONG index : order) {
          CComPtr<IGrdxAlignmentEntity> entity;
          if (FAILED(entities->Item(index, &entity)) || !entity) continue;
          ++visited;
          LONG type = 0;
          entity->get_Type(&type);
          const auto& table = typeTable();
          const auto row = std::find_if(table.begin(), table.end(), [&](const TypeRow& t) { return t.code == type; });
          if (row == table.end()) continue;
          taxel* last = nullptr;
          for (size_t k = 0; k < row->pieces.size(); ++k) {
            CComPtr<IDispatch> piece;
            if (FAILED(entity->SubEntity(static_cast<LONG>(k), &piece)) || !piece) continue;
            taxel* made = readPiece(r, row->pieces[k], piece);
            // Stays null when the final piece gave no record.
            if (k + 1 == row->pieces.size()) last = made;
          }
          // The rules work on the record list, so there is nothing to adjust without one. Vertices
          // already written keep the geometry the host gave.
          if (!elements) continue;
          if (row->rule == GroupRule::TouchingSpirals) applyTouchingSpirals(records);
          if (row->rule == GroupRule::RebuiltLine) applyRebuiltLine(records);
          if (row->rule == GroupRule::LastSpiral) applyLastSpiral(last);
        }
        if (elements)
          for (INT_PTR i = 0; i < records.GetSize(); ++i) elements->Add(records[i]);
        return visited;
      },
      [&] { deleteRecords<taxel>(records); });
}

}  // namespace velm
