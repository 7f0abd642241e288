/*
 * Carries out the operations on a drawing's surfaces and point groups, turning failures into a
 * status and message. Adding a surface runs from checks on name, style and layer, through creation
 * and description, to model space and then the terrain index, which the lookups here read.
 * Changing a definition copies it out with its point groups, edits the copy and has the surface
 * rebuild itself from it. Group points are found afresh for each rebuild, from the group's number
 * list and the index of live points. The surface operations run inside guarded, so the helpers
 * they use may throw.
 */
#include "grdx/model/terrain_access.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <exception>
#include <new>
#include <unordered_map>

#include "grdx/model/civil_access.h"
#include "grdx/model/civil_root.h"
#include "grdx/model/model_object.h"
#include "grdx/model/point_group_object.h"
#include "grdx/model/point_number_query.h"
#include "grdx/model/point_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/surface_object.h"
#include "grdx/model/terrain_object.h"
#include "grdx/tin/landxml_reader.h"
#include "grdx/tin/volume_surface.h"
#include "grdx/model/volume_surface_object.h"
#include "mfc/cstring.h"

namespace grdx {
namespace {

TerrainResult fail(HRESULT status, std::wstring message) { return {status, std::move(message)}; }

bool layerUsable(PwDbDatabase* database, const std::wstring& layer) { return layerExists(database, layer); }

std::wstring orStandard(const std::wstring& s) { return s.empty() ? std::wstring(GrdxDbModel::kStandardStyle) : s; }
std::wstring orZero(const std::wstring& s) { return s.empty() ? std::wstring(L"0") : s; }

// Checks what every new surface needs. S_OK or the refusal.
TerrainResult checkNewSurface(PwDbDatabase* database, const NewSurface& wanted) {
  if (!database) return fail(E_FAIL, L"No drawing is open.");
  if (wanted.name.empty()) return fail(E_INVALIDARG, L"A surface needs a name.");
  if (!findSurface(database, wanted.name).isNull())
    return fail(E_INVALIDARG, L"The drawing has a surface named " + wanted.name + L" already.");
  // The style is checked after the default is filled in, so an empty name passes only if the
  // drawing has the standard style.
  if (!styleExists(database, kGrdxSurfaceStyles, orStandard(wanted.style)))
    return fail(E_INVALIDARG, L"The drawing has no surface style named " + wanted.style + L".");
  if (!layerUsable(database, orZero(wanted.layer)))
    return fail(E_INVALIDARG, L"The drawing has no layer named " + wanted.layer + L".");
  return {};
}

// Appends a surface entity to model space and lists it in the terrain index.
TerrainResult appendSurface(PwDbDatabase* database, PwDbEntity* entity, const std::wstring& layer, PwDbObjectId* id) {
  // Takes over the entity: it is deleted when it cannot be added and closed once it has been, so
  // callers must not use the pointer after this call. The id is what they keep.
  const PwDbObjectId terrain = terrainOf(database);
  if (terrain.isNull()) {
    delete entity;
    return fail(E_FAIL, L"The drawing cannot take a surface.");
  }
  if (entity->setLayer(orZero(layer).c_str()) != Pwdb::eOk || appendToModelSpace(database, entity, id) != Pwdb::eOk) {
    delete entity;
    return fail(E_FAIL, L"The surface could not be added to the drawing.");
  }
  entity->close();
  // The index entry is what makes the surface visible to surfaceIds and findSurface, which do not
  // search model space.
  const HRESULT hr = writeObject<GrdxDbTerrain>(terrain, [&](GrdxDbTerrain& t) {
    return t.addSurface(*id) == Pwdb::eOk ? S_OK : E_FAIL;
  });
  return {hr, {}};
}

template <typename Surface>
void describe(Surface& s, const NewSurface& wanted) {
  // Shared by both kinds of surface and called before the entity is added. The entity's own layer
  // is not set here; appendSurface does that.
  s.setSurfaceName(wanted.name);
  s.setSurfaceDescription(wanted.description);
  s.setStyleName(orStandard(wanted.style));
  s.setBaseLayer(orZero(wanted.baseLayer));
}

template <typename F>
TerrainResult guarded(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return fail(E_OUTOFMEMORY, L"Not enough memory.");
  } catch (const std::exception& e) {
    return fail(E_FAIL, Utf8ToWide(e.what()));
  }
}

// Joins the groups' points in group order without dropping repeats: a point held by two groups
// appears twice.
std::vector<tin::Point3> pointGroupsPoints(const std::vector<PwDbObjectId>& groups) {
  std::vector<tin::Point3> points;
  for (PwDbObjectId g : groups) {
    const std::vector<tin::Point3> more = groupPointLocations(g);
    points.insert(points.end(), more.begin(), more.end());
  }
  return points;
}

// A TIN surface's definition and point groups; false when it cannot be read.
bool readDefinition(PwDbObjectId surface, tin::TinDefinition* definition, std::vector<PwDbObjectId>* groups) {
  // Copies both out, so the caller can edit the definition and look up points without working on
  // the surface itself.
  return readObject<GrdxDbTinSurface>(surface, [&](GrdxDbTinSurface& s) {
           *groups = s.pointGroups();
           *definition = s.definition();
           return S_OK;
         }) == S_OK;
}

// Builds a TIN surface from a definition and the points of the groups; the surface then
// takes in newGroup too (none when null). A build that fails changes nothing.
TerrainResult rebuild(PwDbObjectId surface, tin::TinDefinition definition, const std::vector<PwDbObjectId>& groups,
                      PwDbObjectId newGroup) {
  // The points are collected before the surface is opened for writing. The list must already
  // include newGroup, since only groups named in it contribute points.
  const std::vector<tin::Point3> extra = pointGroupsPoints(groups);
  std::wstring message;
  const HRESULT hr = writeObject<GrdxDbTinSurface>(surface, [&](GrdxDbTinSurface& s) {
    const tin::TinStatus st = s.setDefinition(std::move(definition), extra);
    if (!st) {
      // writeObject hands back only an HRESULT, so the reason for a failed build leaves the lambda
      // through this variable.
      message = Utf8ToWide(st.message);
      return E_FAIL;
    }
    // The group is listed only after the build with its points has succeeded, so a refused build
    // does not leave it on the surface.
    if (newGroup.isNull()) return S_OK;
    return s.addPointGroup(newGroup) == Pwdb::eOk ? S_OK : E_FAIL;
  });
  return TerrainResult{hr, message};
}

}  // namespace

