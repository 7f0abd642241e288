/*
 * Turns a user's choice of country, category, terrain and speed into the text fields of a
 * tdesignstd record. List functions offer the speeds for a choice, and fill functions clear the
 * record, store the choice and copy the matching table row. The rows are mostly found by comparing
 * speed as text, so a speed that matches none leaves the choice stored without row values. The
 * Slovenian fill instead interpolates a typed speed, and the Russian settlement table is indexed
 * by category. Indices are range checked before they reach a table.
 */
#include "lanes/core/standards_national_tables.h"

#include <algorithm>
#include <cmath>

#include "lanes/core/standards_tables.h"
#include "text/decimal_text.h"

namespace lanes {

namespace {

// Returned by reference when a choice is out of range, so callers get an empty list that outlives
// the call.
const SpeedList kNoSpeeds;

// Has to run before a fill writes its values, because it would wipe them afterwards. Category,
// road type and terrain are not in the list here; the fills write the ones they use.
void emptyDialogFields(tdesignstd& r) {
  for (int f : {kClimaticZone, kCrossSlopeType, kNumLanes, kProjectSpeed, kDesignSpeed}) r[f].Empty();
  r.clearParameters();
}

// Stores a list position as text. The cast makes a negative index come out as a large number: -1
// becomes 4294967295.
CString index(int i) {
  CString s;
  s.Format(L"%u", static_cast<unsigned>(i));
  return s;
}

// The upper bound is exclusive, so n is the number of rows and not the last index.
bool inRange(int i, size_t n) { return i >= 0 && static_cast<size_t>(i) < n; }

// Czech tables.
const std::vector<const wchar_t*> kCzechCategories = {L"D 33,5", L"D 27,5", L"R 33,5", L"R 27,5",
                                                      L"R 25,5", L"S 24,5", L"S 20,75", L"S 11,5",
                                                      L"S 9,5",  L"S 7,5",  L"S 6,5",   L"S 4,0"};
// Rows follow the order of kCzechCategories and columns are the terrain index, so a new category
// needs an entry in both, and in kCzechSmaxRow.
const SpeedList kCzechSpeeds[12][3] = {
    {{L"120"}, {L"120"}, {L"100", L"80"}}, {{L"120"}, {L"120"}, {L"100", L"80"}}, {{L"120"}, {L"100"}, {L"80"}},
    {{L"120"}, {L"100"}, {L"80"}},         {{L"120"}, {L"100"}, {L"80"}},         {{L"100"}, {L"80"}, {L"70"}},
    {{L"90"}, {L"80"}, {L"70"}},           {{L"90"}, {L"80"}, {L"70"}},           {{L"80"}, {L"70"}, {L"60"}},
    {{L"70"}, {L"60"}, {L"50"}},           {{L"60"}, {L"60"}, {L"50"}},           {{L"40"}, {L"40"}, {L"30"}},
};
// speed, Rmin, Lmin, Rminconv, Rminconc. The published Rmin at 90 km/h lies above the
// one at 100 km/h; it is kept as published.
constexpr const wchar_t* kCzech[11][5] = {
    {L"130", L"2450", L"130", L"15000", L"6000"}, {L"120", L"1500", L"120", L"12000", L"5000"},
    {L"110", L"1100", L"110", L"10000", L"4000"}, {L"100", L"900", L"100", L"7500", L"3400"},
    {L"90", L"1000", L"90", L"5000", L"2700"},    {L"80", L"550", L"80", L"4000", L"2100"},
    {L"70", L"375", L"70", L"3200", L"1500"},     {L"60", L"220", L"60", L"2000", L"1000"},
    {L"50", L"125", L"50", L"1000", L"700"},      {L"40", L"70", L"40", L"500", L"400"},
    {L"30", L"35", L"30", L"", L""},
};
// Smax by category group and terrain; the categories map onto the rows below.
constexpr double kCzechSmax[9][3] = {{3, 4, 4.5}, {3.5, 4.5, 5}, {3.5, 4.5, 6}, {4, 4.5, 6}, {4.5, 6, 7.5},
                                     {4.5, 6, 8},  {4.5, 7, 9},   {7, 8, 9},     {10, 11, 12}};
// Categories 2 to 4 share one row: category 4 in terrain 2 goes to row 1 and gets 6. Entries must
// stay below the 9 rows of kCzechSmax.
constexpr int kCzechSmaxRow[12] = {0, 0, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8};

// German table of the further dialog: older set without arc lengths, plus the user row.
const SpeedList kGermanUserSpeeds = {L"120", L"110", L"100", L"90", L"80", L"70", L"60", L"50", L"40"};

// Croatia and Serbia-Montenegro.
constexpr const wchar_t* kCroatianSpeeds[6][4] = {{L"120", L"120", L"100", L"80"}, {L"120", L"100", L"80", L"70"},
                                                  {L"100", L"80", L"70", L"60"},   {L"80", L"70", L"60", L"50"},
                                                  {L"70", L"60", L"50", L"40"},    {L"60", L"50", L"40", L"30"}};
// speed, Rmin, Lmin, Rminconv, Rminconc
constexpr const wchar_t* kSerbian[10][5] = {
    {L"120", L"750", L"120", L"16900", L"11267"}, {L"110", L"600", L"110", L"11556", L"7705"},
    {L"100", L"450", L"100", L"7656", L"5104"},   {L"90", L"350", L"90", L"4900", L"3267"},
    {L"80", L"250", L"70", L"3025", L"2017"},     {L"70", L"180", L"60", L"1806", L"1204"},
    {L"60", L"120", L"50", L"900", L"600"},       {L"50", L"75", L"40", L"506", L"338"},
    {L"40", L"45", L"30", L"225", L"150"},        {L"30", L"25", L"25", L"100", L"67"},
};
// The three columns stand for terrain 1 to 3, so the terrain index is lowered by one on reading.
// Terrain 0 has no column.
constexpr unsigned kSerbianSmax[6][3] = {{4, 5, 7}, {5, 6, 7}, {6, 7, 8}, {7, 8, 10}, {8, 10, 11}, {10, 11, 12}};
// speed, Rmin, Lmin, Rminconv, Rminconc, Lrmin
constexpr const wchar_t* kCroatian[11][6] = {
    {L"130", L"850", L"115", L"27600", L"19000", L"36"}, {L"120", L"750", L"95", L"19000", L"13000", L"33"},
    {L"110", L"600", L"85", L"13000", L"8600", L"30"},   {L"100", L"450", L"75", L"8700", L"5700", L"28"},
    {L"90", L"350", L"65", L"5200", L"3500", L"25"},     {L"80", L"250", L"60", L"3200", L"2100", L"22"},
    {L"70", L"175", L"50", L"1900", L"1300", L"20"},     {L"60", L"120", L"45", L"1100", L"750", L"17"},
    {L"50", L"75", L"35", L"600", L"400", L"14"},        {L"40", L"45", L"30", L"300", L"200", L"11"},
    {L"30", L"25", L"25", L"130", L"130", L"8"},
};
// Smax by category at 120, 100, 90, 80, 70, 60, 50, 40 km/h; 0 for none.
constexpr int kCroatianSmaxSpeeds[8] = {120, 100, 90, 80, 70, 60, 50, 40};
// Rows are categories and columns follow kCroatianSmaxSpeeds. The speed 30, which category 5 has
// in terrain 3, has no column, so no Smax is written for it.
constexpr double kCroatianSmax[6][8] = {
    {4.0, 5.0, 5.5, 6.0, 0, 0, 0, 0},  {0, 5.5, 5.5, 6.0, 7.0, 0, 0, 0},    {0, 5.5, 5.5, 6.0, 7.0, 8.0, 0, 0},
    {0, 0, 0, 7.0, 7.0, 8.0, 9.0, 0},  {0, 0, 0, 0, 8.0, 9.0, 10.0, 11.0}, {0, 0, 0, 0, 0, 10.0, 11.0, 12.0},
};

// Hungary.
const SpeedList kHungarianSpeeds[2][6] = {
    {{L"140", L"130", L"110"}, {L"120", L"110", L"90"}, {L"100", L"90"}, {L"90", L"70", L"60"},
     {L"80", L"70", L"50"}, {L"80", L"70", L"50"}},
    {{L"110", L"90"}, {L"90", L"80"}, {L"80", L"70", L"60"}, {L"60", L"50", L"40"}, {L"40", L"30"}, {L"30"}},
};
// speed, Rmin, Amin, Rminconv, Rminconc, Smax outside, Smax in a settlement, Llmax
constexpr const wchar_t* kHungarian[12][8] = {
    {L"140", L"1100", L"350", L"25000", L"10000", L"4", L"", L"2800"},
    {L"130", L"900", L"300", L"20000", L"8000", L"4", L"", L"2600"},
    {L"120", L"720", L"240", L"16500", L"6500", L"4", L"4.5", L"2400"},
    {L"110", L"600", L"200", L"13000", L"5000", L"4", L"4.5", L"2200"},
    {L"100", L"450", L"175", L"8500", L"3900", L"4.5", L"5", L"2000"},
    {L"90", L"340", L"152", L"5500", L"3000", L"5", L"6", L"1800"},
    {L"80", L"250", L"130", L"3500", L"2300", L"6", L"7", L"1600"},
    {L"70", L"180", L"85", L"2100", L"1600", L"7", L"8", L"1400"},
    {L"60", L"120", L"64", L"1200", L"1100", L"8", L"10", L"1200"},
    {L"50", L"80", L"48", L"700", L"800", L"9", L"12", L"1000"},
    {L"40", L"45", L"32", L"350", L"500", L"10", L"14", L"800"},
    {L"30", L"25", L"21", L"160", L"250", L"11", L"15", L"600"},
};

// Poland.
const SpeedList kPolishDesign[2][7] = {
    {{L"120", L"100", L"80"}, {L"120", L"100", L"80"}, {L"100", L"80", L"70", L"60"}, {L"70", L"60", L"50"},
     {L"60", L"50", L"40"}, {L"50", L"40"}, {L"40", L"30"}},
    {{L"80", L"70", L"60"}, {L"70", L"60"}, {L"60", L"50"}, {L"60", L"50", L"40"}, {L"40", L"30"}, {L"30"}, {}},
};
// Has the same shape as kPolishDesign. The empty last entry of the second area only fills out the
// array; polishCategoryCount keeps it from being picked.
const SpeedList kPolishProject[2][7] = {
    {{L"130", L"120", L"110", L"100", L"90", L"80"}, {L"130", L"120", L"110", L"100", L"90", L"80"},
     {L"110", L"100", L"90", L"80", L"70", L"60"}, {L"90", L"80", L"70", L"60", L"50"}, {L"60", L"50", L"40"},
     {L"50", L"40"}, {L"40", L"30"}},
    {{L"100", L"90", L"80"}, {L"90", L"80", L"70", L"60"}, {L"80", L"70", L"60", L"50"}, {L"60", L"50", L"40"},
     {L"40", L"30"}, {L"30"}, {}},
};
// design speed, Rmin outside, Rmin settlement 0-2, Rmin settlement 3-5, Smax, Rminconv lane 0,
// Rminconv lane 1, Rminconc
constexpr const wchar_t* kPolish[8][8] = {
    {L"120", L"750", L"", L"", L"4", L"12000", L"", L"4500"},
    {L"100", L"500", L"", L"", L"5", L"7000", L"8000", L"3000"},
    {L"80", L"300", L"250", L"", L"6", L"3500", L"4500", L"2000"},
    {L"70", L"200", L"170", L"", L"7", L"2500", L"3000", L"1800"},
    {L"60", L"125", L"120", L"140", L"8", L"2000", L"2500", L"1500"},
    {L"50", L"80", L"70", L"80", L"9", L"", L"1500", L"1000"},
    {L"40", L"50", L"", L"50", L"10", L"", L"600", L"600"},
    {L"30", L"30", L"", L"30", L"12", L"", L"300", L"300"},
};

// Russia.
constexpr const wchar_t* kRussianOutsideSpeeds[6][3] = {{L"150", L"120", L"80"}, {L"120", L"100", L"60"},
                                                        {L"120", L"100", L"60"}, {L"100", L"80", L"50"},
                                                        {L"80", L"60", L"40"},   {L"60", L"40", L"30"}};
// Several categories share a speed, so speed cannot serve as the key for the settlement values:
// categories 2 and 3 both have 80 but Rmin 400 and 250.
constexpr const wchar_t* kRussianSettlementSpeeds[8] = {L"100", L"90", L"80", L"80", L"60", L"60", L"60", L"60"};
// speed, Rmin terrain 0-1, Rminconc terrain 0-1, Rmin terrain 2, Rminconc terrain 2, Smax, Rminconv
constexpr const wchar_t* kRussianOutside[8][7] = {
    {L"150", L"1200", L"8000", L"1000", L"4000", L"30", L"30000"},
    {L"120", L"800", L"5000", L"600", L"2500", L"40", L"15000"},
    {L"100", L"600", L"3000", L"400", L"1500", L"50", L"10000"},
    {L"80", L"300", L"2000", L"250", L"1000", L"60", L"5000"},
    {L"60", L"150", L"1500", L"125", L"600", L"70", L"2500"},
    {L"50", L"100", L"1200", L"100", L"400", L"80", L"1500"},
    {L"40", L"60", L"1000", L"60", L"300", L"90", L"1000"},
    {L"30", L"30", L"600", L"30", L"200", L"100", L"600"},
};
// Rmin, Smax, Rminconv, Rminconc by settlement category
constexpr const wchar_t* kRussianSettlement[8][4] = {
    {L"600", L"40", L"6000", L"2000"}, {L"400", L"50", L"6000", L"2000"}, {L"400", L"50", L"4000", L"1500"},
    {L"250", L"55", L"4000", L"1500"}, {L"250", L"60", L"2500", L"1000"}, {L"125", L"60", L"2500", L"1000"},
    {L"125", L"70", L"2000", L"500"},  {L"125", L"60", L"2000", L"500"},
};

// Slovenia: categories per function as rows of the grade table (row 5 has none).
const std::vector<int> kSlovenianRows[4] = {{0, 1, 2}, {2, 3}, {3, 4}, {4, 5}};
// Indexed by function, category within the function, and terrain. The {} entries hold null
// pointers, not empty strings, so the category must be checked against slovenianCategoryCount
// before reading.
constexpr const wchar_t* kSlovenianSpeeds[4][3][4] = {
    {{L"130", L"130", L"100", L"80"}, {L"120", L"120", L"100", L"70"}, {L"100", L"100", L"80", L"60"}},
    {{L"90", L"90", L"70", L"60"}, {L"80", L"80", L"60", L"50"}, {}},
    {{L"70", L"70", L"50", L"40"}, {L"60", L"60", L"50", L"40"}, {}},
    {{L"50", L"50", L"40", L""}, {L"40", L"40", L"", L""}, {}},
};
// speed, Rmin, Lmin, Rminconv, Rminconc
constexpr double kSlovenian[11][5] = {
    {30, 25, 20, 400, 300},      {40, 45, 30, 800, 600},        {50, 75, 40, 1000, 750},
    {60, 125, 50, 1500, 1200},   {70, 175, 60, 2000, 1500},     {80, 250, 70, 4000, 3000},
    {90, 350, 90, 6000, 4000},   {100, 450, 100, 9000, 6000},   {110, 600, 110, 12000, 8000},
    {120, 750, 120, 15000, 10000}, {130, 900, 130, 20000, 15000},
};
// Columns are the terrain index. There are five rows, while kSlovenianRows also names a row 5;
// that one must be caught before this table is read.
constexpr int kSlovenianSmax[5][4] = {{3, 4, 5, 6}, {3, 5, 6, 7}, {4, 6, 7, 8}, {5, 8, 10, 12}, {6, 10, 12, 15}};

}  // namespace

// The record is cleared first, then filled by the shared Austrian routine. Lrmin is emptied last
// so that nothing the routine may have put there remains.
void fillAustrianTableParameters(tdesignstd& record, const CString& speed) {
  emptyDialogFields(record);
  fillAustrianParameters(record, speed);
  record[kLrmin].Empty();
  record[kDesignSpeed] = speed;
}

const std::vector<const wchar_t*>& czechCategories() { return kCzechCategories; }

// The reference points into a constant table or to the empty list, so it stays valid after the
// call.
const SpeedList& czechSpeeds(int category, int terrain) {
  return inRange(category, 12) && inRange(terrain, 3) ? kCzechSpeeds[category][terrain] : kNoSpeeds;
}

// Smax depends on category and terrain, the other limits on speed alone. Category 5 in terrain 1
// at 80 gets Smax 4.5 from row 2, then Rmin 550 and Lmin 80.
void fillCzechParameters(tdesignstd& r, int category, int terrain, const CString& speed) {
  emptyDialogFields(r);
  r[kRoadCategory] = index(category);
  r[kTerrainType] = index(terrain);
  r[kDesignSpeed] = speed;
  r[kSmin] = L"1";
  if (inRange(category, 12) && inRange(terrain, 3)) r[kSmax] = DecimalText(kCzechSmax[kCzechSmaxRow[category]][terrain], 6).c_str();
  for (const auto& row : kCzech) {
    // The text must match exactly, so a speed has to be passed as the list spells it. At 30 the
    // two vertical radius cells are empty and are copied as such.
    if (speed != row[0]) continue;
    r[kRmin] = row[1];
    r[kLmin] = row[2];
    r[kRminconv] = row[3];
    r[kRminconc] = row[4];
  }
}

const SpeedList& germanTableSpeeds(int category) {
  // Tested first because the user category is not looked up in the older set's list.
  if (category == kGermanUserCategory) return kGermanUserSpeeds;
  const auto& older = germanCategories(0);
  return inRange(category, older.size()) ? older[category].speeds : kNoSpeeds;
}

void fillGermanTableParameters(tdesignstd& r, int category, const CString& speed) {
  r[kRoadCategory] = index(category);
  // The user types the parameters of his own category; they stay as typed.
  if (category == kGermanUserCategory) {
    r[kDesignSpeed] = speed;
    return;
  }
  emptyDialogFields(r);
  r[kRoadCategory] = index(category);
  r[kDesignSpeed] = speed;
  // The 0 picks the same older set that germanTableSpeeds lists, so the category index means the
  // same in both.
  fillGermanParameters(r, 0, category, speed);
  // Has to follow the fill, so that an arc length it may have written is dropped.
  r[kLrmin].Empty();
}

// An out-of-range choice gives an empty string, which equals no speed in the tables, so the fill
// then finds no row.
const wchar_t* croatianSpeed(int category, int terrain) {
  return inRange(category, 6) && inRange(terrain, 4) ? kCroatianSpeeds[category][terrain] : L"";
}

void fillCroatianParameters(tdesignstd& r, Country country, int category, int terrain, int speedIndex) {
  emptyDialogFields(r);
  r[kRoadCategory] = index(category);
  r[kTerrainType] = index(terrain);
  r[kSmin] = L"1";
  // Outside these two countries the speed is the one shown in the category's list.
  const bool tables = country == Country::kSerbiaMontenegro || country == Country::kCroatia;
  // The last index is a terrain for the two countries with tables and a list position for others;
  // it selects a column in the same speed table.
  const CString speed = croatianSpeed(category, tables ? terrain : speedIndex);
  r[kDesignSpeed] = speed;
  if (country == Country::kSerbiaMontenegro) {
    // Terrain 1 reads column 0, so category 0 gets 4 there. Terrain 0 is shut out, as it would
    // read before the row.
    if (inRange(category, 6) && terrain >= 1 && terrain <= 3) r[kSmax].Format(L"%u", kSerbianSmax[category][terrain - 1]);
    for (const auto& row : kSerbian) {
      if (speed != row[0]) continue;
      r[kRmin] = row[1];
      r[kLmin] = row[2];
      r[kRminconv] = row[3];
      r[kRminconc] = row[4];
    }
  } else if (country == Country::kCroatia) {
    // The speed is compared as a number here because the column headings are integers. A 0 in the
    // table means there is no grade for that pair, so Smax is not written.
    for (int k = 0; k < 8 && inRange(category, 6); ++k)
      if (recordInteger(speed) == kCroatianSmaxSpeeds[k] && kCroatianSmax[category][k] > 0)
        r[kSmax].Format(L"%.1f", kCroatianSmax[category][k]);
    for (const auto& row : kCroatian) {
      if (speed != row[0]) continue;
      r[kRmin] = row[1];
      r[kLmin] = row[2];
      r[kRminconv] = row[3];
      r[kRminconc] = row[4];
      r[kLrmin] = row[5];
    }
  }
}

const SpeedList& hungarianSpeeds(int area, int category) {
  return inRange(area, 2) && inRange(category, 6) ? kHungarianSpeeds[area][category] : kNoSpeeds;
}

// Speed alone picks the row, and the area picks the Smax column: at 90 it is 5 outside and 6 in a
// settlement.
void fillHungarianParameters(tdesignstd& r, int area, int category, const CString& speed) {
  emptyDialogFields(r);
  r[kRoadType] = index(area);
  r[kRoadCategory] = index(category);
  r[kDesignSpeed] = speed;
  r[kSmin] = L"1";
  for (const auto& row : kHungarian) {
    if (speed != row[0]) continue;
    r[kRmin] = row[1];
    r[kAmin] = row[2];
    r[kRminconv] = row[3];
    r[kRminconc] = row[4];
    // The settlement cells for 140 and 130 are empty, and hungarianSpeeds does not offer those
    // speeds for area 1.
    r[kSmax] = area == 1 ? row[6] : row[5];
    r[kLlmax] = row[7];
  }
}

// Any area other than 1 counts as having 7, so callers test the area itself as well.
int polishCategoryCount(int area) { return area == 1 ? 6 : 7; }

const SpeedList& polishDesignSpeeds(int area, int category) {
  // The area is checked first, since the count alone would let an unknown area through.
  return inRange(area, 2) && category >= 0 && category < polishCategoryCount(area) ? kPolishDesign[area][category]
                                                                                     : kNoSpeeds;
}

const SpeedList& polishProjectSpeeds(int area, int category) {
  return inRange(area, 2) && category >= 0 && category < polishCategoryCount(area) ? kPolishProject[area][category]
                                                                                     : kNoSpeeds;
}

// Only the design speed selects the row; the project speed is stored and has no effect on the
// limits. Empty cells are copied too, as for Rminconv at 50 with lane index 0.
void fillPolishParameters(tdesignstd& r, int area, int category, int laneIndex, const CString& designSpeed,
                          const CString& projectSpeed) {
  emptyDialogFields(r);
  r[kRoadType] = index(area);
  r[kRoadCategory] = index(category);
  r[kNumLanes] = index(laneIndex);
  r[kDesignSpeed] = designSpeed;
  r[kProjectSpeed] = projectSpeed;
  r[kSmin] = L"1";
  for (const auto& row : kPolish) {
    if (designSpeed != row[0]) continue;
    // At 60 this gives 125 outside, 120 in settlement categories 0 to 2 and 140 in the higher
    // ones.
    r[kRmin] = area == 0 ? row[1] : (category <= 2 ? row[2] : row[3]);
    r[kSmax] = row[4];
    r[kRminconv] = laneIndex == 1 ? row[6] : row[5];
    r[kRminconc] = row[7];
  }
}

int russianCategoryCount(int area) { return area == 1 ? 8 : 6; }

// In a settlement the terrain plays no part. An area other than 1 is read as outside, where both
// category and terrain must be in range.
const wchar_t* russianSpeed(int area, int category, int terrain) {
  if (area == 1) return inRange(category, 8) ? kRussianSettlementSpeeds[category] : L"";
  return inRange(category, 6) && inRange(terrain, 3) ? kRussianOutsideSpeeds[category][terrain] : L"";
}

// Settlement values are taken by category, outside values by the speed that category and terrain
// give. Climatic zone and slope type are stored but do not affect any limit here.
void fillRussianParameters(tdesignstd& r, int area, int category, int terrain, int climaticZone, int slopeType) {
  emptyDialogFields(r);
  r[kRoadType] = index(area);
  r[kRoadCategory] = index(category);
  r[kTerrainType] = index(terrain);
  r[kClimaticZone] = index(climaticZone);
  r[kCrossSlopeType] = index(slopeType);
  // Ten times the 1 that the Czech and Polish fills write; the Smax cells of the Russian tables,
  // 30 to 100, are on the same larger scale.
  r[kSmin] = L"10";
  const CString speed = russianSpeed(area, category, terrain);
  r[kDesignSpeed] = speed;
  if (area == 1) {
    // The choice and an empty speed are already stored at this point; only the limits are left
    // out.
    if (!inRange(category, 8)) return;
    const auto& row = kRussianSettlement[category];
    r[kRmin] = row[0];
    r[kSmax] = row[1];
    r[kRminconv] = row[2];
    r[kRminconc] = row[3];
    return;
  }
  for (const auto& row : kRussianOutside) {
    if (speed != row[0]) continue;
    // Terrain 2 has its own radii. Category 2 there gives speed 60, hence Rmin 125 and Rminconc
    // 600 instead of 150 and 1500.
    const bool mountains = terrain == 2;
    r[kRmin] = mountains ? row[3] : row[1];
    r[kRminconc] = mountains ? row[4] : row[2];
    r[kSmax] = row[5];
    r[kRminconv] = row[6];
  }
}

int slovenianCategoryCount(int function) {
  return inRange(function, 4) ? static_cast<int>(kSlovenianRows[function].size()) : 0;
}

const wchar_t* slovenianTableSpeed(int function, int category, int terrain) {
  // The category is checked against the function's own count, because the functions with two
  // categories leave the third entry null. A missing choice returns an empty string, not null.
  if (!inRange(function, 4) || category < 0 || category >= slovenianCategoryCount(function) || !inRange(terrain, 4))
    return L"";
  return kSlovenianSpeeds[function][category][terrain];
}

bool slovenianSpeedAccepted(double speed) { return speed >= kSlovenianMinSpeed && speed <= kSlovenianMaxSpeed; }

// Computes the limits for a typed speed between two table rows. At 75, halfway from 70 to 80, Rmin
// is 212.5, Lmin 65, Rminconv 3000 and Rminconc 2250.
void fillSlovenianParameters(tdesignstd& r, int function, int category, int terrain, double typedSpeed) {
  emptyDialogFields(r);
  r[kRoadCategory] = index(category);
  r[kRoadType] = index(function);
  r[kTerrainType] = index(terrain);
  // The limits must stay within the table's 30 to 130: a lower speed would give a negative t and a
  // higher one would extrapolate past the last row. The clamped speed is also the one stored.
  const double v = std::clamp(typedSpeed, kSlovenianMinSpeed, kSlovenianMaxSpeed);
  r[kDesignSpeed] = DecimalText(v, 1).c_str();
  // Finds the last row whose speed is not above v, but stops at 9 so that lower + 1 is at most the
  // final row, 10.
  size_t lower = 0;
  if (std::fabs(v - kSlovenianMaxSpeed) <= 1e-9) lower = 9;
  else
    while (lower + 1 < 10 && kSlovenian[lower + 1][0] <= v) ++lower;
  const auto& a = kSlovenian[lower];
  const auto& b = kSlovenian[lower + 1];
  // At the top speed t is set to exactly 1, which yields the last row's values without depending
  // on a rounded division.
  const double t = std::fabs(v - kSlovenianMaxSpeed) <= 1e-9 ? 1.0 : (v - a[0]) / (b[0] - a[0]);
  // The order must match columns 1 to 4 of kSlovenian, which the loop below reads in step.
  const int fields[4] = {kRmin, kLmin, kRminconv, kRminconc};
  for (int k = 0; k < 4; ++k) r[fields[k]] = DecimalText(a[k + 1] + (b[k + 1] - a[k + 1]) * t, 1).c_str();
  if (inRange(function, 4) && category >= 0 && category < slovenianCategoryCount(function) && inRange(terrain, 4)) {
    // The category counts within its function, so it is first mapped to a grade row: function 1,
    // category 1 leads to row 3 and, in terrain 0, to Smax 5. Function 3, category 1 leads to row
    // 5, and no Smax is written.
    const int row = kSlovenianRows[function][category];
    if (row < 5) r[kSmax].Format(L"%d", kSlovenianSmax[row][terrain]);
  }
  r[kSmin] = L"1";
}

}  // namespace lanes
