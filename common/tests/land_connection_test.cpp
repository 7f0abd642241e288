// The land connection's states: connected, every way of failing, released.
#include "grdx/automation/site_interfaces.h"
#include "common/tests/reb_civil_fixture.h"

using reb::testing::RebCivilDrawing;

namespace {

// Asks for an instance that is already running and never starts one. An unknown ProgID, or no
// registered instance, gives an empty pointer.
CComPtr<IPwApplication> runningHost() {
  CLSID clsid{};
  CComPtr<IUnknown> running;
  if (FAILED(CLSIDFromProgID(kPlotwynProgId, &clsid)) || FAILED(GetActiveObject(clsid, nullptr, &running))) return {};
  return CComQIPtr<IPwApplication>(running);
}

}  // namespace

class LandConnection : public RebCivilDrawing {};

TEST_F(LandConnection, ConnectsReleasesAndConnectsAgain) {
  // The second round shows that a release leaves a state from which connecting works again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(reb::connectLandApplication(), 1);
    EXPECT_TRUE(reb::isLandConnected());
    ASSERT_NE(reb::civilDatabase(), nullptr);
    CComPtr<IGrdxSites> sites;
    EXPECT_EQ(reb::civilDatabase()->get_Sites(&sites), S_OK);
    EXPECT_NE(reb::civilDocument(), nullptr);
    EXPECT_NE(reb::landApplication(), nullptr);
    // This reference would still be counted in the comparison at the end of the round, so it goes
    // before that.
    sites.Release();
    EXPECT_EQ(reb::releaseLandApplication(), 1);
    EXPECT_FALSE(reb::isLandConnected());
    EXPECT_EQ(reb::civilDocument(), nullptr);
    // With nothing held any more, a second release is harmless and answers 0 instead of 1.
    EXPECT_EQ(reb::releaseLandApplication(), 0);
    EXPECT_EQ(pwcom::LiveCounts(), m_before);
  }
  EXPECT_TRUE(transcript().empty()) << transcript();
}

TEST_F(LandConnection, MakesTheHostVisible) {
  // Hidden first, so that the visible state read below can only come from connecting.
  runningHost()->put_Visible(VARIANT_FALSE);
  ASSERT_EQ(reb::connectLandApplication(), 1);
  VARIANT_BOOL visible = VARIANT_FALSE;
  runningHost()->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_TRUE);
}

TEST_F(LandConnection, EveryFailureShowsOneBoxAndHoldsNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::wstring box;
  } cases[] = {
      {"host not running", [] { grdx::revokeHostApplication(); }, L"Unable to find Plotwyn!"},
      {"land module not loaded", [] { grdx::unloadLandModule(); }, L"Unable to find Gradewell!"},
      {"land application refused", [] { grdx::refuseOnce("GetInterfaceObject"); }, L"Unable to find Gradewell!"},
      {"no active document", [] { grdx::refuseOnce("ActiveDocument"); }, L"Unable to find Gradewell!"},
      {"no database", [] { grdx::refuseOnce("Database"); }, L"Unable to find Gradewell!"},
      {"database without sites", [] { grdx::refuseOnce("Sites"); }, L"Unable to find Gradewell!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_capture.clear();
    // One answer is enough, because each case is expected to show exactly one box.
    answers(L"msg ok\n");
    c.arrange();
    EXPECT_EQ(reb::connectLandApplication(), 0);
    // Position 0 means the transcript begins with the expected box. The search from position 1
    // below would find a second one.
    EXPECT_EQ(transcript().find(L"Message box (error): " + c.box + L"\n"), 0u) << transcript();
    EXPECT_EQ(transcript().find(L"Message box", 1), std::wstring::npos) << transcript();
    EXPECT_FALSE(reb::isLandConnected());
    EXPECT_EQ(reb::releaseLandApplication(), 0);
    // Undoes whatever the case arranged, whichever it was: pending refusals, the host registration
    // and the module. This comes before the count so that the comparison with m_before starts from
    // the same surroundings as SetUp.
    grdx::clearRefusals();
    grdx::registerHostApplication();
    if (!grdx::landModuleLoaded()) grdx::loadLandModule();
    EXPECT_EQ(pwcom::LiveCounts(), m_before) << "nothing is left half-connected";
    // The next attempt connects.
    EXPECT_EQ(reb::connectLandApplication(), 1);
    EXPECT_EQ(reb::releaseLandApplication(), 1);
  }
}
