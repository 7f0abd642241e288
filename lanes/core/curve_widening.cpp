/*
 * Finds the widening of a curve by picking vehicles from a bit mask, working out a value from
 * formulas or tables and sharing it between the two sides. curveWidening is the entry and chooses
 * the rule by country. The sign of the radius only tells the inner side from the outer one; the
 * formulas use its absolute value. Reductions for short curves come before the lower limits, which
 * turn small results into zero. The Russian rule reads a table that parseRuWideningTable fills,
 * because its lookup depends on descending keys.
 */
#include "lanes/core/curve_widening.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace lanes {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A half turn is 200 gon, the unit of the table rows.
double toGon(double radians) { return radians * 200.0 / kPi; }
double toDegrees(double radians) { return radians * 180.0 / kPi; }

// Reduction factors of the Austrian rule; rows 0 to 300 gon of central angle in steps of
// 20, columns Lv / R = 0.1 to 1.0.
constexpr std::array<std::array<double, 10>, 16> kTableA = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0.91, 0.6, 0.29, 0.12, 0.07, 0.04, 0.03, 0.02, 0.01, 0.01},
    {1, 0.9, 0.74, 0.55, 0.38, 0.25, 0.16, 0.1, 0.07, 0.04},
    {1, 0.98, 0.9, 0.77, 0.65, 0.51, 0.39, 0.28, 0.19, 0.1},
    {1, 1, 0.96, 0.9, 0.8, 0.69, 0.57, 0.45, 0.33, 0.18},
    {1, 1, 0.99, 0.95, 0.88, 0.8, 0.7, 0.59, 0.45, 0.27},
    {1, 1, 1, 0.97, 0.94, 0.87, 0.78, 0.68, 0.55, 0.34},
    {1, 1, 1, 0.99, 0.96, 0.91, 0.85, 0.75, 0.64, 0.4},
    {1, 1, 1, 1, 0.98, 0.94, 0.89, 0.8, 0.7, 0.45},
    {1, 1, 1, 1, 0.99, 0.96, 0.92, 0.85, 0.75, 0.5},
    {1, 1, 1, 1, 1, 0.98, 0.94, 0.88, 0.79, 0.53},
    {1, 1, 1, 1, 1, 0.99, 0.96, 0.9, 0.82, 0.56},
    {1, 1, 1, 1, 1, 1, 0.97, 0.93, 0.85, 0.59},
    {1, 1, 1, 1, 1, 1, 0.99, 0.94, 0.87, 0.62},
    {1, 1, 1, 1, 1, 1, 0.99, 0.95, 0.89, 0.64},
    {1, 1, 1, 1, 1, 1, 1, 0.97, 0.9, 0.66},
}};

// Reduction factors of the Swiss rule; rows 0 to 200 gon in steps of 10, columns q =
// vehicle length / radius as in kTableChColumns.
constexpr std::array<double, 13> kTableChColumns = {0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.40,
                                                    0.50, 0.60, 0.70, 0.80, 0.90, 1.00};
