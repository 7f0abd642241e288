// The design-parameter tables of the further national category dialogs: Austria's
// second table, the Czech Republic, Germany with a user-defined category, Croatia and
// Serbia-Montenegro, Hungary, Poland, Russia and Slovenia.
//
// Each fill function empties fields 3, 4, 5, 7 and 8 to 18 first (the German
// user-defined category excepted) and then writes the fields its dialog writes;
// indices are written as decimal text. Speeds are matched as text.
#pragma once

#include <vector>

#include "lanes/core/country_standard.h"
#include "lanes/core/standards_record.h"

namespace lanes {

using SpeedList = std::vector<const wchar_t*>;

// Austria: the speeds of the VELM table; this table gives no arc length.
void fillAustrianTableParameters(tdesignstd& record, const CString& speed);

// Czech Republic: 12 categories, 3 terrains.
const std::vector<const wchar_t*>& czechCategories();
const SpeedList& czechSpeeds(int category, int terrain);
void fillCzechParameters(tdesignstd& record, int category, int terrain, const CString& speed);

// Germany: the 18 categories of the older set and, as 18, the user-defined category,
// whose parameters are typed by the user and never written here.
constexpr int kGermanUserCategory = 18;
const SpeedList& germanTableSpeeds(int category);
void fillGermanTableParameters(tdesignstd& record, int category, const CString& speed);

// Croatia ("HRV") and Serbia-Montenegro ("SCG"): 6 categories, 4 terrains; the speed
// follows from category and terrain. Another country writes only the speed at
// speedIndex of the category's list.
const wchar_t* croatianSpeed(int category, int terrain);
void fillCroatianParameters(tdesignstd& record, Country country, int category, int terrain, int speedIndex);

// Hungary: area 0 outside settlements, 1 in a settlement; 6 categories each.
const SpeedList& hungarianSpeeds(int area, int category);
void fillHungarianParameters(tdesignstd& record, int area, int category, const CString& speed);

// Poland: 7 categories outside settlements, 6 in them; design and project speeds;
// lane index 0 or 1.
int polishCategoryCount(int area);
const SpeedList& polishDesignSpeeds(int area, int category);
const SpeedList& polishProjectSpeeds(int area, int category);
void fillPolishParameters(tdesignstd& record, int area, int category, int laneIndex, const CString& designSpeed,
                          const CString& projectSpeed);

// Russia: 6 categories outside settlements (by terrain), 8 in them. Grades in per mille.
int russianCategoryCount(int area);
const wchar_t* russianSpeed(int area, int category, int terrain);
void fillRussianParameters(tdesignstd& record, int area, int category, int terrain, int climaticZone, int slopeType);

// Slovenia: 4 functions with their categories, 4 terrains; the speed is typed and the
// parameters interpolated between the table's speeds.
int slovenianCategoryCount(int function);
const wchar_t* slovenianTableSpeed(int function, int category, int terrain);
constexpr double kSlovenianMinSpeed = 30, kSlovenianMaxSpeed = 130;  // km/h
bool slovenianSpeedAccepted(double speed);
void fillSlovenianParameters(tdesignstd& record, int function, int category, int terrain, double typedSpeed);

}  // namespace lanes
