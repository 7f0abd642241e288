// The pictures the lanes dialogs show of a national guideline, drawn at run time: for a
// country, a schematic cross section of a curve with its lanes and their widening, the
// run-in of the widening in plan and the country's rule (the vehicles the lane dialog
// offers, the formula, the half transition length); for Slovenia, its categories with
// their design speeds and maximum grades. And the picture of the product box.
#pragma once

#include <vector>

#include "lanes/core/country_standard.h"
#include "lanes/core/picture_canvas.h"

namespace lanes {

inline constexpr int kCountryPictureWidth = 448;   // pixels; black on white
inline constexpr int kCountryPictureHeight = 400;
inline constexpr int kCategoryPictureSize = 448;  // pixels, in colour

// The countries that have a picture, in the order of their resources.
const std::vector<Country>& countriesWithPicture();
// The picture of a country of that list (an empty picture for another).
Picture countryStandardPicture(Country country);
// Slovenia's functions and categories with their design speeds by terrain and their
// maximum grades.
Picture slovenianCategoryPicture();
// The product box's picture, of the size given.
Picture productPicture(int width, int height);

}  // namespace lanes
