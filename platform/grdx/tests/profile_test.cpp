/*
 * Checks layout and existing profiles of a straight alignment, and the views that show them,
 * through automation. The fixture makes the alignment, and addProfile hangs a profile on it, to
 * which the tests add PVIs. The first two tests cover the vertical geometry: grades, curve radii
 * and elevations, then which PVIs are refused because their curves do not fit. The last one covers
 * the list of profiles a view keeps and the display switch of its entries. PVIs go in with both
 * ends first, because a curve needs a neighbour on each side.
 */
#include <cmath>

#include "grdx/tests/civil_fixture.h"

using namespace grdx;
using namespace grdx::testing;

// Holds one alignment of a single line, 300 long and running east, so the stations used below
// equal x.
class Profiles : public CivilDrawing {
 protected:
  void SetUp() override {
    CivilDrawing::SetUp();
    m_alignment = addAlignment(siteless(), L"A");
    CComPtr<IGrdxAlignmentEntities> list = entities(m_alignment);
    list->AddFixedLine(point(0, 0), point(300, 0), nullptr);
  }
  void TearDown() override {
    // The reference is given up before the base class tears down. As a member it would otherwise
    // live on until the fixture object is destroyed.
    m_alignment.Release();
    CivilDrawing::TearDown();
  }
  CComPtr<IGrdxProfile> addProfile(const wchar_t* name, LONG type = kGrdxProfileLayout) {
    CComPtr<IGrdxProfiles> profiles;
    m_alignment->get_Profiles(&profiles);
    CComPtr<IGrdxProfile> p;
    // EXPECT and not ASSERT, since the function returns a value. If Add fails, the caller gets a
    // null pointer.
    EXPECT_EQ(profiles->Add(CComBSTR(name), type, 0, &p), S_OK);
    return p;
  }
  CComPtr<IGrdxAlignment> m_alignment;
};

TEST_F(Profiles, PvisWithCurvesGiveElevationsGradesAndCurveData) {
  CComPtr<IGrdxProfile> p = addProfile(L"Entwurf");
  CComPtr<IGrdxPVIs> pvis;
  ASSERT_EQ(p->get_PVIs(&pvis), S_OK);
  // First and last first, then the inner ones, as the creating callers do.
  ASSERT_EQ(pvis->Add(0, 10, kGrdxCurveNone, 0, 0, nullptr), S_OK);
  // The PVI at 300 goes in before those at 100 and 200, yet comes back at index 3: the list is
  // ordered by station, not by time of adding.
  ASSERT_EQ(pvis->Add(300, 13, kGrdxCurveNone, 0, 0, nullptr), S_OK);
  // For a parabolic curve the value is its length, here 60; for the circular one below it is the
  // radius.
  ASSERT_EQ(pvis->Add(100, 12, kGrdxCurveParabolic, 60, 60, nullptr), S_OK);
  ASSERT_EQ(pvis->Add(200, 11, kGrdxCurveCircular, 2000, 2000, nullptr), S_OK);
  LONG count = 0;
  pvis->get_Count(&count);
  ASSERT_EQ(count, 4);

  struct Case {
    LONG index;
    double station, gradeIn, gradeOut;
    LONG curve;  // 0: none
    double radius;
  };
  // A grade is the rise over the distance between neighbours: (12 - 10) / 100 = 0.02, then (11 -
  // 12) / 100 = -0.01, then (13 - 11) / 100 = 0.02. The first PVI has no grade in and the last no
  // grade out, which read as 0. The radius of the parabola is its length over the change of grade,
  // 60 / 0.03 = 2000.
  const Case cases[] = {
      {0, 0, 0, 0.02, 0, 0},
      {1, 100, 0.02, -0.01, kGrdxCurveParabolic, 60 / 0.03},
      {2, 200, -0.01, 0.02, kGrdxCurveCircular, 2000},
      {3, 300, 0.02, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    CComPtr<IGrdxPVI> pvi;
    ASSERT_EQ(pvis->Item(c.index, &pvi), S_OK);
    double station = 0, in = 0, out = 0;
    pvi->get_Station(&station);
    pvi->get_GradeIn(&in);
    pvi->get_GradeOut(&out);
    EXPECT_DOUBLE_EQ(station, c.station);
    EXPECT_NEAR(in, c.gradeIn, 1e-12);
    EXPECT_NEAR(out, c.gradeOut, 1e-12);
    CComPtr<IGrdxVerticalCurve> curve;
    const HRESULT hr = pvi->get_VerticalCurve(&curve);
    if (c.curve == 0) {
      // S_FALSE is a success code, so a caller that tests only for failure must also check the
      // pointer for null.
      EXPECT_EQ(hr, S_FALSE);
      EXPECT_EQ(curve.p, nullptr);
      continue;
    }
    ASSERT_EQ(hr, S_OK);
    LONG type = 0;
    double radius = 0;
    curve->get_Type(&type);
    curve->get_Radius(&radius);
    EXPECT_EQ(type, c.curve);
    EXPECT_NEAR(radius, c.radius, 1e-9);
  }
  double z = 0, g = 0;
  ASSERT_EQ(p->ElevationAt(100, &z), S_OK);
  // At its PVI a parabola lies off the corner of the tangents by grade change times length over 8:
  // 0.03 * 60 / 8 = 0.225. This is a crest, so the road runs below the corner, at 11.775.
  EXPECT_NEAR(z, 12 - 0.03 * 60 / 8, 1e-9);
  // The circular curve reaches about 2000 * 0.03 / 2 = 30 to each side of 200, so 250 lies on the
  // straight grade behind it.
  ASSERT_EQ(p->GradeAt(250, &g), S_OK);
  EXPECT_NEAR(g, 0.02, 1e-12);
  // Beyond the last PVI there is no elevation, and none is extrapolated.
  EXPECT_EQ(p->ElevationAt(300.5, &z), E_INVALIDARG);
}

TEST_F(Profiles, RefusesPvisWhoseCurvesOverlapAndKeepsThePvisItHad) {
  CComPtr<IGrdxProfile> p = addProfile(L"Entwurf");
  CComPtr<IGrdxPVIs> pvis;
  p->get_PVIs(&pvis);
  pvis->Add(0, 10, kGrdxCurveNone, 0, 0, nullptr);
  pvis->Add(300, 13, kGrdxCurveNone, 0, 0, nullptr);
  // The curve of length 120 takes the stations from 40 to 160.
  ASSERT_EQ(pvis->Add(100, 12, kGrdxCurveParabolic, 120, 120, nullptr), S_OK);
  struct Case {
    const char* name;
    double station, elevation;
    LONG curve;
    double value;
  };
  // A curve of 150 at 200 would begin at 125, before 160. A PVI at 400 would become the last one,
  // where a curve has no second tangent.
  const Case refused[] = {
      {"reaches into the curve before", 200, 11, kGrdxCurveParabolic, 150},
      {"station taken", 100, 9, kGrdxCurveNone, 0},
      {"curve at the new end", 400, 12, kGrdxCurveCircular, 1000},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pvis->Add(c.station, c.elevation, c.curve, c.value, c.value, nullptr), E_FAIL);
    LONG count = 0;
    pvis->get_Count(&count);
    EXPECT_EQ(count, 3);
  }
  // A curve of 80 at 200 begins exactly at 160: curves may touch but not overlap.
  EXPECT_EQ(pvis->Add(200, 11, kGrdxCurveParabolic, 80, 80, nullptr), S_OK) << "a curve that fits";
  EXPECT_EQ(pvis->Add(250, 11, 4, 0, 0, nullptr), E_INVALIDARG) << "no such curve type";
  refuseOnce("AddPVI");
  // Station 250 is free and behind the curve ending at 240, so the armed refusal is what makes
  // this fail.
  EXPECT_EQ(pvis->Add(250, 12, kGrdxCurveNone, 0, 0, nullptr), E_FAIL);
}

