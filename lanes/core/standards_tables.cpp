/*
 * Reads numbers out of record texts and fills a record's design parameters from constant tables
 * for Germany, Austria and Switzerland. Each fill function clears fields 9 to 18, picks a row by
 * category, speed or both, and copies its texts through Params. Speeds are compared as text, so
 * the speed lists offered to the user and the table rows must spell them alike: "80.0" finds no
 * row. Categories are plain list positions, which ties the order of the lists to the index ranges
 * tested in the functions.
 */
#include "lanes/core/standards_tables.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "text/trim.h"

namespace lanes {

namespace {

// The text from its first non-blank character on, with what is not ASCII as '?' (no
// number has such a character).
std::string asciiFromFirstNonBlank(const CString& text) {
  std::string narrow;
  // A bare cast would keep only the low byte, so U+0135 could turn into the digit '5'.
  for (wchar_t c : TrimmedLeft(text.view())) narrow += (c < 128) ? static_cast<char>(c) : '?';
  return narrow;
}

}  // namespace

double recordNumber(const CString& text) {
  const std::string narrow = asciiFromFirstNonBlank(text);
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
  // Parsing stops at the first character that does not fit, so "12.5 m" reads as 12.5 and "4,5" as
  // 4. A leading plus sign is not accepted and gives 0. The parser also takes "inf" and "nan",
  // which the finite test turns into 0.
  return ec == std::errc() && std::isfinite(v) ? v : 0.0;
}

int recordInteger(const CString& text) {
  const std::string narrow = asciiFromFirstNonBlank(text);
  int v = 0;
  const auto [ptr, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
  // Reads only the leading digits, so "80.5" gives 80; a value too large for int gives 0.
  return ec == std::errc() ? v : 0;
}

namespace {

// Writes the given texts into the parameter fields; null leaves a field as it is.
struct Params {
  // The fill functions set these members by position, so reordering them, or inserting one, would
  // silently send values to the wrong fields.
  const wchar_t* Lmin = nullptr;
  const wchar_t* Rmin = nullptr;
  const wchar_t* Amin = nullptr;
  const wchar_t* Smax = nullptr;
  const wchar_t* Rminconv = nullptr;
  const wchar_t* Rminconc = nullptr;
  const wchar_t* Lrmin = nullptr;
  const wchar_t* Llmin = nullptr;
  const wchar_t* Llmax = nullptr;
  const wchar_t* Smin = nullptr;

  void writeTo(tdesignstd& r) const {
    const std::pair<int, const wchar_t*> all[] = {{kLmin, Lmin},         {kRmin, Rmin},         {kAmin, Amin},
                                                  {kSmax, Smax},         {kRminconv, Rminconv}, {kRminconc, Rminconc},
                                                  {kLrmin, Lrmin},       {kLlmin, Llmin},       {kLlmax, Llmax},
                                                  {kSmin, Smin}};
    // Only null is skipped. An empty text is written and leaves the field empty, which is how a
    // table cell without a value stays undefined.
    for (const auto& [f, v] : all)
      if (v) r[f] = v;
  }
};

const std::vector<CategoryChoice> kGermanOlder = {
    {L"A I", {L"120", L"100", L"90", L"80"}},   {L"A II", {L"100", L"90", L"80", L"70"}},
    {L"A III", {L"90", L"80", L"70", L"60"}},   {L"A IV", {L"70", L"60", L"50"}},
    {L"A V", {L"50"}},                          {L"B I", {L"100", L"90", L"80", L"70"}},
    {L"B II", {L"80", L"70", L"60"}},           {L"B III", {L"70", L"60", L"50"}},
    {L"B IV", {L"60", L"50"}},                  {L"C II", {L"70", L"60", L"50", L"40"}},
    {L"C III", {L"70", L"60", L"50", L"40"}},   {L"C IV", {L"50", L"40"}},
    {L"D III", {L"70", L"60", L"50", L"40"}},   {L"D IV", {L"70", L"60", L"50", L"40"}},
    {L"D V", {L"70", L"60", L"50", L"40"}},     {L"E IV", {L"70", L"60", L"50", L"40"}},
    {L"E V", {L"70", L"60", L"50", L"40"}},     {L"E VI", {L"70", L"60", L"50", L"40"}},
};

// Positions 0 to 3 also index the rows of kEka; 4 to 6 are handled one by one in
// fillGermanParameters.
const std::vector<CategoryChoice> kGermanNewer = {
    {L"EKA 1A", {L"130"}},          {L"EKA 1B", {L"120"}},          {L"EKA 2", {L"120"}},
    {L"EKA 3", {L"80"}},            {L"VS II, VS III", {L"70", L"50"}}, {L"HS III, HS IV", {L"70", L"50"}},
    {L"ES IV, ES V", {L"50", L"30"}},
};

// Older set, categories A I to B II, by speed. "" is a value the row does not give.
struct OlderAB {
  const wchar_t* speed;
  const wchar_t *Rmin, *Lrmin, *Amin, *Rminconv, *Rminconc, *SmaxA, *LlmaxA, *SmaxB;
};
constexpr OlderAB kOlderAB[] = {
    {L"120", L"720", L"65", L"240", L"16000", L"8800", L"4", L"2400", L""},
    {L"100", L"450", L"55", L"150", L"8300", L"3800", L"4.5", L"2000", L"5"},
    {L"90", L"340", L"50", L"110", L"5700", L"2400", L"5", L"1800", L"6"},
    {L"80", L"250", L"45", L"80", L"4400", L"1300", L"6", L"1600", L"7"},
    {L"70", L"180", L"40", L"60", L"3150", L"1000", L"7", L"1400", L"8"},
    {L"60", L"120", L"35", L"40", L"2400", L"750", L"8", L"1200", L"10"},
    {L"50", L"80", L"30", L"30", L"1400", L"500", L"9", L"", L"12"},
};

// Older set, categories B III to C IV, by speed.
struct OlderBC {
  // Here B and C differ in Rmin and Smax. The row for 40 has no B values because the lists of B
  // III and B IV end at 50.
  const wchar_t* speed;
  const wchar_t *RminB, *RminC, *Amin, *Rminconv, *Rminconc, *SmaxB, *SmaxC;
};
constexpr OlderBC kOlderBC[] = {
    {L"70", L"190", L"200", L"90", L"2200", L"1200", L"6", L"5"},
    {L"60", L"125", L"130", L"70", L"1800", L"900", L"7", L"6"},
    {L"50", L"80", L"80", L"50", L"900", L"500", L"8", L"7"},
    {L"40", L"", L"45", L"30", L"450", L"250", L"", L"8"},
};

// The row is the category, not the speed, since each of these categories offers a single speed.
constexpr const wchar_t* kEka[4][9] = {
    // Rmin, Lrmin, Amin, Smax, Rminconv, Rminconc, Llmin, Llmax, Smin
    {L"900", L"75", L"300", L"4", L"13000", L"8800", L"400.0", L"2000.0", L"1"},
    {L"720", L"75", L"240", L"4.5", L"10000", L"5700", L"400.0", L"2000.0", L"1"},
    {L"470", L"55", L"160", L"4.5", L"5000", L"4000", L"400.0", L"2000.0", L"1"},
    {L"280", L"55", L"90", L"6", L"3000", L"2600", L"400.0", L"2000.0", L"1"},
};

}  // namespace

const std::vector<CategoryChoice>& germanCategories(int set) { return set == 1 ? kGermanNewer : kGermanOlder; }

int germanGuidelineMessage(int set, int category) {
  if (set == 1) {
    if (category >= 0 && category <= 3) return 65018;
    if (category >= 4 && category <= 6) return 65019;
    return 0;
  }
  if (category >= 0 && category <= 6) return 65004;
  if (category >= 7 && category <= 11) return 65012;
  if (category >= 12 && category <= 17) return 65013;
  return 0;
}

// Clearing first keeps values of an earlier choice from surviving where the new row has none.
void fillGermanParameters(tdesignstd& record, int set, int category, const CString& speed) {
  record.clearParameters();
  if (set == 1) {
    if (category >= 0 && category <= 3) {
      const auto& e = kEka[category];
      // The columns are not in Params order: Lrmin is column 1 but the seventh member. Category 1
      // gets Rmin 720, Amin 240, Smax 4.5, Rminconv 10000, Rminconc 5700, Lrmin 75, Llmin 400.0,
      // Llmax 2000.0 and Smin 1, whatever the speed.
      Params{nullptr, e[0], e[2], e[3], e[4], e[5], e[1], e[6], e[7], e[8]}.writeTo(record);
    } else if (category == 4 || category == 5) {
      // Written for whatever speed is passed; the rows below leave Smin null and so keep it.
      record[kSmin] = L"0.7";
      if (speed == L"70") Params{nullptr, L"190", L"90", L"6", L"2200", L"1200"}.writeTo(record);
      if (speed == L"50") Params{nullptr, L"80", L"50", L"8", L"900", L"500"}.writeTo(record);
    } else if (category == 6) {
      // The speed plays no part here: 50 and 30 get the same values, and Amin and Smin stay empty.
      Params{nullptr, L"10", nullptr, L"8", L"250", L"150"}.writeTo(record);
    }
    return;
  }
  // Set before the row search, so it stays even when no row matches. Categories 12 to 17 get no
  // Smin.
  if (category >= 0 && category <= 11) record[kSmin] = L"1";
  if (category >= 0 && category <= 6) {
    const bool a = category <= 4;
    for (const OlderAB& row : kOlderAB) {
      if (speed != row.speed) continue;
      Params p;
      p.Rmin = row.Rmin;
      p.Lrmin = row.Lrmin;
      p.Amin = row.Amin;
      p.Rminconv = row.Rminconv;
      p.Rminconc = row.Rminconc;
      p.Smax = a ? row.SmaxA : row.SmaxB;
      if (a) p.Llmax = row.LlmaxA;
      p.writeTo(record);
    }
  } else if (category >= 7 && category <= 11) {
    // True for B III and B IV. At speed 50 both branches give Rmin 80, but Smax is 8 for B and 7
    // for C.
    const bool b = category <= 8;
    for (const OlderBC& row : kOlderBC) {
      if (speed != row.speed) continue;
      Params p;
      p.Rmin = b ? row.RminB : row.RminC;
      p.Amin = row.Amin;
      p.Rminconv = row.Rminconv;
      p.Rminconc = row.Rminconc;
      p.Smax = b ? row.SmaxB : row.SmaxC;
      p.writeTo(record);
    }
  } else if (category >= 12 && category <= 17) {
    Params{nullptr, L"10", nullptr, L"8", L"250", L"150"}.writeTo(record);
  }
}

namespace {

// Runs parallel to the rows of kAustrian; a speed added or moved here needs the same change there.
const std::vector<const wchar_t*> kAustrianSpeeds = {L"130", L"120", L"110", L"100", L"90",
                                                     L"80",  L"70",  L"60",  L"50",  L"40"};
// Rmin, Lmin, Rminconv, Rminconc, Smax, Lrmin, by the speeds above.
constexpr const wchar_t* kAustrian[10][6] = {
    {L"800", L"72", L"15000", L"4500", L"4", L"36"},  {L"600", L"67", L"12000", L"3700", L"4.5", L"33"},
    {L"500", L"61", L"9000", L"3100", L"5", L"31"},   {L"400", L"56", L"6500", L"2600", L"6", L"28"},
    {L"300", L"50", L"4500", L"2100", L"7", L"25"},   {L"200", L"44", L"3000", L"1700", L"8", L"22"},
    {L"130", L"39", L"2000", L"1300", L"9", L"19"},   {L"80", L"30", L"1200", L"900", L"10", L"17"},
    {L"50", L"20", L"700", L"650", L"11", L"14"},     {L"30", L"15", L"400", L"400", L"12", L"11"},
};

const std::vector<const wchar_t*> kSwissRoadTypes = {L"Hochleistungsstrassen HLS", L"Hauptverkehrsstrassen HVS",
                                                     L"Verbindungsstrassen VS"};
const std::vector<const wchar_t*> kSwissLocations = {L"Ausserorts", L"Innerorts"};
const std::vector<const wchar_t*> kSwissSeparations = {L"Ohne Richtungstrennung", L"Mit Richtungstrennung"};
// Indexed by roadType + 3 * location, so the first three lists are rural and the last three urban.
// The empty last one also serves as the answer for an index out of range.
const std::vector<const wchar_t*> kSwissSpeedLists[6] = {
    {L"120", L"110", L"100", L"90", L"80"}, {L"80", L"70", L"60"}, {L"80", L"70", L"60", L"50"},
    {L"100", L"90", L"80", L"70", L"60"},   {L"60", L"50", L"40"}, {},
};
// speed, Rmin, Amin, Lrmin, Llmin, Llmax, Rminconv, Rminconc
constexpr const wchar_t* kSwiss[9][8] = {
    {L"120", L"650", L"270", L"230", L"250", L"1800", L"20000", L"8000"},
    {L"110", L"525", L"220", L"180", L"190", L"1650", L"20000", L"8000"},
    {L"100", L"420", L"180", L"150", L"150", L"1500", L"12500", L"6000"},
    {L"90", L"320", L"150", L"115", L"115", L"1350", L"8500", L"4500"},
    {L"80", L"240", L"120", L"90", L"90", L"1200", L"6000", L"3500"},
    {L"70", L"175", L"90", L"70", L"65", L"1050", L"4200", L"2500"},
    {L"60", L"120", L"70", L"55", L"50", L"800", L"3000", L"1600"},
    {L"50", L"75", L"50", L"35", L"40", L"750", L"2100", L"1200"},
    {L"40", L"45", L"35", L"25", L"30", L"600", L"1500", L"800"},
};
// Smax by location (rows) and road type (columns).
constexpr const wchar_t* kSwissSmax[2][3] = {{L"5", L"6", L"10"}, {L"6", L"8", L""}};

}  // namespace

const std::vector<const wchar_t*>& austrianSpeeds() { return kAustrianSpeeds; }

void fillAustrianParameters(tdesignstd& record, const CString& speed) {
  record.clearParameters();
  record[kSmin] = L"1";
  for (size_t i = 0; i < kAustrianSpeeds.size(); ++i) {
    if (speed != kAustrianSpeeds[i]) continue;
    const auto& r = kAustrian[i];
    // Reorders the columns and leaves Amin, Llmin and Llmax empty. Speed 80 gives Lmin 44, Rmin
    // 200, Smax 8, Rminconv 3000, Rminconc 1700 and Lrmin 22.
    Params{r[1], r[0], nullptr, r[4], r[2], r[3], r[5]}.writeTo(record);
  }
}

const std::vector<const wchar_t*>& swissRoadTypes() { return kSwissRoadTypes; }
const std::vector<const wchar_t*>& swissLocations() { return kSwissLocations; }
const std::vector<const wchar_t*>& swissSeparations() { return kSwissSeparations; }

const std::vector<const wchar_t*>& swissSpeeds(int roadType, int location) {
  // Road type 1 in location 1 gives 1 + 3 = 4, the list 60, 50, 40.
  const int i = roadType + 3 * location;
  return i >= 0 && i < 6 ? kSwissSpeedLists[i] : kSwissSpeedLists[5];
}

void fillSwissParameters(tdesignstd& record, int roadType, int location, const CString& speed) {
  record.clearParameters();
  // Smax depends on road type and location, not on speed, so it is set even when no speed row
  // matches.
  if (roadType >= 0 && roadType <= 2 && location >= 0 && location <= 1) record[kSmax] = kSwissSmax[location][roadType];
  for (const auto& r : kSwiss) {
    if (speed != r[0]) continue;
    // The null in fourth place keeps the Smax written above. Road type 1, rural, at 80 ends with
    // Smax 6, Rmin 240, Amin 120, Lrmin 90, Llmin 90, Llmax 1200, Rminconv 6000 and Rminconc 3500;
    // Lmin and Smin stay empty.
    Params{nullptr, r[1], r[2], nullptr, r[6], r[7], r[3], r[4], r[5]}.writeTo(record);
  }
}

}  // namespace lanes
