// The terrain of testdata/ifcterrain/002.reb (its DA45 points and DA58 triangles, read
// with the REB readers), and that terrain written as a LandXML surface, the way the
// system hands such data to the civil host.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/core/da045.h"
#include "grdx/tests/terrain_fixture.h"
#include "reb/core/da058.h"

namespace reb::testing {

using grdx::testing::testFile;
using grdx::testing::XYZ;

struct RebTerrain {
  std::vector<XYZ> points;
  std::vector<std::array<int, 3>> triangles;  // 0-based
};

// The points (easting, northing, elevation) and triangles of a REB file of the
// reference folder.
inline RebTerrain readRebTerrain(const char* name = "002.reb") {
  tsurfacedata data;
  const CString file(Utf8ToWide(testFile(name)));
  EXPECT_GT(readReb045(file, data.points), 0) << name;
  EXPECT_GT(readReb058(file, data, 1), 0) << name;
  RebTerrain t;
  for (INT_PTR i = 0; i < data.points.GetSize(); ++i) {
    const tpoint& p = *data.points[i];
    t.points.push_back({p.Y, p.X, p.Z});
  }
  for (INT_PTR i = 0; i < data.triangles.GetSize(); ++i) {
    const ttriangle& tri = *data.triangles[i];
    t.triangles.push_back({tri.point1, tri.point2, tri.point3});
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

}  // namespace reb::testing
