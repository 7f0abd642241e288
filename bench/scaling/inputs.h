// The inputs the scaling benchmark generates: LandXML surfaces, corridor definitions,
// point files, REB position records and the script lines that draw edges.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace scaling {

// A surface as a grid of points in rows and columns, two triangles a cell, written as
// LandXML (northing, easting, elevation). The grid's first point lies at (x0, y0); its
// rows run at `angle` (radians from east); `height` gives the elevation of a plan point.
// Cells are cut along the diagonal from their first corner, or with `flipped` along the
// other.
struct Grid {
  long columns = 2, rows = 2;
  double x0 = 0, y0 = 0;
  double spacing = 1.0;
  double angle = 0.0;
  bool flipped = false;
};
void writeGridSurface(const std::filesystem::path& file, const std::string& name, const Grid& grid,
                      const std::function<double(double, double)>& height);

// A corridor along an alignment that starts at (0, 0) heading east, with a level
// profile at 102 m and a two-lane pavement; regions every `frequency` m. With curves
// the alignment alternates 150 m straights and 100 m arcs of radius 150 m left and right;
// without, it is one straight. With a PVI spacing the profile has a PVI that often,
// alternately at 102 m and 104 m, each inner one with a 100 m parabolic curve. The
// suffix follows the names of the corridor, alignment, profile and assembly. Its length
// is at least `length` m; returns it.
double writeCorridor(const std::filesystem::path& file, double length, bool curves, double frequency,
                     double pviSpacing = 0.0, const std::string& suffix = "");

// A point file of the host's COGOPOINTS command: count points on a square grid.
void writePointFile(const std::filesystem::path& file, long count);

// A DA059 position record: horizon `code` above a plane at `plane` m.
void writePosition(const std::filesystem::path& file, const std::string& code, double plane);

// Script lines that draw a polyline zigzagging between y = -9 and y = -10 every 10 m
// from x = 0 to x = length, ending with the empty line that closes the command.
std::string zigzagPolyline(double length);

}  // namespace scaling
