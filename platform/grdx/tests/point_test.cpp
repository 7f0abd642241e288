// Points and point groups through the civil model's automation.
#include "grdx/tests/terrain_fixture.h"

using namespace grdx;
using namespace grdx::testing;

namespace {

// Reads a group's point numbers in the order of the array. An empty group must also answer with an
// array of 32-bit integers: an empty variant counts as a failure here. EXPECT and ADD_FAILURE are
// used because ASSERT cannot return from a function that gives a value.
std::vector<LONG> numbersOf(IGrdxPointGroup* group) {
  CComVariant v;
  EXPECT_EQ(group->GetPointNumbers(&v), S_OK);
  std::vector<LONG> out;
  if (v.vt != (VT_ARRAY | VT_I4)) {
    ADD_FAILURE() << "numbers come as an array of 32-bit integers";
    return out;
  }
  // With these starting values the loop runs zero times if a bound cannot be read. An empty array
  // behaves the same, its upper bound being one below its lower.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(v.parray, 1, &lower);
  SafeArrayGetUBound(v.parray, 1, &upper);
  EXPECT_EQ(lower, 0);
  for (LONG i = lower; i <= upper; ++i) {
    LONG n = 0;
    SafeArrayGetElement(v.parray, &i, &n);
    out.push_back(n);
  }
  return out;
}

}  // namespace

class TerrainPoints : public TerrainDrawing {
 protected:
  // Points 1 to n at (i, 2i, 100 + i).
  void addPoints(int n) {
    CComPtr<IGrdxPoints> pts = points();
    // A failing ASSERT leaves addPoints only, and the calling test goes on.
    for (int i = 1; i <= n; ++i) ASSERT_EQ(pts->Add(point3({1.0 * i, 2.0 * i, 100.0 + i}), nullptr), S_OK);
  }
};

TEST_F(TerrainPoints, PointsAreNumberedAsTheyComeAndFoundByNumber) {
  addPoints(3);
  CComPtr<IGrdxPoints> pts = points();
  LONG count = 0;
  pts->get_Count(&count);
  ASSERT_EQ(count, 3);
  for (LONG i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    CComPtr<IGrdxPoint> byPosition, byNumber;
    ASSERT_EQ(pts->Item(i, &byPosition), S_OK);
    LONG number = 0;
    byPosition->get_Number(&number);
    // Positions count from 0 and numbers from 1, so position 0 holds number 1.
    EXPECT_EQ(number, i + 1);
    ASSERT_EQ(pts->Find(number, &byNumber), S_OK);
    double e = 0, n = 0, z = 0;
    byNumber->get_Easting(&e);
    byNumber->get_Northing(&n);
    byNumber->get_Elevation(&z);
    // The point found by number must be the one at that position: i = 0 gives (1, 2, 101). Exact
    // comparison is fine because small whole numbers have exact doubles.
    EXPECT_EQ(std::vector<double>({e, n, z}), std::vector<double>({1.0 + i, 2.0 + 2 * i, 101.0 + i}));
  }
  CComPtr<IGrdxPoint> none;
  EXPECT_EQ(pts->Find(4, &none), E_INVALIDARG);
  EXPECT_EQ(pts->Item(3, &none), E_INVALIDARG);

  // A number is never given twice, also after the highest point was erased.
  CComPtr<IGrdxPoint> third;
  pts->Find(3, &third);
  LONGLONG id = 0;
  third->get_ObjectId(&id);
  // The point is erased in the database itself and not through the points collection, which has to
  // notice it on the next count.
  PwDbObjectId dbId;
  dbId.setFromOldId(id);
  ASSERT_EQ(writeObject<PwDbEntity>(dbId, [](PwDbEntity& e) { return e.erase() == Pwdb::eOk ? S_OK : E_FAIL; }), S_OK);
  pts->get_Count(&count);
  EXPECT_EQ(count, 2);
  CComPtr<IGrdxPoint> fourth;
  ASSERT_EQ(pts->Add(point3({0, 0, 0}), &fourth), S_OK);
  LONG number = 0;
  fourth->get_Number(&number);
  // Points 1 and 2 are left, so counting the points or taking the highest live number would give
  // 3. The expected 4 shows that the erased number stays used.
  EXPECT_EQ(number, 4);
}

TEST_F(TerrainPoints, APointKeepsWhatItIsGivenAndRefusesWhatTheDrawingLacks) {
  CComPtr<IGrdxPoint> p;
  ASSERT_EQ(points()->Add(point3({10, 20, 30}), &p), S_OK);
  ASSERT_EQ(p->put_Name(CComBSTR(L"P17")), S_OK);
  ASSERT_EQ(p->put_RawDescription(CComBSTR(L"Böschungsoberkante")), S_OK);
  CComBSTR name, raw, full, layer, style;
  p->get_Name(&name);
  p->get_RawDescription(&raw);
  p->get_FullDescription(&full);
  p->get_Layer(&layer);
  p->get_StyleName(&style);
  EXPECT_EQ(name.str(), L"P17");
  EXPECT_EQ(raw.str(), L"Böschungsoberkante");
  // With nothing else set, the full description is the raw one.
  EXPECT_EQ(full.str(), raw.str());
  EXPECT_EQ(layer.str(), L"0");
  EXPECT_EQ(style.str(), L"Standard");
  EXPECT_EQ(doublesOf([&] {
              CComVariant v;
              p->get_Location(&v);
              return v;
            }()),
            std::vector<double>({10, 20, 30}));
  // The layer is refused while the drawing lacks it and accepted at the second try, after
  // addLayer, so the answer depends on the drawing and not on the text.
  EXPECT_EQ(p->put_Layer(CComBSTR(L"C-Punkte")), E_INVALIDARG);
  EXPECT_EQ(p->put_StyleName(CComBSTR(L"Kreuz")), E_INVALIDARG);
  EXPECT_EQ(p->put_LabelStyleName(CComBSTR(L"Kreuz")), E_INVALIDARG);
  addLayer(L"C-Punkte");
  EXPECT_EQ(p->put_Layer(CComBSTR(L"C-Punkte")), S_OK);
  // A location that is text and not coordinates is a bad argument.
  EXPECT_EQ(points()->Add(CComVariant(L"10,20"), nullptr), E_INVALIDARG);
  refuseOnce("AddPoint");
  // The location is valid this time, so the armed refusal shows as E_FAIL and not as E_INVALIDARG.
  EXPECT_EQ(points()->Add(point3({0, 0, 0}), nullptr), E_FAIL);
  LONG count = 0;
  points()->get_Count(&count);
  // Only the first point is there: neither of the two failed calls left one behind.
  EXPECT_EQ(count, 1);
}

