// The surface collection, TIN and TIN volume surfaces, and their statistics.
#include <algorithm>
#include <cmath>
#include <optional>

#include "grdx/civil_access.h"
#include "grdx/model_object.h"
#include "grdx/refusal.h"
#include "grdx/surface_object.h"
#include "grdx/terrain_access.h"
#include "grdx/terrain_com.h"
#include "grdx/terrain_object.h"
#include "grdx/terrain_values.h"
#include "grdx/tin/tin_mesh.h"
#include "grdx/volume_surface_object.h"

namespace grdx {
namespace {

// The surface an index names: a position, a name, or a surface object of this drawing.
PwDbObjectId surfaceAt(PwDbDatabase* db, const VARIANT& index) {
  // A plain copy of the structure: it takes no reference to an object inside and so must not be
  // cleared.
  VARIANT plain = index;
  // Script callers may pass a variable as a reference to another VARIANT; one level is unwrapped
  // so that an object in it is recognised.
  if (plain.vt == (VT_BYREF | VT_VARIANT) && plain.pvarVal) plain = *plain.pvarVal;
  if ((plain.vt == VT_DISPATCH || plain.vt == VT_UNKNOWN) && plain.punkVal) {
    const PwDbObjectId id = idOfObject(plain.punkVal);
    const std::vector<PwDbObjectId> ids = surfaceIds(db);
    // An object counts only if its id is among the surfaces of this drawing, so a surface of
    // another drawing or an object of another kind gives the null id.
    return std::find(ids.begin(), ids.end(), id) != ids.end() ? id : PwDbObjectId();
  }
  CollectionIndex at;
  if (!readIndex(index, &at)) return {};
  if (at.byName) return findSurface(db, at.name);
  const std::vector<PwDbObjectId> ids = surfaceIds(db);
  // Positions start at 0: with three surfaces 0 to 2 are taken, while -1 and 3 give the null id.
  if (at.position < 0 || static_cast<size_t>(at.position) >= ids.size()) return {};
  return ids[static_cast<size_t>(at.position)];
}

// IGrdxSurface for both kinds; I is IGrdxTinSurface or IGrdxTinVolumeSurface.
template <typename I>
class SurfaceBase : public ComObject<I> {
 public:
  // Holds just the id and opens the surface anew in each call, so a change made elsewhere shows up
  // in the next read.
  explicit SurfaceBase(PwDbObjectId id) : m_id(id) {}

  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return readSurface(m_id, [&](SurfaceEntity& s) { return giveText(s.surfaceName(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    const PwDbObjectId other = findSurface(m_id.database(), text);
    // Finding this surface itself under the name is no conflict, so setting the name it already
    // has is allowed. Only another surface of that name is refused.
    if (!other.isNull() && other != m_id) return E_INVALIDARG;
    return writeSurface(m_id, [&](SurfaceEntity& s) { return statusOf(s.setSurfaceName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return readSurface(m_id, [&](SurfaceEntity& s) { return giveText(s.surfaceDescription(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    return writeSurface(m_id, [&](SurfaceEntity& s) { return statusOf(s.setSurfaceDescription(textOf(description))); });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Handle(BSTR* handle) override { return giveHandle(m_id, handle); }
  HRESULT get_Kind(LONG* kind) override {
    if (!kind) return E_POINTER;
    return readSurface(m_id, [&](SurfaceEntity& s) {
      *kind = s.surfaceKind();
      return S_OK;
    });
  }
  HRESULT get_StyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return readSurface(m_id, [&](SurfaceEntity& s) { return giveText(s.styleName(), style); });
  }
  HRESULT put_StyleName(BSTR style) override {
    const std::wstring text = textOf(style);
    // A style has to exist in the drawing before a surface can name it; otherwise the surface
    // keeps its old one.
    if (!styleExists(m_id.database(), kGrdxSurfaceStyles, text)) return E_INVALIDARG;
    return writeSurface(m_id, [&](SurfaceEntity& s) { return statusOf(s.setStyleName(text)); });
  }
  HRESULT get_Layer(BSTR* layer) override {
    if (!layer) return E_POINTER;
    // The layer belongs to the entity, not to the surface part, so it is read through PwDbEntity
    // for both kinds.
    return readObject<PwDbEntity>(m_id, [&](PwDbEntity& e) { return giveText(e.layerName(), layer); });
  }
  HRESULT put_Layer(BSTR layer) override {
    const std::wstring text = layerOrZero(layer);
    if (!layerExists(m_id.database(), text)) return E_INVALIDARG;
    return writeObject<PwDbEntity>(m_id, [&](PwDbEntity& e) { return statusOf(e.setLayer(text.c_str())); });
  }
  HRESULT GetTriangles(VARIANT* coordinates) override {
    if (!coordinates) return E_POINTER;
    // VariantInit marks the result as empty without freeing anything: the caller's VARIANT is
    // taken as uninitialised, and whatever it held before is not released.
    VariantInit(coordinates);
    return readSurface(m_id, [&](SurfaceEntity& s) {
      // Millions of coordinates: written straight into the array handed out.
      const tin::TinMesh& mesh = s.surfaceMesh();
      // Nine values for each triangle, three corners of x, y and z: two triangles make an array of
      // 18.
      double* values = pwcom::newDoubleArray(mesh.triangles.size() * 9, coordinates);
      if (!values) return E_OUTOFMEMORY;
      tin::triangleCoordinates(mesh, values);
      return S_OK;
    });
  }
  HRESULT FindElevationAtXY(double x, double y, double* elevation) override {
    if (!elevation) return E_POINTER;
    *elevation = kGrdxNoElevation;
    // The result already holds kGrdxNoElevation at this point, so a caller sees that value beside
    // the failure code when the surface has no elevation there or can't be read.
    return readSurface(m_id, [&](SurfaceEntity& s) {
      const std::optional<double> z = s.locator().elevationAt(x, y);
      if (!z) return E_FAIL;
      *elevation = *z;
      return S_OK;
    });
  }
  HRESULT SampleElevations(double x1, double y1, double x2, double y2, VARIANT* points) override {
    if (!points) return E_POINTER;
    VariantInit(points);
    // An infinite or NaN coordinate is refused before the surface is opened, so the sampling gets
    // only finite ends.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return E_INVALIDARG;
    return readSurface(m_id, [&](SurfaceEntity& s) {
      std::vector<double> values;
      // The points are laid end to end as x, y, z, so three points give nine values and the caller
      // steps by three.
      for (const tin::Point3& p : s.locator().sampleSegment(x1, y1, x2, y2)) values.insert(values.end(), {p.x, p.y, p.z});
      return giveDoubles(values, points);
    });
  }
  HRESULT GetExtent(double* minX, double* minY, double* maxX, double* maxY) override {
    if (!minX || !minY || !maxX || !maxY) return E_POINTER;
    return readSurface(m_id, [&](SurfaceEntity& s) {
      const tin::TinStatistics& st = s.statistics();
      // A surface without triangles has no extent. The four results are then left unset, so the
      // caller must look at the return code before using them.
      if (st.triangleCount == 0 || st.extent.empty()) return E_FAIL;
      *minX = st.extent.minX;
      *minY = st.extent.minY;
      *maxX = st.extent.maxX;
      *maxY = st.extent.maxY;
      return S_OK;
    });
  }
  HRESULT get_Statistics(IGrdxSurfaceStatistics** statistics) override {
    return makeSurfaceStatistics(m_id, statistics);
  }
  HRESULT get_ElevationRanges(IGrdxElevationRanges** ranges) override { return makeElevationRanges(m_id, ranges); }
  HRESULT get_Style(IGrdxSurfaceStyle** style) override { return makeSurfaceStyle(m_id, style); }

 protected:
  PwDbObjectId m_id;
};

class TinSurface : public SurfaceBase<IGrdxTinSurface> {
 public:
  using SurfaceBase::SurfaceBase;
  HRESULT get_Breaklines(IGrdxSurfaceBreaklines** breaklines) override { return makeBreaklines(m_id, breaklines); }
  HRESULT get_Boundaries(IGrdxSurfaceBoundaries** boundaries) override { return makeBoundaries(m_id, boundaries); }
  HRESULT get_PointFiles(IGrdxSurfacePointFiles** pointFiles) override { return makePointFiles(m_id, pointFiles); }
  HRESULT get_Definition(IGrdxTinDefinition** definition) override { return makeDefinition(m_id, definition); }
  HRESULT Rebuild() override {
    // Runs a definition change that changes nothing, so a rebuild takes the same path as a real
    // edit and reports the same status.
    return changeDefinition(m_id, [](tin::TinDefinition&) { return S_OK; }).status;
  }
};

class VolumeSurface : public SurfaceBase<IGrdxTinVolumeSurface> {
 public:
  using SurfaceBase::SurfaceBase;
  HRESULT get_VolumeStatistics(IGrdxVolumeStatistics** statistics) override {
    return makeVolumeStatistics(m_id, statistics);
  }
  HRESULT get_BaseSurface(IGrdxSurface** surface) override { return surfaceOfVolume(surface, true); }
  HRESULT get_ComparisonSurface(IGrdxSurface** surface) override { return surfaceOfVolume(surface, false); }
  HRESULT Rebuild() override { return rebuildVolumeSurface(m_id).status; }

 private:
  // Shared by the two getters above; base chooses between the surface measured from and the one
  // compared with it. The result is null whenever the call fails.
  HRESULT surfaceOfVolume(IGrdxSurface** surface, bool base) {
    if (!surface) return E_POINTER;
    *surface = nullptr;
    PwDbObjectId id;
    const HRESULT hr = readObject<GrdxDbTinVolumeSurface>(m_id, [&](GrdxDbTinVolumeSurface& v) {
      // Only the id is taken while the volume surface is open; the other surface is opened by
      // makeSurface after this read has ended.
      id = base ? v.baseSurface() : v.comparisonSurface();
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    // The volume surface keeps the id of a surface that may have been erased since, so it has to
    // be checked before use.
    if (!id.isValid() || id.isErased()) return E_FAIL;
    return makeSurface(id, surface);
  }
};

// Holds a copy of the figures from the moment it was made. They don't follow later changes to the
// surface; a caller has to ask the surface for its statistics again.
class SurfaceStatistics : public ComObject<IGrdxSurfaceStatistics> {
 public:
  explicit SurfaceStatistics(const tin::TinStatistics& s) : m_s(s) {}
  HRESULT get_PointCount(LONG* count) override { return giveCount(m_s.pointCount, count); }
  HRESULT get_TriangleCount(LONG* count) override { return giveCount(m_s.triangleCount, count); }
  HRESULT get_PlanArea(double* area) override { return giveReal(m_s.planArea, area); }
  HRESULT get_SlopedArea(double* area) override { return giveReal(m_s.slopedArea, area); }
  HRESULT get_MinimumElevation(double* elevation) override { return giveReal(m_s.minElevation, elevation); }
  HRESULT get_MaximumElevation(double* elevation) override { return giveReal(m_s.maxElevation, elevation); }

 private:
  // Counts too large for a LONG are held at 0x7fffffff: 3,000,000,000 is given as 2,147,483,647
  // instead of wrapping to a negative number.
  static HRESULT giveCount(std::size_t n, LONG* out) {
    if (!out) return E_POINTER;
    *out = static_cast<LONG>(std::min<std::size_t>(n, 0x7fffffff));
    return S_OK;
  }
  tin::TinStatistics m_s;
};

// Also a copy taken once, with the net volume worked out from it on request. The tin:: prefix
// matters here, since the figures' type and this class share a name.
class VolumeStatistics : public ComObject<IGrdxVolumeStatistics> {
 public:
  explicit VolumeStatistics(const tin::VolumeStatistics& v) : m_v(v) {}
  HRESULT get_CutVolume(double* volume) override { return giveReal(m_v.cut, volume); }
  HRESULT get_FillVolume(double* volume) override { return giveReal(m_v.fill, volume); }
  HRESULT get_NetVolume(double* volume) override { return giveReal(m_v.net(), volume); }
  HRESULT get_PlanArea(double* area) override { return giveReal(m_v.planArea, area); }

 private:
  tin::VolumeStatistics m_v;
};

// What creation data (IGrdxTinCreationData, IGrdxTinVolumeCreationData) asks of a new surface.
template <typename Data>
NewSurface newSurfaceOf(Data* data) {
  // The getters' return codes are not looked at: a text that a getter doesn't fill stays a null
  // BSTR and goes through textOf like the others.
  CComBSTR name, description, style, layer, baseLayer;
  data->get_Name(&name);
  data->get_Description(&description);
  data->get_Style(&style);
  data->get_Layer(&layer);
  data->get_BaseLayer(&baseLayer);
  // Filled by position, and all five are texts, so a swapped pair would still compile. The order
  // must stay that of the members of NewSurface.
  return {textOf(name), textOf(description), textOf(style), textOf(layer), textOf(baseLayer)};
}

// Keeps no list of its own: the count and the positions come from surfaceIds in each call. A
// position can therefore name another surface after one has been added or removed, and a caller
// who removes while counting upwards can skip some.
class Surfaces : public ComObject<IGrdxSurfaces> {
 public:
  explicit Surfaces(PwDbObjectId terrain) : m_terrain(terrain) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(surfaceIds(db()).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxSurface** surface) override {
    if (!surface) return E_POINTER;
    *surface = nullptr;
    const PwDbObjectId id = surfaceAt(db(), index);
    return id.isNull() ? E_INVALIDARG : makeSurface(id, surface);
  }
  HRESULT ImportLandXML(BSTR fileName, IGrdxTinSurface** surface) override {
    if (surface) *surface = nullptr;
    std::vector<PwDbObjectId> ids;
    const TerrainResult r = importLandXml(db(), textOf(fileName), &ids);
    if (!r.ok()) return r.status;
    // The import itself has succeeded by now, so a caller who wants no object back, or a file that
    // gave no surface, still gets S_OK. In the second case the result stays null.
    if (!surface || ids.empty()) return S_OK;
    CComPtr<IGrdxSurface> first;
    // Of several imported surfaces the first is handed out; the others are reached through the
    // collection.
    HRESULT hr = makeSurface(ids.front(), &first);
    if (SUCCEEDED(hr)) hr = first.QueryInterface(surface);
    return hr;
  }
  HRESULT AddTinSurface(IGrdxTinCreationData* data, IGrdxTinSurface** surface) override {
    if (surface) *surface = nullptr;
    if (!data) return E_INVALIDARG;
    PwDbObjectId id;
    const TerrainResult r = addTinSurface(db(), newSurfaceOf(data), &id);
    if (!r.ok()) return r.status;
    return give(id, surface);
  }
  HRESULT AddTinVolumeSurface(IGrdxTinVolumeCreationData* data, IGrdxTinVolumeSurface** surface) override {
    if (surface) *surface = nullptr;
    if (!data) return E_INVALIDARG;
    CComPtr<IGrdxSurface> base, comparison;
    data->get_BaseSurface(&base);
    data->get_ComparisonSurface(&comparison);
    const PwDbObjectId baseId = idOfObject(base), comparisonId = idOfObject(comparison);
    // Both surfaces must belong to the drawing of this collection; an id of another database is
    // refused before anything is made.
    if (baseId.database() != db() || comparisonId.database() != db()) return E_INVALIDARG;
    PwDbObjectId id;
    const TerrainResult r = addVolumeSurface(db(), newSurfaceOf(data), baseId, comparisonId, &id);
    if (!r.ok()) return r.status;
    return give(id, surface);
  }
  HRESULT Remove(VARIANT index) override {
    const PwDbObjectId id = surfaceAt(db(), index);
    if (id.isNull()) return E_INVALIDARG;
    // Asked after the index has been resolved, so an index that names nothing gives E_INVALIDARG
    // in any case, and a refusal erases nothing.
    if (refusedNow("RemoveSurface")) return E_FAIL;
    // Volume surfaces made from the erased one are not touched here; asking them for it gives
    // E_FAIL from then on.
    return writeObject<PwDbEntity>(id, [](PwDbEntity& e) { return statusOf(e.erase()); });
  }

 private:
  PwDbDatabase* db() const { return m_terrain.database(); }
  template <typename I>
  static HRESULT give(PwDbObjectId id, I** out) {
    // The surface is already in the drawing, so a missing result pointer is no failure.
    if (!out) return S_OK;
    CComPtr<IGrdxSurface> wanted;
    HRESULT hr = makeSurface(id, &wanted);
    // makeSurface hands out the common interface; the query gets the one for the kind just added,
    // and the temporary pointer releases its own reference.
    if (SUCCEEDED(hr)) hr = wanted.QueryInterface(out);
    return hr;
  }
  PwDbObjectId m_terrain;
};

}  // namespace

HRESULT makeSurfaces(PwDbObjectId terrain, IGrdxSurfaces** out) {
  if (out) *out = nullptr;
  // The collection finds its drawing through the terrain's id, so without one there is nothing to
  // list.
  if (terrain.isNull()) return E_FAIL;
  return handOut<IGrdxSurfaces>(new Surfaces(terrain), out);
}

HRESULT makeSurface(PwDbObjectId surface, IGrdxSurface** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  PwRxClass* cls = nullptr;
  // Only the class is noted while the entity is open; the wrapper made afterwards opens it again
  // by id when it needs to.
  if (readObject<PwDbEntity>(surface, [&](PwDbEntity& e) {
        cls = e.isA();
        return S_OK;
      }) != S_OK)
    return E_FAIL;
  // The classes are compared by their record pointers, so just these two exact classes match and a
  // class derived from one of them would not. Another kind of entity ends in E_INVALIDARG, one
  // that can't be read in E_FAIL.
  if (cls == GrdxDbTinSurface::desc()) return handOut<IGrdxSurface>(static_cast<IGrdxTinSurface*>(new TinSurface(surface)), out);
  if (cls == GrdxDbTinVolumeSurface::desc())
    return handOut<IGrdxSurface>(static_cast<IGrdxTinVolumeSurface*>(new VolumeSurface(surface)), out);
  return E_INVALIDARG;
}

HRESULT makeSurfaceStatistics(PwDbObjectId surface, IGrdxSurfaceStatistics** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  tin::TinStatistics statistics;
  const HRESULT hr = readSurface(surface, [&](SurfaceEntity& s) {
    // Copied while the surface is open, so the statistics object needs no access to it later.
    statistics = s.statistics();
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  return handOut<IGrdxSurfaceStatistics>(new SurfaceStatistics(statistics), out);
}

HRESULT makeVolumeStatistics(PwDbObjectId surface, IGrdxVolumeStatistics** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  tin::VolumeStatistics volumes;
  // Opened as the volume class rather than through readSurface, because the volumes are read from
  // that class itself.
  const HRESULT hr = readObject<GrdxDbTinVolumeSurface>(surface, [&](GrdxDbTinVolumeSurface& v) {
    volumes = v.volumes();
    return S_OK;
  });
  if (FAILED(hr)) return hr;
  return handOut<IGrdxVolumeStatistics>(new VolumeStatistics(volumes), out);
}

}  // namespace grdx
