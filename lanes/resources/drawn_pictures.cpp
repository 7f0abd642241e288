// The pictures the plug-in draws when it is loaded: the standard picture of each
// national guideline the lane dialog shows, the Slovenian category picture and the
// product box's picture.
#include <string>
#include <utility>

#include "lanes/core/standard_pictures.h"
#include "win/resources.h"

namespace {

// The product box's picture fills its upper area (398 x 240 dialog units of its 8-point
// font).
constexpr int kProductWidth = 597, kProductHeight = 390;  // pixels

pwin::BitmapResource resourceOf(std::wstring name, lanes::Picture picture) {
  pwin::BitmapResource bitmap;
  bitmap.name = std::move(name);
  bitmap.width = picture.width;
  bitmap.height = picture.height;
  bitmap.pixels = std::move(picture.pixels);
  return bitmap;
}

void addPictures(pwin::ResourceDirectory& d) {
  for (lanes::Country country : lanes::countriesWithPicture())
    d.bitmaps.push_back(resourceOf(std::wstring(L"IDB_ZRKGWX_") + lanes::countryCode(country),
                                   lanes::countryStandardPicture(country)));
  d.bitmaps.push_back(resourceOf(L"IDB_ZRKGWX_CATSLO", lanes::slovenianCategoryPicture()));
  d.bitmaps.push_back(resourceOf(L"IDB_GWX-SPLASH-2014", lanes::productPicture(kProductWidth, kProductHeight)));
}

}  // namespace

PWIN_RESOURCES(addPictures)
