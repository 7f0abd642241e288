// Point groups.
#include "grdx/model/civil_access.h"
#include "grdx/model/civil_root.h"
#include "grdx/model/point_group_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/terrain_access.h"
#include "grdx/automation/terrain_com.h"
#include "grdx/model/terrain_values.h"

namespace grdx {
namespace {

// Serves point groups to automation clients, as a named collection and as single groups. The
// collection works on a dictionary of group objects, and each group object keeps only its id and
// opens the group for one call at a time. This lookup by name backs the uniqueness rule, both when
// a group is added and when one is renamed. A group's points are not stored as a list here: count
// and numbers are worked out by groupPointNumbers on each call.
PwDbObjectId findGroup(PwDbObjectId dictionary, const std::wstring& name) {
  return findNamed<GrdxDbPointGroup>(dictionaryObjects(dictionary), name);
}

class PointGroup : public ComObject<IGrdxPointGroup> {
 public:
  explicit PointGroup(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return read([&](GrdxDbPointGroup& g) { return giveText(g.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    const std::wstring text = textOf(name);
    if (text.empty()) return E_INVALIDARG;
    // A group does not know its collection, so the dictionary is found again through the database
    // the group lives in.
    const PwDbObjectId other =
        findGroup(civilEntryOf(m_id.database(), CivilEntry::kPointGroups), text);
    // Finding the group itself is no clash, so setting a group's present name again succeeds; only
    // another group with that name blocks it.
    if (!other.isNull() && other != m_id) return E_INVALIDARG;
    return write([&](GrdxDbPointGroup& g) { return statusOf(g.setName(text)); });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return read([&](GrdxDbPointGroup& g) { return giveText(g.description(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    return write([&](GrdxDbPointGroup& g) { return statusOf(g.setDescription(textOf(description))); });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_PointCount(LONG* count) override {
    if (!count) return E_POINTER;
    // The vector from groupPointNumbers carries no error code, so the group is opened once just to
    // see that it can be. Without this, a group that cannot be opened could not be told from an
    // empty one. Any failure is reported as E_FAIL.
    if (FAILED(read([](GrdxDbPointGroup&) { return S_OK; }))) return E_FAIL;
    *count = static_cast<LONG>(groupPointNumbers(m_id).size());
    return S_OK;
  }
  HRESULT GetPointNumbers(VARIANT* numbers) override {
    if (!numbers) return E_POINTER;
    VariantInit(numbers);
    if (FAILED(read([](GrdxDbPointGroup&) { return S_OK; }))) return E_FAIL;
    const std::vector<int> found = groupPointNumbers(m_id);
    // Copied element by element because int and LONG are distinct types, even where both have 32
    // bits.
    return giveLongArray(std::vector<LONG>(found.begin(), found.end()), numbers);
  }
  HRESULT get_IncludeNumbers(BSTR* numbers) override {
    if (!numbers) return E_POINTER;
    return read([&](GrdxDbPointGroup& g) { return giveText(g.includeNumbers(), numbers); });
  }
  HRESULT put_IncludeNumbers(BSTR numbers) override {
    return write([&](GrdxDbPointGroup& g) {
      const Pwdb::Status es = g.setIncludeNumbers(textOf(numbers));
      // Text the group rejects is the caller's error and is told apart as E_INVALIDARG; other
      // results go through the usual translation.
      return es == Pwdb::eInvalidInput ? E_INVALIDARG : statusOf(es);
    });
  }
  HRESULT get_OverridePointStyle(VARIANT_BOOL* on) override {
    return read([&](GrdxDbPointGroup& g) { return giveBool(g.overridePointStyle(), on); });
  }
  HRESULT put_OverridePointStyle(VARIANT_BOOL on) override {
    // The two override flags are set together, so the label flag is read and passed back
    // unchanged. With points off and labels on, turning points on calls setOverrides(true, true).
    // Any value other than VARIANT_FALSE counts as on, so 1 works as well as VARIANT_TRUE, which
    // is -1.
    return write([&](GrdxDbPointGroup& g) { return statusOf(g.setOverrides(on != VARIANT_FALSE, g.overrideLabelStyle())); });
  }
  HRESULT get_OverrideLabelStyle(VARIANT_BOOL* on) override {
    return read([&](GrdxDbPointGroup& g) { return giveBool(g.overrideLabelStyle(), on); });
  }
  HRESULT put_OverrideLabelStyle(VARIANT_BOOL on) override {
    // The mirror of the point style setter: here the point flag is the one carried over.
    return write([&](GrdxDbPointGroup& g) { return statusOf(g.setOverrides(g.overridePointStyle(), on != VARIANT_FALSE)); });
  }
  HRESULT get_PointStyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return read([&](GrdxDbPointGroup& g) { return giveText(g.pointStyleName(), style); });
  }
  HRESULT put_PointStyleName(BSTR style) override {
    const std::wstring text = textOf(style);
    if (!styleExists(m_id.database(), kGrdxPointStyles, text)) return E_INVALIDARG;
    return write([&](GrdxDbPointGroup& g) { return statusOf(g.setPointStyleName(text)); });
  }
  HRESULT get_LabelStyleName(BSTR* style) override {
    if (!style) return E_POINTER;
    return read([&](GrdxDbPointGroup& g) { return giveText(g.labelStyleName(), style); });
  }
  HRESULT put_LabelStyleName(BSTR style) override {
    const std::wstring text = textOf(style);
    // Checked against the label styles, a separate collection from the point styles, so a name
    // known only there is rejected.
    if (!styleExists(m_id.database(), kGrdxPointLabelStyles, text)) return E_INVALIDARG;
    return write([&](GrdxDbPointGroup& g) { return statusOf(g.setLabelStyleName(text)); });
  }

 private:
  template <typename F>
  HRESULT read(F&& f) {
    return readObject<GrdxDbPointGroup>(m_id, std::forward<F>(f));
  }
  template <typename F>
  HRESULT write(F&& f) {
    return writeObject<GrdxDbPointGroup>(m_id, std::forward<F>(f));
  }
  PwDbObjectId m_id;
};

// Keeps no cache: the dictionary is read again on every call, so groups added elsewhere show at
// once.
class PointGroups : public ComObject<IGrdxPointGroups> {
 public:
  explicit PointGroups(PwDbObjectId dictionary) : m_dictionary(dictionary) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(dictionaryObjects(m_dictionary).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxPointGroup** group) override {
    if (!group) return E_POINTER;
    *group = nullptr;
    // A null id stands for both a position out of range and an unknown name, and becomes
    // E_INVALIDARG.
    const PwDbObjectId id = itemOf<GrdxDbPointGroup>(dictionaryObjects(m_dictionary), index);
    return id.isNull() ? E_INVALIDARG : makePointGroup(id, group);
  }
  HRESULT Add(BSTR name, IGrdxPointGroup** group) override {
    if (group) *group = nullptr;
    const std::wstring text = textOf(name);
    // Tested before anything is created, so an empty or used name leaves the dictionary untouched.
    if (text.empty() || !findGroup(m_dictionary, text).isNull()) return E_INVALIDARG;
    if (refusedNow("AddPointGroup")) return E_FAIL;
    auto* object = new GrdxDbPointGroup;
    // Named before it enters the dictionary, so lookups by name can find the group as soon as it
    // is listed.
    object->setName(text);
    PwDbObjectId id;
    if (addInOrder(m_dictionary, object, &id) != Pwdb::eOk) {
      // The object still belongs to this method when adding fails; after success it must not be
      // deleted here.
      delete object;
      return E_FAIL;
    }
    return group ? makePointGroup(id, group) : S_OK;
  }

 private:
  PwDbObjectId m_dictionary;
};

}  // namespace

HRESULT makePointGroups(PwDbObjectId dictionary, IGrdxPointGroups** out) {
  if (out) *out = nullptr;
  if (dictionary.isNull()) return E_FAIL;
  return handOut<IGrdxPointGroups>(new PointGroups(dictionary), out);
}

// Does not test the id for null, unlike the collection's maker; Item checks it before calling.
HRESULT makePointGroup(PwDbObjectId group, IGrdxPointGroup** out) {
  if (out) *out = nullptr;
  return handOut<IGrdxPointGroup>(new PointGroup(group), out);
}

}  // namespace grdx
