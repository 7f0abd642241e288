/*
 * Generates benchmark inputs whose size the caller picks, as text files or, for the polyline, as a
 * returned string. Coordinates come from formulas over row, column or station, so equal arguments
 * give equal geometry and runs at different sizes stay comparable. The functions share no state
 * and can be called in any order. The writers built on fopen return without a file, and without
 * telling the caller, when it cannot be opened.
 */
#include "inputs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace scaling {

void writeGridSurface(const std::filesystem::path& file, const std::string& name, const Grid& grid,
                      const std::function<double(double, double)>& height) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) return;
  std::fprintf(out,
               "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
               "version=\"1.2\">\n<Surfaces><Surface name=\"%s\"><Definition surfType=\"TIN\"><Pnts>\n",
               name.c_str());
  // Turns each grid offset about the first point, then shifts it; the height function receives the
  // turned plan coordinates.
  const double c = std::cos(grid.angle), s = std::sin(grid.angle);
  for (long r = 0; r < grid.rows; ++r)
    for (long k = 0; k < grid.columns; ++k) {
      const double u = k * grid.spacing, v = r * grid.spacing;
      const double x = grid.x0 + c * u - s * v, y = grid.y0 + s * u + c * v;
      std::fprintf(out, "<P id=\"%ld\">%.3f %.3f %.3f</P>\n", r * grid.columns + k + 1, y, x, height(x, y));
    }
  std::fputs("</Pnts><Faces>\n", out);
  for (long r = 0; r + 1 < grid.rows; ++r)
    for (long k = 0; k + 1 < grid.columns; ++k) {
      // Corner ids repeat the row-by-row numbering from 1 used for the points. With 3 columns, row
      // 1, column 0 gives a=4, b=5, d=7, e=8: faces 4 5 8 and 4 8 7, or flipped 4 5 7 and 5 8 7.
      const long a = r * grid.columns + k + 1, b = a + 1, d = a + grid.columns, e = d + 1;
      if (grid.flipped)
        std::fprintf(out, "<F>%ld %ld %ld</F>\n<F>%ld %ld %ld</F>\n", a, b, d, b, e, d);
      else
        std::fprintf(out, "<F>%ld %ld %ld</F>\n<F>%ld %ld %ld</F>\n", a, b, e, a, e, d);
    }
  std::fputs("</Faces></Definition></Surface></Surfaces></LandXML>\n", out);
  std::fclose(out);
}

double writeCorridor(const std::filesystem::path& file, double length, bool curves, double frequency,
                     double pviSpacing, const std::string& suffix) {
  std::ofstream out(file);
  out << "corridor Strasse" << suffix << "\nalignment Achse" << suffix << "\nstart 0 0 100\n";
  double total = 0;
  if (curves) {
    // Adds whole pairs of 250 m, so a length of 300 gives 500.
    for (bool left = true; total < length; left = !left) {
      out << "line 150\narc 100 150 " << (left ? "left" : "right") << '\n';
      total += 250;
    }
  } else {
    // One straight in pieces: a corridor file refuses a single element longer than a road has.
    for (double left = length; left > 0; left -= 10000.0) out << "line " << std::min(left, 10000.0) << '\n';
    total = length;
  }
  out << "profile Gradiente" << suffix << "\npvi 0 102\n";
  long inner = 0;
  // Stops half a spacing short of the end so that no inner PVI crowds the last one: at spacing
  // 500, a total of 1300 gets 500 and 1000, but 1200 only 500.
  for (double at = pviSpacing; pviSpacing > 0 && at < total - pviSpacing / 2; at += pviSpacing)
    out << "pvi " << at << (++inner % 2 ? " 104" : " 102") << " parabolic 100\n";
  out << "pvi " << total << " 102\nassembly Damm" << suffix << "\n";
  for (const char* side : {"right", "left"})
    out << "subassembly Fahrbahn " << side << "\nside " << side
        << "\nlane -2.5\npoint 0 0 Krone\npoint 3.5 0 ETW\npoint 3.5 -0.5\npoint 0 -0.5\n"
           "link 0 1 Oberkante Belag\nlink 1 2\nlink 2 3 Unterkante\nshape 0 1 2 3 Belag\n";
  out << "region 0 " << total << ' ' << frequency << '\n';
  return total;
}

void writePointFile(const std::filesystem::path& file, long count) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) return;
  // Rounded up, so the last row may be short: 10 points fill rows of 4, 4 and 2.
  const long side = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (long i = 0; i < count; ++i) {
    const double x = 3445000.0 + (i % side) * 5.0, y = 5539000.0 + (i / side) * 5.0;
    std::fprintf(out, "%.3f %.3f %.3f P%ld Vermessung\n", x, y, 100.0 + 0.01 * (i % 97), i + 1);
  }
  std::fclose(out);
}

// The widths are minimums: a code longer than two characters would push the plane out of its
// columns. A plane of 101.0 becomes 101000, padded to eight.
void writePosition(const std::filesystem::path& file, const std::string& code, double plane) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) return;
  // Columns 41-42 the upper horizon, 53-60 the lower plane in mm.
  std::fprintf(out, "59     1A%31s%2s%10s%8ld\r\n", "", code.c_str(), "", std::lround(plane * 1000.0));
  std::fclose(out);
}

std::string zigzagPolyline(double length) {
  std::string lines = "PLINE\n";
  char point[64];
  long k = 0;
  // Both ends count when length is a multiple of 10; 25 stops at x = 20.
  for (double x = 0; x <= length; x += 10.0, ++k) {
    std::snprintf(point, sizeof point, "%.0f,%s\n", x, k % 2 == 0 ? "-9" : "-10");
    lines += point;
  }
  return lines + "\n";
}

}  // namespace scaling
