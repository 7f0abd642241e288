// The automation object of a plain drawing entity, and the drawing object behind an
// automation object.
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/featureline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/model/point_group_object.h"
#include "grdx/model/point_object.h"
#include "grdx/model/sampleline_group_object.h"
#include "grdx/model/sampleline_object.h"
#include "grdx/model/surface_object.h"
#include "grdx/model/terrain_access.h"
#include "grdx/automation/terrain_com.h"
#include "grdx/model/volume_surface_object.h"

namespace grdx {
namespace {

// Serves a drawing entity that has no civil interface, keeping its id and opening the entity anew
// for layer and class name. The code around it maps both ways: terrainObjectForId goes from an id
// to the automation object that fits its class, with Entity as the last choice, and idOfObject
// goes from an automation object back to the id.
class Entity : public ComObject<IPwEntity> {
 public:
  explicit Entity(PwDbObjectId id) : m_id(id) {}
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Handle(BSTR* handle) override { return giveHandle(m_id, handle); }
  HRESULT get_ObjectName(BSTR* name) override {
    if (!name) return E_POINTER;
    return readObject<PwDbEntity>(m_id, [&](PwDbEntity& e) { return giveText(e.isA()->dxfName(), name); });
  }
  HRESULT get_Layer(BSTR* layer) override {
    if (!layer) return E_POINTER;
    return readObject<PwDbEntity>(m_id, [&](PwDbEntity& e) { return giveText(e.layerName(), layer); });
  }

 private:
  PwDbObjectId m_id;
};

template <typename I>
bool idThrough(IUnknown* object, PwDbObjectId* id) {
  CComQIPtr<I> typed(object);
  LONGLONG value = 0;
  if (!typed || FAILED(typed->get_ObjectId(&value))) return false;
  id->setFromOldId(value);
  return true;
}

}  // namespace

// The empty read serves as a test that the id opens as a PwDbEntity; anything else is
// E_INVALIDARG, and no Entity is made for it.
HRESULT makeEntityObject(PwDbObjectId entity, IPwEntity** out) {
  if (out) *out = nullptr;
  if (readObject<PwDbEntity>(entity, [](PwDbEntity&) { return S_OK; }) != S_OK) return E_INVALIDARG;
  return handOut<IPwEntity>(new Entity(entity), out);
}

// Tries one interface after another and stops at the first that yields an id. The combined result
// is dropped because the id itself tells the outcome: it stays as constructed when the object is
// null or no interface answers.
PwDbObjectId idOfObject(IUnknown* object) {
  PwDbObjectId id;
  if (!object) return id;
  (void)(idThrough<IPwEntity>(object, &id) || idThrough<IGrdxSurface>(object, &id) || idThrough<IGrdxPoint>(object, &id) ||
      idThrough<IGrdxPointGroup>(object, &id) || idThrough<IGrdxSampleLine>(object, &id) ||
      idThrough<IGrdxSampleLineGroup>(object, &id) || idThrough<IGrdxFeatureLine>(object, &id) ||
      idThrough<IGrdxAlignment>(object, &id) || idThrough<IGrdxSite>(object, &id));
  return id;
}

namespace {

template <typename I>
HRESULT asDispatch(HRESULT (*make)(PwDbObjectId, I**), PwDbObjectId id, IDispatch** out) {
  CComPtr<I> made;
  HRESULT hr = make(id, &made);
  if (SUCCEEDED(hr)) hr = made.QueryInterface(out);
  return hr;
}

}  // namespace

HRESULT terrainObjectForId(PwDbObjectId id, IDispatch** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  PwRxClass* cls = nullptr;
  bool entity = false;
  // Class and entity test are both taken in a single open; the choice below then works without the
  // object being open.
  if (readObject<PwDbObject>(id, [&](PwDbObject& o) {
        cls = o.isA();
        entity = PwDbEntity::cast(&o) != nullptr;
        return S_OK;
      }) != S_OK)
    return E_INVALIDARG;
  // Plain and volume surfaces share one maker.
  if (cls == GrdxDbTinSurface::desc() || cls == GrdxDbTinVolumeSurface::desc()) return asDispatch(&makeSurface, id, out);
  if (cls == GrdxDbCogoPoint::desc()) return asDispatch(&makePoint, id, out);
  if (cls == GrdxDbPointGroup::desc()) return asDispatch(&makePointGroup, id, out);
  if (cls == GrdxDbSampleLineGroup::desc()) return asDispatch(&makeSampleLineGroup, id, out);
  if (cls == GrdxDbSampleLine::desc()) return asDispatch(&makeSampleLine, id, out);
  // Must follow the class tests: a civil class that is also an entity would otherwise come out as
  // a plain Entity without its own interface.
  if (entity) return asDispatch(&makeEntityObject, id, out);
  return E_INVALIDARG;
}

}  // namespace grdx
