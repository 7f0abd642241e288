// Alignment collections and alignments.
#include <cmath>

#include "grdx/automation/alignment_design_com.h"
#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/geom/plane.h"
#include "grdx/model/model_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/site_object.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

// The ids an owner lists: a site's alignments, or the model's alignments of no site.
std::vector<PwDbObjectId> alignmentIds(PwDbObjectId owner) {
  std::vector<PwDbObjectId> ids;
  PwDbObject* object = nullptr;
  if (pwdbOpenObject(object, owner, PwDb::kForRead) != Pwdb::eOk) return ids;
  // An owner that is neither a site nor the model leaves the list empty, as does one that cannot
  // be opened.
  if (auto* site = GrdxDbSite::cast(object)) ids = site->alignments();
  if (auto* model = GrdxDbModel::cast(object)) ids = model->sitelessAlignments();
  object->close();
  return idsOf<GrdxDbAlignment>(ids);
}

// Holds only the owner's id and lists the alignments anew on each call. Additions and removals
// therefore show at once, and an index may mean another alignment after a change.
class Alignments : public ComObject<IGrdxAlignments> {
 public:
  explicit Alignments(PwDbObjectId owner) : m_owner(owner) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(alignmentIds(m_owner).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxAlignment** alignment) override {
    if (!alignment) return E_POINTER;
    *alignment = nullptr;
    const PwDbObjectId found = itemOf<GrdxDbAlignment>(alignmentIds(m_owner), index);
    return found.isNull() ? E_INVALIDARG : makeAlignment(found, alignment);
  }
  // Checks everything it can before creating anything, then creates the entity, appends it to
  // model space and finally enters it in the owner's list. The output pointer is optional; without
  // it the alignment is still added.
  HRESULT Add(BSTR name, BSTR layer, IGrdxStyle* style, IGrdxStyle* labelStyleSet, IGrdxAlignment** alignment) override {
    if (alignment) *alignment = nullptr;
    const std::wstring text = textOf(name), layerName = layerOrZero(layer);
    PwDbDatabase* db = m_owner.database();
    // The name must be new within this owner's list only; the same name under another site is not
    // looked for.
    if (!db || text.empty() || !findNamed<GrdxDbAlignment>(alignmentIds(m_owner), text).isNull()) return E_INVALIDARG;
    if (!layerExists(db, layerName)) return E_INVALIDARG;
    if (refusedNow("AddAlignment")) return E_FAIL;

    // Until the append succeeds the new object belongs to this method, so the error exits up to
    // that point delete it.
    auto* object = new GrdxDbAlignment;
    object->setName(text);
    object->setStyles(styleNameOf(style), styleNameOf(labelStyleSet));
    PwDbObject* owner = nullptr;
    if (pwdbOpenObject(owner, m_owner, PwDb::kForRead) != Pwdb::eOk) {
      delete object;
      return E_FAIL;
    }
    // Decides which list takes the alignment: a site's own, or the model's list of alignments
    // without a site.
    const bool sited = GrdxDbSite::cast(owner) != nullptr;
    owner->close();
    // Set before the append, while the object is still private to this method and needs no opening
    // for write.
    if (sited) object->setSiteId(m_owner);
    PwDbObjectId id;
    if (object->setLayer(layerName.c_str()) != Pwdb::eOk || appendToModelSpace(db, object, &id) != Pwdb::eOk) {
      delete object;
      return E_FAIL;
    }
    // The database owns the object from here on, so it is closed, not deleted, and reached by its
    // id.
    object->close();
    // alignmentIds reads the owner's list, not model space, so without this entry Count and Item
    // would not show the new alignment.
    const HRESULT hr = sited ? writeObject<GrdxDbSite>(m_owner, [&](GrdxDbSite& s) {
      return s.addAlignment(id) == Pwdb::eOk ? S_OK : E_FAIL;
    })
                             : writeObject<GrdxDbModel>(m_owner, [&](GrdxDbModel& m) {
                                 return m.addSitelessAlignment(id) == Pwdb::eOk ? S_OK : E_FAIL;
                               });
    if (FAILED(hr)) return hr;
    return alignment ? makeAlignment(id, alignment) : S_OK;
  }

 private:
  PwDbObjectId m_owner;
};

