// The volume commands through pwhost: a scratch folder with the files a run needs, a
// script, and what pwhost wrote.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"

namespace voltest {

inline std::string landXmlBand(const std::string& name, const std::vector<double>& stations,
                        const std::vector<std::pair<double, double>>& offsetsAndElevations,
                        const std::function<std::pair<double, double>(double, double)>& plan);

// The embankment: crown 10 m wide 2 m above level ground, slopes 1:1.5 (base 16 m,
// area 26 m2), its middle kEccentricity right of an axis 100 m long, straight or an arc
// of radius 100 m turning left.
constexpr double kEccentricity = 5;
constexpr double kRadius = 100;
constexpr double kLength = 100;
constexpr double kArea = 26;

// The drawing of the embankment: corridor, ground "Boden", fill "Schuettung", sample
// lines every 10 m in the group "Profile".
inline constexpr char kEmbankmentSetup[] =
    "CORRIDOR\ndamm.txt\nIMPORTLANDXML\nboden.xml\nIMPORTLANDXML\nschuettung.xml\n"
    "SAMPLELINES\nAchse\nProfile\n0\n100\n10\n20\n20\n";

class VolumeInPwhost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(std::filesystem::path(VELM_BIN_DIR) / "pwhost")) GTEST_SKIP() << "no pwhost";
  }

  // Runs the script with the civil host and GWX_VOLUME loaded.
  velm::testing::HostRun run(const std::string& script) {
    m_last = velm::testing::runPwhost(m_folder, script,
                                      "--search-path '" VELM_SUPPORT "' --search-path '" VELM_BUILD_SUPPORT
                                      "' --load grdxuiland --load GWX_VOLUME");
    return m_last;
  }

  void put(const std::string& name, const std::string& text) const { m_folder.write(name, text); }
  std::string contents(const std::string& name) const { return m_folder.contents(name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(m_folder.path(name)); }
  bool says(const std::string& text) const { return m_last.says(text); }

  // The files of kEmbankmentSetup.
  void putEmbankment(bool arc) const {
    put("damm.txt", std::string("corridor Damm\nalignment Achse\nstart 0 0 100\n") +
                        (arc ? "arc 100 100 left\n" : "line 100\n") +
                        "profile Gradiente\npvi 0 100\npvi 100 100\nassembly Krone\nsubassembly Fahrbahn\n"
                        "side right\nlane -2.5\npoint 0 0 Krone\npoint 3 0 Rand\npoint 3 -0.5\npoint 0 -0.5\n"
                        "link 0 1 Oberkante\nlink 1 2\nlink 2 3\nshape 0 1 2 3 Belag\nregion 0 100 10\n");
    // Plan point of a station and offset (positive right of the direction of travel).
    auto plan = [arc](double s, double offset) -> std::pair<double, double> {
      if (!arc) return {s, -offset};
      const double phi = s / kRadius;
      return {(kRadius + offset) * std::sin(phi), kRadius - (kRadius + offset) * std::cos(phi)};
    };
    // The bands reach past both ends, so the end sections lie inside the surfaces.
    std::vector<double> stations;
    for (int i = -2; i <= 52; ++i) stations.push_back(i * 2.0);
    const double e = kEccentricity;
    put("boden.xml", landXmlBand("Boden", stations, {{-25, 100}, {0, 100}, {30, 100}}, plan));
    put("schuettung.xml",
        landXmlBand("Schuettung", stations, {{e - 11, 98}, {e - 5, 102}, {e + 5, 102}, {e + 11, 98}}, plan));
  }
  velm::testing::ScratchFolder m_folder;
  velm::testing::HostRun m_last;
};

// A TIN surface as LandXML: rows of points along an alignment, one per station, at the
// offsets given with their elevations; plan(station, offset) gives (x, y).
inline std::string landXmlBand(const std::string& name, const std::vector<double>& stations,
                               const std::vector<std::pair<double, double>>& offsetsAndElevations,
                               const std::function<std::pair<double, double>(double, double)>& plan) {
  std::ostringstream x;
  x.setf(std::ios::fixed);
  x.precision(6);
  x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<LandXML version=\"1.2\">\n<Surfaces>\n<Surface name=\"" << name
    << "\">\n<Definition surfType=\"TIN\">\n<Pnts>\n";
  const size_t n = offsetsAndElevations.size();
  int id = 1;
  for (double s : stations)
    for (const auto& [offset, z] : offsetsAndElevations) {
      const auto [px, py] = plan(s, offset);
      x << "<P id=\"" << id++ << "\">" << py << " " << px << " " << z << "</P>\n";
    }
  x << "</Pnts>\n<Faces>\n";
  for (size_t r = 0; r + 1 < stations.size(); ++r)
    for (size_t c = 0; c + 1 < n; ++c) {
      const size_t a = r * n + c + 1, b = a + 1, d = a + n, e = d + 1;
      x << "<F>" << a << " " << d << " " << e << "</F>\n<F>" << a << " " << e << " " << b << "</F>\n";
    }
  x << "</Faces>\n</Definition>\n</Surface>\n</Surfaces>\n</LandXML>\n";
  return x.str();
}

// The last figure of the last row of a position in a VOL list: its running total.
inline double volTotal(const std::string& list, const std::string& position) {
  double total = NAN;
  std::istringstream in(list);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(position + " ", 0) != 0 || line.find("VORGABEMASSE") != std::string::npos) continue;
    std::istringstream words(line);
    for (std::string w; words >> w;) total = std::atof(w.c_str());
  }
  return total;
}

}  // namespace voltest
