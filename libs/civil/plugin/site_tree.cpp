// The site tree of the drawing as plain records.
#include "common/plugin/export_guard.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/civil_lookup.h"
#include "libs/civil/plugin/connection.h"
#include "pwsdk/database.h"

namespace velmlib {
namespace {

// Handle text of a civil object, "" when its drawing object cannot be opened.
template <typename T>
CString handleOf(T* object) {
  // The civil object only knows an old-style id, so it is turned into a database id and the
  // drawing object is opened for reading to get at its handle. The text is copied into the buffer
  // before close, after which dbObject must not be used.
  LONGLONG raw = 0;
  if (FAILED(object->get_ObjectId(&raw))) return CString();
  PwDbObjectId id;
  id.setFromOldId(raw);
  PwDbObject* dbObject = nullptr;
  if (pwdbOpenObject(dbObject, id, PwDb::kForRead) != Pwdb::eOk) return CString();
  wchar_t buffer[32] = {};
  dbObject->handle().getIntoAsciiBuffer(buffer, 32);
  dbObject->close();
  return CString(buffer);
}

template <typename T>
CString descriptionOf(T* object) {
  // A description that can't be read becomes an empty text, the same as one that is empty.
  CComBSTR text;
  if (FAILED(object->get_Description(&text))) return CString();
  return CString(text.str());
}

// Expects a fresh record: the lane lists are emptied, but views and profiles are appended to
// whatever is there. The records made here belong to the alignment's lists until zarn_gwx_relsites
// deletes them.
void fillAlignment(IGrdxAlignment* a, talignment* record) {
  record->mark = 0;
  record->name = nameOf(a).c_str();
  record->description = descriptionOf(a);
  record->handle = handleOf(a);
  record->predeflanes.Empty();
  for (auto& list : record->lanes) list.RemoveAll();
  CComPtr<IGrdxProfileViews> views;
  if (SUCCEEDED(a->get_ProfileViews(&views)) && views) {
    LONG count = 0;
    views->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxProfileView> v;
      // Items that can't be fetched are left out, so a list can be shorter than the host's count
      // and its indexes may not match the host's.
      if (FAILED(views->Item(CComVariant(i), &v)) || !v) continue;
      auto* view = new tprofileview;
      view->name = nameOf(v.p).c_str();
      view->description = descriptionOf(v.p);
      record->profileviews.Add(view);
    }
  }
  CComPtr<IGrdxProfiles> profiles;
  if (SUCCEEDED(a->get_Profiles(&profiles)) && profiles) {
    LONG count = 0;
    profiles->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxProfile> p;
      if (FAILED(profiles->Item(CComVariant(i), &p)) || !p) continue;
      auto* profile = new tprofile;
      profile->name = nameOf(p.p).c_str();
      profile->description = descriptionOf(p.p);
      profile->handle = handleOf(p.p);
      // A type that is never filled in stays 0 and so ends as kind -1 below.
      LONG type = 0;
      p->get_Type(&type);
      // Types other than 1 and 2 are not existing-ground or layout: -1.
      profile->kind = type == 1 ? 0 : type == 2 ? 1 : -1;
      record->profiles.Add(profile);
    }
  }
}

void addAlignments(IGrdxAlignments* alignments, tsite* site) {
  if (!alignments) return;
  LONG count = 0;
  alignments->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxAlignment> a;
    if (FAILED(alignments->Item(CComVariant(static_cast<int>(i)), &a)) || !a) continue;
    auto* record = new talignment;
    // The record is hung into the tree before it is filled, so if memory runs out halfway,
    // zarn_gwx_relsites still reaches and frees it.
    site->alignments.Add(record);
    fillAlignment(a, record);
  }
}

}  // namespace
}  // namespace velmlib

// Frees the tree from the bottom up, because the arrays hold plain pointers: views and profiles
// first, then their alignment, then the site. Null site entries are skipped. The list ends up
// empty, so a second call does nothing.
void zarn_gwx_relsites(CPtrArray* sites) {
  if (!sites) return;
  for (INT_PTR s = 0; s < sites->GetSize(); ++s) {
    auto* site = static_cast<tsite*>((*sites)[s]);
    if (!site) continue;
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      talignment* alignment = site->alignments[a];
      for (INT_PTR v = 0; v < alignment->profileviews.GetSize(); ++v) delete alignment->profileviews[v];
      alignment->profileviews.RemoveAll();
      for (INT_PTR p = 0; p < alignment->profiles.GetSize(); ++p) delete alignment->profiles[p];
      alignment->profiles.RemoveAll();
      delete alignment;
    }
    site->alignments.RemoveAll();
    delete site;
  }
  sites->RemoveAll();
}

// Whatever the list holds is deleted first as tsite records, so it must be empty or come from an
// earlier call. The result counts the pseudo-site too: a drawing with two sites gives 3.
int zarn_gwx_getsites(CPtrArray* sites) {
  if (!sites) return 0;
  zarn_gwx_relsites(sites);
  // Out of memory: the tree holds what was built.
  guardExport(false, [&] {
    // Added first and without asking for a document, so siteless alignments are found at index 0
    // and the real sites follow from index 1.
    sites->Add(new tsite);  // the pseudo-site of the alignments of no site
    IGrdxDocument* document = velmlib::cachedDocument();
    IGrdxDatabase* database = velmlib::cachedDatabase();
    if (document) {
      CComPtr<IGrdxAlignments> siteless;
      if (SUCCEEDED(document->get_AlignmentsSiteless(&siteless)))
        velmlib::addAlignments(siteless, static_cast<tsite*>((*sites)[0]));
    }
    CComPtr<IGrdxSites> all;
    if (database && SUCCEEDED(database->get_Sites(&all)) && all) {
      LONG count = 0;
      all->get_Count(&count);
      for (LONG i = 0; i < count; ++i) {
        auto* record = new tsite;
        // Added before the site is fetched, so a site that can't be read keeps its place with an
        // empty record, and host site i stays at index i + 1. Unreadable alignments, by contrast,
        // are left out.
        sites->Add(record);
        CComPtr<IGrdxSite> site;
        if (FAILED(all->Item(CComVariant(static_cast<int>(i)), &site)) || !site) continue;
        record->name = velmlib::nameOf(site.p).c_str();
        CComBSTR description;
        site->get_Description(&description);
        record->description = description.str().c_str();
        CComPtr<IGrdxAlignments> alignments;
        if (SUCCEEDED(site->get_Alignments(&alignments))) velmlib::addAlignments(alignments, record);
      }
    }
    return true;
  });
  return static_cast<int>(sites->GetSize());
}
