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
// Sorts the rows first to last (indices, both included) ascending by station, whole
// rows moving; rows of equal station may change their order. A range that is empty or
// reaches outside the rows sorts nothing. No command uses it.
void quickSortPointsByStation(std::vector<tpointrow>& rows, int first, int last);

// Whole file contents. Headings are messages 210 to 219; the title is in the header.
CString pointsText(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts);
CString pointsHtml(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts);
SheetCells pointsCells(const ReportHeader& header, const std::vector<tpointrow>& rows, const ReportTexts& texts);

}  // namespace report