constexpr std::array<std::array<double, 13>, 21> kTableCh = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0.91, 0.58, 0.3, 0.13, 0.07, 0.04, 0.02, 0.01, 0, 0, 0, 0, 0},
    {1, 0.92, 0.75, 0.59, 0.43, 0.3, 0.13, 0.07, 0.04, 0.03, 0.02, 0.01, 0.01},
    {1, 0.98, 0.91, 0.8, 0.68, 0.57, 0.36, 0.2, 0.11, 0.07, 0.04, 0.03, 0.02},
    {1, 1, 0.97, 0.91, 0.83, 0.74, 0.56, 0.4, 0.26, 0.16, 0.1, 0.07, 0.04},
    {1, 1, 0.99, 0.96, 0.91, 0.84, 0.7, 0.54, 0.41, 0.28, 0.18, 0.12, 0.07},
    {1, 1, 1, 0.98, 0.94, 0.9, 0.78, 0.66, 0.53, 0.4, 0.28, 0.18, 0.12},
    {1, 1, 1, 0.99, 0.97, 0.94, 0.85, 0.74, 0.62, 0.49, 0.37, 0.27, 0.16},
    {1, 1, 1, 1, 0.98, 0.96, 0.9, 0.8, 0.69, 0.57, 0.45, 0.34, 0.22},
    {1, 1, 1, 1, 0.99, 0.98, 0.93, 0.85, 0.75, 0.64, 0.53, 0.4, 0.27},
    {1, 1, 1, 1, 1, 0.99, 0.95, 0.88, 0.8, 0.7, 0.58, 0.46, 0.33},
    {1, 1, 1, 1, 1, 1, 0.96, 0.91, 0.84, 0.75, 0.64, 0.51, 0.36},
    {1, 1, 1, 1, 1, 1, 0.97, 0.93, 0.87, 0.78, 0.67, 0.55, 0.4},
    {1, 1, 1, 1, 1, 1, 0.98, 0.95, 0.89, 0.82, 0.72, 0.6, 0.44},
    {1, 1, 1, 1, 1, 1, 0.99, 0.96, 0.91, 0.85, 0.75, 0.64, 0.47},
    {1, 1, 1, 1, 1, 1, 1, 0.97, 0.93, 0.87, 0.78, 0.66, 0.49},
    {1, 1, 1, 1, 1, 1, 1, 0.98, 0.94, 0.89, 0.81, 0.69, 0.52},
    {1, 1, 1, 1, 1, 1, 1, 0.98, 0.95, 0.9, 0.83, 0.72, 0.54},
    {1, 1, 1, 1, 1, 1, 1, 0.99, 0.96, 0.92, 0.85, 0.74, 0.56},
    {1, 1, 1, 1, 1, 1, 1, 0.99, 0.97, 0.94, 0.87, 0.76, 0.58},
    {1, 1, 1, 1, 1, 1, 1, 0.99, 0.98, 0.95, 0.88, 0.78, 0.59},
}};

// t is not limited here, so callers clamp it where extrapolation must not happen.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Linear in the angle between two rows; beyond the last row the last row holds.
template <size_t Rows, size_t Cols>
double tableAt(const std::array<std::array<double, Cols>, Rows>& table, double angle, double rowStep, int row,
               int col) {
  // The caller picks the row and the angle only sets the share of the next one: angle 50 with step
  // 20 and row 2 gives t = 0.5, halfway between rows 2 and 3.
  row = std::clamp(row, 0, int(Rows) - 1);
  col = std::clamp(col, 0, int(Cols) - 1);
  if (row + 1 >= int(Rows)) return table[Rows - 1][col];
  double t = std::clamp((angle - row * rowStep) / rowStep, 0.0, 1.0);
  return lerp(table[row][col], table[row + 1][col], t);
}

// Vehicles picked from the mask in bit order.
struct VehiclePair {
  // -1 means no vehicle; it must not reach an array index, so callers test any() first.
  int first = -1, second = -1;
  bool any() const { return first >= 0; }
};

enum class SecondVehicle { SecondSelected, LastSelected };

// With bits 0, 1 and 3 set, SecondSelected gives 0 and 1, while LastSelected gives 0 and 3. A
// single vehicle fills both places, so the second index is valid whenever the first one is.
VehiclePair pickVehicles(int mask, int bitCount, SecondVehicle rule) {
  VehiclePair pair;
  for (int bit = 0; bit < bitCount; ++bit) {
    if (!(mask & (1 << bit))) continue;
    if (pair.first < 0) {
      pair.first = bit;
    } else if (rule == SecondVehicle::LastSelected || pair.second < 0) {
      pair.second = bit;
    }
  }
  if (pair.second < 0) pair.second = pair.first;
  return pair;
}

int distributionMode(int mask) { return (mask >> 16) & 0xFF; }

