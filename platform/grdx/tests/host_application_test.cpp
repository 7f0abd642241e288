/*
 * Exercises the way from the host application to the civil objects: program identifiers, the
 * loaded land module, the current document and object ids. The tests change state shared by the
 * process, such as the loaded module, the registered host and the working database, and set it
 * back before they end. Error codes are part of the contract: E_INVALIDARG stands for an unknown
 * identifier or id, E_FAIL for one that is known but cannot be served now.
 */
#include "grdx/tests/civil_fixture.h"

using namespace grdx;
using namespace grdx::testing;

class HostApplication : public CivilDrawing {};

TEST_F(HostApplication, HandsOutTheCivilApplicationsOnlyWhileALandModuleIsLoaded) {
  CComPtr<IDispatch> land, roadway, other;
  EXPECT_EQ(m_host->GetInterfaceObject(CComBSTR(L"grdxxuiland.grdxapplication.13.8"), &land), S_OK)
      << "program identifiers ignore case";
  EXPECT_EQ(m_host->GetInterfaceObject(CComBSTR(kGrdxRoadwayProgId), &roadway), S_OK);
  EXPECT_TRUE(CComQIPtr<IGrdxRoadwayApplication>(roadway));
  // The version is part of the identifier: 12.0 is refused although 13.8 is served.
  EXPECT_EQ(m_host->GetInterfaceObject(CComBSTR(L"GrdxXUiLand.GrdxApplication.12.0"), &other), E_INVALIDARG);
  // No reference to an application of the module is held while it is unloaded.
  land.Release();
  roadway.Release();

  ASSERT_TRUE(unloadLandModule());
  EXPECT_FALSE(landModuleLoaded());
  // The identifier was valid a moment ago, so the answer is now E_FAIL and not E_INVALIDARG.
  EXPECT_EQ(m_host->GetInterfaceObject(CComBSTR(kGrdxLandProgId), &land), E_FAIL);
  EXPECT_EQ(land.p, nullptr);
  ASSERT_TRUE(loadLandModule());
  EXPECT_EQ(m_host->GetInterfaceObject(CComBSTR(kGrdxLandProgId), &land), S_OK);

  refuseOnce("GetInterfaceObject");
  // Emptied first, because the pointer still holds the application from the call above and is
  // about to receive another.
  land.Release();
  EXPECT_EQ(m_host->GetInterfaceObject(CComBSTR(kGrdxLandProgId), &land), E_FAIL);
  EXPECT_EQ(m_host->GetInterfaceObject(CComBSTR(kGrdxLandProgId), &land), S_OK) << "a refusal is used up";
}

TEST_F(HostApplication, IsNotRunningOnceRevokedAndKeepsItsVisibility) {
  // Starts as the opposite of the expected value, so the getter has to write it.
  VARIANT_BOOL visible = VARIANT_TRUE;
  ASSERT_EQ(m_host->put_Visible(VARIANT_FALSE), S_OK);
  m_host->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  ASSERT_EQ(m_host->put_Visible(VARIANT_TRUE), S_OK);
  m_host->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);

  revokeHostApplication();
  EXPECT_FALSE(runningHost());
  // Registered again so that later code finds a running host.
  registerHostApplication();
  EXPECT_TRUE(runningHost());
}

TEST_F(HostApplication, DocumentAnswersForTheDrawingThatIsOpenAndObjectsByTheirIds) {
  CComPtr<IGrdxSites> s = sites();
  CComPtr<IGrdxSite> site;
  ASSERT_EQ(s->Add(CComBSTR(L"Road"), &site), S_OK);
  CComPtr<IGrdxAlignments> siteAlignments;
  ASSERT_EQ(site->get_Alignments(&siteAlignments), S_OK);
  CComPtr<IGrdxAlignment> a = addAlignment(siteAlignments, L"A");
  LONGLONG id = 0;
  a->get_ObjectId(&id);
  CComPtr<IDispatch> object;
  ASSERT_EQ(m_document->ObjectIdToObject(id, &object), S_OK);
  CComQIPtr<IGrdxAlignment> same(object);
  ASSERT_TRUE(same);
  CComBSTR name;
  same->get_Name(&name);
  EXPECT_EQ(name.str(), L"A");
  object.Release();
  LONGLONG siteId = 0;
  site->get_ObjectId(&siteId);
  ASSERT_EQ(m_document->ObjectIdToObject(siteId, &object), S_OK);
  EXPECT_TRUE(CComQIPtr<IGrdxSite>(object));
  object.Release();
  // The layer's id is valid in this drawing but belongs to no civil object, and that is refused
  // too.
  EXPECT_EQ(m_document->ObjectIdToObject(m_drawing->layerZero().asOldId(), &object), E_INVALIDARG);

  // Another drawing becomes current: the same document now shows that one.
  PwDbDatabase other;
  // From here on the document answers for a local, empty drawing. It must cease to be the working
  // database before it goes out of scope.
  pwdbHostApplicationServices()->setWorkingDatabase(&other);
  CComPtr<IGrdxDatabase> otherDatabase;
  ASSERT_EQ(m_document->get_Database(&otherDatabase), S_OK);
  CComPtr<IGrdxSites> otherSites;
  otherDatabase->get_Sites(&otherSites);
  // Not 0, since 0 is the expected answer.
  LONG count = -1;
  otherSites->get_Count(&count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(m_document->ObjectIdToObject(id, &object), E_INVALIDARG) << "an id of another drawing";
  // The interfaces into the other drawing are given up before the first one becomes current again.
  otherSites.Release();
  otherDatabase.Release();
  pwdbHostApplicationServices()->setWorkingDatabase(m_drawing.get());
}

TEST_F(HostApplication, NamedOperationsRefuseOnceOnDemand) {
  const char* operations[] = {"ActiveDocument", "Database", "Sites", "AlignmentsSiteless"};
  for (const char* operation : operations) {
    SCOPED_TRACE(operation);
    // Each name is one step of the chain below, so the refusal is used up within its own round and
    // the next starts clean.
    refuseOnce(operation);
    CComPtr<IGrdxDocument> document;
    CComPtr<IGrdxDatabase> database;
    CComPtr<IGrdxSites> s;
    CComPtr<IGrdxAlignments> a;
    // Stops at the first step that fails. For "Database" the document and its siteless alignments
    // are still obtained, then get_Database gives the E_FAIL.
    const HRESULT hr = [&] {
      HRESULT r = m_land->get_ActiveDocument(&document);
      if (FAILED(r)) return r;
      r = document->get_AlignmentsSiteless(&a);
      if (FAILED(r)) return r;
      r = document->get_Database(&database);
      if (FAILED(r)) return r;
      return database->get_Sites(&s);
    }();
    EXPECT_EQ(hr, E_FAIL);
  }
}
