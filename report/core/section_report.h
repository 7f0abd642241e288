// The cross-section report: one record per sample line with the terrain sampled along
// it, left and right of the alignment, and the forms it is written in.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "report/core/report_texts.h"

namespace report {

struct SectionPoint {
  double x = 0, y = 0, z = 0;
};

// One sample line. Offsets are negative left of the alignment's direction.
struct tsl {
  double station = 0;
  CString name;
  double axisEasting = 0, axisNorthing = 0;
  // Vertices as (easting, northing, offset), ascending by offset; the left list ends and
  // the right list begins with the axis point (offset 0).
  std::vector<SectionPoint> leftVertices;
  std::vector<SectionPoint> rightVertices;
  // Sampled surface points (easting, northing, elevation) with their offsets: the left
  // side from the farthest point to the alignment, the right side from the alignment out.
  std::vector<SectionPoint> leftPoints;
  std::vector<double> leftOffsets;
  std::vector<SectionPoint> rightPoints;
  std::vector<double> rightOffsets;
};

// Puts a vertex (x, y, offset) on its side, before the first entry whose offset is not
// smaller; an offset of 0 belongs to the right side.
void addSampleVertex(tsl& line, double x, double y, double offset);
// Closes both sides at the alignment: the axis point ends the left side unless its last
// vertex lies on the alignment, and begins the right side unless its first one does.
void addAxisPoint(tsl& line);
// Puts a record into the list so that stations ascend; a record within 1e-6 m of the
// station of a neighbour is dropped (false).
bool insertSampleLine(std::vector<tsl>& lines, tsl line);

// The (offset, elevation) rows of a record as the writers list them: the left side, then
// the right side without its first point when the left side has points (the axis point
// that already closes the left side).
struct SectionRow {
  double offset = 0, elevation = 0;
};
std::vector<SectionRow> sectionRows(const tsl& line);

CString sectionsText(const ReportHeader& header, const std::vector<tsl>& lines, const ReportTexts& texts);
CString sectionsHtml(const ReportHeader& header, const std::vector<tsl>& lines, const ReportTexts& texts);
SheetCells sectionsCells(const ReportHeader& header, const std::vector<tsl>& lines, const ReportTexts& texts);

// The XML report. axisPairs gives per record the (offset, elevation) of its first point
// line; a record without a pair takes its axis row. Attribute names come from messages
// 124 and 125, made into valid names.
struct AxisPair {
  double offset = 0, elevation = 0;
};
CString sectionsXml(const ReportHeader& header, const CString& alignmentName, const std::vector<tsl>& lines,
                    const std::vector<AxisPair>& axisPairs, const ReportTexts& texts);
// A text made into an XML name: characters a name cannot hold become "_", and a name
// that cannot start as it does gets a leading "_". An empty text gives "_".
CString xmlName(const CString& text);

}  // namespace report
