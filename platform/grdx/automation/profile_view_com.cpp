// Profile views and their profile entries.
#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/model/profile_object.h"
#include "grdx/model/profile_view_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

// Gives automation clients the profile views of an alignment and, for each view, a switch per
// profile that says whether it is drawn. Control runs from the view collection to a view, its
// entries and a single entry, each holding only database ids and opening the model anew on a call.
// Entries are not stored as such: the list comes from the alignment's profiles, while the switch
// is kept in the view under the profile's id. Adding a view follows a fixed order: check, create,
// append to model space, close, then register with the alignment.
std::vector<PwDbObjectId> viewIds(PwDbObjectId alignment) {
  std::vector<PwDbObjectId> ids;
  readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
    ids = a.profileViews();
    return S_OK;
  });
  return idsOf<GrdxDbProfileView>(ids);
}

// Pairs a view with a profile. Since it holds the profile's id and not its place in the list, it
// stays with that profile when others are added or removed.
class Entry : public ComObject<IGrdxProfileEntry> {
 public:
  Entry(PwDbObjectId view, PwDbObjectId profile) : m_view(view), m_profile(profile) {}
  HRESULT get_ProfileName(BSTR* name) override {
    if (!name) return E_POINTER;
    return readObject<GrdxDbProfile>(m_profile, [&](GrdxDbProfile& p) { return giveText(p.name(), name); });
  }
  HRESULT get_Profile(IGrdxProfile** profile) override {
    if (!profile) return E_POINTER;
    *profile = nullptr;
    return makeProfile(m_profile, profile);
  }
  HRESULT get_Display(VARIANT_BOOL* display) override {
    if (!display) return E_POINTER;
    // VARIANT_TRUE is -1, so the bool is translated explicitly and not simply cast.
    return readObject<GrdxDbProfileView>(m_view, [&](GrdxDbProfileView& v) {
      *display = v.displays(m_profile) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }
  HRESULT put_Display(VARIANT_BOOL display) override {
    return writeObject<GrdxDbProfileView>(m_view, [&](GrdxDbProfileView& v) {
      // Any value other than VARIANT_FALSE switches the profile on, so a caller passing 1 gets the
      // same result as one passing -1.
      return statusOf(v.setDisplay(m_profile, display != VARIANT_FALSE));
    });
  }

 private:
  PwDbObjectId m_view;
  PwDbObjectId m_profile;
};

// The list is built again on each call, so a profile added to the alignment gets its entry without
// any change to the view.
class Entries : public ComObject<IGrdxProfileEntries> {
 public:
  explicit Entries(PwDbObjectId view) : m_view(view) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    std::vector<PwDbObjectId> ids;
    const HRESULT hr = profiles(&ids);
    // The count is written only on success; on failure the caller's variable keeps its old value.
    if (SUCCEEDED(hr)) *count = static_cast<LONG>(ids.size());
    return hr;
  }
  HRESULT Item(LONG index, IGrdxProfileEntry** entry) override {
    if (!entry) return E_POINTER;
    *entry = nullptr;
    std::vector<PwDbObjectId> ids;
    const HRESULT hr = profiles(&ids);
    if (FAILED(hr)) return hr;
    // The bounds come from the same list the id is taken from, so the two cannot disagree.
    if (index < 0 || static_cast<size_t>(index) >= ids.size()) return E_INVALIDARG;
    return handOut<IGrdxProfileEntry>(new Entry(m_view, ids[static_cast<size_t>(index)]), entry);
  }

 private:
  // The profiles of the view's alignment.
  HRESULT profiles(std::vector<PwDbObjectId>* ids) {
    // Two reads are needed: the view knows only its alignment's id, and the alignment holds the
    // profiles. The first read ends before the second begins.
    PwDbObjectId alignment;
    const HRESULT hr = readObject<GrdxDbProfileView>(m_view, [&](GrdxDbProfileView& v) {
      alignment = v.alignmentId();
      return S_OK;
    });
    if (FAILED(hr)) return hr;
    const HRESULT read = readObject<GrdxDbAlignment>(alignment, [&](GrdxDbAlignment& a) {
      *ids = a.profiles();
      return S_OK;
    });
    *ids = idsOf<GrdxDbProfile>(*ids);
    // The status of the alignment read is returned after the filtering, so callers must test it
    // before they use the list.
    return read;
  }
  PwDbObjectId m_view;
};

class ProfileView : public ComObject<IGrdxProfileView> {
 public:
  explicit ProfileView(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return read([&](GrdxDbProfileView& v) { return giveText(v.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    return writeObject<GrdxDbProfileView>(m_id, [&](GrdxDbProfileView& v) { return statusOf(v.setName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return read([&](GrdxDbProfileView& v) { return giveText(v.description(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    return writeObject<GrdxDbProfileView>(m_id,
                                          [&](GrdxDbProfileView& v) { return statusOf(v.setDescription(textOf(description))); });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Layer(BSTR* layer) override {
    if (!layer) return E_POINTER;
    return read([&](GrdxDbProfileView& v) { return giveText(v.layerName(), layer); });
  }
  HRESULT get_Origin(VARIANT* point) override {
    return read([&](GrdxDbProfileView& v) { return givePoint(v.origin().x, v.origin().y, v.origin().z, point); });
  }
  HRESULT get_Entries(IGrdxProfileEntries** entries) override {
    if (!entries) return E_POINTER;
    *entries = nullptr;
    // An erased view is caught here because making the entries object does not open it.
    if (!m_id.isValid() || m_id.isErased()) return E_FAIL;
    return handOut<IGrdxProfileEntries>(new Entries(m_id), entries);
  }

 private:
  template <typename F>
  HRESULT read(F&& f) {
    return readObject<GrdxDbProfileView>(m_id, std::forward<F>(f));
  }
  PwDbObjectId m_id;
};

class ProfileViews : public ComObject<IGrdxProfileViews> {
 public:
  explicit ProfileViews(PwDbObjectId alignment) : m_alignment(alignment) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(viewIds(m_alignment).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxProfileView** view) override {
    if (!view) return E_POINTER;
    *view = nullptr;
    // Count and Item both go through viewIds, so positions run from 0 to Count - 1 while the
    // alignment is unchanged.
    const PwDbObjectId found = itemOf<GrdxDbProfileView>(viewIds(m_alignment), index);
    return found.isNull() ? E_INVALIDARG : makeProfileView(found, view);
  }
  HRESULT Add(BSTR name, BSTR layer, VARIANT origin, IGrdxStyle* style, IGrdxStyle* bandSet,
              IGrdxProfileView** view) override {
    if (view) *view = nullptr;
    const std::wstring text = textOf(name), layerName = layerOrZero(layer);
    PwDbDatabase* db = m_alignment.database();
    PwGePoint3d at;
    // All arguments are checked before anything is created; here the origin is also unpacked into
    // the point used below.
    if (!db || text.empty() || FAILED(takePoint(origin, &at.x, &at.y, &at.z))) return E_INVALIDARG;
    // The name only has to be unique among the views of this alignment.
    if (!findNamed<GrdxDbProfileView>(viewIds(m_alignment), text).isNull() || !layerExists(db, layerName)) return E_INVALIDARG;
    if (refusedNow("AddProfileView")) return E_FAIL;
    auto* object = new GrdxDbProfileView;
    object->setName(text);
    // The view keeps its style and band set by name, not as references to the style objects passed
    // in.
    object->setStyles(styleNameOf(style), styleNameOf(bandSet));
    object->setOrigin(at);
    object->setAlignmentId(m_alignment);
    PwDbObjectId id;
    // The id exists only once the append has succeeded. Until then the object belongs to this
    // code, hence the delete on failure.
    if (object->setLayer(layerName.c_str()) != Pwdb::eOk || appendToModelSpace(db, object, &id) != Pwdb::eOk) {
      delete object;
      return E_FAIL;
    }
    object->close();
    // This step makes the view visible to Count and Item, which read the alignment's own list and
    // not model space.
    const HRESULT hr =
        writeObject<GrdxDbAlignment>(m_alignment, [&](GrdxDbAlignment& a) { return statusOf(a.addProfileView(id)); });
    // A null view pointer is allowed and simply means the caller does not want the new object.
    if (FAILED(hr) || !view) return hr;
    return makeProfileView(id, view);
  }

 private:
  PwDbObjectId m_alignment;
};

}  // namespace

HRESULT makeProfileViews(PwDbObjectId alignment, IGrdxProfileViews** out) {
  return handOut<IGrdxProfileViews>(new ProfileViews(alignment), out);
}
HRESULT makeProfileView(PwDbObjectId view, IGrdxProfileView** out) {
  return handOut<IGrdxProfileView>(new ProfileView(view), out);
}
}  // namespace grdx
