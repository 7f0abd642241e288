/*
 * Looks up sites, alignments, sample line groups and surfaces through the host's automation
 * collections. Each step checks both the result code and the pointer, and a failure ends in a null
 * pointer or an empty list without any message, so reporting is left to the callers. Entries that
 * cannot be fetched from a collection are passed over.
 */
#include "reb66/plugin/civil_objects.h"

#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "common/plugin/land_connection.h"
#include "reb66/core/da66_records.h"
#include "reb66/plugin/messages.h"

namespace reb66 {

// A null BSTR becomes an empty text. The characters are copied and the BSTR stays the caller's to
// free.
CString textOf(BSTR text) { return CString(text ? text : L""); }

// A message text "none" becomes "*none", while "*none" is left as it is; an empty text gives "*".
// That star lets findAlignment recognise the entry as no site.
CString noSiteEntry() {
  const CString text = msg(kMsgNoSite);
  return (!text.IsEmpty() && text[0] == L'*') ? text : L"*" + text;
}

CComPtr<IGrdxAlignment> findAlignment(const CString& siteName, const CString& alignmentName) {
  CComPtr<IGrdxAlignments> alignments;
  if (isSitelessName(siteName)) {
    IGrdxDocument* document = reb::civilDocument();
    if (document == nullptr || FAILED(document->get_AlignmentsSiteless(&alignments))) return {};
  } else {
    IGrdxDatabase* database = reb::civilDatabase();
    CComPtr<IGrdxSites> sites;
    CComPtr<IGrdxSite> site;
    if (database == nullptr || FAILED(database->get_Sites(&sites)) || !sites ||
        FAILED(sites->Item(CComVariant(siteName.GetString()), &site)) || !site ||
        FAILED(site->get_Alignments(&alignments)))
      return {};
  }
  LONG count = 0;
  if (!alignments || FAILED(alignments->get_Count(&count))) return {};
  // Walks the collection by index and compares names itself, so a match is exact and the first one
  // wins.
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxAlignment> alignment;
    CComBSTR name;
    if (SUCCEEDED(alignments->Item(CComVariant(i), &alignment)) && alignment &&
        SUCCEEDED(alignment->get_Name(&name)) && textOf(name) == alignmentName)
      return alignment;
  }
  return {};
}

// Accepts a null alignment, so the result of findAlignment can be passed on unchecked.
CComPtr<IGrdxSampleLineGroup> findSampleLineGroup(IGrdxAlignment* alignment, const CString& groupName) {
  CComPtr<IGrdxSampleLineGroups> groups;
  CComPtr<IGrdxSampleLineGroup> group;
  if (alignment == nullptr || groupName.IsEmpty() || FAILED(alignment->get_SampleLineGroups(&groups)) || !groups ||
      FAILED(groups->Item(CComVariant(groupName.GetString()), &group)))
    return {};
  return group;
}

// Groups whose name cannot be read are left out, so a position in this list need not be the
// group's index in the collection.
std::vector<CString> sampleLineGroupNames(IGrdxAlignment* alignment) {
  std::vector<CString> names;
  CComPtr<IGrdxSampleLineGroups> groups;
  LONG count = 0;
  if (alignment == nullptr || FAILED(alignment->get_SampleLineGroups(&groups)) || !groups ||
      FAILED(groups->get_Count(&count)))
    return names;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSampleLineGroup> group;
    CComBSTR name;
    if (SUCCEEDED(groups->Item(CComVariant(i), &group)) && group && SUCCEEDED(group->get_Name(&name)))
      names.push_back(textOf(name));
  }
  return names;
}

std::vector<CComPtr<IGrdxSurface>> drawingSurfaces() {
  std::vector<CComPtr<IGrdxSurface>> result;
  IGrdxDocument* document = reb::civilDocument();
  CComPtr<IGrdxSurfaces> surfaces;
  LONG count = 0;
  if (document == nullptr || FAILED(document->get_Surfaces(&surfaces)) || !surfaces ||
      FAILED(surfaces->get_Count(&count)))
    return result;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSurface> surface;
    if (SUCCEEDED(surfaces->Item(CComVariant(i), &surface)) && surface) result.push_back(surface);
  }
  return result;
}

// Gives one name per surface from drawingSurfaces, in the same order. A name that cannot be read
// stays in the list as an empty text, which keeps the positions matching.
std::vector<CString> surfaceNames() {
  std::vector<CString> names;
  for (const auto& surface : drawingSurfaces()) {
    CComBSTR name;
    surface->get_Name(&name);
    names.push_back(textOf(name));
  }
  return names;
}

}  // namespace reb66
