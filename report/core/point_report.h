// The point report: rows of points with their station and offset on an alignment, and
// the three forms they are written in.
#pragma once

#include <vector>

#include "mfc/cstring.h"
#include "report/core/report_texts.h"

namespace report {

struct tpointrow {
  long number = 0;
  double easting = 0, northing = 0, elevation = 0;
  CString name;
  CString rawDescription;
  CString fullDescription;
  CString alignment;
  double station = 0;
  double offset = 0;
  CString stationText;  // left empty: the writers format the station themselves
};

// Ascending by station; rows of equal station keep their order.
void sortPointsByStation(std::vector<tpointrow>& rows);

// Whole file contents. Headings are messages 210 to 219; the title is in the header.
CString pointsText(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts);
CString pointsHtml(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts);
SheetCells pointsCells(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts);

}  // namespace report
