// Point groups and points: listing, reading in the group's order, creating.
#include "reb/plugin/point_groups.h"

#include "grdx/automation/point_interfaces.h"
#include "grdx/automation/style_interfaces.h"
#include "common/plugin/automation_values.h"
#include "common/tests/reb_civil_fixture.h"

using reb::testing::RebCivilDrawing;

namespace {

// Owns the records a test puts in or reads. The destructor hands the list to clearPoints, so they
// are given back even when a failing ASSERT leaves the test early.
struct Points {
  TpointArray list;
  ~Points() { reb::clearPoints(list); }
  void add(const wchar_t* name, const wchar_t* description, double e, double n, double z) {
    auto* p = new tpoint;
    p->name = name;
    p->description = description;
    // The easting goes into Y and the northing into X: add(name, description, 1, 2, 3) gives Y 1,
    // X 2 and Z 3. Swapping them would mirror the points.
    p->Y = e;
    p->X = n;
    p->Z = z;
    list.Add(p);
  }
};

class PointGroups : public RebCivilDrawing {
 protected:
  // The base fixture has to be up before the connection is made, and points(), groups() and
  // styles() all go through that connection's civilDatabase(). If the ASSERT fails here, gtest
  // skips the test body.
  void SetUp() override {
    RebCivilDrawing::SetUp();
    ASSERT_EQ(reb::connectLandApplication(), 1);
  }
  CComPtr<IGrdxPoints> points() {
    CComPtr<IGrdxPoints> p;
    reb::civilDatabase()->get_Points(&p);
    return p;
  }
  CComPtr<IGrdxPointGroups> groups() {
    CComPtr<IGrdxPointGroups> g;
    reb::civilDatabase()->get_PointGroups(&g);
    return g;
  }
  // The numbers go in as text and need not belong to existing points; one test lists 99 on
  // purpose. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  CComPtr<IGrdxPointGroup> group(const wchar_t* name, const wchar_t* numbers) {
    CComPtr<IGrdxPointGroup> g;
    EXPECT_EQ(groups()->Add(CComBSTR(name), &g), S_OK);
    EXPECT_EQ(g->put_IncludeNumbers(CComBSTR(numbers)), S_OK);
    return g;
  }
  // Every value follows from the number, so a test can work out what to expect: point 5 is P5 at
  // easting 500, northing 1000, height 15. The tests count on a fresh drawing numbering these
  // points from 1.
  void addDrawingPoints(int count) {
    for (int i = 1; i <= count; ++i) {
      CComPtr<IGrdxPoint> p;
      points()->Add(reb::pointVariant(100.0 * i, 200.0 * i, 10.0 + i), &p);
      CString name;
      name.Format(L"P%d", i);
      p->put_Name(CComBSTR(name.GetString()));
      p->put_RawDescription(CComBSTR(L"Grenzstein"));
    }
  }
  CComPtr<IGrdxStyles> styles(GrdxStyleKind kind) {
    CComPtr<IGrdxStyles> s;
    reb::civilDatabase()->get_Styles(kind, &s);
    return s;
  }
};

// A null BSTR counts as empty text; building a std::wstring from a null pointer would be
// undefined.
std::wstring text(const CComBSTR& b) { return b ? std::wstring(static_cast<BSTR>(b)) : std::wstring(); }

}  // namespace

TEST_F(PointGroups, ListsEveryGroupWithNameAndDescription) {
  group(L"Aufnahme", L"1")->put_Description(CComBSTR(L"Bestand"));
  group(L"Absteckung", L"2");
  TpointgroupArray list;
  list.Add(new tpointgroup);  // emptied first
  ASSERT_EQ(reb::listPointGroups(list), 2);
  ASSERT_EQ(list.GetSize(), 2);
  // The groups come in the order they were added. By alphabet Absteckung would be first.
  EXPECT_EQ(list[0]->name, L"Aufnahme");
  EXPECT_EQ(list[0]->description, L"Bestand");
  EXPECT_EQ(list[1]->name, L"Absteckung");
  EXPECT_EQ(list[1]->mark, 0);
  reb::clearPointGroups(list);
}

TEST_F(PointGroups, AGroupsPointsComeInTheOrderItListsTheirNumbers) {
  addDrawingPoints(10);
  // The numbers are neither rising nor falling, so a reader that sorted them or walked through the
  // drawing's points would fail.
  group(L"Auswahl", L"5, 2, 9");
  Points read;
  ASSERT_EQ(reb::readPointGroupPoints(L"Auswahl", read.list), 3);
  const int numbers[] = {5, 2, 9};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const tpoint& p = *read.list[k];
    EXPECT_EQ(p.number, numbers[k]);
    // The index counts from 0 in the drawing's points, not in the group. It is number - 1 here
    // because the ten points are numbered without gaps.
    EXPECT_EQ(p.index, numbers[k] - 1);
    EXPECT_EQ(p.name, CString(L"P") + std::to_wstring(numbers[k]).c_str());
    EXPECT_EQ(p.description, L"Grenzstein");
    EXPECT_DOUBLE_EQ(p.Y, 100.0 * numbers[k]);
    EXPECT_DOUBLE_EQ(p.X, 200.0 * numbers[k]);
    EXPECT_DOUBLE_EQ(p.Z, 10.0 + numbers[k]);
  }
  // A number without a point gives one record less; an unknown group none.
  group(L"Lücke", L"5, 99, 9");
  EXPECT_EQ(reb::readPointGroupPoints(L"Lücke", read.list), 2);
  EXPECT_EQ(reb::readPointGroupPoints(L"auswahl", read.list), 0) << "names compare exactly";
  // The list still held records from the earlier reads, so a size of 0 shows that a failed read
  // empties it too.
  EXPECT_EQ(read.list.GetSize(), 0);
}

