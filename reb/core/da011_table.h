// The triangle table of a surface in the manner of REB data type 11: one row per
// triangle with its three side lengths as measured values and its horizontal (2D) or
// sloped (3D) area as the result, then the total, as a ruled fixed-width text table.
#pragma once

#include <array>
#include <vector>

#include "mfc/cstring.h"
#include "common/core/surface_data.h"

namespace reb {

inline constexpr wchar_t kResult2d[] = L"2D Ergebnis";
inline constexpr wchar_t kResult3d[] = L"3D Ergebnis";

// One row: the twelve cells in record order (Ordn.-zahl, KZ, FN, Faktor, 1.Wert to
// 5.Wert, Hilfswert, Ergebnis, Adresse).
using texportDA11 = std::array<CString, 12>;

struct Da11Table {
  std::vector<texportDA11> rows;  // the header first
  // Widths in output order (Faktor before FN); the value columns grow with their cells.
  std::array<int, 12> widths = {11, 3, 7, 3, 7, 7, 7, 7, 7, 10, 9, 8};
  double sum = 0;
};

// The header and one row per triangle whose prisms are computed; the result is the base
// area with kResult2d, else the top area.
Da11Table buildDa11Rows(const tsurfacedata& data, const CString& resultKind);

// Writes the table (replaced whole, or left as it was on failure); false when the file
// cannot be written.
bool writeDa11Table(const Da11Table& table, const CString& file);

}  // namespace reb
