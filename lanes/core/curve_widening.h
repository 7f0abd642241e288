// How much wider the carriageway of one curve must be for the chosen design vehicles,
// by the rules of a national standard. A pure function of its arguments.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lanes/core/country_standard.h"

namespace lanes {

// The widening table of the Russian standard: five sections of (radius key, widening)
// pairs, keys in descending order.
struct RuWideningTable {
  static constexpr const wchar_t* kSectionNames[5] = {L"Automobil", L"Medosna11-13", L"Medosna13-15",
                                                      L"Medosna15-18", L"City roads"};
  std::vector<std::pair<double, double>> sections[5];
};

// Reads the table's text: "[name]" opens a section, "key=value" adds a pair in front of
// the first smaller key (equal keys keep their order); lines before any header belong
// to the first section; other lines are ignored.
RuWideningTable parseRuWideningTable(std::string_view bytes);

// The standard in force and, for Germany, the guideline set; the Russian rule reads
// its table (none: no widening).
struct WideningRules {
  Country standard = Country::kGermany;
  GermanGuideline guideline = GermanGuideline::kOlder;
  const RuWideningTable* ruTable = nullptr;
};

struct CurveWideningResult {
  double left = 0, right = 0, extra = 0;
  double total() const { return left + right; }
};

// R: signed radius (R > 0 turns left, the inner side is then the left one), m.
// L: the curve's length (0 when only a radius is known), m. phi: added deflection of the
// spirals beside an arc, radians ("CH" only). vehicleMask: bits 0-7 vehicles, 8-15 a
// road class ("RU", "POL"), 16-23 the distribution mode. widthLeft/Right: total width of
// the driving lanes of each side, m; nLeft/Right: their counts.
CurveWideningResult curveWidening(double R, double L, double phi, int vehicleMask, double widthLeft,
                                  double widthRight, int nLeft, int nRight, const WideningRules& rules);

}  // namespace lanes