// Two per-lane widenings: vehicle 1 serves the side with more driving lanes.
CurveWideningResult combine(double R, double w1, double w2, int nLeft, int nRight, int mode) {
  CurveWideningResult r;
  // With 2 lanes left, 1 right, w1 = 0.5 and w2 = 0.3 the total is 2 * 0.5 + 1 * 0.3 = 1.3 m. Mode
  // 1 then gives 0.65 m to each side, the default all 1.3 m to the inner side.
  double total = nLeft >= nRight ? nLeft * w1 + nRight * w2 : nRight * w1 + nLeft * w2;
  switch (mode) {
    case 1:
      r.left = r.right = total / 2;
      break;
    case 2:
      r.left = nLeft * w1;
      r.right = nRight * w2;
      r.extra = total;
      break;
    default:
      (R > 0 ? r.left : r.right) = total;
      break;
  }
  return r;
}

// One widening value: mode 0 to the inner side, otherwise half to each side.
CurveWideningResult toInnerOrHalves(double R, double w, int mode) {
  CurveWideningResult r;
  if (mode == 0)
    (R > 0 ? r.left : r.right) = w;
  else
    r.left = r.right = w / 2;
  return r;
}

// The limit is tested on both sides together, and a result that fails is dropped whole rather than
// raised to the limit. W is the width of all driving lanes; exactly 6.0 still counts as narrow.
// `inclusive` decides whether a sum equal to the limit is dropped.
CurveWideningResult applyLowerLimit(CurveWideningResult r, double W, double narrowLimit, double wideLimit,
                                    bool inclusive) {
  double sum = r.left + r.right;
  double limit = W <= 6.0 ? narrowLimit : wideLimit;
  if (inclusive ? sum <= limit : sum < limit) return {};
  return r;
}

// `bit` indexes the arrays unchecked: 0 to 4 for Slovenia and England, 0 to 2 for the others. The
// bit count that curveWidening passes to pickVehicles keeps it in range. Slovenia with bit 0 and R
// = 100 gives 100 / 200 = 0.5 m.
double perLaneByFormula(Country standard, int bit, double R) {
  if (standard == Country::kSlovenia || standard == Country::kEngland) {
    static const double k[] = {100, 81, 72.25, 64, 16};
    return k[bit] / (2 * R);
  }
  if (standard == Country::kSerbiaMontenegro) {
    // The root exceeds R by about 10 / R, so at R = 100 the value is roughly 0.10 + 0.32 = 0.42 m.
    if (bit == 0) return std::sqrt(R * R + 20) + 64 / (2 * R) - R;
    return (bit == 1 ? 64.0 : 25.0) / (2 * R);
  }
  static const double hrv[] = {42, 32, 10};  // "HRV"
  return hrv[bit] / R;
}

CurveWideningResult austrian(double Rs, double L, int mask, double W, int n, int mode) {
  static const double lengths[] = {9.77, 8.8, 6.0};
  const double R = std::fabs(Rs);
  // Only the lowest of the three bits counts; further selected vehicles are ignored.
  int bit = mask & 1 ? 0 : mask & 2 ? 1 : mask & 4 ? 2 : -1;
  if (bit < 0) return {};
  const double Lv = lengths[bit];
  double k = 1.0;
  // A length of 0 stands for a curve known only by its radius, so the factor stays at 1.
  if (L > 0.1) {
    double r = Lv / R, alpha = toGon(L / R);
    // The caps of 14 and 8 leave a next row and a next column to interpolate towards; beyond 300
    // gon the clamp in tableAt settles on the last row. For a ratio of 0.22, j is 1 (the column
    // for 0.2) and the share of the next column is 0.2.
    int i = std::min(int(alpha / 20), 14);
    int j = r < 0.1 ? 0 : std::min(int(10 * r) - 1, 8);
    if (r >= 0.1 && r <= 1.0) {
      double a = tableAt(kTableA, alpha, 20, i, j), b = tableAt(kTableA, alpha, 20, i, j + 1);
      k = lerp(a, b, std::clamp((r - (j + 1) * 0.1) / 0.1, 0.0, 1.0));
    } else {
      k = tableAt(kTableA, alpha, 20, i, j);
    }
  }
  // With R below the vehicle length the root would be taken of a negative number. This also
  // discards the ratios above 1 that the table does not cover.
  if (R * R <= Lv * Lv) return {};
  double e0 = R - std::sqrt(R * R - Lv * Lv) + 2.55;
  double w = e0 < W ? n * e0 - W + 0.25 * n : k * (n * e0 - W) + 0.25 * n;
  // Also catches negative values, which arise when the lanes are already wide enough: two lanes of
  // 6 m in all, length 8.8 and R = 500 give about -0.25 m.
  if (w < 0.2) return {};
  return toInnerOrHalves(Rs, w, mode);
}

