// Labels of the prism commands: point, triangle and side-length texts of a surface,
// each carrying the surface's name (and the point or triangle it stands for) in its
// extended data, so that the next run on the surface erases them and numbering goes
// on above the numbers already in the drawing.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "mfc/cstring.h"
#include "common/core/surface_data.h"

namespace reb {

inline constexpr wchar_t kSurfaceNameApp[] = L"SURFACE_NAME";
inline constexpr wchar_t kPointNameApp[] = L"POINT_NAME";
inline constexpr wchar_t kTriangleNameApp[] = L"TRIANGLE_NAME";

// What to label on one surface; heights are kept as typed.
struct LabelSettings {
  int labelPoints = 0;
  int labelTriangles = 0;
  int labelSides = 0;
  CString pointLayer = L"0";
  CString triangleLayer = L"0";
  CString sideLayer = L"0";
  CString pointTextHeight = L"1.0";
  CString triangleTextHeight = L"1.0";
  CString sideTextHeight = L"1.0";
  bool any() const { return labelPoints || labelTriangles || labelSides; }
};

// Erases every text whose SURFACE_NAME is one of the names.
void eraseSurfaceLabels(std::initializer_list<CString> names);
// One above the largest number that a label of the application (POINT_NAME or
// TRIANGLE_NAME) holds; at least 1.
int nextLabelNumber(const wchar_t* application);
// The height of a kind: its text read as a number; near 0 (or no number) the text
// becomes "1.0" and 1.0 is used.
double labelHeight(CString& heightText);

// One label: a middle-centred text at (x, y, z) with its extended data, the given item
// (application, value) first when there is one, then SURFACE_NAME.
void placeLabel(const CString& text, double x, double y, double z, double rotation, double height, const CString& layer,
                const CString& surfaceName, const wchar_t* application = nullptr, const CString& value = CString());

// The points whose labelFlag is 1 (numbers made in this run), by their names.
void placePointLabels(const tsurfacedata& data, const CString& surfaceName, const CString& layer, CString& heightText);
// Each triangle's number (its kz as the report set it) at its centroid.
void placeTriangleLabels(const tsurfacedata& data, const CString& surfaceName, const CString& layer,
                         CString& heightText);
// Each side once, its spatial length at its middle, turned along it.
void placeSideLabels(const tsurfacedata& data, const std::vector<std::pair<int, int>>& edges,
                     const CString& surfaceName, const CString& layer, CString& heightText);

}  // namespace reb
