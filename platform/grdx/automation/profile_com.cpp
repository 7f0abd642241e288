// Profiles, their PVIs and vertical curves.
#include <cmath>

#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/model_object.h"
#include "grdx/model/profile_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

// Lets automation clients walk from an alignment to its profiles, their PVIs and vertical curves,
// and add or change them. The COM objects hold database ids, plus a position for a PVI or curve,
// rather than model pointers, so a call opens the profile or alignment afresh and sees its present
// state. Getters run a lambda inside that read and pass the value out through a give helper. The
// two Add methods check arguments, then ask refusedNow, and only then write. A new profile needs
// its id from model space before the alignment can list it.
std::vector<PwDbObjectId> profileIds(PwDbObjectId alignment) {
  std::vector<PwDbObjectId> ids;
  // The result of the read is dropped, so an alignment that cannot be opened leaves the list empty
  // instead of raising an error.
  readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    ids = a.profiles();
    return S_OK;
  });
  return idsOf<GrdxDbProfile>(ids);
}

// An automation object of the PVI at one position of a profile.
template <typename I>
class PviObject : public ComObject<I> {
 public:
  PviObject(PwDbObjectId profile, int index) : m_profile(profile), m_index(index) {}

 protected:
  // Runs f on the PVI and its geometry; E_FAIL when the profile has no PVI there.
  template <typename F>
  HRESULT with(F&& f) {
    return readObject<GrdxDbProfile>(m_profile, [&](GrdxDbProfile& p) -> HRESULT {
      const auto& pvis = p.geometry().pvis();
      // The position is tested on every call because PVIs may have been removed since this object
      // was handed out. With 3 PVIs, 0 to 2 pass and 3 gives E_FAIL.
      if (m_index < 0 || static_cast<size_t>(m_index) >= pvis.size()) return E_FAIL;
      // Both arguments belong to the same position: the first holds what was entered, the second
      // what follows from the neighbouring PVIs, such as grades and curve limits.
      return f(pvis[static_cast<size_t>(m_index)], p.geometry().geometry(m_index));
    });
  }
  PwDbObjectId m_profile;
  // A position, not an identity: once a PVI is added or removed ahead of it, this object speaks
  // for whichever PVI now stands there.
  int m_index;
};

// A curve has no id of its own and is reached through the position of its PVI. Whether the PVI has
// a curve is tested when this object is handed out, not again in the getters.
class VerticalCurve : public PviObject<IGrdxVerticalCurve> {
 public:
  using PviObject::PviObject;
  HRESULT get_Type(LONG* type) override {
    // The lambda writes through the pointer itself, so null has to be turned away before the
    // profile is opened.
    if (!type) return E_POINTER;
    return with([&](const geom::Pvi& p, const geom::PviGeometry&) {
      *type = static_cast<LONG>(p.curve);
      return S_OK;
    });
  }
  HRESULT get_Radius(double* radius) override {
    return with([&](const geom::Pvi&, const geom::PviGeometry& g) { return giveReal(g.radius, radius); });
  }
  HRESULT get_Length(double* length) override {
    // The length is a difference of stations, not a distance along the arc: a curve from 80 to 120
    // gives 40.
    return with([&](const geom::Pvi&, const geom::PviGeometry& g) { return giveReal(g.curveEnd - g.curveStart, length); });
  }
  HRESULT get_StartStation(double* station) override {
    return with([&](const geom::Pvi&, const geom::PviGeometry& g) { return giveReal(g.curveStart, station); });
  }
  HRESULT get_EndStation(double* station) override {
    return with([&](const geom::Pvi&, const geom::PviGeometry& g) { return giveReal(g.curveEnd, station); });
  }
};

