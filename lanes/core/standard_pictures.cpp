/*
 * Draws guideline pictures and a product picture into pixel canvases, with all texts and tables
 * built in. For a country, the rule is looked up in a table made on first use; then title, cross
 * section, run-in and rule text go from top to bottom onto one canvas, which gives up its picture
 * at the end. The Slovenian table and the product picture are drawn on their own, without the
 * rules. Positions are mostly fixed pixels, so a longer text or an additional row must be checked
 * against its neighbours. Areas are filled before the lines and texts that lie on them.
 */
#include "lanes/core/standard_pictures.h"

#include <string>

namespace lanes {
namespace {

// Left edge of the texts in a country's picture, and the inset of the rule line at both ends.
constexpr int kMargin = 12;  // pixels

// One country's heading and rule text. The strings are literals, so the pointers stay valid for
// the whole run; each entry of lines becomes one row of the picture, in this order.
struct CountryRule {
  Country country;
  const wchar_t* name;
  bool tableTransition;  // the half transition length comes from the radius, not from v and B
  std::vector<const wchar_t*> lines;
};

// The rules are read while the plug-in's resources are made, as it is loaded: they are
// made on first use, never before.
const std::vector<CountryRule>& rules() {
  // England and Slovenia share their rule.
  static const std::vector<const wchar_t*> kPerLaneFactors = {
    L"Verbreiterung je Fahrstreifen w = k / 2R:",
    L"Sattelzug k = 100, Lastzug 81, Reisebus 72,25, Lkw 64, Pkw 16",
    L"zwei Fahrzeuge begegnen sich: das erste und das letzte gew\u00e4hlte"};

  // The rule of each country as its lane dialog applies it: the vehicles its boxes
  // offer (lengths or factors), the widening of one curve and what is left out. n is
  // the number of driving lanes, B their width, R the radius.
  static const std::vector<CountryRule> kRules = {
    {Country::kGermany, L"Deutschland (DEU)", false,
     {L"Fahrzeugl\u00e4ngen m je Begegnungsfall (\u00e4ltere / neuere Richtlinien):",
      L"  1: 11,7 / 10,05   2: 10,0 / 9,11   3: 9,0 / 8,72",
      L"  4: 8,5 / 6,78     5: 8,0 / 6,6     6: 4,0 / 3,64",
      L"\u00e4ltere: e = m\u00b2 / 2R f\u00fcr R < 80 m, sonst e = R - sqrt(R\u00b2 - m\u00b2)",
      L"neuere: e = R - sqrt(R\u00b2 - m\u00b2) f\u00fcr R \u2264 30 m, sonst e = m\u00b2 / 2R",
      L"kurzer Bogen: e \u00b7 (\u03b1 / J)^(1/3) mit J = 2m / R, \u03b1 = L / R in gon",
      L"Summe unter 0,25 m (B \u2264 6 m) bzw. 0,5 m (B > 6 m) entf\u00e4llt"}},
    {Country::kAustria, L"\u00d6sterreich (A)", false,
     {L"Bemessungsfahrzeug Lv: Lastzug 9,77 m, Sattelzug 8,8 m, Bus 6,0 m",
      L"e0 = R - sqrt(R\u00b2 - Lv\u00b2) + 2,55 m je Fahrstreifen",
      L"w = k \u00b7 (n \u00b7 e0 - B) + 0,25 \u00b7 n, k nach Bogenwinkel und Lv / R",
      L"(w = n \u00b7 e0 - B + 0,25 \u00b7 n, solange e0 < B)",
      L"w unter 0,2 m entf\u00e4llt"}},
    {Country::kSwitzerland, L"Schweiz (CH)", true,
     {L"Fahrzeugl\u00e4ngen m je Begegnungsfall: 10,0   8,7   6,7   4,0",
      L"e = Ra - sqrt(Ra\u00b2 - m\u00b2), Ra = R + Breite der Gegenseite",
      L"Abminderung f\u00fcr kurze B\u00f6gen nach Bogenwinkel und m / Ra",
      L"e unter 0,1 m entf\u00e4llt"}},
    {Country::kEngland, L"England (ENG)", false, kPerLaneFactors},
    {Country::kSlovenia, L"Slowenien (SLO)", false, kPerLaneFactors},
    {Country::kSerbiaMontenegro, L"Serbien und Montenegro (SCG)", false,
     {L"Sattelzug w = sqrt(R\u00b2 + 20) + 64 / 2R - R", L"Reisebus w = 64 / 2R, Pkw w = 25 / 2R",
      L"Summe unter 0,2 m (B \u2264 6 m) bzw. 0,3 m (B > 6 m) entf\u00e4llt"}},
    {Country::kCroatia, L"Kroatien (HRV)", false,
     {L"Sattelzug w = 42 / R, Reisebus w = 32 / R, Pkw w = 10 / R",
      L"nur f\u00fcr R \u2265 45 m, oder R \u2265 20 m bei Bogenwinkel unter 90\u00b0",
      L"Summe unter 0,2 m (B \u2264 6 m) bzw. 0,3 m (B > 6 m) entf\u00e4llt"}},
    {Country::kHungary, L"Ungarn (HUN)", false,
     {L"w = 25 \u00b7 n / R f\u00fcr 3\u00b0 < \u03b3 \u2264 30\u00b0, sonst 50 \u00b7 n / R (\u03b3 < 180\u00b0)",
      L"nur f\u00fcr R \u2264 200 m; auf 0,25 m abgerundet"}},
    {Country::kPoland, L"Polen (POL)", false,
     {L"w = 40 \u00b7 n / R (Stra\u00dfenklasse bis 4), 30 \u00b7 n / R (bis 6)",
      L"auf 0,05 m aufgerundet; 0,2 m und weniger entf\u00e4llt"}},
    {Country::kRussia, L"Russland (RU)", false,
     {L"w nach Radius aus der Tabelle aro_razsru.dat, zwischen ihren",
      L"Radien linear, \u00fcber dem gr\u00f6\u00dften 0:",
      L"Pkw: Automobil, Reisebus: Medosna11-13, Lastzug: Medosna13-15,",
      L"Sattelzug: Medosna15-18, Stadtstra\u00dfen: City roads"}},
  };
  // The table lives until the program ends, so ruleOf can hand out pointers into it.
  return kRules;
}

// Searches by country rather than by position, because this table and countriesWithPicture are
// ordered differently. A country without a row gives null, which countryStandardPicture turns into
// an empty picture.
const CountryRule* ruleOf(Country country) {
  for (const CountryRule& r : rules())
    if (r.country == country) return &r;
  return nullptr;
}

// The lanes of both sides in a curve turning left: the inner side widened by e.
void drawCrossSection(PictureCanvas& c) {
  // The axis is at x = 224, the middle of the picture; y grows downwards, so the road box reaches
  // from 100 down to 114.
  constexpr int kAxis = kCountryPictureWidth / 2, kTop = 100, kBottom = 114;
  constexpr int kLane = 42;     // pixels of a 3.5 m lane
  constexpr int kWidening = 22;  // pixels of the inner side's widening
  c.text(kMargin, 46, L"Querschnitt im Bogen (Linkskurve)", kBlack);
  c.centredText(kAxis, 58, L"Achse", kBlack);
  c.line(kAxis, 68, kAxis, kBottom + 2, kBlack, 6);
  // The inner side is the left one: 224 - 84 - 22 = 118, against 224 + 84 = 308 on the outer side.
  // Only the inner edge moves when kWidening changes.
  const int innerEdge = kAxis - 2 * kLane - kWidening, outerEdge = kAxis + 2 * kLane;
  c.frame(innerEdge, kTop, outerEdge, kBottom, kBlack);
  // The axis (k = 0) already has its own longer dashes, and k = 2 would fall on the right edge of
  // the frame.
  for (int k : {-2, -1, 1}) c.line(kAxis + k * kLane, kTop, kAxis + k * kLane, kBottom, kBlack, 3);
  // The solid line at x = 140 is where the inner edge would be without widening; the strip from
  // 118 to 140 is the widening e.
  c.line(kAxis - 2 * kLane, kTop, kAxis - 2 * kLane, kBottom, kBlack);
  // Kept one pixel inside the strip on each side, so that the hatching does not run into its
  // border lines.
  c.hatch(innerEdge + 1, kTop + 1, kAxis - 2 * kLane - 1, kBottom - 1, 4, kBlack);
  // Lane widths above, the widening beside them.
  for (int k : {-2, -1, 0, 1}) {
    // The four lanes start at 140, 182, 224 and 266, each 42 pixels wide.
    const int x0 = kAxis + k * kLane;
    c.dimension(x0, 88, x0 + kLane, 88, kBlack);
    c.centredText(x0 + kLane / 2, 77, L"b", kBlack);
  }
  c.dimension(innerEdge, 88, kAxis - 2 * kLane, 88, kBlack);
  c.centredText(innerEdge + kWidening / 2, 77, L"e", kBlack);
  // Extension lines from the box up to y = 84, four pixels past the dimension lines at 88, so that
  // the arrows end on them.
  c.line(innerEdge, kTop, innerEdge, 84, kBlack);
  for (int k : {-2, -1, 0, 1, 2}) c.line(kAxis + k * kLane, kTop, kAxis + k * kLane, 84, kBlack);
  // Half the widening is taken off as well, so the label sits in the middle of the widened side:
  // 224 - 42 - 11 = 171, halfway between 118 and 224.
  c.centredText(kAxis - kLane - kWidening / 2, 120, L"links: innen", kBlack);
  c.centredText(kAxis + kLane, 120, L"rechts: au\u00dfen", kBlack);
  c.text(kMargin, 136, L"b Breite eines Fahrstreifens", kBlack);
  c.text(kMargin + 252, 136, L"e Verbreiterung", kBlack);
}

// The inner edge in plan, stretched along the stations: the widening runs in over
// half the transition length, holds along the arc and runs out again.
void drawRunIn(PictureCanvas& c, bool tableTransition) {
  // A smaller y is higher up, so the widened edge is drawn 30 pixels above the plain one.
  constexpr int kBase = 228, kWide = 198;  // y of the edge without and with the widening
  // The x positions must stay in ascending order. Both ramps are 70 pixels long (100 to 170 and
  // 290 to 360), as both stand for the same length L/2.
  constexpr int kStart = 20, kRampIn = 100, kArcIn = 170, kArcOut = 290, kRampOut = 360, kEnd = 428;
  c.text(kMargin, 168, L"Verbreiterung im Lageplan (Innenrand)", kBlack);
  // The dashed line runs over the full length first and the solid edge is drawn over it on the
  // straights. It stays visible from 100 to 360, where it shows the edge without widening.
  c.line(kStart, kBase, kEnd, kBase, kBlack, 4);
  c.line(kStart, kBase, kRampIn, kBase, kBlack);
  c.line(kRampIn, kBase, kArcIn, kWide, kBlack);
  c.line(kArcIn, kWide, kArcOut, kWide, kBlack);
  c.line(kArcOut, kWide, kRampOut, kBase, kBlack);
  c.line(kRampOut, kBase, kEnd, kBase, kBlack);
  // The marks reach down to y = 242, past the two L/2 dimensions at 238 that end on them.
  for (int x : {kRampIn, kArcIn, kArcOut, kRampOut}) c.line(x, kWide - 6, x, kBase + 14, kBlack, 2);
  c.dimension(kRampIn, kBase + 10, kArcIn, kBase + 10, kBlack);
  c.dimension(kArcOut, kBase + 10, kRampOut, kBase + 10, kBlack);
  c.centredText((kRampIn + kArcIn) / 2, kBase + 14, L"L/2", kBlack);
  c.centredText((kArcOut + kRampOut) / 2, kBase + 14, L"L/2", kBlack);
  // A vertical dimension between the plain and the widened edge, set 40 pixels into the arc so
  // that it stays clear of the ramp.
  c.dimension(kArcIn + 40, kWide, kArcIn + 40, kBase, kBlack);
  c.text(kArcIn + 46, kWide + 10, L"e", kBlack);
  c.centredText((kArcIn + kArcOut) / 2, kWide - 14, L"Bogen, Radius R", kBlack);
  c.centredText((kStart + kRampIn) / 2, kBase - 14, L"Gerade", kBlack);
  c.centredText((kRampOut + kEnd) / 2, kBase - 14, L"Gerade", kBlack);
  // The last text of this part: it starts at y = 256 and must end above the dividing line at 276.
  c.text(kMargin, 256,
         tableTransition ? L"L/2 nach dem Radius: 20 m (R < 10 m) bis 35,2 m (R > 45 m)"
                         : L"L/2 = 0,1 \u00b7 v \u00b7 B (v Geschwindigkeit in km/h) oder eingegeben",
         kBlack);
}

}  // namespace

// Each country listed here has a row in rules(). One added here without a row there would get an
// empty picture.
const std::vector<Country>& countriesWithPicture() {
  static const std::vector<Country> countries = {Country::kAustria,     Country::kGermany,          Country::kEngland,
                                                 Country::kCroatia,     Country::kHungary,          Country::kPoland,
                                                 Country::kRussia,      Country::kSerbiaMontenegro, Country::kSlovenia,
                                                 Country::kSwitzerland};
  return countries;
}

// Puts the picture together from top to bottom: title and country name, the cross section from y =
// 46, the run-in from 168 and the rule text below the line at 276.
Picture countryStandardPicture(Country country) {
  const CountryRule* rule = ruleOf(country);
  // No canvas is made in this case; the picture returned has width and height 0 and no pixels.
  if (!rule) return {};
  PictureCanvas c(kCountryPictureWidth, kCountryPictureHeight);
  c.centredText(kCountryPictureWidth / 2, 8, L"Kurvenverbreiterung", kBlack, 2);
  c.centredText(kCountryPictureWidth / 2, 28, rule->name, kBlack);
  drawCrossSection(c);
  drawRunIn(c, rule->tableTransition);
  c.line(kMargin, 276, kCountryPictureWidth - kMargin, 276, kBlack);
  c.text(kMargin, 284, L"Regel (n Fahrstreifen, B ihre Breite, R Radius):", kBlack);
  // The rows are 12 pixels apart. The longest rule, the German one, has seven, the last at y =
  // 370; an eighth would start at 382 and still fit, a ninth at 394 would run into the frame.
  // Across, a row holds (447 - 12) / 6 = 72 characters before it meets the right border.
  int y = 298;
  for (const wchar_t* line : rule->lines) {
    c.text(kMargin, y, line, kBlack);
    y += PictureCanvas::kLineHeight + 2;
  }
  // Corner coordinates belong to the frame, hence the - 1: the last column is 447, the last row
  // 399.
  c.frame(0, 0, kCountryPictureWidth - 1, kCountryPictureHeight - 1, kBlack);
  return c.take();
}

// Draws the category table from the top down; y follows the rows, and the notes and the second
// table below hang on its final value. Another entry in rows therefore moves them down by kRow,
// while the size of the picture stays fixed.
Picture slovenianCategoryPicture() {
  constexpr std::uint32_t kHeader = 0xC8DCF0, kGrid = 0x808080, kRoad = 0x404040, kVerge = 0x78A050;
  PictureCanvas c(kCategoryPictureSize, kCategoryPictureSize);
  c.centredText(kCategoryPictureSize / 2, 8, L"Stra\u00dfenkategorien", kBlack, 2);
  c.centredText(kCategoryPictureSize / 2, 28, L"Slowenien (SLO)", kBlack);
  // A road in its terrain: the verges, the carriageway and the grade Smax along it.
  c.fill(40, 50, 408, 70, kVerge);
  c.fill(80, 54, 368, 66, kRoad);
  c.line(224, 50, 224, 70, kWhite, 4);
  c.text(20, 76, L"Funktion und Kategorie der Stra\u00dfe und das Gel\u00e4nde (0 eben bis", kBlack);
  c.text(20, 88, L"3 gebirgig) geben Projektgeschwindigkeit Vp und L\u00e4ngsneigung Smax.", kBlack);

  // Design speeds in km/h by function, category and terrain.
  struct Row {
    int function, category;
    const wchar_t* speeds[4];
    const wchar_t* smax[4];
  };
  // The values are kept as text because they are only drawn, and so that "-" can stand in a cell
  // without a number.
  const Row rows[] = {
      {1, 1, {L"130", L"130", L"100", L"80"}, {L"3", L"4", L"5", L"6"}},
      {1, 2, {L"120", L"120", L"100", L"70"}, {L"3", L"5", L"6", L"7"}},
      {1, 3, {L"100", L"100", L"80", L"60"}, {L"4", L"6", L"7", L"8"}},
      {2, 1, {L"90", L"90", L"70", L"60"}, {L"4", L"6", L"7", L"8"}},
      {2, 2, {L"80", L"80", L"60", L"50"}, {L"5", L"8", L"10", L"12"}},
      {3, 1, {L"70", L"70", L"50", L"40"}, {L"5", L"8", L"10", L"12"}},
      {3, 2, {L"60", L"60", L"50", L"40"}, {L"6", L"10", L"12", L"15"}},
      {4, 1, {L"50", L"50", L"40", L"-"}, {L"6", L"10", L"12", L"15"}},
      {4, 2, {L"40", L"40", L"-", L"-"}, {L"-", L"-", L"-", L"-"}},
  };
  constexpr int kLeft = 20, kRow = 18, kTop = 112;
  // Eight borders make seven columns: function, category, four terrains and the grades. The
  // terrain t lies between kColumns[2 + t] and kColumns[3 + t], so terrain 0 is centred at (148 +
  // 196) / 2 = 172.
  constexpr int kColumns[] = {kLeft, 84, 148, 196, 244, 292, 340, 428};
  c.fill(kLeft, kTop, 428, kTop + 2 * kRow, kHeader);
  c.text(kLeft + 4, kTop + 5, L"Funktion", kBlack);
  c.text(88, kTop + 5, L"Kategorie", kBlack);
  // x = 244 is the middle of the four terrain columns together, which reach from 148 to 340.
  c.centredText(244, kTop + 5, L"Vp [km/h] im Gel\u00e4nde", kBlack);
  c.text(344, kTop + 5, L"Smax [%] im", kBlack);
  c.text(344, kTop + kRow + 5, L"Gel\u00e4nde 0-3", kBlack);
  for (int t = 0; t < 4; ++t) c.centredText((kColumns[2 + t] + kColumns[3 + t]) / 2, kTop + kRow + 5, std::to_wstring(t), kBlack);
  // The first row of values starts below the two heading rows, at 112 + 36 = 148.
  int y = kTop + 2 * kRow;
  for (const Row& r : rows) {
    c.centredText((kColumns[0] + kColumns[1]) / 2, y + 5, std::to_wstring(r.function), kBlack);
    c.centredText((kColumns[1] + kColumns[2]) / 2, y + 5, std::to_wstring(r.category), kBlack);
    for (int t = 0; t < 4; ++t) c.centredText((kColumns[2 + t] + kColumns[3 + t]) / 2, y + 5, r.speeds[t], kBlack);
    std::wstring grades;
    // The four grades share one column, joined with blanks: the first row gives "3 4 5 6".
    for (int t = 0; t < 4; ++t) grades += (t ? L" " : L"") + std::wstring(r.smax[t]);
    c.centredText((kColumns[6] + kColumns[7]) / 2, y + 5, grades, kBlack);
    y += kRow;
  }
  for (int row = 0; row <= 2 + static_cast<int>(std::size(rows)); ++row)
    if (row != 1) c.line(kLeft, kTop + row * kRow, 428, kTop + row * kRow, kGrid);
  // The terrain columns share their heading.
  for (int k = 0; k < static_cast<int>(std::size(kColumns)); ++k)
    c.line(kColumns[k], k >= 3 && k <= 5 ? kTop + kRow : kTop, kColumns[k], y, kGrid);
  c.text(kLeft, y + 14, L"Vp kann zwischen 30 und 130 km/h eingegeben werden; Rmin, Lmin,", kBlack);
  c.text(kLeft, y + 26, L"Rminkuppe und Rminwanne folgen linear zwischen den Zeilen:", kBlack);
  struct Interpolated {
    const wchar_t* name;
    int values[11];
  };
  // The value at one index belongs together in all three rows: Vp 50 goes with Rmin 75 and Lmin
  // 50. A speed can only be added to all three at once, together with the array size and the
  // loop's 11.
  const Interpolated table[] = {{L"Vp", {30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}},
                                {L"Rmin", {25, 45, 75, 125, 175, 250, 350, 450, 600, 750, 900}},
                                {L"Lmin", {20, 30, 40, 50, 60, 70, 90, 100, 110, 120, 130}}};
  int line = y + 44;
  for (const Interpolated& t : table) {
    c.text(kLeft, line, t.name, kBlack);
    for (int k = 0; k < 11; ++k) {
      const std::wstring v = std::to_wstring(t.values[k]);
      // Numbers are aligned at their right end, at 80 + 32 * k, so the digits of the three rows
      // stand below each other; the last column ends at 400.
      c.text(kLeft + 60 + k * 32 - PictureCanvas::textWidth(v), line, v, kBlack);
    }
    line += 12;
  }
  c.frame(0, 0, kCategoryPictureSize - 1, kCategoryPictureSize - 1, kGrid);
  return c.take();
}

// The scene follows the size asked for, but the texts keep their scale. The second has 36
// characters of 12 pixels, 432 in all, so a narrower picture loses both ends of it.
Picture productPicture(int width, int height) {
  constexpr std::uint32_t kSky = 0xDCE8F4, kGround = 0x8CB464, kRoad = 0x505050, kMarking = 0xF0F0F0;
  PictureCanvas c(width, height, kSky);
  const int horizon = height / 2;
  c.fill(0, horizon, width - 1, height - 1, kGround);
  // A road running to the horizon, its edges meeting at the middle.
  const int middle = width / 2;
  for (int y = horizon; y < height; ++y) {
    // The half width grows in proportion to the distance below the horizon, and the 2 keeps the
    // road visible at its far end. At 400 x 300 the horizon is row 150: half is 2 there and 149 *
    // 400 / 300 + 2 = 200 in the last row, which spans the whole width.
    const int half = (y - horizon) * width / (2 * (height - horizon)) + 2;
    c.line(middle - half, y, middle + half, y, kRoad);
    // Twelve rows with the marking alternate with twelve without. Its half width is a fortieth of
    // the road's, rounded down: 0 near the horizon, 5 where half is 200.
    if ((y - horizon) / 12 % 2 == 0) c.line(middle - half / 40, y, middle + half / 40, y, kMarking);
  }
  // The second line starts 56 pixels lower because the first, at scale 6, has letters 7 * 6 = 42
  // pixels high.
  c.centredText(middle, horizon / 3, L"VELM", kBlack, 6);
  c.centredText(middle, horizon / 3 + 56, L"Stra\u00dfe, Fahrstreifen, Erdbau und REB", kBlack, 2);
  return c.take();
}

}  // namespace lanes
