/*
 * Builds small civil drawings and checks the tree of records that zarn_gwx_getsites makes of them:
 * sites, their alignments, and each alignment's profiles and profile views. The connection must be
 * open before the tree is read. SiteTree frees the records when it goes out of scope, which in
 * these tests is after the connection has been closed, so zarn_gwx_relsites has to work without
 * one.
 */
#include "libs/civil/tests/velmlib_fixture.h"

using namespace velmlib::testing;

namespace {

// Owns a site tree for the length of a test.
struct SiteTree {
  TsiteArray list;
  ~SiteTree() { zarn_gwx_relsites(&list); }
};

// Goes from the COM object's numeric id through a database id to the handle's text, the form in
// which the records can be compared.
std::wstring handleText(IGrdxAlignment* a) {
  LONGLONG raw = 0;
  a->get_ObjectId(&raw);
  PwDbObjectId id;
  id.setFromOldId(raw);
  return id.handle().text();
}

}  // namespace

class SiteTreeRecords : public VelmlibDrawing {};

TEST_F(SiteTreeRecords, PseudoSiteComesFirstThenTheSitesInTheirOrder) {
  // An alignment added under an empty site name belongs to no site and must turn up under the
  // pseudo-site.
  CComPtr<IGrdxAlignment> loose = alignmentIn(L"", L"Zubringer");
  CComPtr<IGrdxAlignment> main = alignmentIn(L"Nord", L"Achse 1");
  alignmentIn(L"Nord", L"Achse 2");
  CComPtr<IGrdxSites> s = sites();
  s->Add(CComBSTR(L"Leer"), nullptr);
  main->put_Description(CComBSTR(L"Hauptachse"));

  CComPtr<IGrdxProfiles> profiles;
  main->get_Profiles(&profiles);
  profiles->Add(CComBSTR(L"Gelaende"), kGrdxProfileExisting, 0, nullptr);
  profiles->Add(CComBSTR(L"Entwurf"), kGrdxProfileLayout, 0, nullptr);
  profiles->Add(CComBSTR(L"Andere"), 3, 0, nullptr);
  CComPtr<IGrdxProfileViews> views;
  main->get_ProfileViews(&views);
  views->Add(CComBSTR(L"PV1"), nullptr, grdx::testing::point(0, 0), nullptr, nullptr, nullptr);

  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  SiteTree tree;
  // The pseudo-site, Nord and Leer: a site without alignments still gets its record.
  ASSERT_EQ(zarn_gwx_getsites(&tree.list), 3);
  ASSERT_EQ(tree.list.GetSize(), 3);
  const tsite* pseudo = tree.list[0];
  EXPECT_TRUE(pseudo->name.IsEmpty());
  ASSERT_EQ(pseudo->alignments.GetSize(), 1);
  EXPECT_EQ(pseudo->alignments[0]->name, L"Zubringer");
  EXPECT_EQ(pseudo->alignments[0]->handle.str(), handleText(loose));

  const tsite* north = tree.list[1];
  EXPECT_EQ(north->name, L"Nord");
  ASSERT_EQ(north->alignments.GetSize(), 2);
  const talignment* first = north->alignments[0];
  EXPECT_EQ(first->description, L"Hauptachse");
  EXPECT_EQ(first->handle.str(), handleText(main));
  ASSERT_EQ(first->profiles.GetSize(), 3);
  // In the order the profiles were added: existing ground is 0, layout is 1, and the type 3
  // profile, being neither, is -1.
  const int kinds[] = {0, 1, -1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(first->profiles[i]->kind, kinds[i]) << i;
    EXPECT_FALSE(first->profiles[i]->handle.IsEmpty());
  }
  ASSERT_EQ(first->profileviews.GetSize(), 1);
  EXPECT_EQ(first->profileviews[0]->name, L"PV1");
  EXPECT_TRUE(first->predeflanes.IsEmpty());
  EXPECT_EQ(tree.list[2]->alignments.GetSize(), 0) << "a site without alignments";

  // A second call frees the first tree and gives one tree.
  EXPECT_EQ(zarn_gwx_getsites(&tree.list), 3);
  EXPECT_EQ(tree.list.GetSize(), 3);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}

TEST_F(SiteTreeRecords, DrawingWithoutSitesGivesThePseudoSiteAlone) {
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  SiteTree tree;
  EXPECT_EQ(zarn_gwx_getsites(&tree.list), 1);
  EXPECT_EQ(tree.list[0]->alignments.GetSize(), 0);
  zarn_gwx_relsites(&tree.list);
  EXPECT_EQ(tree.list.GetSize(), 0);
  zarn_gwx_relsites(&tree.list);  // safe on an empty list
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}