class Pvi : public PviObject<IGrdxPVI> {
 public:
  using PviObject::PviObject;
  HRESULT get_Station(double* station) override {
    return with([&](const geom::Pvi& p, const geom::PviGeometry&) { return giveReal(p.station, station); });
  }
  HRESULT get_Elevation(double* elevation) override {
    return with([&](const geom::Pvi& p, const geom::PviGeometry&) { return giveReal(p.elevation, elevation); });
  }
  HRESULT get_GradeIn(double* grade) override {
    return with([&](const geom::Pvi&, const geom::PviGeometry& g) { return giveReal(g.gradeIn, grade); });
  }
  HRESULT get_GradeOut(double* grade) override {
    return with([&](const geom::Pvi&, const geom::PviGeometry& g) { return giveReal(g.gradeOut, grade); });
  }
  HRESULT get_VerticalCurve(IGrdxVerticalCurve** curve) override {
    if (!curve) return E_POINTER;
    *curve = nullptr;
    bool has = false;
    // Only the yes or no leaves the read; the curve object is made afterwards from the same
    // profile id and position.
    const HRESULT hr = with([&](const geom::Pvi& p, const geom::PviGeometry&) {
      has = p.curve != geom::VerticalCurve::None;
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    // S_FALSE counts as success, so a caller that tests with SUCCEEDED must also look for a null
    // curve.
    if (!has) return S_FALSE;
    return handOut<IGrdxVerticalCurve>(new VerticalCurve(m_profile, m_index), curve);
  }
};

class Pvis : public ComObject<IGrdxPVIs> {
 public:
  explicit Pvis(PwDbObjectId profile) : m_profile(profile) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    return readObject<GrdxDbProfile>(m_profile, [&](GrdxDbProfile& p) {
      *count = static_cast<LONG>(p.geometry().pvis().size());
      return S_OK;
    });
  }
  HRESULT Item(LONG index, IGrdxPVI** pvi) override {
    if (!pvi) return E_POINTER;
    *pvi = nullptr;
    LONG count = 0;
    const HRESULT hr = get_Count(&count);
    // A profile that cannot be read keeps its own error code and is not reported as a bad index.
    if (FAILED(hr)) return hr;
    if (index < 0 || index >= count) return E_INVALIDARG;
    return handOut<IGrdxPVI>(new Pvi(m_profile, static_cast<int>(index)), pvi);
  }
  HRESULT Add(double station, double elevation, LONG curveType, double value1, double, IGrdxPVI** pvi) override {
    if (pvi) *pvi = nullptr;
    // The range test relies on None being the lowest curve constant and Parabolic the highest. It
    // also keeps the cast below within the known kinds.
    if (curveType < kGrdxCurveNone || curveType > kGrdxCurveParabolic) return E_INVALIDARG;
    if (refusedNow("AddPVI")) return E_FAIL;
    geom::Pvi p;
    p.station = station;
    p.elevation = elevation;
    // The number is cast straight across, here and back again in get_Type, so the kGrdxCurve
    // constants and geom::VerticalCurve must keep equal values.
    p.curve = static_cast<geom::VerticalCurve>(curveType);
    // Without a curve a stray value1 is dropped, so it is not stored with the PVI.
    p.parameter = curveType == kGrdxCurveNone ? 0.0 : value1;
    // The caller cannot know the place in advance, since it depends on the station; addPvi reports
    // it here for the object handed out below.
    int index = -1;
    const HRESULT hr = writeObject<GrdxDbProfile>(m_profile, [&](GrdxDbProfile& profile) {
      return profile.addPvi(p, &index) == Pwdb::eOk ? S_OK : E_FAIL;
    });
    // A caller that does not want the object may pass null; the PVI is added all the same.
    if (FAILED(hr) || !pvi) return hr;
    return handOut<IGrdxPVI>(new Pvi(m_profile, index), pvi);
  }
  HRESULT Remove(LONG index) override {
    return writeObject<GrdxDbProfile>(m_profile, [&](GrdxDbProfile& p) {
      // The range check is left to removePvi. Higher positions move down by one after a removal,
      // so to remove several, start with the highest.
      return p.removePvi(static_cast<int>(index)) == Pwdb::eOk ? S_OK : E_INVALIDARG;
    });
  }

 private:
  PwDbObjectId m_profile;
};

class Profile : public ComObject<IGrdxProfile> {
 public:
  explicit Profile(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return read([&](GrdxDbProfile& p) { return giveText(p.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    return writeObject<GrdxDbProfile>(m_id, [&](GrdxDbProfile& p) { return statusOf(p.setName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return read([&](GrdxDbProfile& p) { return giveText(p.description(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    // Unlike a name, an empty description is passed on to the model.
    return writeObject<GrdxDbProfile>(m_id, [&](GrdxDbProfile& p) { return statusOf(p.setDescription(textOf(description))); });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Type(LONG* type) override {
    if (!type) return E_POINTER;
    return read([&](GrdxDbProfile& p) {
      *type = p.type();
      return S_OK;
    });
  }
  HRESULT get_Layer(BSTR* layer) override {
    if (!layer) return E_POINTER;
    return read([&](GrdxDbProfile& p) { return giveText(p.layerName(), layer); });
  }
  HRESULT put_Layer(BSTR layer) override {
    const std::wstring name = layerOrZero(layer);
    // Looking the layer up first lets an unknown name come back as E_INVALIDARG before the profile
    // is opened for writing.
    if (!layerExists(m_id.database(), name)) return E_INVALIDARG;
    return writeObject<GrdxDbProfile>(m_id, [&](GrdxDbProfile& p) { return statusOf(p.setLayer(name.c_str())); });
  }
  HRESULT get_StyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return read([&](GrdxDbProfile& p) { return giveText(p.styleName(), style); });
  }
  HRESULT get_PVIs(IGrdxPVIs** pvis) override {
    if (!pvis) return E_POINTER;
    *pvis = nullptr;
    // Making the collection does not open the profile, so an erased one has to be caught here;
    // otherwise the caller would learn of it only from a later call.
    if (!m_id.isValid() || m_id.isErased()) return E_FAIL;
    return handOut<IGrdxPVIs>(new Pvis(m_id), pvis);
  }
  HRESULT get_StartStation(double* station) override {
    return read([&](GrdxDbProfile& p) {
      // A range needs two ends, so the count is tested before the geometry is asked for its start.
      return p.geometry().pvis().size() < 2 ? E_FAIL : giveReal(p.geometry().startStation(), station);
    });
  }
  HRESULT get_EndStation(double* station) override {
    return read([&](GrdxDbProfile& p) {
      return p.geometry().pvis().size() < 2 ? E_FAIL : giveReal(p.geometry().endStation(), station);
    });
  }
  HRESULT ElevationAt(double station, double* elevation) override {
    return read([&](GrdxDbProfile& p) {
      // The result goes to a local first, so the caller's variable is left alone when the station
      // lies outside the profile.
      double z = 0;
      return p.geometry().elevationAt(station, &z) ? giveReal(z, elevation) : E_INVALIDARG;
    });
  }
  HRESULT GradeAt(double station, double* grade) override {
    return read([&](GrdxDbProfile& p) {
      double g = 0;
      return p.geometry().gradeAt(station, &g) ? giveReal(g, grade) : E_INVALIDARG;
    });
  }

 private:
  template <typename F>
  HRESULT read(F&& f) {
    return readObject<GrdxDbProfile>(m_id, std::forward<F>(f));
  }
  PwDbObjectId m_id;
};

class Profiles : public ComObject<IGrdxProfiles> {
 public:
  explicit Profiles(PwDbObjectId alignment) : m_alignment(alignment) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(profileIds(m_alignment).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxProfile** profile) override {
    if (!profile) return E_POINTER;
    *profile = nullptr;
    const PwDbObjectId found = itemOf<GrdxDbProfile>(profileIds(m_alignment), index);
    // A null id stands for no match, whether the index was a position or a name.
    return found.isNull() ? E_INVALIDARG : makeProfile(found, profile);
  }
  HRESULT Add(BSTR name, LONG type, LONG stylePosition, IGrdxProfile** profile) override {
    if (profile) *profile = nullptr;
    const std::wstring text = textOf(name);
    PwDbDatabase* db = m_alignment.database();
    if (!db || text.empty() || type < 1 || type > kGrdxProfileTypeMax) return E_INVALIDARG;
    // Item finds profiles by name, so a second one with the same name on this alignment is
    // refused.
    if (!findNamed<GrdxDbProfile>(profileIds(m_alignment), text).isNull()) return E_INVALIDARG;
    std::wstring style;
    const HRESULT found = readObject<GrdxDbModel>(modelOf(db), [&](GrdxDbModel& m) {
      const auto& styles = m.styles(kGrdxProfileStyles);
      if (stylePosition < 0 || static_cast<size_t>(stylePosition) >= styles.size()) return E_INVALIDARG;
      // The position is turned into a name here, and the profile stores the name.
      style = styles[static_cast<size_t>(stylePosition)];
      return S_OK;
    });
    if (FAILED(found)) return E_INVALIDARG;
    if (refusedNow("AddProfile")) return E_FAIL;
    // Until the append succeeds this code owns the object and must delete it on each failure path.
    auto* object = new GrdxDbProfile;
    object->setName(text);
    object->setType(static_cast<int>(type));
    object->setStyleName(style);
    object->setAlignmentId(m_alignment);
    PwDbObjectId id;
    // The append comes last, so a refused layer leaves model space unchanged.
    if (object->setLayer(L"0") != Pwdb::eOk || appendToModelSpace(db, object, &id) != Pwdb::eOk) {
      delete object;
      return E_FAIL;
    }
    // The new profile must be closed before makeProfile's object can open it again by id.
    object->close();
    const HRESULT hr = writeObject<GrdxDbAlignment>(m_alignment, [&](GrdxDbAlignment& a) { return statusOf(a.addProfile(id)); });
    if (FAILED(hr) || !profile) return hr;
    return makeProfile(id, profile);
  }

 private:
  PwDbObjectId m_alignment;
};

}  // namespace

// These two factories stand outside the unnamed namespace so that other sources can reach the
// classes; the profile view entries use makeProfile.
HRESULT makeProfiles(PwDbObjectId alignment, IGrdxProfiles** out) { return handOut<IGrdxProfiles>(new Profiles(alignment), out); }
HRESULT makeProfile(PwDbObjectId profile, IGrdxProfile** out) { return handOut<IGrdxProfile>(new Profile(profile), out); }

}  // namespace grdx
