#include "reb66/plugin/entity_makers.h"

#include "common/plugin/drawing_helpers.h"
#include "pwsdk/database.h"

namespace reb66 {

namespace {
// Colour indices from this one on are left to the layer.
constexpr int kFirstColorNotSet = 255;
}  // namespace

PwDbObjectId AddLine(const PwGePoint3d& start, const PwGePoint3d& end, const wchar_t* layer, int colorIndex) {
  return reb::addToModelSpace([&] { return new PwDbLine(start, end); }, layer, reb::kDefaultLayerColor,
                              [&](PwDbEntity& line) {
                                if (colorIndex < kFirstColorNotSet) line.setColorIndex(colorIndex);
                              });
}

}  // namespace reb66
