// Sites.
#include "grdx/model/alignment_object.h"
#include "grdx/model/civil_access.h"
#include "grdx/automation/com_objects.h"
#include "grdx/automation/featureline_com.h"
#include "grdx/model/featureline_object.h"
#include "grdx/model/model_object.h"
#include "grdx/model/refusal.h"
#include "grdx/model/site_object.h"

namespace grdx {
namespace {

// Presents the sites of a model to automation clients: a collection that finds, adds and removes
// sites, and an object for one site. Both hold only a database id and open the database object
// anew for a read or a write, so a change made through one object shows in the others. Sites live
// in a dictionary of the model's database, and siteIds lists its entries for counting, finding and
// removing alike, so a position means the same in each. Positions can shift after a change and
// should not be kept.
std::vector<PwDbObjectId> siteIds(PwDbObjectId model) {
  std::vector<PwDbObjectId> ids;
  const PwDbObjectId dict = sitesDictionaryOf(model.database());
  // A dictionary that does not open leaves the list empty, so Count gives 0 and Item finds
  // nothing.
  readObject<PwDbDictionary>(dict, [&](PwDbDictionary& d) {
    for (const auto& e : d.entries()) ids.push_back(e.id);
    return S_OK;
  });
  return ids;
}

class Sites : public ComObject<IGrdxSites> {
 public:
  explicit Sites(PwDbObjectId model) : m_model(model) {}
  HRESULT get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(siteIds(m_model).size());
    return S_OK;
  }
  HRESULT Item(VARIANT index, IGrdxSite** site) override {
    if (!site) return E_POINTER;
    *site = nullptr;
    const PwDbObjectId found = itemOf<GrdxDbSite>(siteIds(m_model), index);
    return found.isNull() ? E_INVALIDARG : makeSite(found, site);
  }
  HRESULT Add(BSTR name, IGrdxSite** site) override {
    // The out pointer may be null: the site is then created all the same and just not handed back.
    if (site) *site = nullptr;
    if (refusedNow("AddSite")) return E_FAIL;
    PwDbDatabase* db = m_model.database();
    const PwDbObjectId dict = sitesDictionaryOf(db);
    std::wstring key;
    // The key comes from the model and not from the name, which is why several sites can share a
    // name. It is taken in a write of its own, finished before the dictionary is opened.
    HRESULT hr = writeObject<GrdxDbModel>(m_model, [&](GrdxDbModel& m) {
      return m.takeSiteKey(&key) == Pwdb::eOk ? S_OK : E_FAIL;
    });
    if (FAILED(hr)) return hr;
    PwDbObjectId id;
    hr = writeObject<PwDbDictionary>(dict, [&](PwDbDictionary& d) {
      auto* s = new GrdxDbSite;
      s->setName(textOf(name));
      // Until setAt succeeds the new site belongs to this function and has to be deleted on
      // failure. Afterwards the database owns it, so it is closed and must not be deleted.
      if (d.setAt(key.c_str(), s, id) != Pwdb::eOk) {
        delete s;
        return E_FAIL;
      }
      s->close();
      return S_OK;
    });
    if (FAILED(hr) || !site) return hr;
    return makeSite(id, site);
  }
  HRESULT Remove(VARIANT index) override {
    CollectionIndex at;
    if (!readIndex(index, &at)) return E_INVALIDARG;
    const PwDbObjectId id = siteAt(siteIds(m_model), at);
    if (id.isNull()) return E_INVALIDARG;
    std::vector<PwDbObjectId> alignments, featureLines;
    // Both lists are copied out while the site is open and filtered by idsOf after it is closed. A
    // single id left in either list blocks the removal.
    readObject<GrdxDbSite>(id, [&](GrdxDbSite& s) {
      alignments = s.alignments();
      featureLines = s.featureLines();
      return S_OK;
    });
    if (!idsOf<GrdxDbAlignment>(alignments).empty() || !idsOf<GrdxDbFeatureLine>(featureLines).empty()) return E_FAIL;
    // Asked after the other checks, so a bad index still gives E_INVALIDARG and an occupied site
    // E_FAIL without reaching this point.
    if (refusedNow("RemoveSite")) return E_FAIL;
    // The dictionary entry goes first. If that fails the site is not erased, so the dictionary
    // does not point at an erased object.
    const HRESULT hr = writeObject<PwDbDictionary>(sitesDictionaryOf(m_model.database()), [&](PwDbDictionary& d) {
      return d.remove(id) == Pwdb::eOk ? S_OK : E_FAIL;
    });
    if (FAILED(hr)) return hr;
    return writeObject<GrdxDbSite>(id, [](GrdxDbSite& s) { return s.erase() == Pwdb::eOk ? S_OK : E_FAIL; });
  }

