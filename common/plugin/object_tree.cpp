/*
 * Copies the civil drawing's object hierarchy into plain records that stay usable after the
 * automation objects are released. collectSites walks from sites to alignments, and addAlignments
 * adds to each its profile views, profiles and, where sample lines exist, a surface list. It reads
 * through the borrowed document and database of the land connection, which must stay open during
 * the walk. Each record is owned by the list it is added to, and the destructors pass deletion
 * down the tree.
 */
#include "common/plugin/object_tree.h"

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/profile_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "common/plugin/land_connection.h"

// The arrays hold plain pointers and do not delete what they point to, so each record is deleted
// here.
trebalignment::~trebalignment() {
  for (int i = 0; i < profiles.GetSize(); ++i) delete profiles[i];
  for (int i = 0; i < profileViews.GetSize(); ++i) delete profileViews[i];
  reb::clearSurfaces(surfaces);
}

trebsite::~trebsite() {
  for (int i = 0; i < alignments.GetSize(); ++i) delete alignments[i];
}

namespace reb {
namespace {

// A property that could not be read leaves its BSTR null, which becomes an empty string here.
CString text(BSTR value) { return CString(value ? value : L""); }

// Fetches one element by its zero-based index. A failed call gives null, which the callers skip,
// so a record's place in its list can be lower than its index in the collection.
template <typename T, typename Collection>
CComPtr<T> item(Collection* collection, LONG index) {
  CComPtr<T> found;
  CComVariant position(index);
  if (FAILED(collection->Item(position, &found))) found.Release();
  return found;
}

void addProfiles(IGrdxAlignment* alignment, trebalignment& record) {
  CComPtr<IGrdxProfileViews> views;
  LONG count = 0;
  if (SUCCEEDED(alignment->get_ProfileViews(&views)) && views && SUCCEEDED(views->get_Count(&count))) {
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxProfileView> view = item<IGrdxProfileView>(views.p, i);
      if (!view) continue;
      auto* v = new trebprofileview;
      CComBSTR name, description;
      // The results of these reads are not checked: a failed one leaves an empty text or id 0, and
      // the record is still added.
      view->get_Name(&name);
      view->get_Description(&description);
      LONGLONG id = 0;
      view->get_ObjectId(&id);
      v->name = text(name);
      v->description = text(description);
      v->objectId = id;
      record.profileViews.Add(v);
    }
  }
  CComPtr<IGrdxProfiles> profiles;
  count = 0;
  if (SUCCEEDED(alignment->get_Profiles(&profiles)) && profiles && SUCCEEDED(profiles->get_Count(&count))) {
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxProfile> profile = item<IGrdxProfile>(profiles.p, i);
      if (!profile) continue;
      auto* p = new trebprofile;
      CComBSTR name, description;
      profile->get_Name(&name);
      profile->get_Description(&description);
      LONG kind = 0;
      profile->get_Type(&kind);
      LONGLONG id = 0;
      profile->get_ObjectId(&id);
      p->name = text(name);
      p->description = text(description);
      // A kind that cannot be read stays 0 and so counts as not layout.
      p->layoutFlag = kind == kGrdxProfileLayout ? 1 : 0;
      p->objectId = id;
      record.profiles.Add(p);
    }
  }
}

// True at the first group that has at least one sample line; groups that are empty or cannot be
// read do not count.
bool hasSampleLines(IGrdxAlignment* alignment) {
  CComPtr<IGrdxSampleLineGroups> groups;
  LONG count = 0;
  if (FAILED(alignment->get_SampleLineGroups(&groups)) || !groups || FAILED(groups->get_Count(&count))) return false;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSampleLineGroup> group = item<IGrdxSampleLineGroup>(groups.p, i);
    CComPtr<IGrdxSampleLines> lines;
    LONG n = 0;
    if (group && SUCCEEDED(group->get_SampleLines(&lines)) && lines && SUCCEEDED(lines->get_Count(&n)) && n > 0)
      return true;
  }
  return false;
}

