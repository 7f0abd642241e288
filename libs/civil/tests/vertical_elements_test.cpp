/*
 * Checks how a profile's PVIs are read into tvert records: grades, radius, tangent, curve kind and
 * end flags. The helper profileWith sets up the profiles through the host's objects, then the
 * connection is opened and zarn_gwx_getvelem fills a list that Vertices frees. The same records
 * are also read through a profile pointer, and missing names are tried.
 */
#include <array>
#include <cmath>

#include "libs/civil/tests/velmlib_fixture.h"

using namespace velmlib::testing;

namespace {

struct Vertices {
  TvertArray list;
  ~Vertices() { deleteRecords<tvert>(list); }
};

}  // namespace

class VerticalElements : public VelmlibDrawing {
 protected:
  // A profile on alignment A of site S with PVIs (station, elevation, curve type, value).
  void profileWith(const wchar_t* name, LONG type, std::vector<std::array<double, 4>> pvis) {
    CComPtr<IGrdxAlignment> a;
    CComPtr<IGrdxSites> s = sites();
    CComPtr<IGrdxSite> site;
    // Site and alignment are added only when the lookup fails, so that several calls in one test
    // put their profiles on the same alignment.
    if (FAILED(s->Item(CComVariant(L"S"), &site))) s->Add(CComBSTR(L"S"), &site);
    CComPtr<IGrdxAlignments> alignments;
    site->get_Alignments(&alignments);
    if (FAILED(alignments->Item(CComVariant(L"A"), &a))) a = addAlignment(alignments, L"A");
    CComPtr<IGrdxProfiles> profiles;
    a->get_Profiles(&profiles);
    CComPtr<IGrdxProfile> p;
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(profiles->Add(CComBSTR(name), type, 0, &p), S_OK);
    CComPtr<IGrdxPVIs> list;
    p->get_PVIs(&list);
    for (const auto& v : pvis)
      ASSERT_EQ(list->Add(v[0], v[1], static_cast<LONG>(v[2]), v[3], v[3], nullptr), S_OK) << v[0];
  }
};

TEST_F(VerticalElements, ParabolicAndCircularCurvesGiveGradesAndTangentLengths) {
  // A parabolic curve of radius 5000 between grades 0.02 and -0.01 is 150 long.
  profileWith(L"Parabel", kGrdxProfileLayout, {{0, 10, 1, 0}, {200, 11, 1, 0}, {100, 12, 3, 150}});
  // For curve type 2 the last value is the radius, for type 3 above it is the length.
  profileWith(L"Kreis", kGrdxProfileExisting, {{0, 10, 1, 0}, {200, 11, 1, 0}, {100, 12, 2, 5000}});
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  struct Case {
    const wchar_t* profile;
    int layout, curvekind;
    double vradius, tangent;
  };
  const Case cases[] = {
      {L"Parabel", 1, kCurveParabolic, 5000, 75},
      {L"Kreis", 0, kCurveCircular, 5000, 5000 * std::tan((std::atan(0.02) + std::atan(0.01)) / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.curvekind);
    Vertices v;
    // No layout result is -7, so the check below proves that the call wrote the value.
    int layout = -7;
    ASSERT_EQ(zarn_gwx_getvelem(L"S", L"A", c.profile, &layout, &v.list), 3);
    EXPECT_EQ(layout, c.layout);
    // Added last but expected at index 1: the records come in station order.
    const tvert* mid = v.list[1];
    EXPECT_EQ(v.list[0]->endflag, -1);
    EXPECT_EQ(mid->endflag, 0);
    EXPECT_EQ(v.list[2]->endflag, -1);
    EXPECT_EQ(mid->x, 100);
    EXPECT_EQ(mid->y, 12);
    EXPECT_NEAR(mid->gradein, 0.02, 1e-12);
    EXPECT_NEAR(mid->gradeout, -0.01, 1e-12);
    EXPECT_NEAR(mid->vradius, c.vradius, 1e-9);
    EXPECT_NEAR(mid->tangent, c.tangent, 1e-9);
    EXPECT_EQ(mid->curvekind, c.curvekind);
    // Reading leaves the share at 0; it is drawing that fills it in.
    EXPECT_EQ(mid->fracin, 0);
    EXPECT_EQ(v.list[0]->curvekind, kCurveNone);
  }
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}

TEST_F(VerticalElements, TwoPvisGiveOneTangentAndAMissingProfileGivesNothing) {
  profileWith(L"Gerade", kGrdxProfileLayout, {{0, 100, 1, 0}, {250, 105, 1, 0}});
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  Vertices v;
  int layout = -7;
  ASSERT_EQ(zarn_gwx_getvelem(L"S", L"A", L"Gerade", &layout, &v.list), 2);
  // An end has no neighbour on its outer side, and its grade there reads 0.
  EXPECT_EQ(v.list[0]->gradein, 0);
  EXPECT_NEAR(v.list[0]->gradeout, 0.02, 1e-12);
  EXPECT_NEAR(v.list[1]->gradein, 0.02, 1e-12);
  EXPECT_EQ(v.list[1]->gradeout, 0);
  EXPECT_EQ(v.list[0]->curvekind, kCurveNone);
  EXPECT_EQ(v.list[1]->curvekind, kCurveNone);

  layout = -7;
  // The list still holds the two records from above, so this also shows that they are removed. The
  // layout value stays untouched.
  EXPECT_EQ(zarn_gwx_getvelem(L"S", L"A", L"Fehlt", &layout, &v.list), 0);
  EXPECT_EQ(v.list.GetSize(), 0) << "the list is emptied even when the profile is missing";
  EXPECT_EQ(layout, -7);
  IGrdxProfile* profile = nullptr;
  ASSERT_EQ(zarn_gwx_getProfilePtr(L"S", L"A", L"Gerade", &profile), 1);
  Vertices again;
  EXPECT_EQ(zarn_gwx_getvelemp(profile, &layout, &again.list), 2);
  // The raw pointer came with a reference of its own, which must be given back before the drawing
  // checks that all were released.
  profile->Release();
  EXPECT_EQ(zarn_gwx_getProfilePtr(L"S", L"B", L"Gerade", &profile), 0);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}
