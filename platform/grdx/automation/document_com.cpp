// The civil applications, the document and the database.
#include "grdx/model/civil_access.h"
#include "grdx/model/civil_root.h"
#include "grdx/automation/com_objects.h"
#include "grdx/automation/corridor_com.h"
#include "grdx/model/refusal.h"
#include "grdx/model/alignment_object.h"
#include "grdx/automation/featureline_com.h"
#include "grdx/model/featureline_object.h"
#include "grdx/model/model_object.h"
#include "grdx/model/profile_object.h"
#include "grdx/model/profile_view_object.h"
#include "grdx/model/site_object.h"
#include "grdx/model/point_group_object.h"
#include "grdx/model/terrain_access.h"
#include "grdx/automation/terrain_com.h"

namespace grdx {
namespace {

// The chain begins at an application object, which hands out a Document; that hands out a
// Database, and both lead on to the collections and single objects. Document looks up the active
// drawing on every call, while Database stays with the model it was made for. Both turn a numeric
// id into an object through objectForId, after checking that the id belongs to their own drawing.
class LandApplication : public ComObject<IGrdxApplication> {
 public:
  HRESULT get_ActiveDocument(IGrdxDocument** document) override {
    if (!document) return E_POINTER;
    *document = nullptr;
    // The caller's pointer is already null here, so a refusal or a missing drawing leaves no stale
    // value behind E_FAIL.
    if (refusedNow("ActiveDocument") || !activeDatabase()) return E_FAIL;
    return makeDocument(document);
  }
};

// Differs from LandApplication only in the interface it gives: both makers create the same
// Document class, so either document answers for both interfaces.
class RoadwayApplication : public ComObject<IGrdxRoadwayApplication> {
 public:
  HRESULT get_ActiveDocument(IGrdxRoadwayDocument** document) override {
    if (!document) return E_POINTER;
    *document = nullptr;
    if (refusedNow("ActiveDocument") || !activeDatabase()) return E_FAIL;
    return makeRoadwayDocument(document);
  }
};

// Stands for the drawing that is open when it is asked.
class Document : public ComObject<IGrdxDocument, IGrdxRoadwayDocument> {
 public:
  HRESULT get_Name(BSTR* name) override {
    PwDbDatabase* db = activeDatabase();
    if (!db) return E_FAIL;
    std::wstring file = db->filename();
    // Both separators count: "C:\jobs\road.dxf" and "jobs/road.dxf" each give "road.dxf". An empty
    // file name, or a path that ends in a separator, leaves nothing and gets the default name
    // below.
    const auto slash = file.find_last_of(L"/\\");
    if (slash != std::wstring::npos) file = file.substr(slash + 1);
    return giveText(file.empty() ? L"Drawing1.dxf" : file, name);
  }
  HRESULT get_Database(IGrdxDatabase** database) override {
    if (!database) return E_POINTER;
    *database = nullptr;
    if (refusedNow("Database")) return E_FAIL;
    const PwDbObjectId model = modelOf(activeDatabase());
    if (model.isNull()) return E_FAIL;
    // The database object is tied to this model id and does not switch when another drawing
    // becomes active, though this document does.
    return makeDatabase(model, database);
  }
  HRESULT get_AlignmentsSiteless(IGrdxAlignments** alignments) override {
    if (!alignments) return E_POINTER;
    *alignments = nullptr;
    if (refusedNow("AlignmentsSiteless")) return E_FAIL;
    const PwDbObjectId model = modelOf(activeDatabase());
    if (model.isNull()) return E_FAIL;
    return makeAlignments(model, alignments);
  }
  HRESULT get_Surfaces(IGrdxSurfaces** surfaces) override {
    return makeSurfaces(terrainOf(activeDatabase()), surfaces);
  }
  HRESULT ObjectIdToObject(LONGLONG objectId, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    PwDbObjectId id;
    id.setFromOldId(objectId);
    // An id from another open drawing is turned down before anything is opened.
    if (id.database() != activeDatabase()) return E_INVALIDARG;
    return objectForId(id, object);
  }
  HRESULT get_Points(IGrdxPoints** points) override { return makePoints(terrainOf(activeDatabase()), points); }
  HRESULT get_PointGroups(IGrdxPointGroups** groups) override {
    return makePointGroups(civilEntryOf(activeDatabase(), CivilEntry::kPointGroups), groups);
  }
  HRESULT get_Corridors(IGrdxCorridors** corridors) override {
    if (!corridors) return E_POINTER;
    *corridors = nullptr;
    if (refusedNow("Corridors")) return E_FAIL;
    return makeCorridors(activeDatabase(), corridors);
  }
};

// Keeps the id of one model and works on that model's drawing, whichever drawing is active. No
// object is held open between calls.
class Database : public ComObject<IGrdxDatabase> {
 public:
  explicit Database(PwDbObjectId model) : m_model(model) {}
  HRESULT get_Sites(IGrdxSites** sites) override {
    if (!sites) return E_POINTER;
    *sites = nullptr;
    // Validity is asked on each call, because the id was taken earlier and may no longer name a
    // usable object.
    if (refusedNow("Sites") || !m_model.isValid()) return E_FAIL;
    return makeSites(m_model, sites);
  }
  HRESULT get_Surfaces(IGrdxSurfaces** surfaces) override {
    return makeSurfaces(terrainOf(m_model.database()), surfaces);
  }
  HRESULT get_Points(IGrdxPoints** points) override { return makePoints(terrainOf(m_model.database()), points); }
  HRESULT get_PointGroups(IGrdxPointGroups** groups) override {
    return makePointGroups(civilEntryOf(m_model.database(), CivilEntry::kPointGroups), groups);
  }
  HRESULT get_Styles(GrdxStyleKind kind, IGrdxStyles** styles) override {
    if (!styles) return E_POINTER;
    *styles = nullptr;
    // The kind can arrive as any integer, so both ends are tested: 0 to kGrdxStyleKindCount - 1
    // pass. A bad kind is E_INVALIDARG even when the call would also have been refused with
    // E_FAIL.
    if (kind < 0 || kind >= kGrdxStyleKindCount) return E_INVALIDARG;
    if (refusedNow("Styles") || !m_model.isValid()) return E_FAIL;
    return makeStyles(m_model, kind, styles);
  }
  HRESULT get_Settings(IGrdxSettings** settings) override {
    if (!settings) return E_POINTER;
    *settings = nullptr;
    if (refusedNow("Settings") || !m_model.isValid()) return E_FAIL;
    return makeSettings(m_model, settings);
  }
  HRESULT ObjectIdToObject(LONGLONG objectId, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    PwDbObjectId id;
    id.setFromOldId(objectId);
    // Compared with the model's own database, not the active one, so ids of this drawing still
    // work while another is in front.
    if (id.database() != m_model.database()) return E_INVALIDARG;
    return objectForId(id, object);
  }

