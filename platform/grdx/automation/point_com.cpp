// The point collection and points.
#include <cmath>

#include "grdx/model/civil_access.h"
#include "grdx/model/model_object.h"
#include "grdx/model/point_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/terrain_access.h"
#include "grdx/automation/terrain_com.h"
#include "grdx/model/terrain_object.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

// Serves a drawing's survey points to automation clients, as a collection and as single points.
// Both kinds of object keep database ids, not open objects; reads and writes go through readObject
// and writeObject, which hand the opened object to a lambda. The collection finds points by
// position through a cached copy of the terrain's live ids, and by number straight from the
// terrain. Adding a point touches two places: model space gets the entity, the terrain gives the
// number and lists the id. Styles, layers and coordinates are checked before a point is opened for
// writing, so a rejected value changes nothing.
std::vector<PwDbObjectId> pointIds(PwDbObjectId terrain) {
  std::vector<PwDbObjectId> ids;
  readObject<GrdxDbTerrain>(terrain, [&](GrdxDbTerrain& t) {
    // An upper bound: entries with invalid or erased ids are skipped below, so the result can be
    // shorter than the terrain's list.
    ids.reserve(t.points().size());
    for (const GrdxDbTerrain::PointEntry& e : t.points())
      if (e.id.isValid() && !e.id.isErased()) ids.push_back(e.id);
    return S_OK;
  });
  return ids;
}

