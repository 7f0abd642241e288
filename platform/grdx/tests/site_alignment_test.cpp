/*
 * Drives sites, alignments, styles and settings through the automation interfaces and checks what
 * a client reads back. Tests begin at the drawing's database object or at the collections the
 * fixture hands out, then add, look up and count. Where automation alone can't prove a result,
 * they turn the object id into a database id and open the same object in the drawing. Refused
 * calls are followed by a count or a repeat, to show that nothing was left behind.
 */
#include "grdx/tests/civil_fixture.h"

#include "grdx/alignment_commands.h"
#include "grdx/model/alignment_object.h"

using namespace grdx;
using namespace grdx::testing;

class SitesAndAlignments : public CivilDrawing {};

// Site names need not be unique, so a position identifies a site where a name may not. The sites
// are read back by index first, then by name.
TEST_F(SitesAndAlignments, KeepTheOrderOfAddingAndAllowSitesOfOneName) {
  CComPtr<IGrdxSites> s = sites();
  for (const wchar_t* name : {L"Road", L"Junction", L"Road"}) {
    CComPtr<IGrdxSite> site;
    ASSERT_EQ(s->Add(CComBSTR(name), &site), S_OK);
    site->put_Description(CComBSTR(std::wstring(name) == L"Road" ? L"first or third" : L"second"));
  }
  LONG count = 0;
  s->get_Count(&count);
  ASSERT_EQ(count, 3);
  const wchar_t* expected[] = {L"Road", L"Junction", L"Road"};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSite> site;
    ASSERT_EQ(s->Item(CComVariant(i), &site), S_OK);
    CComBSTR name;
    site->get_Name(&name);
    EXPECT_EQ(name.str(), expected[i]) << i;
  }
  // By name: the first site of that name.
  CComPtr<IGrdxSite> byName, third;
  ASSERT_EQ(s->Item(CComVariant(L"Road"), &byName), S_OK);
  s->Item(CComVariant(2), &third);
  // Both sites are called "Road", so only their object ids can tell them apart. Index 2 is the
  // third one added; a differing id shows that the lookup by name did not return it.
  LONGLONG a = 0, b = 0;
  byName->get_ObjectId(&a);
  third->get_ObjectId(&b);
  EXPECT_NE(a, b);
  CComPtr<IGrdxSite> missing;
  // Three sites have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(s->Item(CComVariant(3), &missing), E_INVALIDARG);
  EXPECT_EQ(s->Item(CComVariant(L"road"), &missing), E_INVALIDARG) << "names compare exactly";
}

