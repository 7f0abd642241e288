/*
 * Composes whole reports from small inputs and compares the text and its colour spans. headerOnly
 * supplies an input with no section switched on, so the header can be checked alone; the section
 * tests then set flags and data on top of it. numberedMessage takes the place of the message
 * catalogue, so expected texts hold message numbers between stars instead of wording.
 */
#include "lanes/core/standards_report.h"

#include <gtest/gtest.h>

#include "lanes/tests/standards_test_support.h"

namespace lanes {
namespace {

// Flags stay 0, yet a line and a two-point profile are present, so a test can get those sections
// by setting a flag. Date and time are fixed texts, which keeps the output the same from run to
// run.
StandardReportInput headerOnly(const wchar_t* country, tdesignstd record) {
  StandardReportInput in;
  in.country = countryFromCode(country);
  in.record = std::move(record);
  in.flags = 0;
  in.siteName = L"Baustelle";
  in.alignmentName = L"Achse K1";
  in.date = L"17.12.2026";
  in.time = L"23:15:00";
  in.elements = {test::line(100)};
  in.vertices = {test::vertex(0, 0), test::vertex(100, 1)};
  return in;
}

TEST(StandardReportHeader, LinesAndSpansOfTheNewerGermanSet) {
  const StandardReport r = composeStandardReport(
      headerOnly(L"DEU", test::recordWith({{kStdVer, L"1"}, {kRoadCategory, L"2"}, {kDesignSpeed, L"120"}})),
      test::numberedMessage);
  EXPECT_EQ(r.text, CString(L"*17660*\n*10002* Baustelle\n*10003* Achse K1\n*17661* *65018*\n*19434* EKA 2\n"
                            L"*19437* 120\n*17662* 17.12.2026\n*17663* 23:15:00\n"));
  // The first span covers the site name right after its label and blank.
  ASSERT_GE(r.colourSpans.size(), 3u);
  // Spans are triples of start, end and colour, the end being one past the last character. The
  // title line takes 8 characters and the label with its blank 8 more, so the name starts at 16
  // and its 9 letters end at 25.
  EXPECT_EQ(r.colourSpans[0], 16u);
  EXPECT_EQ(r.colourSpans[1], 25u);
  EXPECT_EQ(r.colourSpans[2], 1u);
  EXPECT_EQ(r.text.Mid(r.colourSpans[3], r.colourSpans[4] - r.colourSpans[3]), CString(L"Achse K1"));
  EXPECT_EQ(r.colourSpans.size(), 7u * 3u);
}

TEST(StandardReportHeader, StandardCategoryAndSpeedByCountry) {
  struct Case {
    const wchar_t* country;
    tdesignstd record;
    const wchar_t* lines;  // between the alignment line and the date line
  } cases[] = {
      {L"DEU", test::recordWith({{kStdVer, L"1"}, {kRoadCategory, L"9"}}), L"*17661* *19440*\n*19434* *19440*\n*19437* 0\n"},
      {L"DEU", test::recordWith({{kStdVer, L"0"}, {kRoadCategory, L"8"}, {kDesignSpeed, L"82.5"}}),
       L"*17661* *65012*\n*19434* B IV\n*19437* 82.5\n"},
      {L"DEU", test::recordWith({{kStdVer, L"0"}, {kRoadCategory, L"-2"}, {kDesignSpeed, L"100.0"}}),
       L"*17661* *65013*\n*19434* *65013*\n*19437* 100\n"},
      {L"A", test::recordWith({{kDesignSpeed, L"100"}}), L"*17661* *65000*\n*19437* 100\n"},
      {L"CH", test::recordWith({{kRoadCategory, L"1"}, {kRoadType, L"3"}, {kDesignSpeed, L"50"}}),
       L"*17661* *65001*\n*19434* Hauptverkehrsstrassen HVS - Innerorts\n*19485* 50\n"},
      {L"CH", test::recordWith({{kRoadCategory, L"5"}}), L"*17661* *65001*\n*19434* \n*19485* 0\n"},
      {L"SLO", tdesignstd(), L"*17661* *19472*\n"},
      {L"HUN", tdesignstd(), L"*17661* H\n"},
      {L"RU", tdesignstd(), L"*17661* RU\n"},
      {L"ENG", tdesignstd(), L""},
  };
  // Category 9 is beyond the newer German list and gives *19440* for both standard and category; a
  // missing speed prints as 0, and 100.0 loses its decimal. Switzerland labels the speed with
  // another message, and ENG gets none of the three lines.
  for (const Case& c : cases) {
    SCOPED_TRACE(CStringA(c.country).GetString());
    const StandardReport r = composeStandardReport(headerOnly(c.country, c.record), test::numberedMessage);
    const CString head = L"*17660*\n*10002* Baustelle\n*10003* Achse K1\n";
    EXPECT_EQ(r.text, head + c.lines + L"*17662* 17.12.2026\n*17663* 23:15:00\n");
  }
}

TEST(StandardReportSections, OrderAndConditions) {
  StandardReportInput in = headerOnly(L"DEU", test::recordWith({{kRmin, L"300"}}));
  in.flags = RF_HORIZONTAL | RF_VERTICAL | RF_CROSSFALL;
  in.alignmentHandle = L"4A";
  tcorridor c;
  tbaseline b;
  b.alignmentHandle = L"4A";
  b.stations = {{10, -2.5, 2.5, true}, {20, -2.5, 2.5, true}};
  c.baselines.push_back(b);
  in.corridors = {c};
  in.roadwayAvailable = true;
  const CString text = composeStandardReport(in, test::numberedMessage).text;
  const int h = text.Find(L"\n*17682*:\n\n"), v = text.Find(L"\n*17683*:\n\n"), x = text.Find(L"\n*17684*:\n\n");
  // Find gives -1 for a missing heading, so this chain proves presence as well as order.
  EXPECT_GT(h, 0);
  EXPECT_GT(v, h);
  EXPECT_GT(x, v);
  // Without the roadway or without a profile, those sections leave no trace.
  in.roadwayAvailable = false;
  in.vertices.clear();
  // The flags are still set, so it is the missing data alone that removes the two sections.
  const CString shorter = composeStandardReport(in, test::numberedMessage).text;
  EXPECT_EQ(shorter.Find(L"*17683*"), -1);
  EXPECT_EQ(shorter.Find(L"*17684*"), -1);
  EXPECT_NE(shorter.Find(L"*17682*"), -1);
}

TEST(StandardReportSections, FindingSpansCoverTheBlock) {
  StandardReportInput in = headerOnly(L"DEU", test::recordWith({{kRmin, L"300"}}));
  in.flags = RF_HORIZONTAL;
  // A radius of 250 under the Rmin of 300 forces a finding.
  in.elements = {test::arc(250, 40)};
  const StandardReport r = composeStandardReport(in, test::numberedMessage);
  bool red = false;
  for (size_t i = 0; i + 2 < r.colourSpans.size(); i += 3) {
    if (r.colourSpans[i + 2] != kColourFindings) continue;
    const CString block = r.text.Mid(r.colourSpans[i], r.colourSpans[i + 1] - r.colourSpans[i]);
    EXPECT_EQ(block.Left(8), CString(L"*17681*\n"));
    EXPECT_NE(block.Find(L"*17670*=250.000"), -1);
    red = true;
    break;
  }
  // Without this the test would pass when no span has the findings colour, since the loop would
  // then check nothing.
  EXPECT_TRUE(red);
}

}  // namespace
}  // namespace lanes
