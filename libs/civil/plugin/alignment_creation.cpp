// An empty alignment with a name, site, styles, layer and start station.

#include "common/plugin/export_guard.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/civil_lookup.h"
#include "libs/civil/plugin/connection.h"
#include "libs/civil/plugin/creation_rules.h"

namespace velmlib {
namespace {

// Whether any alignment of a collection bears the name.
bool holds(IGrdxAlignments* alignments, const wchar_t* name) { return findInCollection(alignments, name) != nullptr; }

int createAlignment(const wchar_t* siteName, const wchar_t* alignmentName, double startStation,
                    const wchar_t* styleName, const wchar_t* labelStyleSetName, const wchar_t* layerName) {
  IGrdxDatabase* database = cachedDatabase();
  IGrdxDocument* document = cachedDocument();
  // Nothing is made without a site name and an alignment name (no site either).
  if (!siteName || !alignmentName || !database || !document) return 0;
  const AlignmentSettings settings = alignmentSettings(styleName, labelStyleSetName, layerName);

  // The name is taken by an alignment of any site.
  bool taken = false;
  CComPtr<IGrdxSites> sites;
  LONG count = 0;
  if (SUCCEEDED(database->get_Sites(&sites)) && sites) sites->get_Count(&count);
  for (LONG i = 0; i < count && !taken; ++i) {
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxAlignments> alignments;
    if (SUCCEEDED(sites->Item(CComVariant(i), &site)) && site && SUCCEEDED(site->get_Alignments(&alignments)))
      taken = holds(alignments, alignmentName);
  }

  CComPtr<IGrdxAlignment> made;
  if (isNoSite(siteName)) {
    CComPtr<IGrdxAlignments> siteless;
    if (FAILED(document->get_AlignmentsSiteless(&siteless)) || !siteless) return 0;
    if (taken || holds(siteless, alignmentName)) return -1;
    made = addAlignment(siteless, alignmentName, settings);
  } else {
    if (taken) return -1;
    CreationSite target(siteName, false);
    CComPtr<IGrdxAlignments> alignments;
    if (!target.site() || FAILED(target.site()->get_Alignments(&alignments))) return 0;
    made = addAlignment(alignments, alignmentName, settings);
    if (made) target.keep();
  }
  if (!made) return 0;
  made->put_StartingStation(startStation);
  return 1;
}

}  // namespace
}  // namespace velmlib

int zarn_gwx_createAlignment(const wchar_t* siteName, const wchar_t* alignmentName, double startStation,
                             const wchar_t* styleName, const wchar_t* labelStyleSetName, const wchar_t* layerName) {
  return guardExport(0, [&] {
    return velmlib::createAlignment(siteName, alignmentName, startStation, styleName, labelStyleSetName, layerName);
  });
}