TEST_F(TerrainPoints, AGroupHoldsThePointsItsNumbersNameInTheirOrder) {
  addPoints(10);
  CComPtr<IGrdxPointGroup> group;
  ASSERT_EQ(pointGroups()->Add(CComBSTR(L"Import"), &group), S_OK);
  struct Case {
    const wchar_t* include;
    std::vector<LONG> numbers;
  };
  // The drawing holds points 1 to 10. Numbers come in the order they are written, with ranges
  // opened in place, so 8-10,1 gives 8, 9, 10, 1. A repeated number counts once at its first
  // place, and blanks are ignored. Numbers without a point are passed over without an error: of 2,
  // 99, 11-20 only 2 remains.
  const Case cases[] = {
      {L"5, 2, 9", {5, 2, 9}},
      {L"8-10,1", {8, 9, 10, 1}},
      {L" 3 - 4 , 4, 3", {3, 4}},
      {L"2, 99, 11-20", {2}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.include);
    ASSERT_EQ(group->put_IncludeNumbers(CComBSTR(c.include)), S_OK);
    EXPECT_EQ(numbersOf(group), c.numbers);
    // Starts at -1 so that a call which writes nothing cannot pass for the empty group.
    LONG count = -1;
    group->get_PointCount(&count);
    EXPECT_EQ(count, static_cast<LONG>(c.numbers.size()));
  }
  // A known good list, against which each refused text below can be seen to change nothing.
  ASSERT_EQ(group->put_IncludeNumbers(CComBSTR(L"1-3")), S_OK);
  // In turn: no number, a falling range, zero, an empty item, a negative number, a wrong
  // separator, and a number too large for 32 bits.
  for (const wchar_t* bad : {L"a", L"3-1", L"0", L"1,,2", L"-2", L"1;2", L"99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(group->put_IncludeNumbers(CComBSTR(bad)), E_INVALIDARG);
    CComBSTR kept;
    group->get_IncludeNumbers(&kept);
    EXPECT_EQ(kept.str(), L"1-3");
  }
}

TEST_F(TerrainPoints, GroupsAreFoundByNameAndCarryTheirStyleOverrides) {
  CComPtr<IGrdxPointGroups> groups = pointGroups();
  CComPtr<IGrdxPointGroup> a, b, found;
  ASSERT_EQ(groups->Add(CComBSTR(L"Bestand"), &a), S_OK);
  ASSERT_EQ(groups->Add(CComBSTR(L"Aufmaß"), &b), S_OK);
  EXPECT_EQ(groups->Add(CComBSTR(L"Bestand"), nullptr), E_INVALIDARG);
  EXPECT_EQ(groups->Add(CComBSTR(L""), nullptr), E_INVALIDARG);
  // Renaming keeps names unique just as adding does.
  EXPECT_EQ(b->put_Name(CComBSTR(L"Bestand")), E_INVALIDARG);
  ASSERT_EQ(groups->Item(CComVariant(L"Aufmaß"), &found), S_OK);
  CComBSTR name;
  CComPtr<IGrdxPointGroup> second;
  // Position 1 is the second group, as positions count from 0.
  groups->Item(CComVariant(1), &second);
  second->get_Name(&name);
  EXPECT_EQ(name.str(), L"Aufmaß") << "groups come in the order they were added";

  CComPtr<IGrdxStyles> styles;
  m_database->get_Styles(kGrdxPointStyles, &styles);
  // The style is added to the point styles alone, so the same name is accepted as a point style
  // below and refused as a label style.
  ASSERT_EQ(styles->Add(CComBSTR(L"Kreuz"), nullptr), S_OK);
  EXPECT_EQ(found->put_PointStyleName(CComBSTR(L"Kreuz")), S_OK);
  EXPECT_EQ(found->put_LabelStyleName(CComBSTR(L"Kreuz")), E_INVALIDARG) << "not a label style";
  ASSERT_EQ(found->put_OverridePointStyle(VARIANT_TRUE), S_OK);
  // Each variable starts at the opposite of the expected value, so a getter that writes nothing
  // fails the test. The values were set through found and are read through b: both must reach the
  // same group.
  VARIANT_BOOL point = VARIANT_FALSE, label = VARIANT_TRUE;
  CComBSTR style;
  b->get_OverridePointStyle(&point);
  b->get_OverrideLabelStyle(&label);
  b->get_PointStyleName(&style);
  EXPECT_EQ(point, VARIANT_TRUE);
  EXPECT_EQ(label, VARIANT_FALSE);
  EXPECT_EQ(style.str(), L"Kreuz");
}
