// An embankment of constant section right of its axis, built as two surfaces: the
// drawing tab must give the volumes known in closed form, a prism on the straight and
// Pappus's solid of revolution on the arc.
#include "volume_host_fixture.h"

namespace {

using voltest::VolumeInPwhost;

using voltest::kArea;
using voltest::kEccentricity;
using voltest::kLength;
using voltest::kRadius;

const std::string kScript = std::string(voltest::kEmbankmentSetup) +
    "GWX_REB21003\n"
    "dlg set IDC_MATERIAL Damm\ndlg click IDC_ADDMATERIAL\n"
    "dlg select IDC_SURFACE Boden\ndlg click IDC_ADDSURFACE\n"
    "dlg select IDC_SURFACE Schuettung\ndlg click IDC_ADDSURFACE\n"
    "dlg click 4097 Schuettung 1\ndlg select focus Obere Begrenzung\n"
    "dlg set IDC_VOL damm.vol\ndlg click IDOK\nQUIT\n";

class Embankment : public VolumeInPwhost, public ::testing::WithParamInterface<bool> {};

TEST_P(Embankment, DrawingTabGivesTheClosedFormVolume) {
  const bool arc = GetParam();
  putEmbankment(arc);
  const double e = kEccentricity;
  const auto r = run(kScript);
  ASSERT_EQ(r.status, 0) << r.transcript;
  const std::string list = contents("damm.vol");
  // Turning left, the section right of the axis lies outside the curve.
  const double expected = arc ? kArea * kLength * (kRadius + e) / kRadius : kArea * kLength;
  EXPECT_NEAR(voltest::volTotal(list, "Damm"), expected, 0.01) << list;
}

INSTANTIATE_TEST_SUITE_P(StraightAndArc, Embankment, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Arc" : "Straight"; });

}  // namespace
