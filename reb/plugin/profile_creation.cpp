/*
 * Builds a profile with its vertical curves from vertex records and switches it on in a profile
 * view. createProfile first drops repeated stations, then settles the alignment and the view,
 * computes the grades and tangents on tvert copies, and only then adds the profile. The two end
 * PVIs go in before addInnerPvis puts the curved ones between them, shortening a tangent where the
 * host refuses it. The caller's records receive the computed values, not the later changes made
 * for the host.
 */
#include "reb/plugin/profile_creation.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "grdx/model/grdx_types.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "common/core/curve_shrink.h"
#include "common/core/style_choice.h"
#include "pwsdk/db/rb_chain.h"
#include "pwsdk/ed/ed_input.h"
#include "pwsdk/ed/ut_printf.h"
#include "common/plugin/automation_values.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"

namespace reb {
namespace {

constexpr wchar_t kLayerZero[] = L"0";
// A PVI this close to an end of the alignment (m) is moved just inside it.
constexpr double kEndSnap = 1e-6;
// Distance inside the alignment at which a snapped end PVI is set.
constexpr double kInsideEnd = 1e-9;

const wchar_t* layerOrZero(const wchar_t* layer) { return layer && *layer ? layer : kLayerZero; }

// The new view's origin is picked; nothing is made when the pick is not answered.
CComPtr<IGrdxProfileView> newProfileView(IGrdxAlignment* alignment, const CString& name, const CString& viewStyle,
                                         const CString& bandSet, const wchar_t* viewLayer, bool& cancelled) {
  // The cancelled flag tells an unanswered pick from a view the host refused, as both return an
  // empty pointer.
  if (viewLayer && *viewLayer) ensureLayer(viewLayer, kDefaultLayerColor);
  const CComPtr<IGrdxStyle> style = chooseStyle(kGrdxProfileViewStyles, viewStyle);
  const CComPtr<IGrdxStyle> bands = chooseStyle(kGrdxProfileViewBandSets, bandSet);
  double origin[3] = {0.0, 0.0, 0.0};
  if (pwedGetPoint(nullptr, getMessageTableText(116), origin) != RTNORM) {
    cancelled = true;
    return {};
  }
  CComPtr<IGrdxProfileViews> views;
  CComPtr<IGrdxProfileView> view;
  if (FAILED(alignment->get_ProfileViews(&views)) || !views ||
      FAILED(views->Add(CComBSTR(name.GetString()), CComBSTR(layerOrZero(viewLayer)),
                        pointVariant(origin[0], origin[1], origin[2]), style, bands, &view)))
    return {};
  return view;
}

// Entries are matched by the exact profile name; the display of the others is left as it is.
void showProfileIn(IGrdxProfileView* view, const CString& profileName) {
  CComPtr<IGrdxProfileEntries> entries;
  LONG count = 0;
  if (!view || FAILED(view->get_Entries(&entries)) || !entries || FAILED(entries->get_Count(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxProfileEntry> entry;
    CComBSTR name;
    if (SUCCEEDED(entries->Item(i, &entry)) && entry && SUCCEEDED(entry->get_ProfileName(&name)) &&
        CString(name.str().c_str()) == profileName)
      entry->put_Display(VARIANT_TRUE);
  }
}

// The radius of a circular curve whose tangent length was shortened to T.
double circularRadius(const tvert& v) {
  // From T = R * tan(delta / 2), with grades as ratios. Grades 0.03 and -0.02 have opposite signs,
  // so their angles add up to about 0.05, and a tangent of 5 gives a radius of about 200. With
  // equal signs the difference may be negative and is turned by a full circle; that only changes
  // the sign of the tangent function's result, which the absolute value removes.
  const double gin = std::fabs(v.gradein), gout = std::fabs(v.gradeout);
  double delta = v.gradein * v.gradeout < 0 ? std::atan(gin) + std::atan(gout) : std::atan(gin) - std::atan(gout);
  constexpr double kFullTurn = 2.0 * std::numbers::pi;
  if (delta < 0) delta += kFullTurn;
  if (delta >= kFullTurn) delta -= kFullTurn;
  return std::fabs(v.tangent / std::tan(delta / 2.0));
}

void addInnerPvis(IGrdxPVIs* pvis, std::vector<tvert>& pvi, int curveType) {
  // Declared outside the loop and passed by address, so the step reached at one vertex is the
  // starting step of the next.
  double step = velmlib::kFirstVerticalStep;
  // The first and last vertex are left out because createProfile adds them itself; with two
  // vertices the loop does nothing.
  for (size_t j = 1; j + 1 < pvi.size(); ++j) {
    tvert& v = pvi[j];
    if (v.vradius == 0.0) {
      pvis->Add(v.x, v.y, kGrdxCurveNone, 0.0, 0.0, nullptr);
      continue;
    }
    // Kept from before the request, so the callback can tell a shortened tangent from the computed
    // one.
    const double tangent = v.tangent;
    const double radius = v.vradius;
    const velmlib::CurveRequests r = velmlib::requestVerticalCurve(
        pvi[j - 1], v, pvi[j + 1], &step, [&](const tvert& c) {
          if (curveType != 0) {
            // A symmetric parabola is given by its whole length, twice the tangent: a tangent of
            // 25 gives 50.
            const double length = 2.0 * c.tangent;
            return pvis->Add(c.x, c.y, kGrdxCurveParabolic, length, length, nullptr) == S_OK;
          }
          // The record's own radius is used until the tangent has been shortened; from then on the
          // radius has to follow the tangent.
          const double circular = c.tangent < tangent ? circularRadius(c) : radius;
          return pvis->Add(c.x, c.y, kGrdxCurveCircular, circular, circular, nullptr) == S_OK;
        });
    if (!r.created) {
      CString line;
      // The number shown is the position after repeated stations were dropped, counted from 0, so
      // the first inner vertex is 1.
      line.Format(getMessageTableText(107), static_cast<int>(j));
      pwutPrintf(L"%ls", line.GetString());
    }
  }
}

}  // namespace

ProfileCreation createProfile(const CString& site, const CString& alignmentName, const CString& viewName,
                              const CString& profileName, const CString& viewStyle, const CString& bandSet,
                              const CString& profileStyle, int typeSelector, int curveType, TvertRebArray& records,
                              const wchar_t* profileLayer, const wchar_t* viewLayer) {
  std::vector<tvertREB> repeated;
  dropRepeatedStations(records, &repeated);
  for (const tvertREB& v : repeated) {
    CString line;
    line.Format(getMessageTableText(kMsgVertexAtSameStation), static_cast<int>(v.entityid), v.x, v.y);
    pwutPrintf(L"%ls", line.GetString());
  }
  // Counted after the drop: three records of which two share a station still make a profile, two
  // at one station do not.
  if (records.GetSize() < 2) return ProfileCreation::kTooFewVertices;
  const CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  if (!alignment) return ProfileCreation::kNoAlignment;
  if (profileLayer && *profileLayer) ensureLayer(profileLayer, kDefaultLayerColor);

  // The view is settled before the profile is added, so a cancelled pick leaves no profile behind.
  CComPtr<IGrdxProfileView> view = findProfileView(alignment, viewName);
  if (!view) {
    bool cancelled = false;
    view = newProfileView(alignment, viewName, viewStyle, bandSet, viewLayer, cancelled);
    if (cancelled) return ProfileCreation::kPickCancelled;
    if (!view) return ProfileCreation::kRefused;
  }
  // The profile collection takes the style by its position, so only that is kept and the returned
  // style is not needed.
  LONG stylePosition = 0;
  chooseStyle(kGrdxProfileStyles, profileStyle, &stylePosition);

  // The shared vertical arithmetic works on the civil records; the results go back
  // into the caller's records.
  std::vector<tvert> pvi(static_cast<size_t>(records.GetSize()));
  // These pointers lead into pvi, which has its full size already; growing it from here on would
  // leave them dangling.
  std::vector<tvert*> order;
  for (size_t i = 0; i < pvi.size(); ++i) {
    pvi[i].x = records[static_cast<INT_PTR>(i)]->x;
    pvi[i].y = records[static_cast<INT_PTR>(i)]->y;
    pvi[i].vradius = records[static_cast<INT_PTR>(i)]->vradius;
    order.push_back(&pvi[i]);
  }
  velmlib::prepareVerticalCurves(order);
  // Copied back before the ends are snapped and the curves requested, so the records keep the
  // stations as read and the tangents as computed. The end records get no values.
  for (size_t i = 1; i + 1 < pvi.size(); ++i) {
    tvertREB& r = *records[static_cast<INT_PTR>(i)];
    r.gradein = pvi[i].gradein;
    r.gradeout = pvi[i].gradeout;
    r.tangent = pvi[i].tangent;
    r.fracin = pvi[i].fracin;
    r.fracout = pvi[i].fracout;
  }

  double start = 0.0, end = 0.0;
  alignment->get_StartingStation(&start);
  alignment->get_EndingStation(&end);
  tvert& first = pvi.front();
  tvert& last = pvi.back();
  // With a start of 100, a first station of 99.9999995 lies 5e-7 outside and becomes
  // 100.000000001; one exactly at 100 is moved too. A station further outside, or already inside,
  // is not touched. The last station is handled in mirror image.
  if (start - first.x >= 0.0 && start - first.x < kEndSnap) first.x = start + kInsideEnd;
  if (last.x - end >= 0.0 && last.x - end < kEndSnap) last.x = end - kInsideEnd;

  CComPtr<IGrdxProfiles> profiles;
  CComPtr<IGrdxProfile> profile;
  const LONG type = typeSelector == 1 ? kGrdxProfileLayout : kGrdxProfileExisting;
  if (FAILED(alignment->get_Profiles(&profiles)) || !profiles ||
      FAILED(profiles->Add(CComBSTR(profileName.GetString()), type, stylePosition, &profile)) || !profile)
    return ProfileCreation::kRefused;
  profile->put_Layer(CComBSTR(layerOrZero(profileLayer)));
  CComPtr<IGrdxPVIs> pvis;
  if (SUCCEEDED(profile->get_PVIs(&pvis)) && pvis) {
    pvis->Add(first.x, first.y, kGrdxCurveNone, 0.0, 0.0, nullptr);
    pvis->Add(last.x, last.y, kGrdxCurveNone, 0.0, 0.0, nullptr);
    addInnerPvis(pvis, pvi, curveType);
  }
  // Has to follow the creation, since the view's entry is looked up by the new profile's name.
  showProfileIn(view, profileName);
  return ProfileCreation::kCreated;
}

}  // namespace reb
