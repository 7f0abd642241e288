// The standards report of one alignment: header and sections, composed from data the
// plug-in gathered from the drawing. No host is needed here.
#pragma once

#include <cstdint>
#include <vector>

#include "lanes/core/standards_checks.h"

namespace lanes {

struct StandardReportInput {
  Country country = Country::kGermany;
  tdesignstd record;
  int flags = 0;
  CString siteName;
  CString alignmentName;
  CString alignmentHandle;
  double startStation = 0;
  std::vector<taxel> elements;
  std::vector<tvert> vertices;  // empty without a profile
  std::vector<SuperElevationEntry> superelevation;
  bool roadwayAvailable = false;  // the corridors could be read
  std::vector<tcorridor> corridors;
  CString date;  // "%d.%m.%Y"
  CString time;  // "%H:%M:%S"
};

struct StandardReport {
  CString text;
  std::vector<std::uint32_t> colourSpans;  // start, end (exclusive), colour code
};

StandardReport composeStandardReport(const StandardReportInput& input, const MessageText& messages);

// Name of the standard, category and design speed as the header shows them; empty
// where the country has no such line. speedLabel is 0 when there is no speed line.
struct ReportHeaderNames {
  CString standard;
  bool hasStandard = false;
  CString category;
  bool hasCategory = false;
  int speedLabel = 0;
};
ReportHeaderNames reportHeaderNames(const ReportValues& values, const MessageText& messages);

}  // namespace lanes
