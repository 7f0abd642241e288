/*
 * Turns corridor data into geometry and back into stored objects. A section starts from a
 * baseline's alignment, profile and superelevation, which are copied out of the drawing first; the
 * assembly is then applied at a station and its points are carried to world coordinates. The
 * rebuild, the plan image and the single-section query share that path, and the rebuild hands its
 * station lists to the corridor object in baseline and region order. Building a corridor looks up
 * or creates the alignment, profile and assembly in that order, because a profile belongs to an
 * alignment and the corridor refers to all three by id.
 */
#include "grdx/model/corridor_model.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "grdx/model/alignment_design.h"
#include "grdx/model/alignment_object.h"
#include "grdx/model/assembly_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/model/civil_root.h"
#include "grdx/model/civil_classes.h"
#include "grdx/automation/civil_model.h"
#include "grdx/command_helpers.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/model_object.h"
#include "grdx/model/profile_object.h"
#include "grdx/model/grdx_types.h"

namespace grdx {
namespace {

// A station this far outside a profile's or an alignment's range is still on it, m.
constexpr double kRangeTolerance = 1e-6;

// Copies the assembly out while the object is open, so the caller computes with its own copy and
// holds nothing open.
bool readAssemblyOf(PwDbObjectId id, corridor::Assembly* assembly) {
  return SUCCEEDED(readObject<GrdxDbAssembly>(id, [&](GrdxDbAssembly& a) {
    *assembly = a.assembly();
    return S_OK;
  }));
}

// Stations where the geometry changes: the start of each plan piece, the end of the last one, and
// each superelevation row. Starting at 100 with pieces 50 and 30 long, the pieces give 100, 150
// and 180. The superelevation rows are appended after these, so the result is not sorted; the
// rebuild sorts it before use.
std::vector<double> keyStationsOf(const BaselineGeometry& g) {
  std::vector<double> keys;
  double station = g.plan.startStation();
  for (int id : g.plan.chain())
    for (const geom::Piece& p : g.plan.entity(id)->pieces) {
      keys.push_back(station);
      station += p.element.length();
    }
  keys.push_back(station);
  for (const corridor::SuperelevationRow& r : g.superelevation) keys.push_back(r.station);
  return keys;
}

// Fails as soon as one section point has no world position, and writes the output only on success,
// so world and section points correspond index by index.
bool computeSection(const BaselineGeometry& g, const corridor::Assembly& assembly, double station,
                    AppliedSection* applied) {
  corridor::CrossFalls falls;
  const bool superelevated = corridor::crossFallsAt(g.superelevation, station, &falls);
  AppliedSection a;
  a.station = station;
  a.assembly = assembly.name;
  for (const corridor::Subassembly& s : assembly.subassemblies) a.subassemblies.push_back(s.name);
  // A null pointer tells applyAssembly that no cross falls apply at this station; falls is passed
  // on only when crossFallsAt reports that it found some.
  a.section = corridor::applyAssembly(assembly, superelevated ? &falls : nullptr);
  for (const corridor::SectionPoint& p : a.section.points) {
    WorldPoint w;
    if (!baselineToWorld(g, station, p.offset, p.elevation, &w)) return false;
    a.world.push_back(w);
  }
  *applied = std::move(a);
  return true;
}

// The region that lists a station, and the station as listed.
const CorridorRegion* regionListing(const CorridorBaseline& baseline, double station, double* listed) {
  for (const CorridorRegion& r : baseline.regions) {
    // The search starts one tolerance below the station, so it also finds a listed value slightly
    // smaller than the one asked for. It needs the list in ascending order. The first value found
    // may still lie far above, which the next test rejects.
    const auto it = std::lower_bound(r.stations.begin(), r.stations.end(), station - corridor::kStationMatch);
    if (it != r.stations.end() && std::fabs(*it - station) < corridor::kStationMatch) {
      *listed = *it;
      return &r;
    }
  }
  return nullptr;
}

// The outcome is dropped: this is used while backing out of a refused build, where the caller
// already has a message to return and goes on to the next object.
template <typename T>
void eraseObject(PwDbObjectId id) {
  writeObject<T>(id, [](T& object) { return object.erase() == Pwdb::eOk ? S_OK : E_FAIL; });
}

// A result whose ok stays false and whose corridor stays null; only the message is set.
CorridorResult refused(const std::wstring& message) {
  CorridorResult r;
  r.message = message;
  return r;
}

}  // namespace

// Collects into a local and moves it out at the end, so the caller's geometry is untouched when
// the alignment or the profile cannot be read.
bool readBaselineGeometry(const CorridorBaseline& baseline, BaselineGeometry* geometry) {
  BaselineGeometry g;
  if (FAILED(readObject<GrdxDbAlignment>(baseline.alignment, [&](GrdxDbAlignment& a) {
        g.plan = a.geometry();
        return S_OK;
      })) ||
      FAILED(readObject<GrdxDbProfile>(baseline.profile, [&](GrdxDbProfile& p) {
        g.profile = p.geometry();
        return S_OK;
      })))
    return false;
  AlignmentDesign design;
  // The outcome is not tested, so only the alignment and the profile decide whether a baseline
  // counts as readable.
  readAlignmentDesign(baseline.alignment, &design);
  g.superelevation = std::move(design.superelevation);
  *geometry = std::move(g);
  return true;
}

// The z is the profile's elevation at the station plus the given elevation: with the profile at
// 120.0 and a point 0.3 below it, z is 119.7. The output is written only when both the plan and
// the profile reach the station.
bool baselineToWorld(const BaselineGeometry& g, double station, double offset, double elevation, WorldPoint* world) {
  geom::Pose pose;
  double grade = 0.0;
  if (!g.plan.pointAt(station, offset, &pose) || !g.profile.elevationAt(station, &grade)) return false;
  *world = {pose.point.x, pose.point.y, grade + elevation};
  return true;
}

bool worldToBaseline(const BaselineGeometry& g, const WorldPoint& world, double* station, double* offset,
                     double* elevation) {
  double s = 0, o = 0, z = 0;
  if (!g.plan.stationOffset({world.x, world.y}, &s, &o) || !g.profile.elevationAt(s, &z)) return false;
  *station = s;
  *offset = o;
  *elevation = world.z - z;
  return true;
}

// The section is computed at the listed station rather than the requested one, so a request that
// differs within the tolerance gives the same section as the list entry itself.
bool appliedSectionAt(const CorridorBaseline& baseline, double station, AppliedSection* applied) {
  double listed = 0.0;
  const CorridorRegion* region = regionListing(baseline, station, &listed);
  if (!region) return false;
  BaselineGeometry g;
  corridor::Assembly assembly;
  return readBaselineGeometry(baseline, &g) && readAssemblyOf(region->assembly, &assembly) &&
         computeSection(g, assembly, listed, applied);
}

// Works on a copy of the baselines and opens the corridor for write only to store the finished
// lists, so the alignments and profiles are read before that.
Pwdb::Status rebuildCorridor(PwDbObjectId corridor) {
  std::vector<CorridorBaseline> baselines;
  if (FAILED(readObject<GrdxDbCorridor>(corridor, [&](GrdxDbCorridor& c) {
        baselines = c.baselines();
        return S_OK;
      })))
    return Pwdb::eNotOpenForRead;
  // One list per region, flattened over the baselines in order, as setStations expects them.
  std::vector<std::vector<double>> stations;
  for (const CorridorBaseline& b : baselines) {
    BaselineGeometry g;
    const bool known = readBaselineGeometry(b, &g);
    // A baseline whose geometry cannot be read has no keys, and its regions get empty lists
    // instead of stopping the rebuild of the others.
    std::vector<double> keys = known ? keyStationsOf(g) : std::vector<double>{};
    // Sorted once, each region takes its own by search (no station that is no number lies
    // in a region).
    std::erase_if(keys, [](double s) { return !std::isfinite(s); });
    std::sort(keys.begin(), keys.end());
    for (const CorridorRegion& r : b.regions) {
      std::vector<double> list = known ? corridor::regionStations(r.definition, corridor::keyStationsWithin(r.definition, keys))
                                       : std::vector<double>{};
      // Only stations the alignment and the profile reach get a section.
      std::erase_if(list, [&](double s) {
        // Tested on the baseline itself, at offset and elevation zero; only the yes or no is used,
        // not the point.
        WorldPoint w;
        return !baselineToWorld(g, s, 0.0, 0.0, &w);
      });
      // Pushed even when empty: setStations refuses a number of lists that differs from the number
      // of regions, and a skipped one would shift the later lists to the wrong region.
      stations.push_back(std::move(list));
    }
  }
  Pwdb::Status es = Pwdb::eOk;
  const HRESULT hr = writeObject<GrdxDbCorridor>(corridor, [&](GrdxDbCorridor& c) {
    es = c.setStations(stations);
    return es == Pwdb::eOk ? S_OK : E_FAIL;
  });
  // When the write fails while es is still eOk, setStations never reported a refusal, so the
  // corridor could not be opened for write. Otherwise its own status is returned.
  return FAILED(hr) && es == Pwdb::eOk ? Pwdb::eNotOpenForWrite : es;
}

// A baseline without readable geometry, a region without its assembly and a station without a
// section are left out one by one, and the rest is still drawn. The stored station lists are used
// as they are, so an outdated corridor is drawn from its last rebuild.
std::vector<std::vector<PwGePoint2d>> corridorPlanLines(const std::vector<CorridorBaseline>& baselines) {
  std::vector<std::vector<PwGePoint2d>> lines;
  for (const CorridorBaseline& b : baselines) {
    BaselineGeometry g;
    if (!readBaselineGeometry(b, &g)) continue;
    for (const CorridorRegion& r : b.regions) {
      corridor::Assembly assembly;
      if (!readAssemblyOf(r.assembly, &assembly)) continue;
      // Coded points of one template point, followed from station to station.
      std::map<std::size_t, std::vector<PwGePoint2d>> along;
      for (double s : r.stations) {
        AppliedSection a;
        if (!computeSection(g, assembly, s, &a) || a.world.empty()) continue;
        // Indices of the points with the smallest and the largest offset, found by comparison
        // because the section points need not run from left to right. On equal offsets the earlier
        // point stays.
        std::size_t left = 0, right = 0;
        for (std::size_t k = 0; k < a.section.points.size(); ++k) {
          if (a.section.points[k].offset < a.section.points[left].offset) left = k;
          if (a.section.points[k].offset > a.section.points[right].offset) right = k;
          if (!a.section.points[k].codes.empty()) along[k].emplace_back(a.world[k].x, a.world[k].y);
        }
        lines.push_back({{a.world[left].x, a.world[left].y}, {a.world[right].x, a.world[right].y}});
      }
      // A point coded at just one station leaves a line of one vertex here; the corridor's plot
      // passes over lines that short.
      for (auto& [index, line] : along) lines.push_back(std::move(line));
    }
  }
  return lines;
}

// Gathers candidate ids and leaves the final choice to findNamed. The siteless alignments go into
// the list first, then at most one match from each site; a site that cannot be read is skipped.
PwDbObjectId findAlignment(PwDbDatabase* db, const std::wstring& name) {
  const PwDbObjectId model = modelOf(db);
  if (model.isNull()) return {};
  std::vector<PwDbObjectId> all;
  readObject<GrdxDbModel>(model, [&](GrdxDbModel& m) {
    all = m.sitelessAlignments();
    return S_OK;
  });
  CComPtr<IGrdxSites> sites;
  if (SUCCEEDED(makeSites(model, &sites))) {
    LONG count = 0;
    sites->get_Count(&count);
    for (LONG k = 0; k < count; ++k) {
      CComPtr<IGrdxSite> site;
      CComPtr<IGrdxAlignments> alignments;
      CComPtr<IGrdxAlignment> found;
      if (FAILED(sites->Item(CComVariant(k), &site)) || FAILED(site->get_Alignments(&alignments))) continue;
      if (SUCCEEDED(alignments->Item(CComVariant(CComBSTR(name.c_str())), &found))) {
        LONGLONG raw = 0;
        found->get_ObjectId(&raw);
        PwDbObjectId id;
        id.setFromOldId(raw);
        all.push_back(id);
      }
    }
  }
  return findNamed<GrdxDbAlignment>(idsOf<GrdxDbAlignment>(all), name);
}

// A damaged alignment is held as a proxy entity, so a search for alignment objects does not find
// it. This looks through the model-space proxies whose damaged type is the alignment's and
// compares the name in their kept raw data.
bool alignmentKeptDamaged(PwDbDatabase* database, const std::wstring& name) {
  if (!database) return false;
  const auto* space = PwDbBlockTableRecord::cast(database->objectAt(database->modelSpaceId()));
  if (!space) return false;
  for (const PwDbObjectId& id : space->entityIds()) {
    const auto* kept = PwDbProxyEntity::cast(database->objectAt(id));
    if (!kept || pwdbDamagedTypeName(kept) != GrdxDbAlignment::desc()->dxfName()) continue;
    // The name is the first text of group 300 after the class's own marker.
    bool own = false;
    for (const PwRbItem& item : kept->data()) {
      // Each 100 marker switches the flag on or off, so a 300 group in another class's part is
      // passed over. Only the first 300 after the alignment's marker is compared; the break then
      // ends the search in this entity.
      if (item.code == 100) own = item.text == GrdxDbAlignment::desc()->name();
      if (own && item.code == 300) {
        if (item.text == name) return true;
        break;
      }
    }
  }
  return false;
}

std::wstring noAlignmentReason(PwDbDatabase* database, const std::wstring& name) {
  if (alignmentKeptDamaged(database, name))
    return L"the alignment " + name + L" is damaged: the drawing keeps it as found, and it cannot be used";
  return L"the drawing has no alignment " + name;
}

// The ids are copied and the model-space record closed before any entity is opened. An entity that
// cannot be opened for read is left out of the result.
std::vector<PwDbObjectId> corridorsOf(PwDbDatabase* database) {
  std::vector<PwDbObjectId> found;
  if (!database) return found;
  // The cast below recognises a corridor by its class, which has to be registered by then.
  registerClasses();
  PwDbBlockTable* table = nullptr;
  if (database->getBlockTable(table, PwDb::kForRead) != Pwdb::eOk) return found;
  PwDbSymbolTableRecord* record = nullptr;
  const Pwdb::Status es = table->getAt(PWDB_MODEL_SPACE, record, PwDb::kForRead);
  table->close();
  if (es != Pwdb::eOk) return found;
  auto* space = PwDbBlockTableRecord::cast(record);
  const PwDbObjectIdArray ids = space ? space->entityIds() : PwDbObjectIdArray();
  record->close();
  for (int k = 0; k < ids.length(); ++k) {
    PwDbObject* object = nullptr;
    if (pwdbOpenObject(object, ids[k], PwDb::kForRead) != Pwdb::eOk) continue;
    if (GrdxDbCorridor::cast(object)) found.push_back(ids[k]);
    object->close();
  }
  return found;
}

// Checks the whole definition against trial geometry first, then creates the parts and finally the
// corridor. A definition brings its own part or names one in the drawing: a placed alignment,
// listed PVIs or listed subassemblies mean a new part, whose name must still be free, and their
// absence means an existing one.
CorridorResult buildCorridor(PwDbDatabase* db, const corridor::CorridorDefinition& d) {
  if (!db) return refused(L"no drawing is open");
  registerClasses();
  const PwDbObjectId model = modelOf(db);
  if (model.isNull()) return refused(L"the drawing takes no civil objects");
  for (PwDbObjectId id : corridorsOf(db)) {
    bool same = false;
    readObject<GrdxDbCorridor>(id, [&](GrdxDbCorridor& c) {
      same = c.name() == d.name;
      return S_OK;
    });
    if (same) return refused(L"the drawing has a corridor " + d.name + L" already");
  }

  // Everything is checked before anything is made.
  PwDbObjectId alignment = findAlignment(db, d.alignment.name);
  geom::HorizontalAlignment plan;
  if (d.alignment.placed) {
    if (!alignment.isNull() || alignmentKeptDamaged(db, d.alignment.name))
      return refused(L"the drawing has an alignment " + d.alignment.name + L" already");
    plan.setStartStation(d.alignment.startStation);
    // Each element is attached after the id of the one before, with 0 for the first; an id of 0
    // coming back means the element was not accepted.
    int previous = 0;
    for (const geom::AlignmentEntity& e : d.alignment.entities)
      if ((previous = plan.add(e, previous)) == 0) return refused(L"the alignment's elements do not join");
  } else {
    if (alignment.isNull()) return refused(noAlignmentReason(db, d.alignment.name));
    readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
      plan = a.geometry();
      return S_OK;
    });
  }
  PwDbObjectId profile;
  geom::VerticalProfile vertical;
  // With a new alignment there is none to search, so profile stays null. A definition that places
  // an alignment but lists no PVIs is therefore refused just below.
  if (!alignment.isNull()) {
    std::vector<PwDbObjectId> profiles;
    readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
      profiles = a.profiles();
      return S_OK;
    });
    profile = findNamed<GrdxDbProfile>(idsOf<GrdxDbProfile>(profiles), d.profile.name);
  }
  if (d.profile.pvis.empty()) {
    if (profile.isNull()) return refused(L"the alignment has no profile " + d.profile.name);
    readObject<GrdxDbProfile>(profile, [&](GrdxDbProfile& p) {
      vertical = p.geometry();
      return S_OK;
    });
  } else {
    if (!profile.isNull()) return refused(L"the alignment has a profile " + d.profile.name + L" already");
    vertical.assign(d.profile.pvis);
  }
  const PwDbObjectId assemblies = civilEntryOf(db, CivilEntry::kAssemblies);
  PwDbObjectId assembly;
  {
    PwDbDictionary* dictionary = nullptr;
    if (pwdbOpenObject(dictionary, assemblies, PwDb::kForRead) != Pwdb::eOk) return refused(L"the drawing takes no assembly");
    dictionary->getAt(d.assembly.name.c_str(), assembly);
    dictionary->close();
  }
  if (d.assembly.subassemblies.empty() && assembly.isNull())
    return refused(L"the drawing has no assembly " + d.assembly.name);
  if (!d.assembly.subassemblies.empty() && !assembly.isNull())
    return refused(L"the drawing has an assembly " + d.assembly.name + L" already");
  for (const corridor::RegionDefinition& r : d.regions) {
    // A region must lie in the range that both share. With an alignment from 0 to 500 and a
    // profile from 20 to 480, the shared range is 20 to 480, so a region from 0 to 100 is refused.
    const double from = std::max(plan.startStation(), vertical.startStation());
    const double to = std::min(plan.endStation(), vertical.endStation());
    if (r.start < from - kRangeTolerance || r.end > to + kRangeTolerance)
      return refused(L"the region " + fixed3(r.start) + L" - " + fixed3(r.end) +
                     L" reaches beyond the alignment and profile, which share " + fixed3(from) + L" - " + fixed3(to));
  }

  // Made in order; what was made is erased again when a later part is refused.
  bool madeAlignment = false, madeProfile = false, madeAssembly = false;
  // Erases in the reverse order of making, the profile before the alignment it belongs to. The
  // flags keep parts that were already in the drawing from being erased, and the captures by
  // reference see the ids and flags as they are at the call.
  const auto undo = [&](const std::wstring& message) {
    if (madeAssembly) eraseObject<GrdxDbAssembly>(assembly);
    if (madeProfile) eraseObject<GrdxDbProfile>(profile);
    if (madeAlignment) eraseObject<GrdxDbAlignment>(alignment);
    return refused(message);
  };
  if (d.alignment.placed) {
    CComPtr<IGrdxAlignments> siteless;
    CComPtr<IGrdxAlignment> made;
    if (FAILED(makeAlignments(model, &siteless)) ||
        FAILED(siteless->Add(CComBSTR(d.alignment.name.c_str()), nullptr, nullptr, nullptr, &made)))
      return refused(L"the alignment " + d.alignment.name + L" was refused");
    LONGLONG raw = 0;
    made->get_ObjectId(&raw);
    alignment.setFromOldId(raw);
    madeAlignment = true;
    made->put_StartingStation(d.alignment.startStation);
    // Passed both as the element to follow and as the place for the new id, so the elements chain
    // up as they did in the trial plan.
    LONG previous = 0;
    for (const geom::AlignmentEntity& e : d.alignment.entities)
      if (FAILED(addAlignmentEntity(made, e, previous, &previous))) return undo(L"an element of the alignment was refused");
  }
  if (!d.profile.pvis.empty()) {
    CComPtr<IGrdxProfiles> profiles;
    CComPtr<IGrdxProfile> made;
    CComPtr<IGrdxPVIs> pvis;
    if (FAILED(makeProfiles(alignment, &profiles)) ||
        FAILED(profiles->Add(CComBSTR(d.profile.name.c_str()), kGrdxProfileLayout, 0, &made)) ||
        FAILED(made->get_PVIs(&pvis)))
      return undo(L"the profile " + d.profile.name + L" was refused");
    LONGLONG raw = 0;
    made->get_ObjectId(&raw);
    profile.setFromOldId(raw);
    madeProfile = true;
    // The ends first: a curve is refused at the first or the last PVI of the moment.
    std::vector<geom::Pvi> order{d.profile.pvis.front(), d.profile.pvis.back()};
    // Then the inner PVIs in their own order: for four PVIs the sequence is first, last, second,
    // third.
    order.insert(order.end(), d.profile.pvis.begin() + 1, d.profile.pvis.end() - 1);
    for (const geom::Pvi& pvi : order)
      if (FAILED(pvis->Add(pvi.station, pvi.elevation, static_cast<LONG>(pvi.curve), pvi.parameter, pvi.parameter,
                           nullptr)))
        return undo(L"a PVI of the profile was refused");
  }
  if (!d.assembly.subassemblies.empty()) {
    auto* a = new GrdxDbAssembly;
    PwDbDictionary* dictionary = nullptr;
    if (a->setAssembly(d.assembly) != Pwdb::eOk ||
        pwdbOpenObject(dictionary, assemblies, PwDb::kForWrite) != Pwdb::eOk) {
      // The dictionary has not taken the assembly yet, so it is still ours to delete; once setAt
      // succeeds it is closed instead.
      delete a;
      return undo(L"the assembly was refused");
    }
    const Pwdb::Status es = dictionary->setAt(d.assembly.name.c_str(), a, assembly);
    dictionary->close();
    if (es != Pwdb::eOk) {
      delete a;
      return undo(L"the assembly was refused");
    }
    a->close();
    madeAssembly = true;
  }
  CorridorBaseline baseline;
  baseline.alignment = alignment;
  baseline.profile = profile;
  // All regions use the one assembly and are named Region 1, Region 2 and so on. Their station
  // lists start empty and are filled by the rebuild.
  for (std::size_t k = 0; k < d.regions.size(); ++k)
    baseline.regions.push_back({L"Region " + std::to_wstring(k + 1), assembly, d.regions[k], {}});
  auto* c = new GrdxDbCorridor;
  c->setName(d.name);
  c->setDescription(d.description);
  c->setLayer(L"0");
  PwDbObjectId id;
  if (c->addBaseline(baseline) != Pwdb::eOk || appendToModelSpace(db, c, &id) != Pwdb::eOk) {
    delete c;
    return undo(L"the corridor was refused");
  }
  // Closed before the rebuild, which opens the corridor again by its id, first for read and then
  // for write.
  c->close();
  rebuildCorridor(id);
  CorridorResult made;
  made.ok = true;
  made.corridor = id;
  return made;
}

}  // namespace grdx