TEST_F(SitesAndAlignments, AlignmentIsAnEntityOnItsLayerAndRefusesWhatItCannotTake) {
  // The layer has to exist before the alignment names it: a layer the drawing lacks is refused
  // further down.
  addLayer(L"Achsen", 3);
  CComPtr<IGrdxAlignments> list = siteless();
  CComPtr<IGrdxStyles> styles;
  m_database->get_Styles(kGrdxAlignmentStyles, &styles);
  CComPtr<IGrdxStyle> design;
  ASSERT_EQ(styles->Add(CComBSTR(L"Design"), &design), S_OK);
  CComPtr<IGrdxAlignment> a;
  ASSERT_EQ(list->Add(CComBSTR(L"Achse 1"), CComBSTR(L"Achsen"), design, nullptr, &a), S_OK);
  CComBSTR layer, style;
  a->get_Layer(&layer);
  a->get_StyleName(&style);
  EXPECT_EQ(layer.str(), L"Achsen");
  EXPECT_EQ(style.str(), L"Design");

  LONGLONG raw = 0;
  a->get_ObjectId(&raw);
  PwDbObjectId id;
  // Automation passes ids as 64-bit integers. Converting the number back lets the test open the
  // very object behind the interface.
  id.setFromOldId(raw);
  PwDbEntity* entity = nullptr;
  ASSERT_EQ(pwdbOpenObject(entity, id, PwDb::kForRead), Pwdb::eOk);
  EXPECT_EQ(std::wstring(entity->isA()->dxfName()), L"GRDX_ALIGNMENT");
  EXPECT_EQ(entity->blockId(), m_drawing->modelSpaceId());
  entity->close();

  struct Case {
    const char* name;
    const wchar_t* alignment;
    const wchar_t* layer;
  };
  // The first two rows name no layer, so the refusal must come from the alignment name. The third
  // uses a free name, so it must come from the layer.
  const Case refused[] = {
      {"empty name", L"", nullptr},
      {"name the collection holds", L"Achse 1", nullptr},
      {"layer the drawing lacks", L"Achse 2", L"Nowhere"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    CComPtr<IGrdxAlignment> none;
    EXPECT_EQ(list->Add(CComBSTR(c.alignment), CComBSTR(c.layer), nullptr, nullptr, &none), E_INVALIDARG);
    EXPECT_EQ(none.p, nullptr);
  }
  // Makes one creation step fail although the arguments are good. The result is then E_FAIL rather
  // than E_INVALIDARG, and the next identical call succeeds.
  refuseOnce("AddAlignment");
  CComPtr<IGrdxAlignment> none;
  EXPECT_EQ(list->Add(CComBSTR(L"Achse 2"), nullptr, nullptr, nullptr, &none), E_FAIL);
  LONG count = 0;
  list->get_Count(&count);
  EXPECT_EQ(count, 1) << "a refused alignment leaves nothing behind";
  // Succeeds only if the failed attempt did not keep the name "Achse 2" in use.
  EXPECT_EQ(list->Add(CComBSTR(L"Achse 2"), nullptr, nullptr, nullptr, &none), S_OK);
}

// Alignment names are unique within one collection, not across the drawing: "A" is added to both
// sites and to the siteless list.
TEST_F(SitesAndAlignments, AlignmentsOfTwoSitesAndOfNoSiteStayApart) {
  CComPtr<IGrdxSites> s = sites();
  CComPtr<IGrdxSite> road, junction;
  s->Add(CComBSTR(L"Road"), &road);
  s->Add(CComBSTR(L"Junction"), &junction);
  CComPtr<IGrdxAlignments> inRoad, inJunction, none = siteless();
  road->get_Alignments(&inRoad);
  junction->get_Alignments(&inJunction);
  addAlignment(inRoad, L"A");
  addAlignment(inRoad, L"B");
  addAlignment(inJunction, L"A");  // one name in two sites
  addAlignment(none, L"A");
  LONG counts[3] = {};
  inRoad->get_Count(&counts[0]);
  inJunction->get_Count(&counts[1]);
  none->get_Count(&counts[2]);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 1);
  EXPECT_EQ(counts[2], 1);
  CComPtr<IGrdxAlignment> second;
  ASSERT_EQ(inRoad->Item(CComVariant(1), &second), S_OK);
  CComBSTR name;
  second->get_Name(&name);
  EXPECT_EQ(name.str(), L"B");

  // Erasing an alignment takes it out of its collection.
  LONGLONG raw = 0;
  second->get_ObjectId(&raw);
  PwDbObjectId id;
  id.setFromOldId(raw);
  PwDbObject* object = nullptr;
  // Erasing goes through the database, not the collection, so the count falling from 2 to 1 shows
  // that the collection follows the drawing.
  ASSERT_EQ(pwdbOpenObject(object, id, PwDb::kForWrite), Pwdb::eOk);
  object->erase();
  object->close();
  inRoad->get_Count(&counts[0]);
  EXPECT_EQ(counts[0], 1);
}

