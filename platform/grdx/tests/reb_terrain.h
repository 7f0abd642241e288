// The terrain of testdata/ifcterrain/002.reb (its DA45 points and DA58 triangles, read
// by the columns of their records: enough for this file, not a REB reader) written as a
// LandXML surface, the way the system hands such data to the civil host.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "grdx/tests/terrain_fixture.h"

namespace grdx::testing {

struct RebTerrain {
  std::vector<XYZ> points;
  std::vector<std::array<int, 3>> triangles;  // 0-based
};

inline RebTerrain readRebTerrain() {
  std::ifstream in(testFile("002.reb"), std::ios::binary);
  EXPECT_TRUE(in.good());
  auto field = [](const std::string& line, std::size_t first, std::size_t last) {
    std::string f = line.size() >= first ? line.substr(first - 1, last - first + 1) : std::string();
    const std::size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : f.substr(a, b - a + 1);
  };
  auto implied3 = [&](const std::string& line, std::size_t first, std::size_t last) {
    const std::string f = field(line, first, last);
    long long v = 0;
    std::from_chars(f.data(), f.data() + f.size(), v);
    return static_cast<double>(v) / 1000.0;
  };
  RebTerrain t;
  std::map<std::string, int> ids;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("45", 0) == 0) {
      for (std::size_t off : {0u, 40u}) {
        const std::string id = field(line, off + 3, off + 9);
        if (id.empty()) continue;
        ids[id] = static_cast<int>(t.points.size());
        t.points.push_back({implied3(line, off + 11, off + 20), implied3(line, off + 21, off + 30),
                            implied3(line, off + 31, off + 40)});
      }
    } else if (line.rfind("58", 0) == 0) {
      std::array<int, 3> tri{};
      const std::size_t ends[3] = {30, 40, 50};
      for (int k = 0; k < 3; ++k) tri[static_cast<std::size_t>(k)] = ids.at(field(line, ends[k] - 6, ends[k]));
      t.triangles.push_back(tri);
    }
  }
  return t;
}

// A LandXML 1.0 surface file (P: northing easting elevation; F: 1-based ids).
inline void writeLandXml(const std::filesystem::path& file, const std::string& name, const std::vector<XYZ>& points,
                         const std::vector<std::array<int, 3>>& triangles) {
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" ?>\r\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.0\" "
         "version=\"1.0\">\r\n <Surfaces>\r\n  <Surface name=\""
      << name << "\" desc=\"Description\">\r\n   <Definition surfType=\"TIN\">\r\n    <Pnts>\r\n";
  char buffer[160];
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "     <P id=\"%zu\">%.8f %.8f %.8f</P>\r\n", i + 1, points[i].y, points[i].x,
                  points[i].z);
    out << buffer;
  }
  out << "    </Pnts>\r\n    <Faces>\r\n";
  for (const auto& t : triangles) out << "     <F>" << t[0] + 1 << ' ' << t[1] + 1 << ' ' << t[2] + 1 << "</F>\r\n";
  out << "    </Faces>\r\n   </Definition>\r\n  </Surface>\r\n </Surfaces>\r\n</LandXML>\r\n";
}

// The REB terrain and a plane at 120.000 reaching 10 m beyond it, as two LandXML files.
inline void writeRebAndPlane(const std::filesystem::path& reb, const std::filesystem::path& plane) {
  const RebTerrain t = readRebTerrain();
  writeLandXml(reb, "REB", t.points, t.triangles);
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const XYZ& p : t.points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  writeLandXml(plane, "PLANE120",
               {{x0 - 10, y0 - 10, 120}, {x1 + 10, y0 - 10, 120}, {x1 + 10, y1 + 10, 120}, {x0 - 10, y1 + 10, 120}},
               {{{0, 1, 2}}, {{0, 2, 3}}});
}

}  // namespace grdx::testing