CurveWideningResult german(double Rs, double L, int mask, double W, int nLeft, int nRight, bool newer) {
  static const double older[] = {11.7, 10.0, 9.0, 8.5, 8.0, 4.0};
  static const double newerLengths[] = {10.05, 9.11, 8.72, 6.78, 6.6, 3.64};
  const double* lengths = newer ? newerLengths : older;
  VehiclePair pair = pickVehicles(mask, 6, SecondVehicle::SecondSelected);
  if (!pair.any()) return {};
  const double R = std::fabs(Rs);
  auto perLane = [&](double m) {
    double e;
    // The two guideline sets switch in opposite directions: the newer one uses the exact form on
    // small radii, the older one on large ones. For m = 10, the older set gives 0.501 m at R = 100
    // by the root and 1.0 m at R = 50 by the approximation.
    bool exact = newer ? R <= 30 : R >= 80;
    if (exact)
      e = R * R > m * m ? R - std::sqrt(R * R - m * m) : 0.0;  // no real root: no widening
    else
      e = m * m / (2 * R);
    // R cancels in alpha / J, leaving L / (2 * m), so curves shorter than twice m are reduced.
    // With m = 10 and L = 2.5 the ratio is 0.125 and its cube root halves the value. L = 0 means
    // no reduction.
    double J = toGon(2 * m / R), alpha = toGon(L / R);
    if (J > alpha && alpha > 0) e *= std::cbrt(alpha / J);
    return e;
  };
  CurveWideningResult r = combine(Rs, perLane(lengths[pair.first]), perLane(lengths[pair.second]), nLeft,
                                  nRight, distributionMode(mask));
  // A sum exactly at the limit is kept here.
  return applyLowerLimit(r, W, 0.25, 0.5, false);
}

// A Swiss vehicle's widening on radius Rv, reduced on short curves.
double swissVehicle(double Rv, double m, double L, double phi) {
  // Beyond this test the root is real and the division by Rv cannot meet zero.
  if (Rv * Rv <= m * m) return 0.0;
  double e = Rv - std::sqrt(Rv * Rv - m * m);
  double q = m / Rv, alpha = toGon(L / Rv + phi);
  // Long curves take the full value; the table is consulted only while the angle, spirals
  // included, is below 5.5 times the arc sine of q.
  if (L > 0.1 && alpha < 5.5 * toGon(std::asin(std::min(q, 1.0)))) {
    int i = std::min(int(alpha / 10), 19);
    // Columns are 0.05 apart up to 0.30 and 0.1 apart after it, hence two formulas. q = 0.22 gives
    // column 3 (0.20) and a share of 0.4; q = 0.45 gives column 6 (0.40) and a share of 0.5. The
    // cap of 11 keeps j + 1 inside the table.
    int j = std::clamp(q < 0.3 ? int(20 * q) - 1 : int(10 * q) + 2, 0, 11);
    double k;
    if (q >= 0.05 && q <= 1.0) {
      double a = tableAt(kTableCh, alpha, 10, i, j), b = tableAt(kTableCh, alpha, 10, i, j + 1);
      double q0 = kTableChColumns[j], q1 = kTableChColumns[j + 1];
      k = lerp(a, b, std::clamp((q - q0) / (q1 - q0), 0.0, 1.0));
    } else {
      k = tableAt(kTableCh, alpha, 10, i, j);
    }
    e *= k;
  }
  // Each vehicle is cut off on its own, before the two values are added.
  return e < 0.1 ? 0.0 : e;
}

