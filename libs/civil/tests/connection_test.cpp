/*
 * Exercises the counted connection to the host: opening it, sharing it between callers and
 * dropping it again. A successful zarn_gwx_getGrdxObject adds a use and zarn_gwx_releaseGrdxObject
 * ends one, while zarn_gwx_grdxObject only looks up what is already open. Each test has to start
 * and end with no use open, because the expected results depend on the count.
 */
#include "libs/civil/tests/velmlib_fixture.h"

// The library's own entry point, as the host calls it.
extern "C" PwRx::AppRetCode pwrxEntryPoint(PwRx::AppMsgCode message, void* appId);

using namespace velmlib::testing;

class Connection : public VelmlibDrawing {};

TEST_F(Connection, CountsUsesAndDropsTheInterfacesWithTheLastRelease) {
  IGrdxDocument* document1 = nullptr;
  IGrdxDatabase* database1 = nullptr;
  IGrdxDocument* document2 = nullptr;
  IGrdxDatabase* database2 = nullptr;
  ASSERT_EQ(zarn_gwx_getGrdxObject(&document1, &database1), 1);
  ASSERT_EQ(zarn_gwx_getGrdxObject(&document2, &database2), 1);
  EXPECT_EQ(document1, document2);
  EXPECT_EQ(database1, database2);
  // Counted while both uses are open, so the two releases below can be told apart: the first must
  // leave the number as it is, the second must lower it.
  const long open = pwcom::liveObjects();

  // The result says whether there was a use to end, not how many remain: two opens give 1, 1 and
  // then 0.
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
  EXPECT_EQ(pwcom::liveObjects(), open) << "a use is left: nothing is released";
  CComPtr<IGrdxSites> sites;
  EXPECT_EQ(database1->get_Sites(&sites), S_OK) << "the borrowed pointers stay valid";
  // Obtained after the count was taken, so it has to go before the last release or it would weigh
  // against the drop expected there.
  sites.Release();
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
  EXPECT_LT(pwcom::liveObjects(), open);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0);

  // A marker that is never dereferenced; it shows that a failed lookup does not even write null.
  IGrdxDocument* untouched = reinterpret_cast<IGrdxDocument*>(0x1);
  EXPECT_EQ(zarn_gwx_grdxObject(&untouched, nullptr), 0);
  EXPECT_EQ(untouched, reinterpret_cast<IGrdxDocument*>(0x1));
}

TEST_F(Connection, OpensAUseWithoutOutPointersAndSharesItWithNestedCallers) {
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  IGrdxDocument* document = nullptr;
  IGrdxDatabase* database = nullptr;
  EXPECT_EQ(zarn_gwx_grdxObject(&document, &database), 1);
  EXPECT_NE(document, nullptr);
  EXPECT_NE(database, nullptr);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0) << "the nested lookup opened nothing";
}

TEST_F(Connection, RefusesWithoutALandModuleEvenWhileUsesAreOpen) {
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  // The module goes away while a use is open, so the call below cannot simply be answered from the
  // interfaces already held.
  ASSERT_TRUE(grdx::unloadLandModule());
  EXPECT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 0);
  ASSERT_TRUE(grdx::loadLandModule());
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0) << "the refused call counted no use";
}

TEST_F(Connection, FailsWithoutHostOrCivilDataAndRetriesTheWholeConnection) {
  grdx::revokeHostApplication();
  EXPECT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 0) << "host not running";
  grdx::registerHostApplication();

  const char* refusals[] = {"GetInterfaceObject", "ActiveDocument", "Database", "Sites"};
  for (const char* operation : refusals) {
    SCOPED_TRACE(operation);
    // Hidden again in each round, so the visibility read back can only come from this attempt.
    m_host->put_Visible(VARIANT_FALSE);
    // The refusal is spent on the first attempt, which is why the second one in the same round
    // gets through.
    grdx::refuseOnce(operation);
    IGrdxDatabase* database = nullptr;
    EXPECT_EQ(zarn_gwx_getGrdxObject(nullptr, &database), 0);
    VARIANT_BOOL visible = VARIANT_FALSE;
    m_host->get_Visible(&visible);
    EXPECT_EQ(visible, VARIANT_TRUE) << "the host is made visible before the civil host is asked";
    EXPECT_EQ(database, nullptr);
    EXPECT_EQ(zarn_gwx_grdxObject(nullptr, nullptr), 0) << "nothing cached after a failed attempt";
    EXPECT_EQ(zarn_gwx_getGrdxObject(nullptr, &database), 1) << "the next call connects afresh";
    EXPECT_NE(database, nullptr);
    EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
  }
}

TEST_F(Connection, LibraryUnloadReleasesTheInterfacesWhateverTheUseCount) {
  // With three uses open, a single ordinary release could not bring the count to zero; the unload
  // message has to.
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  ASSERT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  EXPECT_EQ(pwrxEntryPoint(PwRx::kUnloadAppMsg, nullptr), PwRx::kRetOK);
  EXPECT_EQ(zarn_gwx_grdxObject(nullptr, nullptr), 0);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 0);
  EXPECT_EQ(pwrxEntryPoint(PwRx::kInitAppMsg, nullptr), PwRx::kRetOK);
  EXPECT_EQ(zarn_gwx_getGrdxObject(nullptr, nullptr), 1);
  EXPECT_EQ(zarn_gwx_releaseGrdxObject(), 1);
}