// Wraps an alignment by id. Getters open it through read and setters through writeObject for the
// length of one call, so nothing stays open between calls and each value is current. Child
// collections get the same id and work on their own.
class Alignment : public ComObject<IGrdxAlignment> {
 public:
  explicit Alignment(PwDbObjectId id) : m_id(id) {}

  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return read([&](GrdxDbAlignment& a) { return giveText(a.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    // An empty name is refused before the object is opened.
    if (text.empty()) return E_INVALIDARG;
    return writeObject<GrdxDbAlignment>(m_id, [&](GrdxDbAlignment& a) { return statusOf(a.setName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return read([&](GrdxDbAlignment& a) { return giveText(a.description(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    // Unlike a name, an empty description is passed on, which lets a caller blank it.
    return writeObject<GrdxDbAlignment>(m_id, [&](GrdxDbAlignment& a) { return statusOf(a.setDescription(textOf(description))); });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Layer(BSTR* layer) override {
    if (!layer) return E_POINTER;
    return read([&](GrdxDbAlignment& a) { return giveText(a.layerName(), layer); });
  }
  HRESULT get_StyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return read([&](GrdxDbAlignment& a) { return giveText(a.styleName(), style); });
  }
  HRESULT get_StartingStation(double* station) override {
    if (!station) return E_POINTER;
    return read([&](GrdxDbAlignment& a) {
      *station = a.geometry().startStation();
      return S_OK;
    });
  }
  HRESULT put_StartingStation(double station) override {
    // Refuses NaN and infinities before the alignment is opened for write.
    if (!std::isfinite(station)) return E_INVALIDARG;
    return writeObject<GrdxDbAlignment>(m_id, [&](GrdxDbAlignment& a) { return statusOf(a.setStartStation(station)); });
  }
  HRESULT get_EndingStation(double* station) override {
    if (!station) return E_POINTER;
    return read([&](GrdxDbAlignment& a) {
      *station = a.geometry().endStation();
      return S_OK;
    });
  }
  HRESULT get_Length(double* length) override {
    if (!length) return E_POINTER;
    return read([&](GrdxDbAlignment& a) {
      *length = a.geometry().length();
      return S_OK;
    });
  }
  // Each output is optional, so a caller wanting only the bearing passes null for the other two.
  // When pointAt refuses the station and offset, none of them is written.
  HRESULT PointLocation(double station, double offset, double* easting, double* northing, double* bearing) override {
    return read([&](GrdxDbAlignment& a) {
      geom::Pose pose;
      if (!a.geometry().pointAt(station, offset, &pose)) return E_INVALIDARG;
      if (easting) *easting = pose.point.x;
      if (northing) *northing = pose.point.y;
      // The direction at the point is turned into an azimuth; easting and northing are plain x and
      // y.
      if (bearing) *bearing = geom::azimuthOf(pose.direction);
      return S_OK;
    });
  }
  // The reverse of PointLocation, from a plan point to station and offset. A point with no station
  // gives E_FAIL here, where PointLocation answers E_INVALIDARG.
  HRESULT StationOffset(double easting, double northing, double* station, double* offset) override {
    return read([&](GrdxDbAlignment& a) {
      // Locals take the results, so the caller's variables stay untouched on failure and either
      // pointer may be null.
      double s = 0, o = 0;
      if (!a.geometry().stationOffset({easting, northing}, &s, &o)) return E_FAIL;
      if (station) *station = s;
      if (offset) *offset = o;
      return S_OK;
    });
  }
  // The collection getters differ only in the factory given to child, which does the pointer and
  // id checks for them.
  HRESULT get_Entities(IGrdxAlignmentEntities** entities) override { return child(entities, makeEntities); }
  HRESULT get_Profiles(IGrdxProfiles** profiles) override { return child(profiles, makeProfiles); }
  HRESULT get_ProfileViews(IGrdxProfileViews** views) override { return child(views, makeProfileViews); }
  HRESULT get_SampleLineGroups(IGrdxSampleLineGroups** groups) override { return child(groups, makeSampleLineGroups); }
  HRESULT get_Handle(BSTR* handle) override { return giveHandle(m_id, handle); }
  HRESULT PointLocationWithin(double station, double offset, double tolerance, double* easting, double* northing,
                              double* bearing) override {
    return alignmentPointWithin(m_id, station, offset, tolerance, easting, northing, bearing);
  }
  HRESULT get_ReferencePoint(VARIANT* point) override { return alignmentReferencePoint(m_id, point); }
  // The reference point's station is the starting station, so both properties return the same
  // value.
  HRESULT get_ReferencePointStation(double* station) override { return get_StartingStation(station); }
  HRESULT get_DesignSpeeds(IGrdxDesignSpeeds** speeds) override { return child(speeds, makeDesignSpeeds); }
  HRESULT GetPolyline(IPwPolyline** polyline) override { return makeAlignmentPolyline(m_id, polyline); }

 private:
  // Binds the wrapper's id to readObject. The callable gets the opened alignment, and the HRESULT
  // it returns is meant for the automation caller, so a refusal inside it can be reported
  // directly.
  template <typename F>
  HRESULT read(F&& f) {
    return readObject<GrdxDbAlignment>(m_id, std::forward<F>(f));
  }
  // The interface type is deduced from both arguments, so a factory must have exactly this
  // signature.
  template <typename I>
  HRESULT child(I** out, HRESULT (*make)(PwDbObjectId, I**)) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // The alignment is not opened here, so an unset or erased id has to be caught before a
    // collection is built on it.
    if (!m_id.isValid() || m_id.isErased()) return E_FAIL;
    return make(m_id, out);
  }

  PwDbObjectId m_id;
};

}  // namespace

HRESULT makeAlignments(PwDbObjectId owner, IGrdxAlignments** out) {
  return handOut<IGrdxAlignments>(new Alignments(owner), out);
}
// Does not test the id itself. Item and Add call it with ids they have just found or created;
// other callers should check for a null id first, as Item does.
HRESULT makeAlignment(PwDbObjectId alignment, IGrdxAlignment** out) {
  return handOut<IGrdxAlignment>(new Alignment(alignment), out);
}

}  // namespace grdx
