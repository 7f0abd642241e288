// Where the objects of an inserted legend go: rows stacked from the last (lowest)
// upward, symbols left-aligned in one column, descriptions beside them, the title
// above, a frame around all. Plan geometry in drawing units.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "legend/core/legend_definition.h"

namespace legend {

struct LegendPoint {
  double x = 0, y = 0, z = 0;
};

// A row's symbol block as the drawing knows it; nullopt when the block is missing
// (the row is then left out of the drawing).
struct LegendBlockExtents {
  LegendPoint min, max;
};

struct LegendRowInput {
  std::optional<LegendBlockExtents> block;
  double descriptionWidth = 0;  // measured width of the row's description text
};

struct LegendRowPlacement {
  size_t row = 0;             // index in the legend's table
  LegendPoint blockPosition;  // insertion point of the block reference
  LegendPoint textPosition;   // middle-left point of the description
};

struct LegendLayout {
  double width = 0, height = 0;  // frame
  double rowsHeight = 0;
  LegendPoint frameLowerLeft;
  LegendPoint titlePosition;     // middle-centre point of the title
  std::vector<LegendRowPlacement> rows;  // placed rows, first table row first
  std::vector<LegendPoint> frame;        // four corners, counter-clockwise from lower left
};

// The spacing text read as a number; text that does not begin with one is 0.
double legendSpacing(const std::wstring& text);

// Description texts as drawn: every "|" a line break.
std::wstring legendDescriptionText(const std::wstring& description);

// Lays out `legend`'s rows (`inputs` has one entry per row of the table) with the
// frame's snap corner at `picked`.
LegendLayout layoutLegend(const LegendDefinition& legend, const std::vector<LegendRowInput>& inputs,
                          const LegendPoint& picked);

}  // namespace legend
