// An embankment of constant section right of its axis, built as two surfaces: the
// drawing tab must give the volumes known in closed form, a prism on the straight and
// Pappus's solid of revolution on the arc.
#include "volume_host_fixture.h"

namespace {

using voltest::VolumeInPwhost;

constexpr double kEccentricity = 5;  // the embankment's axis, right of the road's axis
constexpr double kRadius = 100;
constexpr double kLength = 100;
// Crown 10 m wide 2 m above the ground, slopes 1:1.5: base 16 m, area 26 m2.
constexpr double kArea = 26;

std::string corridorFile(bool arc) {
  return std::string("corridor Damm\nalignment Achse\nstart 0 0 100\n") + (arc ? "arc 100 100 left\n" : "line 100\n") +
         "profile Gradiente\npvi 0 100\npvi 100 100\nassembly Krone\nsubassembly Fahrbahn\nside right\nlane -2.5\n"
         "point 0 0 Krone\npoint 3 0 Rand\nlink 0 1 Oberkante\nregion 0 100 10\n";
}

const char kScript[] =
    "CORRIDOR\ndamm.txt\nIMPORTLANDXML\nboden.xml\nIMPORTLANDXML\nschuettung.xml\n"
    "SAMPLELINES\nAchse\nProfile\n0\n100\n10\n20\n20\n"
    "GWX_REB21003\n"
    "dlg set IDC_MATERIAL Damm\ndlg click IDC_ADDMATERIAL\n"
    "dlg select IDC_SURFACE Boden\ndlg click IDC_ADDSURFACE\n"
    "dlg select IDC_SURFACE Schuettung\ndlg click IDC_ADDSURFACE\n"
    "dlg click 4097 Schuettung 1\ndlg select focus Obere Begrenzung\n"
    "dlg set IDC_VOL damm.vol\ndlg click IDOK\nQUIT\n";

class Embankment : public VolumeInPwhost, public ::testing::WithParamInterface<bool> {};

TEST_P(Embankment, DrawingTabGivesTheClosedFormVolume) {
  const bool arc = GetParam();
  // Plan point of a station and offset (positive right of the direction of travel).
  auto plan = [arc](double s, double offset) -> std::pair<double, double> {
    if (!arc) return {s, -offset};
    const double phi = s / kRadius;
    return {(kRadius + offset) * std::sin(phi), kRadius - (kRadius + offset) * std::cos(phi)};
  };
  std::vector<double> stations;
  // The bands reach past both ends, so the end sections lie inside the surfaces.
  for (int i = -2; i <= 52; ++i) stations.push_back(i * 2.0);
  const double e = kEccentricity;
  put("damm.txt", corridorFile(arc));
  put("boden.xml", voltest::landXmlBand("Boden", stations, {{-25, 100}, {0, 100}, {30, 100}}, plan));
  put("schuettung.xml",
      voltest::landXmlBand("Schuettung", stations,
                           {{e - 11, 98}, {e - 5, 102}, {e + 5, 102}, {e + 11, 98}}, plan));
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