CurveWideningResult swiss(double Rs, double L, double phi, int mask, double widthLeft, double widthRight) {
  static const double lengths[] = {10.0, 8.7, 6.7, 4.0};
  VehiclePair pair = pickVehicles(mask, 4, SecondVehicle::SecondSelected);
  if (!pair.any()) return {};
  const double R = std::fabs(Rs);
  // The outer vehicle comes first, on the radius enlarged by the outer side's width, because the
  // inner one runs on R less that result. With R = 50, an outer width of 3, both lengths 10 and L
  // = 0, e2 is 0.952 on radius 53 and e1 is 1.030 on 49.048. The sum of 1.982 m goes to the inner
  // side whatever the distribution mode.
  double Ro = R + (Rs > 0 ? widthRight : widthLeft);
  double e2 = swissVehicle(Ro, lengths[pair.second], L, phi);
  double e1 = swissVehicle(R - e2, lengths[pair.first], L, phi);
  CurveWideningResult r;
  (Rs > 0 ? r.left : r.right) = e1 + e2;
  return r;
}

CurveWideningResult czech(double Rs, double widthLeft, double widthRight, int nLeft, int nRight, int mode) {
  // The table holds values for one lane per side, so wider roads get none.
  if (nLeft > 1 || nRight > 1) return {};
  const double R = std::fabs(Rs);
  int band = R >= 250.001 ? -1 : R >= 200 ? 4 : R >= 170 ? 3 : R >= 141 ? 2 : (R >= 110 && R < 125) ? 0 : 1;
  static const double values[5][3] = {
      {0.70, 0.45, 0.40}, {0.65, 0.40, 0.35}, {0.60, 0.35, 0.30}, {0.55, 0.30, 0.25}, {0.50, 0.25, 0.20}};
  // Matches the side's width to a column with a small tolerance; widths between the columns get
  // nothing. At R = 180 the band is 3, so a 3.00 m lane takes 0.30 m, and two such lanes in mode 0
  // put 0.60 m on the inner side.
  auto side = [&](double width) {
    if (band < 0) return 0.0;
    if (std::fabs(width - 2.75) <= 0.01) return values[band][0];
    if (std::fabs(width - 3.00) <= 0.01) return values[band][1];
    if (width > 3.24 && width < 3.51) return values[band][2];
    return 0.0;
  };
  CurveWideningResult r;
  double left = side(widthLeft), right = side(widthRight);
  if (mode == 0) {
    (Rs > 0 ? r.left : r.right) = left + right;
  } else {
    r.left = left;
    r.right = right;
  }
  return r;
}

double russianValue(const RuWideningTable* table, int mask, double R) {
  if (!table) return 0.0;
  int low = mask & 0xFF;
  // A road class overrides the vehicles and selects the last section. Otherwise the mask must
  // equal one bit exactly; a combination such as 6 falls back to section 0.
  int section = ((mask >> 8) & 0xFF) ? 4 : low == 2 ? 1 : low == 4 ? 2 : low == 8 ? 3 : 0;
  const auto& pairs = table->sections[section];
  size_t i = 0;
  while (i < pairs.size() && !(pairs[i].first < R)) ++i;
  // R is at or below the smallest key, so the last value holds.
  if (i == pairs.size()) return pairs.empty() ? 0.0 : pairs.back().second;
  // R is above the largest key: the curve is flat enough to need no widening.
  if (i == 0) return 0.0;
  const auto& hi = pairs[i - 1];
  const auto& lo = pairs[i];
  if (hi.first == lo.first) return lo.second;
  // With pairs (100, 0.5) and (50, 0.9), R = 75 lies halfway and gives 0.7 m.
  return lerp(lo.second, hi.second, (R - lo.first) / (hi.first - lo.first));
}

}  // namespace