TEST_F(PointGroups, CreatedPointsAreNamedAndCollectedInTheirGroup) {
  addDrawingPoints(10);
  styles(kGrdxPointStyles)->Add(CComBSTR(L"Kreuz"), nullptr);
  styles(kGrdxPointLabelStyles)->Add(CComBSTR(L"Nummer"), nullptr);
  Points input;
  input.add(L"A1", L"Schacht", 1, 2, 3);
  input.add(L"", L"", 4, 5, 6);
  input.add(L"", L"Baum", 7, 8, 9);
  ASSERT_EQ(reb::createPointGroup(L"Aufnahme", L"Nummer", L"Kreuz", input.list, L"Punkte"), 3);

  // The three inputs cover the naming rule: a given name is kept, a missing one is taken from the
  // description, and with neither the point gets its place in the input counted from 1. The second
  // point is therefore "2", although its number in the drawing is 12.
  const wchar_t* names[] = {L"A1", L"2", L"Baum"};
  const wchar_t* descriptions[] = {L"Schacht", L"", L"Baum"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    CComPtr<IGrdxPoint> p;
    // Numbers 1 to 10 are taken by the drawing points, so the new ones are 11, 12 and 13.
    ASSERT_EQ(points()->Find(11 + k, &p), S_OK);
    CComBSTR name, description, layer;
    p->get_Name(&name);
    p->get_RawDescription(&description);
    p->get_Layer(&layer);
    EXPECT_EQ(text(name), names[k]);
    EXPECT_EQ(text(description), descriptions[k]);
    EXPECT_EQ(text(layer), L"0") << "points of a group keep their own layer";
    double e = 0;
    p->get_Easting(&e);
    EXPECT_DOUBLE_EQ(e, 1 + 3 * k);
  }
  CComPtr<IGrdxPointGroup> g;
  ASSERT_EQ(groups()->Item(CComVariant(L"Aufnahme"), &g), S_OK);
  CComBSTR numbers, pointStyle, labelStyle;
  g->get_IncludeNumbers(&numbers);
  g->get_PointStyleName(&pointStyle);
  g->get_LabelStyleName(&labelStyle);
  EXPECT_EQ(text(numbers), L"11, 12, 13");
  EXPECT_EQ(text(pointStyle), L"Kreuz");
  EXPECT_EQ(text(labelStyle), L"Nummer");
  // Both start as false, so a getter that wrote nothing could not pass for a set override.
  VARIANT_BOOL pointOverride = VARIANT_FALSE, labelOverride = VARIANT_FALSE;
  g->get_OverridePointStyle(&pointOverride);
  g->get_OverrideLabelStyle(&labelOverride);
  EXPECT_EQ(pointOverride, VARIANT_TRUE);
  EXPECT_EQ(labelOverride, VARIANT_TRUE);

  // Into the same group again: the group is reused and holds the new points only.
  ASSERT_EQ(reb::createPointGroup(L"Aufnahme", L"Nummer", L"Kreuz", input.list, nullptr), 3);
  // g was fetched before the second call. Reading the new numbers through it shows that the same
  // group object was refilled, while the points themselves were created anew as 14 to 16.
  LONG groupCount = 0;
  groups()->get_Count(&groupCount);
  EXPECT_EQ(groupCount, 1);
  g->get_IncludeNumbers(&numbers);
  EXPECT_EQ(text(numbers), L"14, 15, 16");
}

TEST_F(PointGroups, WithoutAGroupEachPointTakesStylesAndLayer) {
  styles(kGrdxPointStyles)->Add(CComBSTR(L"Kreuz"), nullptr);
  Points input;
  input.add(L"S1", L"", 1, 2, 3);
  ASSERT_EQ(reb::createPointGroup(L"", L"Standard", L"Kreuz", input.list, L"Punkte"), 1);
  CComPtr<IGrdxPoint> p;
  // Item counts from 0, whereas Find takes the point's number.
  ASSERT_EQ(points()->Item(0, &p), S_OK);
  CComBSTR style, layer;
  p->get_StyleName(&style);
  p->get_Layer(&layer);
  EXPECT_EQ(text(style), L"Kreuz");
  EXPECT_EQ(text(layer), L"Punkte");
  // Starting at -1 keeps a count that was never written from passing as 0.
  LONG groupCount = -1;
  groups()->get_Count(&groupCount);
  EXPECT_EQ(groupCount, 0);

  Points none;
  // With no points the call returns before leaving a group behind, so "Leer" must not appear in
  // the count.
  EXPECT_EQ(reb::createPointGroup(L"Leer", L"Standard", L"Standard", none.list, nullptr), 0);
  groups()->get_Count(&groupCount);
  EXPECT_EQ(groupCount, 0);
}
