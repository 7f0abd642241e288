// The national standard the lanes plug-in applies: the country of the regional setting
// `Standard` and, for Germany, the guideline set of the alignment at hand.
#pragma once

#include <string_view>

namespace lanes {

enum class Country {
  kGermany,           // "DEU"
  kAustria,           // "A"
  kSwitzerland,       // "CH"
  kRussia,            // "RU"
  kPoland,            // "POL"
  kCzechRepublic,     // "CZ"
  kCroatia,           // "HRV"
  kHungary,           // "HUN"
  kSlovenia,          // "SLO"
  kSerbiaMontenegro,  // "SCG"
  kEngland,           // "ENG"
  kOther,             // any other code: no national rule applies
};

// The country of a setting's code (exact, case-sensitive); kOther for an unknown one.
Country countryFromCode(std::wstring_view code);
// The code of the setting; empty for kOther.
const wchar_t* countryCode(Country country);

// The German guideline sets, as the alignments store them in STD_VER: "0" the older
// set, "1" the newer one. Any other stored text is neither; widenings then follow no
// German rule.
enum class GermanGuideline { kOlder, kNewer, kOther };

GermanGuideline guidelineFromText(std::wstring_view stdVer);

// What the plug-in applies while a command runs.
struct NationalStandard {
  Country country = Country::kGermany;
  GermanGuideline guideline = GermanGuideline::kOlder;

  bool is(Country c) const { return country == c; }
  // Germany under a guideline set other than the older one.
  bool germanNewerOrOther() const { return country == Country::kGermany && guideline != GermanGuideline::kOlder; }
};

// The setting `Standard` as GWX_LANES and GWX_CHECKSTANDARD take it: an empty value
// means Germany.
Country countryOfSetting(std::wstring_view setting);

}  // namespace lanes