PwDbObjectId terrainOf(PwDbDatabase* database) { return civilEntryOf(database, CivilEntry::kTerrain); }

Pwdb::Status addInOrder(PwDbObjectId dictionary, PwDbObject* object, PwDbObjectId* id) {
  PwDbDictionary* d = nullptr;
  Pwdb::Status es = pwdbOpenObject(d, dictionary, PwDb::kForWrite);
  if (es != Pwdb::eOk) return es;
  // Closes the dictionary on each way out below.
  PwDbObjectCloser closer(d);
  long long next = 1;
  const auto entries = d->entries();
  if (!entries.empty()) {
    long long last = 0;
    // Relies on entries being in key order, so that the last one has the highest number. If the
    // last key does not have this form, counting starts at 1.
    if (std::swscanf(entries.back().key.c_str(), L"K%lld", &last) == 1) next = last + 1;
  }
  wchar_t key[32];
  do {
    // Twelve digits with leading zeros make text order equal number order: after K000000000009
    // comes K000000000010, whereas K10 would sort before K9. The loop steps past keys already in
    // use.
    std::swprintf(key, 32, L"K%012lld", next++);
  } while (d->has(key));
  es = d->setAt(key, object, *id);
  // Closed only on success; after a failure the object is still open and belongs to the caller.
  if (es == Pwdb::eOk) object->close();
  return es;
}