RuWideningTable parseRuWideningTable(std::string_view bytes) {
  RuWideningTable table;
  int section = 0;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(pos, end - pos));
    pos = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    size_t open = line.find('[');
    if (open != std::string::npos) {
      size_t close = line.find(']', open + 1);
      std::string name = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
      // An unknown name leaves the current section in force, so its pairs join the section before
      // it. Narrowing character by character works because the names are plain ASCII.
      for (int s = 0; s < 5; ++s) {
        std::wstring wide(RuWideningTable::kSectionNames[s]);
        if (std::string(wide.begin(), wide.end()) == name) section = s;
      }
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // atof yields 0 for text that is no number, so such a line still adds a pair.
    double key = std::atof(line.substr(0, eq).c_str());
    double value = std::atof(line.substr(eq + 1).c_str());
    auto& pairs = table.sections[section];
    // Inserting in place keeps the descending order russianValue scans by, whatever the order of
    // the lines.
    auto at = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first < key; });
    pairs.insert(at, {key, value});
  }
  return table;
}

CurveWideningResult curveWidening(double Rs, double L, double phi, int vehicleMask, double widthLeft,
                                  double widthRight, int nLeft, int nRight, const WideningRules& rules) {
  const Country s = rules.standard;
  const double R = std::fabs(Rs), W = widthLeft + widthRight;
  const int n = nLeft + nRight, mode = distributionMode(vehicleMask);
  // Every rule below may divide by R.
  if (R <= 0) return {};

  const bool serbianOrCroatian = s == Country::kSerbiaMontenegro || s == Country::kCroatia;
  if (s == Country::kSlovenia || s == Country::kEngland || serbianOrCroatian) {
    // Radii from 20 to 45 m count only while the curve turns less than 90 degrees: at R = 30 a
    // length of 40 m (76 degrees) passes, 50 m (95 degrees) does not.
    if (s == Country::kCroatia && !(R >= 45 || (R >= 20 && toDegrees(L / R) < 90))) return {};
    int bits = serbianOrCroatian ? 3 : 5;
    VehiclePair pair = pickVehicles(vehicleMask, bits, SecondVehicle::LastSelected);
    if (!pair.any()) return {};
    CurveWideningResult r = combine(Rs, perLaneByFormula(s, pair.first, R), perLaneByFormula(s, pair.second, R),
                                    nLeft, nRight, mode);
    if (serbianOrCroatian) r = applyLowerLimit(r, W, 0.2, 0.3, true);
    return r;
  }
  if (s == Country::kAustria) return austrian(Rs, L, vehicleMask, W, n, mode);
  if (s == Country::kGermany) {
    if (rules.guideline == GermanGuideline::kOther) return {};
    return german(Rs, L, vehicleMask, W, nLeft, nRight, rules.guideline == GermanGuideline::kNewer);
  }
  if (s == Country::kSwitzerland) return swiss(Rs, L, phi, vehicleMask, widthLeft, widthRight);
  if (s == Country::kHungary) {
    if (R > 200) return {};
    double gamma = toDegrees(L / R), w = 0;
    if (gamma > 3 && gamma <= 30)
      w = 25.0 * n / R;
    else if (gamma < 180)
      w = 50.0 * n / R;
    // Rounds down to quarter metres: two lanes at R = 150 and 20 degrees give 0.333, then 0.25 m.
    w = std::trunc(4 * w) / 4;
    return toInnerOrHalves(Rs, w, mode);
  }
  if (s == Country::kCzechRepublic) return czech(Rs, widthLeft, widthRight, nLeft, nRight, mode);
  if (s == Country::kRussia) return toInnerOrHalves(Rs, russianValue(rules.ruTable, vehicleMask, R), mode);
  if (s == Country::kPoland) {
    // The class stays in its shifted position, so 0x400 and 0x600 stand for the class numbers 4
    // and 6.
    int roadClass = vehicleMask & 0xFF00;
    double w = roadClass <= 0x400 ? 40.0 * n / R : roadClass <= 0x600 ? 30.0 * n / R : 0.0;
    // Rounds up to steps of 0.05 m; adding 0.999 instead of 1 leaves exact steps alone. Two lanes
    // at R = 300 in the first group give 0.267, then 0.30 m; at R = 400 they give 0.20, which the
    // next line drops.
    w = std::trunc(20 * w + 0.999) / 20;
    if (w <= 0.2) w = 0;
    return toInnerOrHalves(Rs, w, mode);
  }
  return {};
}

}  // namespace lanes