// Holds nothing but the id, so two of these made for one point read and change the same drawing
// data.
class Point : public ComObject<IGrdxPoint> {
 public:
  explicit Point(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Number(LONG* number) override {
    if (!number) return E_POINTER;
    return read([&](GrdxDbCogoPoint& p) {
      *number = p.number();
      return S_OK;
    });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return read([&](GrdxDbCogoPoint& p) { return giveText(p.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    return write([&](GrdxDbCogoPoint& p) { return statusOf(p.setName(textOf(name))); });
  }
  HRESULT get_RawDescription(BSTR* description) override {
    if (!description) return E_POINTER;
    return read([&](GrdxDbCogoPoint& p) { return giveText(p.description(), description); });
  }
  HRESULT put_RawDescription(BSTR description) override {
    return write([&](GrdxDbCogoPoint& p) { return statusOf(p.setDescription(textOf(description))); });
  }
  HRESULT get_FullDescription(BSTR* description) override { return get_RawDescription(description); }
  HRESULT get_Easting(double* easting) override { return coordinate(easting, &PwGePoint3d::x); }
  HRESULT put_Easting(double easting) override { return setCoordinate(easting, &PwGePoint3d::x); }
  HRESULT get_Northing(double* northing) override { return coordinate(northing, &PwGePoint3d::y); }
  HRESULT put_Northing(double northing) override { return setCoordinate(northing, &PwGePoint3d::y); }
  HRESULT get_Elevation(double* elevation) override { return coordinate(elevation, &PwGePoint3d::z); }
  HRESULT put_Elevation(double elevation) override { return setCoordinate(elevation, &PwGePoint3d::z); }
  HRESULT get_Location(VARIANT* location) override {
    if (!location) return E_POINTER;
    // Set to empty before the read, so a failed read leaves a valid variant. VariantInit frees
    // nothing: the caller must pass a variant that owns no data.
    VariantInit(location);
    return read([&](GrdxDbCogoPoint& p) {
      const PwGePoint3d at = p.location();
      return givePoint(at.x, at.y, at.z, location);
    });
  }
  HRESULT get_StyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return read([&](GrdxDbCogoPoint& p) { return giveText(p.styleName(), style); });
  }
  HRESULT put_StyleName(BSTR style) override {
    const std::wstring text = textOf(style);
    // The style is looked up in the database the point lives in, so the same name can be accepted
    // in one drawing and rejected in another.
    if (!styleExists(m_id.database(), kGrdxPointStyles, text)) return E_INVALIDARG;
    return write([&](GrdxDbCogoPoint& p) { return statusOf(p.setStyleName(text)); });
  }
  HRESULT get_LabelStyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return read([&](GrdxDbCogoPoint& p) { return giveText(p.labelStyleName(), style); });
  }
  HRESULT put_LabelStyleName(BSTR style) override {
    const std::wstring text = textOf(style);
    if (!styleExists(m_id.database(), kGrdxPointLabelStyles, text)) return E_INVALIDARG;
    return write([&](GrdxDbCogoPoint& p) { return statusOf(p.setLabelStyleName(text)); });
  }
  HRESULT get_Layer(BSTR* layer) override {
    if (!layer) return E_POINTER;
    return read([&](GrdxDbCogoPoint& p) { return giveText(p.layerName(), layer); });
  }
  HRESULT put_Layer(BSTR layer) override {
    const std::wstring text = layerOrZero(layer);
    if (!layerExists(m_id.database(), text)) return E_INVALIDARG;
    return write([&](GrdxDbCogoPoint& p) { return statusOf(p.setLayer(text.c_str())); });
  }

 private:
  template <typename F>
  HRESULT read(F&& f) {
    return readObject<GrdxDbCogoPoint>(m_id, std::forward<F>(f));
  }
  template <typename F>
  HRESULT write(F&& f) {
    return writeObject<GrdxDbCogoPoint>(m_id, std::forward<F>(f));
  }
  // The axis is a pointer to a member of PwGePoint3d, which lets one body serve easting (x),
  // northing (y) and elevation (z).
  HRESULT coordinate(double* out, double PwGePoint3d::*axis) {
    if (!out) return E_POINTER;
    return read([&](GrdxDbCogoPoint& p) { return giveReal(p.location().*axis, out); });
  }
  HRESULT setCoordinate(double value, double PwGePoint3d::*axis) {
    // Keeps NaN and infinities out of the drawing; Add makes the same check on a new location.
    if (!std::isfinite(value)) return E_INVALIDARG;
    return write([&](GrdxDbCogoPoint& p) {
      // The location is set as a whole, so the current one is read first and a single axis
      // replaced: northing 25 on a point at (10, 20, 5) gives (10, 25, 5). Reading and setting
      // inside one write keeps the other two axes current.
      PwGePoint3d at = p.location();
      at.*axis = value;
      return statusOf(p.setLocation(at));
    });
  }
  PwDbObjectId m_id;
};

// Positions refer to m_cache, which is filled on first use and renewed by refresh; Count renews it
// on every call.
class Points : public ComObject<IGrdxPoints> {
 public:
  explicit Points(PwDbObjectId terrain) : m_terrain(terrain) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    refresh();
    *count = static_cast<LONG>(m_cache.size());
    return S_OK;
  }
  HRESULT Item(LONG index, IGrdxPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    // A walk by position reads the list once; it is read again when points were added
    // or the point asked for was erased meanwhile.
    if (index < 0 || static_cast<std::size_t>(index) >= m_cache.size() ||
        !m_cache[static_cast<std::size_t>(index)].isValid() || m_cache[static_cast<std::size_t>(index)].isErased() ||
        listed() != m_listed)
      refresh();
    // Checked again because refresh may have changed the size. A negative index, or one past the
    // end, gets here after a refresh and is rejected.
    if (index < 0 || static_cast<std::size_t>(index) >= m_cache.size()) return E_INVALIDARG;
    return makePoint(m_cache[static_cast<std::size_t>(index)], point);
  }
  HRESULT Find(LONG number, IGrdxPoint** point) override {
    if (!point) return E_POINTER;
    *point = nullptr;
    // Stays null if the terrain cannot be read, so that case ends in E_INVALIDARG just as an
    // unknown number does.
    PwDbObjectId id;
    readObject<GrdxDbTerrain>(m_terrain, [&](GrdxDbTerrain& t) {
      id = t.pointWithNumber(static_cast<int>(number));
      return S_OK;
    });
    return id.isNull() ? E_INVALIDARG : makePoint(id, point);
  }
  HRESULT Add(VARIANT location, IGrdxPoint** point) override {
    // The out pointer is optional here: a caller that only wants the point added may pass null.
    if (point) *point = nullptr;
    double x = 0, y = 0, z = 0;
    if (FAILED(takePoint(location, &x, &y, &z)) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
      return E_INVALIDARG;
    PwDbDatabase* db = m_terrain.database();
    if (!db) return E_FAIL;
    // Asked after the input checks and before a number is taken, so a refusal uses up no number
    // and creates nothing.
    if (refusedNow("AddPoint")) return E_FAIL;
    int number = 0;
    // The number comes first because the new entity must carry it, and the same number is listed
    // with the id at the end.
    HRESULT hr = writeObject<GrdxDbTerrain>(m_terrain, [&](GrdxDbTerrain& t) { return statusOf(t.takePointNumber(&number)); });
    if (FAILED(hr)) return hr;
    auto* object = new GrdxDbCogoPoint;
    object->setNumber(number);
    object->setLocation(PwGePoint3d(x, y, z));
    PwDbObjectId id;
    // Until the append succeeds the object belongs to this method, which is why either failure
    // deletes it. Afterwards it belongs to the database and must not be deleted here.
    if (object->setLayer(L"0") != Pwdb::eOk || appendToModelSpace(db, object, &id) != Pwdb::eOk) {
      delete object;
      return E_FAIL;
    }
    // Ends the access held since creation, so that the object returned below can open the point by
    // its id.
    object->close();
    hr = writeObject<GrdxDbTerrain>(m_terrain, [&](GrdxDbTerrain& t) { return statusOf(t.addPoint(id, number)); });
    if (FAILED(hr)) return hr;
    return point ? makePoint(id, point) : S_OK;
  }

 private:
  void refresh() {
    m_cache = pointIds(m_terrain);
    // The raw entry count is kept beside the ids because the two can differ: with five entries,
    // one of them erased, m_cache holds 4 ids and m_listed is 5. Comparing against m_cache.size()
    // would then force a refresh on every Item call.
    m_listed = listed();
  }
  std::size_t listed() {
    std::size_t n = 0;
    readObject<GrdxDbTerrain>(m_terrain, [&](GrdxDbTerrain& t) {
      n = t.points().size();
      return S_OK;
    });
    return n;
  }
  PwDbObjectId m_terrain;
  std::vector<PwDbObjectId> m_cache;
  std::size_t m_listed = 0;
};

}  // namespace

// A null terrain gives E_FAIL here, before a collection exists, so Points can rely on an id that
// is not null.
HRESULT makePoints(PwDbObjectId terrain, IGrdxPoints** out) {
  if (out) *out = nullptr;
  if (terrain.isNull()) return E_FAIL;
  return handOut<IGrdxPoints>(new Points(terrain), out);
}

HRESULT makePoint(PwDbObjectId point, IGrdxPoint** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxPoint>(new Point(point), out);
}

}  // namespace grdx
