/*
 * Settles what a new civil object is made with and where it goes. Layer and style names are
 * resolved first, then the target collection is searched, and an alignment is added only when none
 * of that name is found. A site added on the way is held by a CreationSite, whose destructor takes
 * it out again unless the creation was confirmed.
 */
#include "libs/civil/plugin/creation_rules.h"

#include <vector>

#include "common/core/style_choice.h"
#include "libs/civil/plugin/civil_lookup.h"
#include "libs/civil/plugin/connection.h"
#include "common/plugin/ensure_layer.h"

namespace velmlib {

std::wstring settingOr(const wchar_t* argument, GrdxDefault which, const wchar_t* fixed) {
  // Only a null argument falls through to the defaults; an empty string counts as given.
  if (argument) return argument;
  IGrdxDatabase* database = cachedDatabase();
  CComPtr<IGrdxSettings> settings;
  CComBSTR value;
  if (database && SUCCEEDED(database->get_Settings(&settings)) && settings &&
      SUCCEEDED(settings->GetDefault(which, &value)) && !value.IsEmpty())
    return value.str();
  return fixed;
}

CComPtr<IGrdxStyle> chooseStyle(GrdxStyleKind kind, const std::wstring& wanted, LONG* position) {
  IGrdxDatabase* database = cachedDatabase();
  CComPtr<IGrdxStyles> styles;
  LONG count = 0;
  if (!database || FAILED(database->get_Styles(kind, &styles)) || !styles || FAILED(styles->get_Count(&count)))
    return {};
  std::vector<std::wstring> names;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxStyle> style;
    // An unreadable style still gets an empty entry, so that indexes in names match positions in
    // the collection: for A, unreadable, B the name B stays at 2, not 1.
    names.push_back(SUCCEEDED(styles->Item(CComVariant(i), &style)) ? nameOf(style.p) : std::wstring());
  }
  const LONG at = chooseStylePosition(names, wanted);
  CComPtr<IGrdxStyle> chosen;
  if (count == 0 || FAILED(styles->Item(CComVariant(at), &chosen))) return {};
  // Written only on success, so a caller's value survives a failed choice.
  if (position) *position = at;
  return chosen;
}

void makeLayerExist(const std::wstring& layer) {
  if (!layer.empty() && layer != kLayerZero) ensureLayer(layer.c_str(), kNewLayerColor);
}

CreationSite::CreationSite(const wchar_t* siteName, bool alwaysNew) {
  IGrdxDatabase* database = cachedDatabase();
  if (!siteName || !database || FAILED(database->get_Sites(&m_sites)) || !m_sites) return;
  if (!alwaysNew) m_site = findSite(siteName);
  if (m_site) return;
  if (FAILED(m_sites->Add(CComBSTR(siteName), &m_site)) || !m_site) {
    m_site.Release();
    return;
  }
  LONG count = 0;
  m_sites->get_Count(&count);
  // Takes the new site to be the last one: with three sites before, count is 4 and the position 3.
  // If the count cannot be read it stays 0, the position becomes -1 and the destructor removes
  // nothing.
  m_addedAt = count - 1;
}

CreationSite::~CreationSite() {
  // A negative position means that no site was added here, so a site that was found is never
  // removed.
  if (m_keep || m_addedAt < 0) return;
  m_site.Release();
  m_sites->Remove(CComVariant(m_addedAt));
}

AlignmentSettings alignmentSettings(const wchar_t* styleName, const wchar_t* labelStyleSetName,
                                    const wchar_t* layerName) {
  AlignmentSettings s;
  s.layer = settingOr(layerName, kGrdxDefaultAlignmentLayer, kLayerZero);
  s.style = chooseStyle(kGrdxAlignmentStyles, settingOr(styleName, kGrdxDefaultAlignmentStyle, kStandardStyle));
  s.labelStyleSet = chooseStyle(kGrdxAlignmentLabelStyleSets,
                                settingOr(labelStyleSetName, kGrdxDefaultAlignmentLabelStyleSet, kStandardStyle));
  return s;
}

CComPtr<IGrdxAlignment> addAlignment(IGrdxAlignments* alignments, const wchar_t* name, const AlignmentSettings& s) {
  CComPtr<IGrdxAlignment> added;
  if (!alignments) return added;
  // The layer has to exist before Add, which is given its name.
  makeLayerExist(s.layer);
  if (FAILED(alignments->Add(CComBSTR(name), CComBSTR(s.layer.c_str()), s.style, s.labelStyleSet, &added)))
    added.Release();
  return added;
}

CComVariant hostPoint(double x, double y) {
  CComVariant v;
  const double values[3] = {x, y, 0.0};
  pwcom::makeDoubleArray(values, 3, &v);
  return v;
}

CComPtr<IGrdxAlignment> alignmentIn(IGrdxSite* site, const wchar_t* name) {
  CComPtr<IGrdxAlignments> alignments;
  if (!site || FAILED(site->get_Alignments(&alignments))) return {};
  return findInCollection(alignments, name);
}

// The settings apply only to an alignment added here; one that is found keeps its own layer and
// styles.
CComPtr<IGrdxAlignment> targetAlignment(const wchar_t* siteName, const wchar_t* alignmentName,
                                        const AlignmentSettings& settings) {
  if (isNoSite(siteName)) {
    IGrdxDocument* document = cachedDocument();
    CComPtr<IGrdxAlignments> siteless;
    if (!document || FAILED(document->get_AlignmentsSiteless(&siteless)) || !siteless) return {};
    CComPtr<IGrdxAlignment> found = findInCollection(siteless, alignmentName);
    return found ? found : addAlignment(siteless, alignmentName, settings);
  }
  CreationSite target(siteName, false);
  if (!target.site()) return {};
  CComPtr<IGrdxAlignment> found = alignmentIn(target.site(), alignmentName);
  if (!found) {
    CComPtr<IGrdxAlignments> alignments;
    if (SUCCEEDED(target.site()->get_Alignments(&alignments)))
      found = addAlignment(alignments, alignmentName, settings);
  }
  // Must come before target goes out of scope, or a newly added site would be removed together
  // with its alignment.
  if (found) target.keep();
  return found;
}

}  // namespace velmlib
