/*
 * Computes positions only, in two passes over the rows. The first runs from the last row to the
 * first, summing spacings and symbol heights; the second runs downward and places symbols and
 * texts, using the widths and total height found by the first. Rows without a block take part in
 * neither.
 */
#include "legend/core/legend_layout.h"

#include <algorithm>
#include <cwchar>

namespace legend {

double legendSpacing(const std::wstring& text) { return std::wcstod(text.c_str(), nullptr); }

std::wstring legendDescriptionText(const std::wstring& description) {
  std::wstring out;
  for (wchar_t c : description) {
    if (c == L'|')
      out += L"\r\n";
    else
      out += c;
  }
  return out;
}

LegendLayout layoutLegend(const LegendDefinition& legend, const std::vector<LegendRowInput>& inputs,
                          const LegendPoint& picked) {
  const double m = legend.legendMargin, h = legend.rowTextHeight, T = legend.titleHeight;
  const size_t n = std::min(legend.rowCount(), inputs.size());

  struct Stacked {
    LegendPoint offset;
    double height = 0, top = 0;
  };
  std::vector<Stacked> stacked(n);
  double acc = 0, maxBlockWidth = 0, maxTextWidth = 0;
  for (size_t k = n; k-- > 0;) {
    const auto& block = inputs[k].block;
    if (!block) continue;
    // With spacings 3 and 5 and heights 10 and 20, the last row spans 5 to 25 and the first 28 to
    // 38.
    acc += legendSpacing(legend.spacings[k]);
    stacked[k].offset = {-block->min.x, acc - block->min.y, -block->min.z};
    stacked[k].height = block->max.y - block->min.y;
    acc += stacked[k].height;
    stacked[k].top = acc;
    maxBlockWidth = std::max(maxBlockWidth, block->max.x - block->min.x);
    maxTextWidth = std::max(maxTextWidth, inputs[k].descriptionWidth);
  }

  LegendLayout out;
  out.rowsHeight = acc;
  // The three margins lie left of the symbols, between symbols and texts, and right of the texts.
  out.width = maxTextWidth + maxBlockWidth + 3 * m;
  out.height = 2 * T + acc + 2 * m;
  double x0 = picked.x - ((legend.snapCorner & 2) ? out.width : 0);
  double y0 = picked.y - ((legend.snapCorner & 1) ? out.height : 0);
  out.frameLowerLeft = {x0, y0, 0};
  const double bx = x0 + m, by = y0 + m, rowsTop = by + acc;
  out.titlePosition = {x0 + out.width / 2, rowsTop + 1.25 * T, 0};

  const double tx = bx + maxBlockWidth + m;
  double limit = rowsTop;
  for (size_t j = 0; j < n; ++j) {
    if (!inputs[j].block) continue;
    LegendRowPlacement row;
    row.row = j;
    row.blockPosition = {bx + stacked[j].offset.x, by + stacked[j].offset.y, picked.z + stacked[j].offset.z};
    double y = by + stacked[j].top - stacked[j].height / 2;
    // A text reaching above the limit moves down: with h 2 and limit 50, a centre at 49.5 becomes
    // 49, and the next limit is 47.5.
    if (y + h / 2 > limit) y = limit - h / 2;
    row.textPosition = {tx, y, 0};
    limit = y - 0.75 * h;
    out.rows.push_back(row);
  }
  out.frame = {{x0, y0, 0}, {x0 + out.width, y0, 0}, {x0 + out.width, y0 + out.height, 0}, {x0, y0 + out.height, 0}};
  return out;
}

}  // namespace legend
