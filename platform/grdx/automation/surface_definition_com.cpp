// The definition of a TIN surface through automation: breaklines, boundaries, point
// files, switches and point groups.
#include <cmath>
#include <set>
#include <utility>

#include "grdx/model/civil_access.h"
#include "grdx/model/entity_vertices.h"
#include "grdx/model/point_group_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/surface_object.h"
#include "grdx/model/terrain_access.h"
#include "grdx/automation/terrain_com.h"
#include "grdx/model/terrain_values.h"
#include "grdx/tin/point_file_reader.h"
#include "mfc/cstring.h"

namespace grdx {
namespace {

// Lets automation clients read and extend what a TIN surface is built from. The collections and
// their items hold the surface id, plus an index for an item, and look into the stored definition
// on each call instead of keeping a copy. Reads go through readDefinition. Additions first turn
// the client's input into finished points and check it, then ask refusedNow, and only then append
// inside changeDefinition, so input that is turned down leaves the surface as it was. Points are
// stored with the definition, and GetPoints returns those and not the source entity's present
// shape.
template <typename F>
HRESULT readDefinition(PwDbObjectId surface, F&& f) {
  return readObject<GrdxDbTinSurface>(surface, [&](GrdxDbTinSurface& s) { return f(s.definition()); });
}

// Lays the points out flat, three numbers each: (1,2,3) and (4,5,6) become 1,2,3,4,5,6. The
// receiver divides the length by 3 to get the number of points.
HRESULT givePoints(const std::vector<tin::Point3>& points, VARIANT* out) {
  std::vector<double> values;
  values.reserve(points.size() * 3);
  for (const tin::Point3& p : points) values.insert(values.end(), {p.x, p.y, p.z});
  return giveDoubles(values, out);
}

// Turns a stored number back into an id, or into the null id when the entity is invalid or erased.
// Clients thus do not get the number of an entity that is gone.
PwDbObjectId liveId(std::int64_t oldId) {
  PwDbObjectId id;
  id.setFromOldId(oldId);
  return id.isValid() && !id.isErased() ? id : PwDbObjectId();
}

// The objects of an automation array (of objects, or of variants holding objects), or
// one object given alone. False for anything else.
bool objectsOf(const VARIANT& given, std::vector<CComPtr<IUnknown>>* out) {
  // A plain structure copy that takes no reference and owns nothing, so it must not be cleared.
  VARIANT v = given;
  // Automation clients may pass a variable by reference; one such level is followed.
  if (v.vt == (VT_BYREF | VT_VARIANT) && v.pvarVal) v = *v.pvarVal;
  // IDispatch derives from IUnknown and both pointers share the same place in the variant, so
  // punkVal serves for either type. The list takes its own reference.
  if ((v.vt == VT_DISPATCH || v.vt == VT_UNKNOWN) && v.punkVal) {
    out->emplace_back(v.punkVal);
    return true;
  }
  if (!(v.vt & VT_ARRAY) || !v.parray || SafeArrayGetDim(v.parray) != 1) return false;
  SAFEARRAY* a = v.parray;
  // These starting values describe an empty range. An empty array therefore succeeds with no
  // objects, and a caller that needs at least one has to test for that.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(a, 1, &lower);
  SafeArrayGetUBound(a, 1, &upper);
  VARTYPE vt = VT_EMPTY;
  SafeArrayGetVartype(a, &vt);
  // The bounds are the array's own and the upper one is included: an array declared 1 to 3 is read
  // at 1, 2 and 3.
  for (LONG i = lower; i <= upper; ++i) {
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
      IUnknown* element = nullptr;
      if (FAILED(SafeArrayGetElement(a, &i, &element)) || !element) return false;
      CComPtr<IUnknown> held;
      // SafeArrayGetElement already added a reference for the element. Attach takes that one over;
      // an ordinary assignment would add a second and leak the object.
      held.Attach(element);
      out->push_back(held);
    } else if (vt == VT_VARIANT) {
      CComVariant element;
      if (FAILED(SafeArrayGetElement(a, &i, &element))) return false;
      // One unsuitable element fails the whole array. The list may hold earlier elements by then,
      // so its content counts only when the result is true.
      if ((element.vt != VT_DISPATCH && element.vt != VT_UNKNOWN) || !element.punkVal) return false;
      out->emplace_back(element.punkVal);
    } else {
      return false;
    }
  }
  return true;
}

// Zero is allowed; negative values, infinities and NaN are not.
bool validMidOrdinate(double d) { return std::isfinite(d) && d >= 0.0; }

// Stands for a position in the definition's breakline list, not for a certain breakline. If the
// list changes, the object reads whatever is at that position then, and fails with E_FAIL once the
// position is past the end.
class Breakline : public ComObject<IGrdxSurfaceBreakline> {
 public:
  Breakline(PwDbObjectId surface, std::size_t index) : m_surface(surface), m_index(index) {}
  HRESULT get_Kind(LONG* kind) override {
    if (!kind) return E_POINTER;
    return with([&](const tin::TinBreakline& b) {
      *kind = static_cast<LONG>(b.kind);
      return S_OK;
    });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return with([&](const tin::TinBreakline& b) { return giveText(Utf8ToWide(b.description), description); });
  }
  HRESULT get_MidOrdinateDistance(double* distance) override {
    return with([&](const tin::TinBreakline& b) { return giveReal(b.midOrdinate, distance); });
  }
  HRESULT get_SourceEntityIds(VARIANT* ids) override {
    if (!ids) return E_POINTER;
    // Sets the result to empty first, so the caller can clear it even when the read fails.
    VariantInit(ids);
    return with([&](const tin::TinBreakline& b) {
      std::vector<std::int64_t> values;
      // An erased source keeps its place as the null id's number. With three sources and the
      // second erased, three values come back, and they still line up with the stored polylines.
      for (std::int64_t id : b.sourceIds) values.push_back(liveId(id).asOldId());
      return giveLongLongArray(values, ids);
    });
  }
  HRESULT GetPoints(VARIANT* points) override {
    if (!points) return E_POINTER;
    VariantInit(points);
    return with([&](const tin::TinBreakline& b) {
      std::vector<tin::Point3> all;
      // The polylines are joined without a separator: one of 2 points and one of 3 give 15
      // numbers, and where the second begins cannot be told from the result.
      for (const auto& line : b.polylines) all.insert(all.end(), line.begin(), line.end());
      return givePoints(all, points);
    });
  }

