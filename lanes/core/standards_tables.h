// The built-in design-parameter tables of the German, Austrian and Swiss road
// categories, and what the category dialogs offer from them.
//
// A table writes its values into fields 9 to 18 of a design record exactly as the
// guideline's text has them ("4.5", "400.0"); a parameter a row does not give stays
// empty, which the report reads as "not defined".
#pragma once

#include <vector>

#include "lanes/core/standards_record.h"

namespace lanes {

// One entry of a category list: its name and the design speeds it offers, high to low.
struct CategoryChoice {
  const wchar_t* name;
  std::vector<const wchar_t*> speeds;
};

// Germany. set 0 is the older guideline set (18 categories), 1 the newer one (7).
const std::vector<CategoryChoice>& germanCategories(int set);
// Message number of the guideline a German category belongs to; 0 outside the list.
int germanGuidelineMessage(int set, int category);
// Writes the parameters of a German category at a design speed (matched as text).
// Fields 9 to 18 are emptied first; a speed no row covers leaves only Smin.
void fillGermanParameters(tdesignstd& record, int set, int category, const CString& speed);

// Austria: one list of speeds, one row per speed.
const std::vector<const wchar_t*>& austrianSpeeds();
void fillAustrianParameters(tdesignstd& record, const CString& speed);

// Switzerland: road type (0 HLS, 1 HVS, 2 VS), location (0 rural, 1 urban) and
// separation of the directions (0 without, 1 with).
const std::vector<const wchar_t*>& swissRoadTypes();
const std::vector<const wchar_t*>& swissLocations();
const std::vector<const wchar_t*>& swissSeparations();
// The speed list of a road type and location (empty for VS in town).
const std::vector<const wchar_t*>& swissSpeeds(int roadType, int location);
void fillSwissParameters(tdesignstd& record, int roadType, int location, const CString& speed);

}  // namespace lanes
