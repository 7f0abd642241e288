// The object tree of a drawing with sites, siteless alignments, profiles, profile
// views and sampled surfaces.
#include "testing/testdata.h"
#include "common/plugin/object_tree.h"

#include "grdx/automation/alignment_interfaces.h"
#include "grdx/model/grdx_types.h"
#include "grdx/automation/profile_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "common/plugin/automation_values.h"
#include "common/tests/reb_civil_fixture.h"

using reb::testing::RebCivilDrawing;

namespace {

// Frees the records when the test ends, also when a failed ASSERT leaves it early.
struct Tree {
  TrebsiteArray sites;
  ~Tree() { reb::clearSites(sites); }
};

LONGLONG idOf(IGrdxAlignment* a) {
  LONGLONG id = 0;
  a->get_ObjectId(&id);
  return id;
}

class ObjectTree : public RebCivilDrawing {
 protected:
  // An empty site name puts the alignment into the document's siteless collection. Any other name
  // finds the site or creates it, so two calls with "Nord" fill one site. The land application
  // must be connected first, since document and database come from that connection.
  CComPtr<IGrdxAlignment> alignment(const wchar_t* site, const wchar_t* name) {
    CComPtr<IGrdxAlignments> collection;
    CComPtr<IGrdxDocument> document = reb::civilDocument();
    if (*site == 0) {
      document->get_AlignmentsSiteless(&collection);
    } else {
      CComPtr<IGrdxSites> sites;
      reb::civilDatabase()->get_Sites(&sites);
      CComPtr<IGrdxSite> s;
      // Item fails for a site that does not exist yet; only then is it added, which avoids a
      // second site of the same name.
      if (FAILED(sites->Item(CComVariant(site), &s))) sites->Add(CComBSTR(site), &s);
      s->get_Alignments(&collection);
    }
    CComPtr<IGrdxAlignment> a;
    EXPECT_EQ(collection->Add(CComBSTR(name), nullptr, nullptr, nullptr, &a), S_OK);
    CComPtr<IGrdxAlignmentEntities> entities;
    a->get_Entities(&entities);
    // Gives the alignment a length of 100, so that there is geometry to sample at station 50
    // later.
    entities->AddFixedLine(reb::pointVariant(0, 0, 0), reb::pointVariant(100, 0, 0), nullptr);
    return a;
  }
  CComPtr<IGrdxSampleLineGroup> sampleLineGroup(IGrdxAlignment* a, const wchar_t* name) {
    CComPtr<IGrdxSampleLineGroups> groups;
    a->get_SampleLineGroups(&groups);
    CComPtr<IGrdxSampleLineGroup> group;
    EXPECT_EQ(groups->Add(CComBSTR(name), nullptr, nullptr, nullptr, nullptr, &group), S_OK);
    return group;
  }
  // Returns void because ASSERT needs that. A failure leaves only this helper, not the calling
  // test, and surfaceId then stays 0.
  void importSurface() {
    CComPtr<IGrdxSurfaces> surfaces;
    reb::civilDatabase()->get_Surfaces(&surfaces);
    CComPtr<IGrdxTinSurface> surface;
    ASSERT_EQ(surfaces->ImportLandXML(CComBSTR(VELM_TESTDATA L"/ifcterrain/DGM_LandXML.xml"), &surface), S_OK);
    surface->get_ObjectId(&surfaceId);
  }
  LONGLONG surfaceId = 0;
};

}  // namespace

