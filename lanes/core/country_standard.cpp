/*
 * Maps setting codes to Country values and back through one shared table, so a new country needs a
 * single row to work in both directions. An empty setting becomes Germany before the lookup is
 * tried.
 */
#include "lanes/core/country_standard.h"

#include <utility>

namespace lanes {
namespace {

// Both lookups take the first match, so each code and each country must appear once.
constexpr std::pair<Country, const wchar_t*> kCodes[] = {
    {Country::kGermany, L"DEU"},        {Country::kAustria, L"A"},         {Country::kSwitzerland, L"CH"},
    {Country::kRussia, L"RU"},          {Country::kPoland, L"POL"},        {Country::kCzechRepublic, L"CZ"},
    {Country::kCroatia, L"HRV"},        {Country::kHungary, L"HUN"},       {Country::kSlovenia, L"SLO"},
    {Country::kSerbiaMontenegro, L"SCG"}, {Country::kEngland, L"ENG"},
};

}  // namespace

Country countryFromCode(std::wstring_view code) {
  for (const auto& [country, text] : kCodes)
    if (code == text) return country;
  return Country::kOther;
}

const wchar_t* countryCode(Country country) {
  for (const auto& [c, text] : kCodes)
    if (c == country) return text;
  return L"";
}

// The comparison is exact: "01" gives kOther.
GermanGuideline guidelineFromText(std::wstring_view stdVer) {
  if (stdVer == L"0") return GermanGuideline::kOlder;
  if (stdVer == L"1") return GermanGuideline::kNewer;
  return GermanGuideline::kOther;
}

Country countryOfSetting(std::wstring_view setting) {
  return setting.empty() ? Country::kGermany : countryFromCode(setting);
}

}  // namespace lanes