void addAlignments(IGrdxAlignments* alignments, trebsite& site) {
  LONG count = 0;
  // The pointer may be null even after a getter that succeeded, so it is tested here for both
  // callers.
  if (alignments == nullptr || FAILED(alignments->get_Count(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxAlignment> alignment = item<IGrdxAlignment>(alignments, i);
    if (!alignment) continue;
    auto* a = new trebalignment;
    CComBSTR name, description;
    alignment->get_Name(&name);
    alignment->get_Description(&description);
    LONGLONG id = 0;
    alignment->get_ObjectId(&id);
    a->name = text(name);
    a->description = text(description);
    a->objectId = id;
    // The site owns the record from here on, before its profiles and surfaces are filled in.
    site.alignments.Add(a);
    addProfiles(alignment, *a);
    // Every alignment with sample lines gets its own copies of the surface entries, because its
    // destructor deletes them; sharing them would delete them twice.
    if (hasSampleLines(alignment)) listTinSurfaces(a->surfaces);
  }
}

}  // namespace

int listTinSurfaces(TsurfaceArray& surfaces) {
  // Emptied before the connection is looked at, so a return of 0 also means an empty list.
  for (int i = 0; i < surfaces.GetSize(); ++i) delete surfaces[i];
  surfaces.RemoveAll();
  IGrdxDatabase* database = civilDatabase();
  CComPtr<IGrdxSurfaces> collection;
  LONG count = 0;
  if (!database || FAILED(database->get_Surfaces(&collection)) || !collection || FAILED(collection->get_Count(&count)))
    return 0;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSurface> surface;
    if (FAILED(collection->Item(CComVariant(i), &surface)) || !surface) continue;
    LONG kind = 0;
    surface->get_Kind(&kind);
    // A kind that cannot be read stays 0 and is passed over like any other surface that is not a
    // TIN.
    if (kind != kGrdxSurfaceTin && kind != kGrdxSurfaceTinVolume) continue;
    CComBSTR name, description;
    LONGLONG id = 0;
    surface->get_Name(&name);
    surface->get_Description(&description);
    surface->get_ObjectId(&id);
    auto* entry = new tsurface;
    entry->name = text(name);
    entry->description = text(description);
    entry->objectId = id;
    surfaces.Add(entry);
  }
  return static_cast<int>(surfaces.GetSize());
}

void clearSurfaces(TsurfaceArray& surfaces) {
  for (int i = 0; i < surfaces.GetSize(); ++i) delete surfaces[i];
  surfaces.RemoveAll();
}

void clearSites(TrebsiteArray& sites) {
  // Deleting a site runs its destructor, which takes its alignments and all they hold along.
  for (int i = 0; i < sites.GetSize(); ++i) delete sites[i];
  sites.RemoveAll();
}

int collectSites(TrebsiteArray& sites) {
  // The old records go first, so without a connection the caller is left with an empty list, not a
  // stale one.
  clearSites(sites);
  IGrdxDocument* document = civilDocument();
  IGrdxDatabase* database = civilDatabase();
  if (document == nullptr || database == nullptr) return 0;

  // Added before anything is read, so index 0 is the pseudo-site even when the drawing has no
  // siteless alignments.
  auto* pseudo = new trebsite;
  sites.Add(pseudo);
  CComPtr<IGrdxAlignments> siteless;
  if (SUCCEEDED(document->get_AlignmentsSiteless(&siteless))) addAlignments(siteless, *pseudo);

  CComPtr<IGrdxSites> collection;
  LONG count = 0;
  if (SUCCEEDED(database->get_Sites(&collection)) && collection && SUCCEEDED(collection->get_Count(&count))) {
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxSite> site = item<IGrdxSite>(collection.p, i);
      if (!site) continue;
      auto* s = new trebsite;
      CComBSTR name, description;
      site->get_Name(&name);
      site->get_Description(&description);
      s->name = text(name);
      s->description = text(description);
      sites.Add(s);
      CComPtr<IGrdxAlignments> alignments;
      if (SUCCEEDED(site->get_Alignments(&alignments))) addAlignments(alignments, *s);
    }
  }
  // Counts the records made: three sites, one of them unreadable, give 1 + 2 = 3.
  return static_cast<int>(sites.GetSize());
}

}  // namespace reb
