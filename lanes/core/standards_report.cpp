/*
 * Builds the report of one alignment as a single text with its colour spans. The record's texts
 * are converted to ReportValues once, and the header and the sections read that copy. Everything
 * is appended to one ReportText, so the order of the calls is the order in the report.
 */
#include "lanes/core/standards_report.h"

#include "lanes/core/standards_tables.h"
#include "text/decimal_text.h"

namespace lanes {

ReportHeaderNames reportHeaderNames(const ReportValues& v, const MessageText& msg) {
  ReportHeaderNames h;
  const Country c = v.country;
  const int cat = v.roadCategory;
  if (c == Country::kGermany) {
    h.hasStandard = h.hasCategory = true;
    h.speedLabel = 19437;
    // Only the text "0" selects the older set; an empty version counts as the newer one.
    const int set = v.stdVer == L"0" ? 0 : 1;
    // A category outside the set's list yields 0 and so message 19440, and the category line then
    // repeats the standard's text. A negative category of the older set takes 65013 instead.
    int number = germanGuidelineMessage(set, cat);
    if (set == 0 && cat < 0) number = 65013;
    h.standard = msg(number != 0 ? number : 19440);
    const auto& names = germanCategories(set);
    h.category = cat >= 0 && cat < static_cast<int>(names.size()) ? CString(names[cat].name) : h.standard;
  } else if (c == Country::kAustria) {
    h.hasStandard = true;
    h.standard = msg(65000);
    h.speedLabel = 19437;
  } else if (c == Country::kSwitzerland) {
    h.hasStandard = h.hasCategory = true;
    h.standard = msg(65001);
    h.speedLabel = 19485;
    const auto& types = swissRoadTypes();
    // Bit 0 of roadType carries the location: 3 gives Innerorts, 2 gives Ausserorts. For a
    // category outside the list the line is still printed, with an empty value.
    if (cat >= 0 && cat < static_cast<int>(types.size()))
      h.category = CString(types[cat]) + L" - " + ((v.roadType & 1) ? L"Innerorts" : L"Ausserorts");
  } else {
    h.hasStandard = true;
    if (c == Country::kSlovenia) h.standard = msg(19472);
    else if (c == Country::kCroatia) h.standard = msg(65002);
    else if (c == Country::kPoland) h.standard = msg(65006);
    else if (c == Country::kHungary) h.standard = L"H";
    else if (c == Country::kRussia) h.standard = L"RU";
    else if (c == Country::kCzechRepublic) h.standard = msg(65003);
    else h.hasStandard = false;
  }
  return h;
}

StandardReport composeStandardReport(const StandardReportInput& in, const MessageText& messages) {
  const ReportValues v = ReportValues::of(in.record, in.country, in.flags);
  ReportText r(messages);
  const auto valueLine = [&](int label, const CString& value) {
    r.add(r.msg(label) + L" ");
    r.addSpan(value, kColourValue);
    r.newline();
  };
  r.line(r.msg(17660));
  valueLine(10002, in.siteName);
  valueLine(10003, in.alignmentName);
  const ReportHeaderNames h = reportHeaderNames(v, messages);
  if (h.hasStandard) valueLine(17661, h.standard);
  if (h.hasCategory) valueLine(19434, h.category);
  if (h.speedLabel) valueLine(h.speedLabel, CString(DecimalText(v.designSpeed, 1).c_str()));
  valueLine(17662, in.date);
  valueLine(17663, in.time);

  appendHorizontalSection(r, v, in.startStation, in.elements);
  appendVerticalSection(r, v, in.vertices, in.superelevation);
  if (in.roadwayAvailable) appendCrossFallSection(r, v, in.startStation, in.elements, in.corridors, in.alignmentHandle);
  return {r.text(), r.spans()};
}

}  // namespace lanes