TEST_F(ObjectTree, HoldsThePseudoSiteFirstThenTheSitesWithTheirObjects) {
  VELM_REQUIRE_TESTDATA();
  // Everything below reaches the drawing through this connection, including the helpers of the
  // fixture.
  ASSERT_EQ(reb::connectLandApplication(), 1);
  importSurface();
  CComPtr<IGrdxAlignment> feeder = alignment(L"", L"Zubringer");
  sampleLineGroup(feeder, L"leer");  // a group without sample lines
  CComPtr<IGrdxAlignment> main = alignment(L"Nord", L"Achse 1");
  main->put_Description(CComBSTR(L"Hauptachse"));
  CComPtr<IGrdxAlignment> second = alignment(L"Nord", L"Achse 2");
  CComPtr<IGrdxSampleLines> lines;
  sampleLineGroup(second, L"Schnitte")->get_SampleLines(&lines);
  // The one sample line that makes the difference: its alignment is expected to list the surface,
  // while the group "leer" above yields none.
  ASSERT_EQ(lines->AddByStation(CComBSTR(L"0+050"), 50, 10, 10, nullptr), S_OK);
  CComPtr<IGrdxSites> sites;
  reb::civilDatabase()->get_Sites(&sites);
  // A site without alignments must still appear in the tree.
  sites->Add(CComBSTR(L"Süd"), nullptr);

  CComPtr<IGrdxProfiles> profiles;
  main->get_Profiles(&profiles);
  CComPtr<IGrdxProfile> layout;
  profiles->Add(CComBSTR(L"Gelände"), kGrdxProfileExisting, 0, nullptr);
  profiles->Add(CComBSTR(L"Entwurf"), kGrdxProfileLayout, 0, &layout);
  // A further type given as a plain number, to show that it does not count as a layout profile.
  profiles->Add(CComBSTR(L"Andere"), 3, 0, nullptr);
  CComPtr<IGrdxProfileViews> views;
  main->get_ProfileViews(&views);
  CComPtr<IGrdxProfileView> view;
  views->Add(CComBSTR(L"LS 1"), nullptr, reb::pointVariant(0, -100, 0), nullptr, nullptr, &view);

  Tree tree;
  // Three sites: the pseudo site for the siteless alignments, then "Nord" and "Süd" in the order
  // they were created.
  ASSERT_EQ(reb::collectSites(tree.sites), 3);
  ASSERT_EQ(tree.sites.GetSize(), 3);
  const trebsite* pseudo = tree.sites[0];
  EXPECT_TRUE(pseudo->name.IsEmpty());
  ASSERT_EQ(pseudo->alignments.GetSize(), 1);
  EXPECT_EQ(pseudo->alignments[0]->name, L"Zubringer");
  EXPECT_EQ(pseudo->alignments[0]->surfaces.GetSize(), 0) << "its only group has no sample line";

  const trebsite* north = tree.sites[1];
  EXPECT_EQ(north->name, L"Nord");
  ASSERT_EQ(north->alignments.GetSize(), 2);
  const trebalignment* first = north->alignments[0];
  EXPECT_EQ(first->description, L"Hauptachse");
  EXPECT_EQ(first->objectId, idOf(main));
  {
    // The id is the drawing object's: a pick of the alignment finds it.
    PwDbObject* object = nullptr;
    // The record holds the id as an integer, and setFromOldId turns it back into an id that the
    // database can open.
    ASSERT_EQ(pwdbOpenObject(object, PwDbObjectId().setFromOldId(first->objectId), PwDb::kForRead), Pwdb::eOk);
    EXPECT_STREQ(object->isA()->dxfName(), L"GRDX_ALIGNMENT");
    object->close();
  }
  ASSERT_EQ(first->profiles.GetSize(), 3);
  // In the order the profiles were added: existing ground 0, layout 1, the other type 0.
  const int flags[] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(first->profiles[i]->layoutFlag, flags[i]) << i;
  LONGLONG layoutId = 0;
  layout->get_ObjectId(&layoutId);
  EXPECT_EQ(first->profiles[1]->objectId, layoutId);
  ASSERT_EQ(first->profileViews.GetSize(), 1);
  EXPECT_EQ(first->profileViews[0]->name, L"LS 1");
  // The drawing does have a surface, but this alignment has no sample line group, so none is
  // listed under it.
  EXPECT_EQ(first->surfaces.GetSize(), 0);

  const trebalignment* sampled = north->alignments[1];
  ASSERT_EQ(sampled->surfaces.GetSize(), 1);
  EXPECT_EQ(sampled->surfaces[0]->objectId, surfaceId);

  EXPECT_EQ(tree.sites[2]->name, L"Süd");
  EXPECT_EQ(tree.sites[2]->alignments.GetSize(), 0);

  // Built again from the same list: one copy of the tree.
  EXPECT_EQ(reb::collectSites(tree.sites), 3);
  // Goes through the array again instead of using north, because the rebuild need not keep the
  // earlier records. Two alignments, not four, show that the old content was not added to.
  EXPECT_EQ(tree.sites[1]->alignments.GetSize(), 2);
}

// Without a connection the result is 0 and the array stays empty. Once connected, even a new
// drawing yields one entry, the pseudo site, so callers can tell the two states apart.
TEST_F(ObjectTree, IsEmptyWithoutAConnectionAndThePseudoSiteAloneWithoutSites) {
  Tree tree;
  EXPECT_EQ(reb::collectSites(tree.sites), 0);
  EXPECT_EQ(tree.sites.GetSize(), 0);
  ASSERT_EQ(reb::connectLandApplication(), 1);
  EXPECT_EQ(reb::collectSites(tree.sites), 1);
  EXPECT_EQ(tree.sites[0]->alignments.GetSize(), 0);
}