TEST_F(Profiles, ViewsListEveryProfileOfTheirAlignmentWithASwitchThatStartsOff) {
  addLayer(L"Views");
  CComPtr<IGrdxProfile> existing = addProfile(L"Gelaende", kGrdxProfileExisting);
  CComPtr<IGrdxProfileViews> views;
  m_alignment->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  ASSERT_EQ(views->Add(CComBSTR(L"PV1"), CComBSTR(L"Views"), point(1000, 500), nullptr, nullptr, &view), S_OK);
  CComPtr<IGrdxProfile> layout = addProfile(L"Entwurf");
  CComPtr<IGrdxProfileEntries> entries;
  ASSERT_EQ(view->get_Entries(&entries), S_OK);
  LONG count = 0;
  entries->get_Count(&count);
  ASSERT_EQ(count, 2) << "a profile added after the view is listed too";
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxProfileEntry> entry;
    entries->Item(i, &entry);
    VARIANT_BOOL on = VARIANT_TRUE;
    entry->get_Display(&on);
    EXPECT_EQ(on, VARIANT_FALSE);
    CComBSTR name;
    entry->get_ProfileName(&name);
    // Only the layout profile is switched on, and only after its switch was seen to be off.
    if (name.str() == L"Entwurf") entry->put_Display(VARIANT_TRUE);
  }
  CComPtr<IGrdxProfileEntry> second;
  // Asks for the entry anew, so the switch must have been kept in the view and not in the entry
  // object that set it.
  entries->Item(1, &second);
  VARIANT_BOOL on = VARIANT_FALSE;
  second->get_Display(&on);
  EXPECT_EQ(on, VARIANT_TRUE);

  LONG type = 0;
  existing->get_Type(&type);
  EXPECT_EQ(type, kGrdxProfileExisting);
  CComPtr<IGrdxProfiles> profiles;
  m_alignment->get_Profiles(&profiles);
  CComPtr<IGrdxProfile> none;
  EXPECT_EQ(profiles->Add(CComBSTR(L"Entwurf"), kGrdxProfileLayout, 0, &none), E_INVALIDARG) << "name taken";
  EXPECT_EQ(profiles->Add(CComBSTR(L"P"), kGrdxProfileLayout, 5, &none), E_INVALIDARG) << "no style there";
  EXPECT_EQ(profiles->Add(CComBSTR(L"P"), 0, 0, &none), E_INVALIDARG) << "no such type";
  CComVariant origin;
  view->get_Origin(&origin);
  // The origin comes back with three coordinates, z being 0.
  EXPECT_EQ(doubles(origin), (std::vector<double>{1000, 500, 0}));
  EXPECT_EQ(layout->put_Layer(CComBSTR(L"Nowhere")), E_INVALIDARG);
  EXPECT_EQ(layout->put_Layer(CComBSTR(L"Views")), S_OK);
}