 private:
  // The getters go through here, so the index is checked in the same read that uses it. The
  // breakline passed to f is valid only during the call, and f has to copy what it needs.
  template <typename F>
  HRESULT with(F&& f) {
    return readDefinition(m_surface, [&](const tin::TinDefinition& d) -> HRESULT {
      return m_index < d.breaklines.size() ? f(d.breaklines[m_index]) : E_FAIL;
    });
  }
  PwDbObjectId m_surface;
  std::size_t m_index;
};

class Breaklines : public ComObject<IGrdxSurfaceBreaklines> {
 public:
  explicit Breaklines(PwDbObjectId surface) : m_surface(surface) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readDefinition(m_surface, [&](const tin::TinDefinition& d) {
      *count = static_cast<LONG>(d.breaklines.size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, IGrdxSurfaceBreakline** breakline) override {
    if (!breakline) return E_POINTER;
    *breakline = nullptr;
    LONG count = 0;
    // A surface that cannot be read is reported like a position that does not exist.
    if (FAILED(get_Count(&count)) || index < 0 || index >= count) return E_INVALIDARG;
    return handOut<IGrdxSurfaceBreakline>(new Breakline(m_surface, static_cast<std::size_t>(index)), breakline);
  }
  // Makes one breakline out of all the entities given, with one polyline for each, and not one
  // breakline per entity. A single unsuitable entity rejects the call.
  HRESULT AddStandardBreaklines(VARIANT entities, BSTR description, double midOrdinate,
                                IGrdxSurfaceBreakline** breakline) override {
    if (breakline) *breakline = nullptr;
    std::vector<CComPtr<IUnknown>> objects;
    if (!validMidOrdinate(midOrdinate) || !objectsOf(entities, &objects) || objects.empty()) return E_INVALIDARG;
    tin::TinBreakline line;
    line.kind = tin::TinBreaklineKind::Standard;
    line.description = WideToUtf8(textOf(description));
    line.midOrdinate = midOrdinate;
    for (const auto& object : objects) {
      EntityVertices ev;
      // The entity must be in the surface's own database, because only its id number is stored and
      // liveId later resolves it without naming a database.
      if (!entityVertices(object, &ev) || ev.id.database() != m_surface.database()) return E_INVALIDARG;
      std::vector<tin::Point3> points = chordedVertices(ev, midOrdinate);
      // A single point gives no edge to follow.
      if (points.size() < 2) return E_INVALIDARG;
      line.sourceIds.push_back(ev.id.asOldId());
      line.polylines.push_back(std::move(points));
    }
    if (refusedNow("AddBreaklines")) return E_FAIL;
    std::size_t index = 0;
    const TerrainResult r = changeDefinition(m_surface, [&](tin::TinDefinition& d) {
      // The position is taken just before the append: with 3 breaklines present the new one gets
      // index 3. Taken any earlier, it could belong to another entry.
      index = d.breaklines.size();
      // The move empties the local breakline, so this callback is good for one run.
      d.breaklines.push_back(std::move(line));
      return S_OK;
    });
    if (!r.ok()) return r.status;
    return breakline ? handOut<IGrdxSurfaceBreakline>(new Breakline(m_surface, index), breakline) : S_OK;
  }

 private:
  PwDbObjectId m_surface;
};

// Works like Breakline: a surface and a position, looked up again on each call.
class Boundary : public ComObject<IGrdxSurfaceBoundary> {
 public:
  Boundary(PwDbObjectId surface, std::size_t index) : m_surface(surface), m_index(index) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return with([&](const tin::TinBoundary& b) { return giveText(Utf8ToWide(b.name), name); });
  }
  HRESULT get_Kind(LONG* kind) override {
    if (!kind) return E_POINTER;
    return with([&](const tin::TinBoundary& b) {
      *kind = static_cast<LONG>(b.kind);
      return S_OK;
    });
  }
  HRESULT get_NonDestructive(VARIANT_BOOL* nonDestructive) override {
    return with([&](const tin::TinBoundary& b) { return giveBool(b.nonDestructive, nonDestructive); });
  }
  HRESULT get_MidOrdinateDistance(double* distance) override {
    return with([&](const tin::TinBoundary& b) { return giveReal(b.midOrdinate, distance); });
  }
  HRESULT get_SourceEntityId(LONGLONG* id) override {
    if (!id) return E_POINTER;
    return with([&](const tin::TinBoundary& b) {
      *id = liveId(b.sourceId).asOldId();
      return S_OK;
    });
  }
  HRESULT GetPoints(VARIANT* points) override {
    if (!points) return E_POINTER;
    VariantInit(points);
    return with([&](const tin::TinBoundary& b) { return givePoints(b.vertices, points); });
  }

 private:
  template <typename F>
  HRESULT with(F&& f) {
    return readDefinition(m_surface, [&](const tin::TinDefinition& d) -> HRESULT {
      return m_index < d.boundaries.size() ? f(d.boundaries[m_index]) : E_FAIL;
    });
  }
  PwDbObjectId m_surface;
  std::size_t m_index;
};

class Boundaries : public ComObject<IGrdxSurfaceBoundaries> {
 public:
  explicit Boundaries(PwDbObjectId surface) : m_surface(surface) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readDefinition(m_surface, [&](const tin::TinDefinition& d) {
      *count = static_cast<LONG>(d.boundaries.size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, IGrdxSurfaceBoundary** boundary) override {
    if (!boundary) return E_POINTER;
    *boundary = nullptr;
    LONG count = 0;
    if (FAILED(get_Count(&count)) || index < 0 || index >= count) return E_INVALIDARG;
    return handOut<IGrdxSurfaceBoundary>(new Boundary(m_surface, static_cast<std::size_t>(index)), boundary);
  }
  HRESULT Add(IDispatch* entity, BSTR name, LONG kind, VARIANT_BOOL nonDestructive, double midOrdinate,
              IGrdxSurfaceBoundary** boundary) override {
    if (boundary) *boundary = nullptr;
    EntityVertices ev;
    // The range test comes before the cast to the enumeration below, as a client can pass any
    // number. The database test has to stay last, since ev.id is filled in only by a successful
    // entityVertices.
    if (kind < 1 || kind > 4 || !validMidOrdinate(midOrdinate) || !entityVertices(entity, &ev) ||
        ev.id.database() != m_surface.database())
      return E_INVALIDARG;
    tin::TinBoundary b;
    b.name = WideToUtf8(textOf(name));
    b.kind = static_cast<tin::TinBoundaryKind>(kind);
    // Automation's true is -1, but any nonzero value counts, so a client that passes 1 is
    // understood.
    b.nonDestructive = nonDestructive != VARIANT_FALSE;
    b.midOrdinate = midOrdinate;
    b.sourceId = ev.id.asOldId();
    b.vertices = chordedVertices(ev, midOrdinate);
    // Counts different plan positions, with elevation left out and coordinates compared exactly. A
    // triangle that repeats its first vertex has 4 vertices but 3 positions and passes; a path A,
    // B, A has only 2 and is rejected.
    std::set<std::pair<double, double>> distinct;
    for (const tin::Point3& p : b.vertices) distinct.emplace(p.x, p.y);
    if (distinct.size() < 3) return E_INVALIDARG;
    if (refusedNow("AddBoundary")) return E_FAIL;
    std::size_t index = 0;
    const TerrainResult r = changeDefinition(m_surface, [&](tin::TinDefinition& d) {
      // As with breaklines, the old size is the new entry's index.
      index = d.boundaries.size();
      d.boundaries.push_back(std::move(b));
      return S_OK;
    });
    if (!r.ok()) return r.status;
    return boundary ? handOut<IGrdxSurfaceBoundary>(new Boundary(m_surface, index), boundary) : S_OK;
  }

 private:
  PwDbObjectId m_surface;
};

class PointFiles : public ComObject<IGrdxSurfacePointFiles> {
 public:
  explicit PointFiles(PwDbObjectId surface) : m_surface(surface) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readDefinition(m_surface, [&](const tin::TinDefinition& d) {
      *count = static_cast<LONG>(d.pointFiles.size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, BSTR* fileName) override {
    if (!fileName) return E_POINTER;
    *fileName = nullptr;
    return readDefinition(m_surface, [&](const tin::TinDefinition& d) {
      // Checked inside the read, so the test and the access see the same list.
      if (index < 0 || static_cast<std::size_t>(index) >= d.pointFiles.size()) return E_INVALIDARG;
      return giveText(Utf8ToWide(d.pointFiles[static_cast<std::size_t>(index)].path), fileName);
    });
  }
  HRESULT Add(BSTR fileName, BSTR formatName, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL) override {
    const std::string path = WideToUtf8(textOf(fileName)), format = WideToUtf8(textOf(formatName));
    // An empty path or an unsupported format is the caller's mistake and gives E_INVALIDARG; a
    // file that cannot be read gives E_FAIL.
    if (path.empty() || !tin::isPenzSpaceDelimited(format)) return E_INVALIDARG;
    tin::TinPointFile file{path, format, {}};
    // The file is read before the definition is opened for change, so a failed read adds no entry.
    // Its points are stored next to the path.
    if (!tin::readPointFile(path, format, file.points)) return E_FAIL;
    if (refusedNow("AddPointFile")) return E_FAIL;
    return changeDefinition(m_surface, [&](tin::TinDefinition& d) {
             d.pointFiles.push_back(std::move(file));
             return S_OK;
           })
        .status;
  }

 private:
  PwDbObjectId m_surface;
};

class Definition : public ComObject<IGrdxTinDefinition> {
 public:
  explicit Definition(PwDbObjectId surface) : m_surface(surface) {}
  HRESULT get_UsePointFiles(VARIANT_BOOL* on) override { return get(on, &tin::TinDefinitionOptions::usePointFiles); }
  HRESULT put_UsePointFiles(VARIANT_BOOL on) override { return put(on, &tin::TinDefinitionOptions::usePointFiles); }
  HRESULT get_UseBreaklines(VARIANT_BOOL* on) override { return get(on, &tin::TinDefinitionOptions::useBreaklines); }
  HRESULT put_UseBreaklines(VARIANT_BOOL on) override { return put(on, &tin::TinDefinitionOptions::useBreaklines); }
  HRESULT get_UseBoundaries(VARIANT_BOOL* on) override { return get(on, &tin::TinDefinitionOptions::useBoundaries); }
  HRESULT put_UseBoundaries(VARIANT_BOOL on) override { return put(on, &tin::TinDefinitionOptions::useBoundaries); }
  HRESULT get_PointGroupCount(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(groups().size());
    return S_OK;
  }
  HRESULT PointGroup(LONG index, IGrdxPointGroup** group) override {
    if (!group) return E_POINTER;
    *group = nullptr;
    // The same filtered list as in get_PointGroupCount, so positions match the count. With groups
    // A, B and C and B erased, the count is 2 and index 1 is C.
    const std::vector<PwDbObjectId> ids = groups();
    if (index < 0 || static_cast<std::size_t>(index) >= ids.size()) return E_INVALIDARG;
    return makePointGroup(ids[static_cast<std::size_t>(index)], group);
  }
  HRESULT AddPointGroup(IGrdxPointGroup* group) override {
    if (!group) return E_INVALIDARG;
    LONGLONG id = 0;
    // Only the group's object id is used; the object the client passed is not kept.
    if (FAILED(group->get_ObjectId(&id))) return E_INVALIDARG;
    PwDbObjectId groupId;
    groupId.setFromOldId(id);
    return addSurfacePointGroup(m_surface, groupId).status;
  }

 private:
  using Switch = bool tin::TinDefinitionOptions::*;
  // The three switches share this reader and the writer below; the member pointer says which
  // option is meant. A new switch needs only two more one-line methods.
  HRESULT get(VARIANT_BOOL* on, Switch which) {
    if (!on) return E_POINTER;
    return readDefinition(m_surface, [&](const tin::TinDefinition& d) { return giveBool(d.options.*which, on); });
  }
  HRESULT put(VARIANT_BOOL on, Switch which) {
    // Goes through changeDefinition even when the switch already has the value.
    return changeDefinition(m_surface, [&](tin::TinDefinition& d) {
             d.options.*which = on != VARIANT_FALSE;
             return S_OK;
           })
        .status;
  }
  // Leaves out groups that are invalid or erased, though the surface still lists them. When the
  // surface cannot be read the list is empty, so the count is then 0 and not an error.
  std::vector<PwDbObjectId> groups() {
    std::vector<PwDbObjectId> ids;
    readObject<GrdxDbTinSurface>(m_surface, [&](GrdxDbTinSurface& s) {
      for (PwDbObjectId g : s.pointGroups())
        if (g.isValid() && !g.isErased()) ids.push_back(g);
      return S_OK;
    });
    return ids;
  }
  PwDbObjectId m_surface;
};

}  // namespace

// The surface id is not tested here or in the three functions below; an unusable one shows up when
// the returned object is first used.
HRESULT makeBreaklines(PwDbObjectId surface, IGrdxSurfaceBreaklines** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxSurfaceBreaklines>(new Breaklines(surface), out);
}
HRESULT makeBoundaries(PwDbObjectId surface, IGrdxSurfaceBoundaries** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxSurfaceBoundaries>(new Boundaries(surface), out);
}
HRESULT makePointFiles(PwDbObjectId surface, IGrdxSurfacePointFiles** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxSurfacePointFiles>(new PointFiles(surface), out);
}
HRESULT makeDefinition(PwDbObjectId surface, IGrdxTinDefinition** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxTinDefinition>(new Definition(surface), out);
}

}  // namespace grdx