std::vector<PwDbObjectId> dictionaryObjects(PwDbObjectId dictionary) {
  std::vector<PwDbObjectId> ids;
  // The status is not passed on, so a dictionary that cannot be read gives an empty list, just
  // like one without objects.
  readObject<PwDbDictionary>(dictionary, [&](PwDbDictionary& d) {
    for (const auto& e : d.entries())
      if (e.id.isValid() && !e.id.isErased()) ids.push_back(e.id);
    return S_OK;
  });
  return ids;
}

std::vector<PwDbObjectId> surfaceIds(PwDbDatabase* database) {
  std::vector<PwDbObjectId> ids;
  readObject<GrdxDbTerrain>(terrainOf(database), [&](GrdxDbTerrain& t) {
    // Erased surfaces can still be listed in the index, so each id is tested before it is
    // returned.
    for (PwDbObjectId id : t.surfaces())
      if (id.isValid() && !id.isErased()) ids.push_back(id);
    return S_OK;
  });
  return ids;
}

PwDbObjectId findSurface(PwDbDatabase* database, const std::wstring& name) {
  // Opens the surfaces one after another and returns the first whose name is equal, with upper and
  // lower case counted as different. The result is null when none matches.
  for (PwDbObjectId id : surfaceIds(database)) {
    bool match = false;
    readObject<PwDbEntity>(id, [&](PwDbEntity& e) {
      if (SurfaceEntity* s = surfaceOf(&e)) match = s->surfaceName() == name;
      return S_OK;
    });
    if (match) return id;
  }
  return {};
}

std::wstring freeSurfaceName(PwDbDatabase* database, const std::wstring& name) {
  if (findSurface(database, name).isNull()) return name;
  // With "Site" and "Site (2)" taken, the result is "Site (3)". The loop ends because a drawing
  // holds a finite number of surfaces and each candidate is new.
  for (int n = 2;; ++n) {
    const std::wstring candidate = name + L" (" + std::to_wstring(n) + L")";
    if (findSurface(database, candidate).isNull()) return candidate;
  }
}

bool styleExists(PwDbDatabase* database, GrdxStyleKind kind, const std::wstring& name) {
  bool found = false;
  // If the model cannot be read, found stays false and the style counts as missing.
  readObject<GrdxDbModel>(modelOf(database), [&](GrdxDbModel& m) {
    for (const auto& s : m.styles(kind)) found = found || s == name;
    return S_OK;
  });
  return found;
}

TerrainResult addTinSurface(PwDbDatabase* database, const NewSurface& wanted, PwDbObjectId* id) {
  return guarded([&] {
    // The checks come before anything is allocated, so a refused request has nothing to free.
    if (TerrainResult checked = checkNewSurface(database, wanted); !checked.ok()) return checked;
    if (refusedNow("AddTinSurface")) return fail(E_FAIL, L"The surface was refused.");
    auto* surface = new GrdxDbTinSurface;
    describe(*surface, wanted);
    return appendSurface(database, surface, wanted.layer, id);
  });
}