TEST_F(SitesAndAlignments, StylesAndSettingsGiveWhatTheDrawingHolds) {
  // Walks the kinds by number, so they must run without gaps from 0 to kGrdxStyleKindCount - 1. A
  // kind added later must also start with the single style "Standard".
  for (int kind = 0; kind < kGrdxStyleKindCount; ++kind) {
    SCOPED_TRACE(kind);
    CComPtr<IGrdxStyles> styles;
    ASSERT_EQ(m_database->get_Styles(static_cast<GrdxStyleKind>(kind), &styles), S_OK);
    LONG count = 0;
    styles->get_Count(&count);
    ASSERT_EQ(count, 1);
    CComPtr<IGrdxStyle> standard;
    ASSERT_EQ(styles->Item(CComVariant(0), &standard), S_OK);
    CComBSTR name;
    standard->get_Name(&name);
    EXPECT_EQ(name.str(), L"Standard");
  }
  CComPtr<IGrdxStyles> profileStyles;
  m_database->get_Styles(kGrdxProfileStyles, &profileStyles);
  CComPtr<IGrdxStyle> added;
  EXPECT_EQ(profileStyles->Add(CComBSTR(L"Basic"), &added), S_OK);
  EXPECT_EQ(profileStyles->Add(CComBSTR(L"Basic"), nullptr), E_INVALIDARG);
  CComPtr<IGrdxStyle> byName;
  EXPECT_EQ(profileStyles->Item(CComVariant(L"Basic"), &byName), S_OK);
  CComPtr<IGrdxStyles> none;
  // The count itself is the first number after the last valid kind.
  EXPECT_EQ(m_database->get_Styles(static_cast<GrdxStyleKind>(kGrdxStyleKindCount), &none), E_INVALIDARG);

  CComPtr<IGrdxSettings> settings;
  ASSERT_EQ(m_database->get_Settings(&settings), S_OK);
  CComBSTR value;
  // Reading a default that was never set succeeds with an empty string; it is not an error.
  ASSERT_EQ(settings->GetDefault(kGrdxDefaultAlignmentLayer, &value), S_OK);
  EXPECT_TRUE(value.IsEmpty()) << "no default is set in a new drawing";
  ASSERT_EQ(settings->SetDefault(kGrdxDefaultProfileLayer, CComBSTR(L"C-Profile")), S_OK);
  settings->GetDefault(kGrdxDefaultProfileLayer, &value);
  EXPECT_EQ(value.str(), L"C-Profile");
}

TEST_F(SitesAndAlignments, AMovedAlignmentKeepsItsShapeAndStations) {
  CComPtr<IGrdxAlignment> a;
  ASSERT_EQ(siteless()->Add(CComBSTR(L"Achse 1"), nullptr, nullptr, nullptr, &a), S_OK);
  CComPtr<IGrdxAlignmentEntities> entities;
  a->get_Entities(&entities);
  CComPtr<IGrdxAlignmentEntity> first, second, curve;
  // The lines share the corner (100, 0). With radius 120, an arc tangent to both takes 120 *
  // tan(half the turn), about 42.1, off each. Counted from the first line's start, it runs from
  // about 57.9 to 138.9, so station 75 lies on the curve.
  entities->AddFixedLine(point(0, 0), point(100, 0), &first);
  entities->AddFixedLine(point(100, 0), point(200, 80), &second);
  LONG i1 = 0, i2 = 0;
  first->get_Id(&i1);
  second->get_Id(&i2);
  ASSERT_EQ(entities->AddFreeCurve(i1, i2, kGrdxCurveByRadius, 120, VARIANT_FALSE, kGrdxArcCircular, &curve), S_OK);
  double x0, y0, b0, length0;
  ASSERT_EQ(a->PointLocation(75, 2, &x0, &y0, &b0), S_OK);
  a->get_Length(&length0);

  EXPECT_TRUE(moveAlignment(m_drawing.get(), L"Achse 1", 10, -5));
  // A name the drawing lacks gives false, so a mistyped name can't pass as a move.
  EXPECT_FALSE(moveAlignment(m_drawing.get(), L"Achse 2", 10, -5));
  double x1, y1, b1, length1;
  ASSERT_EQ(a->PointLocation(75, 2, &x1, &y1, &b1), S_OK);
  a->get_Length(&length1);
  // The located point must shift by exactly the move (10, -5), while its third output and the
  // total length stay as they were.
  EXPECT_NEAR(x1 - x0, 10, 1e-9);
  EXPECT_NEAR(y1 - y0, -5, 1e-9);
  EXPECT_NEAR(b1, b0, 1e-12);
  EXPECT_NEAR(length1, length0, 1e-9);
}
