/*
 * Keeps a drawing's lists of surface ids and numbered points, and hands out point numbers.
 * Additions go through a write check, an occasional sweep of dead ids, and then an append. Lookup
 * and filing test each id for life themselves, because dead ids may stay between sweeps. The point
 * counter moves forward both when a number is taken and when a point is added with a number of its
 * own.
 */
#include "grdx/model/terrain_object.h"

#include <algorithm>
#include <climits>

#include "grdx/model/civil_classes.h"
#include "grdx/model/civil_dump.h"
#include "grdx/model/civil_object.h"
#include "grdx/model/group_reader.h"
#include "pwsdk/dxf/dxf_filer.h"

namespace {

PwRxObject* makeTerrain() { return new GrdxDbTerrain; }

bool live(PwDbObjectId id) { return id.isValid() && !id.isErased(); }

constexpr std::size_t kMinAddsBetweenPrunes = 64;

}  // namespace

PwRxClass* GrdxDbTerrain::desc() {
  static PwRxClass* cls =
      newPwRxClass(L"GrdxDbTerrain", L"PwDbObject", 0, 0, 0, &makeTerrain, L"GRDX_TERRAIN", grdx::kCivilAppName);
  return cls;
}

// Must run after the write check, since it changes both lists. The threshold grows with the lists:
// with 1000 entries the sweep waits for the 1000th addition, with 10 entries for the 64th.
void GrdxDbTerrain::prune() {
  // Now and then only, so that adding many points one by one stays linear.
  if (++m_addsSincePrune < std::max<std::size_t>(kMinAddsBetweenPrunes, m_points.size() + m_surfaces.size())) return;
  m_addsSincePrune = 0;
  std::erase_if(m_surfaces, [](PwDbObjectId id) { return !live(id); });
  std::erase_if(m_points, [](const PointEntry& e) { return !live(e.id); });
}

Pwdb::Status GrdxDbTerrain::addSurface(PwDbObjectId id) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  prune();
  m_surfaces.push_back(id);
  return es;
}

Pwdb::Status GrdxDbTerrain::takePointNumber(int* number) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  // INT_MAX is held back because stepping past it would overflow a signed int; the caller's number
  // is then left untouched.
  if (m_nextNumber == INT_MAX) return Pwdb::eInvalidInput;
  *number = m_nextNumber++;
  return es;
}

Pwdb::Status GrdxDbTerrain::addPoint(PwDbObjectId id, int number) {
  const Pwdb::Status es = assertWriteEnabled();
  if (es != Pwdb::eOk) return es;
  prune();
  m_points.push_back({id, number});
  // Keeps the counter above numbers chosen by the caller: with 5 next, adding 9 makes it 10, while
  // adding 3 leaves it at 5.
  if (number >= m_nextNumber && number < INT_MAX) m_nextNumber = number + 1;
  return es;
}

// A linear scan in order of addition. addPoint accepts duplicate numbers, and the first live entry
// wins here.
PwDbObjectId GrdxDbTerrain::pointWithNumber(int number) const {
  for (const PointEntry& e : m_points)
    if (e.number == number && live(e.id)) return e.id;
  return {};
}

Pwdb::Status GrdxDbTerrain::dxfOutFields(PwDbDxfFiler* filer) const {
  Pwdb::Status es = PwDbObject::dxfOutFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::writeClassStart(filer, L"GrdxDbTerrain");
  filer->writeInt32(90, m_nextNumber);
  grdx::writeIds(filer, 91, 340, grdx::liveIds(m_surfaces));
  // The live points are gathered first because their count, group 92, is written before the pairs.
  std::vector<PointEntry> points;
  for (const PointEntry& e : m_points)
    if (live(e.id)) points.push_back(e);
  filer->writeInt32(92, static_cast<int>(points.size()));
  for (const PointEntry& e : points) {
    filer->writeObjectId(340, e.id);
    filer->writeInt32(93, e.number);
  }
  return filer->filerStatus();
}

Pwdb::Status GrdxDbTerrain::dxfInFields(PwDbDxfFiler* filer) {
  Pwdb::Status es = PwDbObject::dxfInFields(filer);
  if (es != Pwdb::eOk) return es;
  grdx::GroupReader r(filer);
  int next = 1, count = 0;
  std::vector<PwDbObjectId> surfaces;
  if (!r.classStart(L"GrdxDbTerrain") || !r.integer(90, &next) || !r.ids(91, 340, &surfaces) ||
      !r.count(92, &count))
    return Pwdb::eInvalidDxfCode;
  std::vector<PointEntry> points;
  for (int i = 0; i < count; ++i) {
    PointEntry e;
    if (!r.id(340, &e.id) || !r.integer(93, &e.number)) return Pwdb::eInvalidDxfCode;
    points.push_back(e);
    // A filed counter that lags behind the points is raised: 3 with a point numbered 7 becomes 8.
    if (e.number >= next && e.number < INT_MAX) next = e.number + 1;
  }
  // The members change only from here on, so a failed read leaves the lists and counter as they
  // were.
  m_nextNumber = std::max(next, 1);
  m_surfaces = std::move(surfaces);
  m_points = std::move(points);
  return Pwdb::eOk;
}

void GrdxDbTerrain::dumpFields(PwDbDumper& dumper) const {
  grdx::dumpIds(dumper, L"surfaces", m_surfaces);
  std::vector<PwDbObjectId> points;
  for (const PointEntry& e : m_points) points.push_back(e.id);
  grdx::dumpIds(dumper, L"points", points);
  dumper.field(L"next point number", m_nextNumber);
}
