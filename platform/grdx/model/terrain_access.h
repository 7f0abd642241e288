// How automation and the commands reach the terrain objects of a drawing: the terrain
// index, the dictionaries of point groups, sample-line groups and surface-style
// settings, and the operations that make and change surfaces. Failures come back as a
// status with a message; nothing throws out.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "com/com.h"
#include "grdx/model/civil_access.h"
#include "grdx/model/grdx_types.h"
#include "grdx/model/surface_entity.h"
#include "grdx/tin/tin_definition.h"
#include "pwsdk/database.h"

class GrdxDbTinSurface;

namespace grdx {

// Runs f on the surface side of an entity opened for read (or write), as readObject
// does; E_FAIL when the entity is no surface.
template <typename F>
HRESULT readSurface(PwDbObjectId id, F&& f) {
  return readObject<PwDbEntity>(id, [&](PwDbEntity& e) -> HRESULT {
    SurfaceEntity* s = surfaceOf(&e);
    return s ? f(*s) : E_FAIL;
  });
}

template <typename F>
HRESULT writeSurface(PwDbObjectId id, F&& f) {
  return writeObject<PwDbEntity>(id, [&](PwDbEntity& e) -> HRESULT {
    SurfaceEntity* s = surfaceOf(&e);
    return s ? f(*s) : E_FAIL;
  });
}

// The terrain index of a drawing, made on first use; null when the drawing cannot take
// it.
PwDbObjectId terrainOf(PwDbDatabase* database);
// Adds an object to a dictionary of the civil model (civil_root.h) under a key after every key it holds, so that
// the dictionary's key order is the order of adding. The object is closed afterwards;
// on failure the caller still owns it.
Pwdb::Status addInOrder(PwDbObjectId dictionary, PwDbObject* object, PwDbObjectId* id);
// The live objects of such a dictionary in key order.
std::vector<PwDbObjectId> dictionaryObjects(PwDbObjectId dictionary);

// The live surfaces of the drawing in the order they were added.
std::vector<PwDbObjectId> surfaceIds(PwDbDatabase* database);
PwDbObjectId findSurface(PwDbDatabase* database, const std::wstring& name);
// A free name: `name`, else `name (2)`, `name (3)` ...
std::wstring freeSurfaceName(PwDbDatabase* database, const std::wstring& name);
bool styleExists(PwDbDatabase* database, GrdxStyleKind kind, const std::wstring& name);

struct NewSurface {
  std::wstring name;
  std::wstring description;
  std::wstring style;      // empty: "Standard"
  std::wstring layer;      // empty: "0"
  std::wstring baseLayer;  // empty: "0"
};

// A message for the person at the command line, naming file and line where one applies.
struct TerrainResult {
  HRESULT status = S_OK;
  std::wstring message;
  bool ok() const { return SUCCEEDED(status); }
};

// A new empty TIN surface in model space.
TerrainResult addTinSurface(PwDbDatabase* database, const NewSurface& wanted, PwDbObjectId* id);
// Every surface of a LandXML file, in file order; nothing is added unless the whole file
// is good.
TerrainResult importLandXml(PwDbDatabase* database, const std::wstring& path, std::vector<PwDbObjectId>* ids);
// The volume surface between two TIN surfaces.
TerrainResult addVolumeSurface(PwDbDatabase* database, const NewSurface& wanted, PwDbObjectId base,
                               PwDbObjectId comparison, PwDbObjectId* id);
// Builds a volume surface again from its two surfaces.
TerrainResult rebuildVolumeSurface(PwDbObjectId volume);

// Changes a TIN surface's definition and rebuilds it with the points of its point
// groups. `change` edits a copy (a failing status from it refuses the change); a build
// that fails refuses it too, and the surface stays as it was.
TerrainResult changeDefinition(PwDbObjectId surface, const std::function<HRESULT(tin::TinDefinition&)>& change);
// Adds a point group to a surface's definition and rebuilds.
TerrainResult addSurfacePointGroup(PwDbObjectId surface, PwDbObjectId group);

// The numbers of the points a group holds (see IGrdxPointGroup).
std::vector<int> groupPointNumbers(PwDbObjectId group);
// The locations of those points.
std::vector<tin::Point3> groupPointLocations(PwDbObjectId group);

// The automation object of a terrain object (surface, point, point group, sample-line
// group, sample line) or, for any other entity, of the entity; E_INVALIDARG otherwise.
HRESULT terrainObjectForId(PwDbObjectId id, IDispatch** out);

}  // namespace grdx
