// A profile of an existing alignment from PVI records, shown in a profile view that is
// made at a picked origin when the alignment has none of that name.
#include <cmath>
#include <string>
#include <vector>

#include "common/plugin/export_guard.h"
#include "common/core/curve_shrink.h"
#include "common/core/style_choice.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/civil_lookup.h"
#include "libs/civil/plugin/creation_rules.h"
#include "pwsdk/ed/ed_input.h"
#include "pwsdk/db/rb_chain.h"

namespace velmlib {
namespace {

// A radius below this is no curve.
constexpr double kNoCurve = 1e-9;

// The names are already resolved when drawProfile gets them, so the functions below need no
// fallback of their own.
struct ProfileSettings {
  std::wstring profileLayer, viewLayer, profileStyle, viewStyle, bandSet;
};

// Names must match exactly. A view that can't be fetched is passed over, and a null name finds
// nothing.
CComPtr<IGrdxProfileView> findView(IGrdxAlignment* alignment, const wchar_t* name) {
  CComPtr<IGrdxProfileViews> views;
  LONG count = 0;
  if (!name || FAILED(alignment->get_ProfileViews(&views)) || !views || FAILED(views->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxProfileView> view;
    if (SUCCEEDED(views->Item(CComVariant(i), &view)) && view && nameOf(view.p) == name) return view;
  }
  return {};
}

// A new view at a point the user picks; none when the pick is not answered with a
// point (then nothing is made) or the host refuses the view.
CComPtr<IGrdxProfileView> newView(IGrdxAlignment* alignment, const wchar_t* name, const ProfileSettings& s,
                                  const wchar_t* prompt, bool* picked) {
  const CComPtr<IGrdxStyle> style = chooseStyle(kGrdxProfileViewStyles, s.viewStyle);
  const CComPtr<IGrdxStyle> bandSet = chooseStyle(kGrdxProfileViewBandSets, s.bandSet);
  double origin[3] = {0.0, 0.0, 0.0};
  *picked = pwedGetPoint(nullptr, prompt ? prompt : L"", origin) == RTNORM;
  // The flag tells an unanswered pick from a refused view. drawProfile stops at the first, but
  // after the second it goes on and draws the profile with a null view.
  if (!*picked) return {};
  // Made only after the pick, so a user who cancels gets no new layer.
  makeLayerExist(s.viewLayer);
  CComPtr<IGrdxProfileViews> views;
  CComVariant at;
  pwcom::makeDoubleArray(origin, 3, &at);
  CComPtr<IGrdxProfileView> view;
  if (FAILED(alignment->get_ProfileViews(&views)) || !views ||
      FAILED(views->Add(CComBSTR(name), CComBSTR(s.viewLayer.c_str()), at, style, bandSet, &view)))
    return {};
  return view;
}

// Switches on the entries of the view that carry the profile's name and leaves the others as they
// are. A null view or name does nothing, which drawProfile relies on when the host refused the
// view.
void display(IGrdxProfileView* view, const wchar_t* profileName) {
  CComPtr<IGrdxProfileEntries> entries;
  LONG count = 0;
  if (!view || !profileName || FAILED(view->get_Entries(&entries)) || !entries || FAILED(entries->get_Count(&count)))
    return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxProfileEntry> entry;
    CComBSTR name;
    if (SUCCEEDED(entries->Item(i, &entry)) && entry && SUCCEEDED(entry->get_ProfileName(&name)) &&
        name.str() == profileName)
      entry->put_Display(VARIANT_TRUE);
  }
}

// Returns 0 when no PVI was drawn, else 2 for the two end points plus one for each vertical curve
// the host accepted. Five PVIs with two accepted curves give 4, since interior points without a
// curve aren't counted. A view made on the way stays even if the profile can't be added.
int drawProfile(const wchar_t* siteName, const wchar_t* alignmentName, const wchar_t* viewName,
                const wchar_t* profileName, int profileKind, CPtrArray* vertices, const ProfileSettings& s,
                const wchar_t* prompt) {
  const CComPtr<IGrdxAlignment> alignment = findAlignmentFirstSite(siteName, alignmentName);
  if (!alignment) return 0;
  // The list is checked before anything is made.
  if (!vertices || vertices->GetSize() < 2) return 0;
  std::vector<tvert*> pvis;
  // Only the pointers are copied, so a change made to a vertex through pvis is a change to the
  // caller's record.
  for (INT_PTR i = 0; i < vertices->GetSize(); ++i) pvis.push_back(static_cast<tvert*>(vertices->GetAt(i)));

  CComPtr<IGrdxProfileView> view = findView(alignment, viewName);
  if (!view) {
    bool picked = false;
    view = newView(alignment, viewName, s, prompt, &picked);
    if (!picked) return 0;
  }
  LONG stylePosition = 0;
  // Only the position is used here, because Profiles::Add takes the style by position where
  // ProfileViews::Add takes the style object.
  chooseStyle(kGrdxProfileStyles, s.profileStyle, &stylePosition);
  prepareVerticalCurves(pvis);

  int result = 0;
  makeLayerExist(s.profileLayer);
  CComPtr<IGrdxProfiles> profiles;
  CComPtr<IGrdxProfile> profile;
  CComPtr<IGrdxPVIs> list;
  // Any kind other than 1 is drawn as an existing-ground profile.
  const LONG type = profileKind == 1 ? kGrdxProfileLayout : kGrdxProfileExisting;
  if (SUCCEEDED(alignment->get_Profiles(&profiles)) && profiles &&
      SUCCEEDED(profiles->Add(CComBSTR(profileName), type, stylePosition, &profile)) && profile) {
    profile->put_Layer(CComBSTR(s.profileLayer.c_str()));
    if (SUCCEEDED(profile->get_PVIs(&list)) && list) {
      // The two ends go in first and without a curve, whatever radius they carry. With just two
      // PVIs the loop below doesn't run and the result is 2.
      for (const tvert* end : {pvis.front(), pvis.back()}) list->Add(end->x, end->y, kGrdxCurveNone, 0.0, 0.0, nullptr);
      result = 2;
      // Declared outside the loop and passed by pointer, so a step changed while fitting one curve
      // is the starting step for the next.
      double step = kFirstVerticalStep;
      // The bounds leave out the first and last vertex, so pvis[k - 1] and pvis[k + 1] exist for
      // each k.
      for (size_t k = 1; k + 1 < pvis.size(); ++k) {
        tvert& v = *pvis[k];
        if (std::fabs(v.vradius) < kNoCurve) {
          list->Add(v.x, v.y, kGrdxCurveNone, 0.0, 0.0, nullptr);
          continue;
        }
        // The callback tries one candidate and reports whether the host took it. It must add the
        // vertex it is given, c, since that may differ from v.
        const CurveRequests r = requestVerticalCurve(*pvis[k - 1], v, *pvis[k + 1], &step, [&](const tvert& c) {
          // A curve reaches one tangent length to either side of its vertex: a tangent of 40 gives
          // a length of 80.
          const double length = 2.0 * c.tangent;
          return SUCCEEDED(list->Add(c.x, c.y, kGrdxCurveParabolic, length, length, nullptr));
        });
        if (r.created) {
          ++result;
        } else {
          // The grade break stays, without its curve.
          list->Add(v.x, v.y, kGrdxCurveNone, 0.0, 0.0, nullptr);
        }
      }
    }
  }
  // Runs last because the entry can only be found by the profile's name once the profile has been
  // added.
  display(view, profileName);
  return result;
}

}  // namespace
}  // namespace velmlib

int zarn_gwx_drawvelem(const wchar_t* siteName, const wchar_t* alignmentName, const wchar_t* viewName,
                       const wchar_t* profileName, int profileKind, CPtrArray* vertices, const wchar_t* viewStyleName,
                       const wchar_t* bandSetName, const wchar_t* profileStyleName, const wchar_t* profileLayerName,
                       const wchar_t* viewLayerName, const wchar_t* prompt) {
  using namespace velmlib;
  return guardExport(0, [&] {
    ProfileSettings s;
    s.profileLayer = settingOr(profileLayerName, kGrdxDefaultProfileLayer, kLayerZero);
    s.viewLayer = settingOr(viewLayerName, kGrdxDefaultProfileViewLayer, kLayerZero);
    s.profileStyle = settingOr(profileStyleName, kGrdxDefaultProfileStyle, kStandardStyle);
    s.viewStyle = settingOr(viewStyleName, kGrdxDefaultProfileViewStyle, kStandardStyle);
    s.bandSet = settingOr(bandSetName, kGrdxDefaultProfileViewBandSet, kStandardStyle);
    return drawProfile(siteName, alignmentName, viewName, profileName, profileKind, vertices, s, prompt);
  });
}