 private:
  // The site at a position, or the first of a name; null when there is none.
  static PwDbObjectId siteAt(const std::vector<PwDbObjectId>& ids, const CollectionIndex& at) {
    if (!at.byName) {
      // With 3 sites, positions 0 to 2 are valid; 3 or -1 gives the null id, which Remove reports
      // as E_INVALIDARG.
      if (at.position < 0 || static_cast<size_t>(at.position) >= ids.size()) return {};
      return ids[static_cast<size_t>(at.position)];
    }
    // Opens the sites one by one in dictionary order and stops at the first whose name is equal.
    for (PwDbObjectId id : ids) {
      bool match = false;
      readObject<GrdxDbSite>(id, [&](GrdxDbSite& s) {
        match = s.name() == at.name;
        return S_OK;
      });
      if (match) return id;
    }
    return {};
  }

  PwDbObjectId m_model;
};

class Site : public ComObject<IGrdxSite> {
 public:
  explicit Site(PwDbObjectId id) : m_id(id) {}
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    return readObject<GrdxDbSite>(m_id, [&](GrdxDbSite& s) { return giveText(s.name(), name); });
  }
  HRESULT put_Name(BSTR name) override {
    // Neither an empty name nor one in use is turned away here; setName alone decides.
    return writeObject<GrdxDbSite>(m_id, [&](GrdxDbSite& s) { return s.setName(textOf(name)) == Pwdb::eOk ? S_OK : E_FAIL; });
  }
  HRESULT get_Description(BSTR* description) override {
    if (!description) return E_POINTER;
    return readObject<GrdxDbSite>(m_id, [&](GrdxDbSite& s) { return giveText(s.description(), description); });
  }
  HRESULT put_Description(BSTR description) override {
    return writeObject<GrdxDbSite>(m_id, [&](GrdxDbSite& s) {
      return s.setDescription(textOf(description)) == Pwdb::eOk ? S_OK : E_FAIL;
    });
  }
  HRESULT get_ObjectId(LONGLONG* objectId) override { return giveObjectId(m_id, objectId); }
  HRESULT get_Alignments(IGrdxAlignments** alignments) override {
    if (!alignments) return E_POINTER;
    *alignments = nullptr;
    // An id that is no longer valid fails here, before a collection is made for it.
    if (!m_id.isValid()) return E_FAIL;
    return makeAlignments(m_id, alignments);
  }
  HRESULT get_FeatureLines(IGrdxFeatureLines** featureLines) override {
    if (!featureLines) return E_POINTER;
    *featureLines = nullptr;
    if (!m_id.isValid()) return E_FAIL;
    return makeFeatureLines(m_id, featureLines);
  }

 private:
  PwDbObjectId m_id;
};

}  // namespace

HRESULT makeSites(PwDbObjectId model, IGrdxSites** out) { return handOut<IGrdxSites>(new Sites(model), out); }
// The id is stored as given, so callers rule out a null id first, as Item does.
HRESULT makeSite(PwDbObjectId site, IGrdxSite** out) { return handOut<IGrdxSite>(new Site(site), out); }

}  // namespace grdx