 private:
  PwDbObjectId m_model;
};

}  // namespace

HRESULT makeLandApplication(IDispatch** out) { return handOut<IDispatch>(static_cast<IGrdxApplication*>(new LandApplication), out); }
HRESULT makeRoadwayApplication(IDispatch** out) {
  return handOut<IDispatch>(static_cast<IGrdxRoadwayApplication*>(new RoadwayApplication), out);
}
HRESULT makeDocument(IGrdxDocument** out) { return handOut<IGrdxDocument>(new Document, out); }
// The template argument picks which of Document's two interfaces is handed out. Each derives from
// IDispatch, so a plain conversion of a Document to IDispatch would be ambiguous.
HRESULT makeRoadwayDocument(IGrdxRoadwayDocument** out) { return handOut<IGrdxRoadwayDocument>(new Document, out); }
HRESULT makeDatabase(PwDbObjectId model, IGrdxDatabase** out) { return handOut<IGrdxDatabase>(new Database(model), out); }

// Opens the object just long enough to learn its class, then lets the maker for that class build
// the automation object from the id. An id that cannot be opened gives E_INVALIDARG.
HRESULT objectForId(PwDbObjectId id, IDispatch** out) {
  PwDbObject* object = nullptr;
  if (pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk) return E_INVALIDARG;
  PwRxClass* cls = object->isA();
  // Closed before a maker runs, so that the object is not still held open by this function. The
  // class descriptor does not belong to the object and stays usable.
  object->close();
  HRESULT hr = E_INVALIDARG;
  // The comparison is for the exact class; an object of a derived class matches none of these
  // branches and goes on to terrainObjectForId.
  if (cls == GrdxDbSite::desc()) {
    CComPtr<IGrdxSite> p;
    hr = makeSite(id, &p);
    // The maker's reference belongs to p and is released at the end of the block; QueryInterface
    // adds the separate one that the caller receives.
    if (SUCCEEDED(hr)) hr = p.QueryInterface(out);
  } else if (cls == GrdxDbAlignment::desc()) {
    CComPtr<IGrdxAlignment> p;
    hr = makeAlignment(id, &p);
    if (SUCCEEDED(hr)) hr = p.QueryInterface(out);
  } else if (cls == GrdxDbProfile::desc()) {
    CComPtr<IGrdxProfile> p;
    hr = makeProfile(id, &p);
    if (SUCCEEDED(hr)) hr = p.QueryInterface(out);
  } else if (cls == GrdxDbProfileView::desc()) {
    CComPtr<IGrdxProfileView> p;
    hr = makeProfileView(id, &p);
    if (SUCCEEDED(hr)) hr = p.QueryInterface(out);
  } else if (cls == GrdxDbFeatureLine::desc()) {
    CComPtr<IGrdxFeatureLine> p;
    hr = makeFeatureLine(id, &p);
    if (SUCCEEDED(hr)) hr = p.QueryInterface(out);
  } else if (cls == GrdxDbCorridor::desc()) {
    CComPtr<IGrdxCorridor> p;
    hr = makeCorridor(id, &p);
    if (SUCCEEDED(hr)) hr = p.QueryInterface(out);
  } else {
    // Takes surfaces, points, point groups and sample lines, then other drawing entities as plain
    // entity objects, and answers E_INVALIDARG for the rest.
    hr = terrainObjectForId(id, out);
  }
  return hr;
}

}  // namespace grdx