TerrainResult importLandXml(PwDbDatabase* database, const std::wstring& path, std::vector<PwDbObjectId>* ids) {
  return guarded([&] {
    // Cleared first, so that ids from an earlier call are not taken for results of a failed
    // import.
    ids->clear();
    if (!database) return fail(E_FAIL, L"No drawing is open.");
    std::vector<tin::LandXmlSurface> read;
    if (const tin::TinStatus st = tin::readLandXmlSurfaces(WideToUtf8(path), read); !st)
      return fail(E_FAIL, Utf8ToWide(st.message));
    if (read.empty()) return fail(E_INVALIDARG, path + L" holds no TIN surface.");
    if (refusedNow("ImportLandXML")) return fail(E_FAIL, L"The import was refused.");
    std::wstring layer;
    readObject<GrdxDbModel>(modelOf(database), [&](GrdxDbModel& m) {
      layer = m.defaultValue(kGrdxDefaultSurfaceLayer);
      return S_OK;
    });
    // The drawing's default surface layer is used only if it is set and exists; otherwise the
    // surfaces go on layer 0.
    if (layer.empty() || !layerUsable(database, layer)) layer = L"0";
    // Build everything first, so a file that cannot be built adds nothing.
    std::vector<tin::TinMesh> meshes(read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
      if (const tin::TinStatus st = tin::buildTinMesh(read[i].definition, meshes[i]); !st)
        return fail(E_FAIL, path + L": " + Utf8ToWide(st.message));
    for (std::size_t i = 0; i < read.size(); ++i) {
      NewSurface wanted;
      // The name is chosen inside the loop, after the previous surface has been indexed. Two
      // surfaces both called "EG" in the file therefore become "EG" and "EG (2)" in a drawing
      // without either. An unnamed one starts from "Surface".
      wanted.name = freeSurfaceName(database, Utf8ToWide(read[i].name.empty() ? std::string("Surface") : read[i].name));
      wanted.description = Utf8ToWide(read[i].description);
      wanted.layer = layer;
      auto* surface = new GrdxDbTinSurface;
      describe(*surface, wanted);
      // The mesh was built above, so it is handed over with its definition and not built again.
      // Both are moved, which leaves read[i] and meshes[i] spent.
      surface->setBuilt(std::move(read[i].definition), std::move(meshes[i]));
      PwDbObjectId id;
      if (TerrainResult added = appendSurface(database, surface, layer, &id); !added.ok()) return added;
      ids->push_back(id);
    }
    return TerrainResult{};
  });
}

TerrainResult addVolumeSurface(PwDbDatabase* database, const NewSurface& wanted, PwDbObjectId base,
                               PwDbObjectId comparison, PwDbObjectId* id) {
  return guarded([&] {
    if (TerrainResult checked = checkNewSurface(database, wanted); !checked.ok()) return checked;
    tin::TinMesh difference;
    // The overlay needs both meshes at once, so the second surface is read inside the first one's
    // callback. If either is not a readable TIN surface, the request is refused before an object
    // is created.
    TerrainResult built = readObject<GrdxDbTinSurface>(base, [&](GrdxDbTinSurface& b) {
                            return readObject<GrdxDbTinSurface>(comparison, [&](GrdxDbTinSurface& c) {
                              difference = tin::overlaySurfaces(b.surfaceMesh(), c.surfaceMesh());
                              return S_OK;
                            });
                          }) == S_OK
                              ? TerrainResult{}
                              : fail(E_INVALIDARG, L"A volume surface needs two TIN surfaces of the drawing.");
    if (!built.ok()) return built;
    if (refusedNow("AddTinVolumeSurface")) return fail(E_FAIL, L"The volume surface was refused.");
    auto* surface = new GrdxDbTinVolumeSurface;
    describe(*surface, wanted);
    // The two ids are kept because rebuildVolumeSurface starts from them; the difference mesh is a
    // result computed from the surfaces as they are now.
    surface->setSurfaces(base, comparison);
    surface->setDifference(std::move(difference));
    return appendSurface(database, surface, wanted.layer, id);
  });
}

TerrainResult rebuildVolumeSurface(PwDbObjectId volume) {
  return guarded([&] {
    PwDbObjectId base, comparison;
    // Works in three steps: read the two ids, overlay the meshes, then write the result. A failure
    // in the first two returns before the write, so the old difference stays.
    if (readObject<GrdxDbTinVolumeSurface>(volume, [&](GrdxDbTinVolumeSurface& v) {
          base = v.baseSurface();
          comparison = v.comparisonSurface();
          return S_OK;
        }) != S_OK)
      return fail(E_FAIL, L"The volume surface cannot be read.");
    tin::TinMesh difference;
    const HRESULT hr = readObject<GrdxDbTinSurface>(base, [&](GrdxDbTinSurface& b) {
      return readObject<GrdxDbTinSurface>(comparison, [&](GrdxDbTinSurface& c) {
        difference = tin::overlaySurfaces(b.surfaceMesh(), c.surfaceMesh());
        return S_OK;
      });
    });
    if (hr != S_OK) return fail(E_FAIL, L"A surface of the volume surface is gone.");
    return TerrainResult{writeObject<GrdxDbTinVolumeSurface>(volume, [&](GrdxDbTinVolumeSurface& v) {
                           return v.setDifference(std::move(difference)) == Pwdb::eOk ? S_OK : E_FAIL;
                         }),
                         {}};
  });
}

TerrainResult changeDefinition(PwDbObjectId surface, const std::function<HRESULT(tin::TinDefinition&)>& change) {
  return guarded([&] {
    std::vector<PwDbObjectId> groups;
    tin::TinDefinition definition;
    if (!readDefinition(surface, &definition, &groups)) return fail(E_FAIL, L"The surface cannot be read.");
    // The edit runs on the copy, so returning here leaves the surface alone. Only failing codes
    // stop it; S_FALSE counts as success. The status goes back without a message.
    if (const HRESULT hr = change(definition); FAILED(hr)) return fail(hr, {});
    return rebuild(surface, std::move(definition), groups, {});
  });
}

TerrainResult addSurfacePointGroup(PwDbObjectId surface, PwDbObjectId group) {
  return guarded([&] {
    // The empty callback only tests that the id opens as a point group. The drawings must match
    // because the group's numbers are looked up in the index of the group's own drawing.
    if (readObject<GrdxDbPointGroup>(group, [](GrdxDbPointGroup&) { return S_OK; }) != S_OK ||
        group.database() != surface.database())
      return fail(E_INVALIDARG, L"The point group is not one of this drawing.");
    std::vector<PwDbObjectId> groups;
    tin::TinDefinition definition;
    if (!readDefinition(surface, &definition, &groups)) return fail(E_FAIL, L"The surface cannot be read.");
    // Added to the local list first so that its points take part in the build. A group already
    // present is not repeated, which would double its points; the call then just rebuilds with the
    // current points.
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
    return rebuild(surface, std::move(definition), groups, group);
  });
}

std::vector<int> groupPointNumbers(PwDbObjectId group) {
  std::wstring include;
  if (readObject<GrdxDbPointGroup>(group, [&](GrdxDbPointGroup& g) {
        include = g.includeNumbers();
        return S_OK;
      }) != S_OK)
    return {};
  const auto ranges = parsePointNumbers(include);
  // Number text that cannot be parsed and text without numbers both give an empty group.
  if (!ranges || ranges->empty()) return {};
  std::vector<int> existing;
  readObject<GrdxDbTerrain>(terrainOf(group.database()), [&](GrdxDbTerrain& t) {
    // Only live points are offered for selection, so a number in the group's text whose point has
    // been erased yields nothing.
    for (const GrdxDbTerrain::PointEntry& e : t.points())
      if (e.id.isValid() && !e.id.isErased()) existing.push_back(e.number);
    return S_OK;
  });
  return selectPointNumbers(*ranges, std::move(existing));
}

std::vector<tin::Point3> groupPointLocations(PwDbObjectId group) {
  std::vector<tin::Point3> points;
  const std::vector<int> numbers = groupPointNumbers(group);
  if (numbers.empty()) return points;
  std::vector<PwDbObjectId> ids;
  readObject<GrdxDbTerrain>(terrainOf(group.database()), [&](GrdxDbTerrain& t) {
    // The map saves a search through the whole index for each number. emplace keeps the first
    // entry, so if two live points share number 5, the earlier one in the index is used. The ids
    // follow the order of numbers.
    std::unordered_map<int, PwDbObjectId> byNumber;
    for (const GrdxDbTerrain::PointEntry& e : t.points())
      if (e.id.isValid() && !e.id.isErased()) byNumber.emplace(e.number, e.id);
    for (int n : numbers)
      if (auto it = byNumber.find(n); it != byNumber.end()) ids.push_back(it->second);
    return S_OK;
  });
  for (PwDbObjectId id : ids)
    readObject<GrdxDbCogoPoint>(id, [&](GrdxDbCogoPoint& p) {
      const PwGePoint3d at = p.location();
      points.push_back({at.x, at.y, at.z});
      return S_OK;
    });
  return points;
}

}  // namespace grdx
