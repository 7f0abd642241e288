// The legend that the legend dialog carries: four columns of row texts and the
// settings of its layout. The file reader, the inserter and the read-back fill it.
#pragma once

#include <string>
#include <vector>

namespace legend {

struct LegendDefinition {
  std::vector<std::wstring> blockNames;    // column 0: block of the row
  std::vector<std::wstring> layerNames;    // column 1: layer of the row's block reference
  std::vector<std::wstring> descriptions;  // column 2: "|" marks a line break
  std::vector<std::wstring> spacings;      // column 3: spacing below the symbol, as typed
  std::wstring textStyle;
  std::wstring legendLayer;
  std::wstring legendTitle;
  double rowTextHeight = 2.0;
  double titleHeight = 4.0;
  double legendMargin = 2.0;
  // Corner of the frame at the picked point: bit 0 top edge, bit 1 right edge.
  int snapCorner = 0;

  size_t rowCount() const {
    size_t n = blockNames.size();
    for (size_t s : {layerNames.size(), descriptions.size(), spacings.size()}) n = s < n ? s : n;
    return n;
  }
  void clearRows() {
    blockNames.clear();
    layerNames.clear();
    descriptions.clear();
    spacings.clear();
  }
  void appendRow(std::wstring block, std::wstring layer, std::wstring description, std::wstring spacing) {
    blockNames.push_back(std::move(block));
    layerNames.push_back(std::move(layer));
    descriptions.push_back(std::move(description));
    spacings.push_back(std::move(spacing));
  }
};

}  // namespace legend
