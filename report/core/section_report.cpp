/*
 * Keeps sample lines in station order, closes their two sides at the alignment, and writes them as
 * text, HTML, spreadsheet cells and XML. The writers read the sampled points and offsets, not the
 * vertices, so those lists must be filled before writing. Text, HTML and cells share sectionRows,
 * which runs from the left side to the right, while the XML form puts the axis row first and walks
 * the lists itself.
 */
#include "report/core/section_report.h"

#include <cmath>
#include <cwctype>

#include "common/core/station_text.h"

namespace report {

namespace {

constexpr double kAxisTolerance = 0.0001;       // m: a vertex this near is on the alignment
constexpr double kStationTolerance = 0.000001;  // m: sample lines this near are one

}  // namespace

void addSampleVertex(tsl& line, double x, double y, double offset) {
  std::vector<SectionPoint>& side = offset < 0 ? line.leftVertices : line.rightVertices;
  auto at = side.begin();
  while (at != side.end() && at->z < offset) ++at;
  side.insert(at, SectionPoint{x, y, offset});
}

void addAxisPoint(tsl& line) {
  const SectionPoint axis{line.axisEasting, line.axisNorthing, 0.0};
  // A side with fewer than two vertices gets the axis point whatever its offsets, which also keeps
  // back() and front() off an empty list. Otherwise an end vertex within 0.0001 m of the alignment
  // stands in for it: -0.00005 closes the left side, -0.5 does not.
  if (line.leftVertices.size() < 2 || line.leftVertices.back().z < -kAxisTolerance) line.leftVertices.push_back(axis);
  if (line.rightVertices.size() < 2 || line.rightVertices.front().z > kAxisTolerance)
    line.rightVertices.insert(line.rightVertices.begin(), axis);
}

bool insertSampleLine(std::vector<tsl>& lines, tsl line) {
  auto at = lines.begin();
  while (at != lines.end() && at->station < line.station) ++at;
  // In an ascending list only this entry, the first station not smaller, and the one before it can
  // be near enough. With stations 10 and 20, 19.9999995 is caught here and 20.0000005 by the next
  // test.
  if (at != lines.end() && std::fabs(at->station - line.station) <= kStationTolerance) return false;
  if (at != lines.begin() && std::fabs(std::prev(at)->station - line.station) <= kStationTolerance) return false;
  lines.insert(at, std::move(line));
  return true;
}

std::vector<SectionRow> sectionRows(const tsl& line) {
  std::vector<SectionRow> rows;
  for (size_t i = 0; i < line.leftPoints.size() && i < line.leftOffsets.size(); ++i)
    rows.push_back({line.leftOffsets[i], line.leftPoints[i].z});
  // Three points on either side give five rows, as the axis point is listed once.
  const size_t first = line.leftPoints.empty() ? 0 : 1;
  for (size_t i = first; i < line.rightPoints.size() && i < line.rightOffsets.size(); ++i)
    rows.push_back({line.rightOffsets[i], line.rightPoints[i].z});
  return rows;
}

CString sectionsText(const ReportHeader& header, const std::vector<tsl>& lines, const ReportTexts& texts) {
  CString out = headerText(header, texts);
  for (size_t i = 0; i < lines.size(); ++i) {
    out += lines[i].name + L"   " + formatStation(lines[i].station) + L"\r\n";
    for (const SectionRow& row : sectionRows(lines[i]))
      out.AppendFormat(L"%10.3f %9.3f\r\n", row.offset, row.elevation);
    if (i + 1 < lines.size()) out += L"&\r\n";
  }
  return out;
}

CString sectionsHtml(const ReportHeader& header, const std::vector<tsl>& lines, const ReportTexts& texts) {
  CString out = headerHtml(header, texts);
  for (const tsl& line : lines) {
    out += L"<b>" + escapeMarkup(texts(122)) + L":</b> " + escapeMarkup(line.name) + L" <br />\n";
    out += L"<b>" + escapeMarkup(texts(123)) + L":</b> " + formatStation(line.station) + L"<br />\n";
    out += L"<table border=\"1\" width=\"40%\" cellpadding=\"2\" rules=\"all\">\n";
    out += L"<tr><th>" + escapeMarkup(texts(124)) + L"</th> <th>" + escapeMarkup(texts(125)) + L"</th></tr>\n";
    for (const SectionRow& row : sectionRows(line))
      out.AppendFormat(L"<tr><td>%.3f</td> <td>%.3f</td></tr>\n", row.offset, row.elevation);
    out += L"</table>\n<br />\n";
  }
  out += htmlPageEnd();
  return out;
}

SheetCells sectionsCells(const ReportHeader& header, const std::vector<tsl>& lines, const ReportTexts& texts) {
  SheetCells cells;
  headerCells(header, texts, cells);
  int row = 10;
  for (size_t i = 0; i < lines.size(); ++i) {
    cells.text(1, row, lines[i].name);
    cells.text(2, row, formatStation(lines[i].station));
    ++row;
    for (const SectionRow& r : sectionRows(lines[i])) {
      cells.number(2, row, fixed(r.offset, 3));
      cells.number(3, row, fixed(r.elevation, 3));
      ++row;
    }
    // A record at row 10 with three points fills rows 10 to 13 and puts "&" in row 14; the next
    // one starts at row 15.
    if (i + 1 < lines.size()) cells.text(1, row, L"&");
    ++row;
  }
  return cells;
}

CString xmlName(const CString& text) {
  // Letters of the file's own 8-bit character set stay; they are written as such bytes.
  auto nameStart = [](wchar_t c) {
    // 0xD7 and 0xF7 are the multiplication and division signs, not letters. iswalpha is asked
    // about ASCII only, because its answer beyond that depends on the locale.
    return (c < 0x80 && (std::iswalpha(c) || c == L'_')) || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7);
  };
  auto nameChar = [&](wchar_t c) { return nameStart(c) || (c < 0x80 && (std::iswdigit(c) || c == L'-' || c == L'.')); };
  CString name;
  for (int i = 0; i < text.GetLength(); ++i) name += nameChar(text[i]) ? text[i] : L'_';
  // A digit, "-" or "." may stand inside a name but not first: "1. Wert" has become "1._Wert" and
  // now turns into "_1._Wert".
  if (name.IsEmpty() || !nameStart(name[0])) name.Insert(0, L'_');
  return name;
}

CString sectionsXml(const ReportHeader& header, const CString& alignmentName, const std::vector<tsl>& lines,
                    const std::vector<AxisPair>& axisPairs, const ReportTexts& texts) {
  const CString offsetName = xmlName(texts(124));
  const CString elevationName = xmlName(texts(125));
  CString out = L"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<Bericht>\n<Bericht_Information>\n";
  out.AppendFormat(L"<Hersteller>Varnhold %d</Hersteller>\n", header.year);
  out += L"<Datei>" + escapeMarkup(header.fileName) + L"</Datei>\n";
  out.AppendFormat(L"<Datum>%d.%d.%d</Datum>\n", header.day, header.month, header.year);
  out.AppendFormat(L"<Zeit>%d:%d:%d</Zeit>\n", header.hour, header.minute, header.second);
  out += L"<Achse>" + escapeMarkup(alignmentName) + L"</Achse>\n</Bericht_Information>\n<Profilen>\n";
  auto pointLine = [&](double offset, double elevation) {
    out.AppendFormat(L"<Punkt \t%s=\"%.3f\"\t%s=\"%.3f\" />\n", offsetName.GetString(), offset,
                     elevationName.GetString(), elevation);
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const tsl& line = lines[i];
    // Plain metres after a fixed "0.0+": the format readers of this file expect, not
    // the kilometre form of the other reports.
    out.AppendFormat(L"<P%d  station=\"0.0+%.3f\">\n", static_cast<int>(i + 1), line.station);
    // Pairs belong to records by index, so a shorter list leaves the later records to the
    // fallback.
    if (i < axisPairs.size()) {
      pointLine(axisPairs[i].offset, axisPairs[i].elevation);
    } else {
      // The axis row: the last left point, else the first right one.
      if (!line.leftPoints.empty())
        pointLine(line.leftOffsets.back(), line.leftPoints.back().z);
      else if (!line.rightPoints.empty())
        pointLine(line.rightOffsets.front(), line.rightPoints.front().z);
    }
    // The last left point is left out because the axis row stands for it. Adding to k, not
    // subtracting from the unsigned size(), keeps an empty list from wrapping round to a huge
    // count.
    for (size_t k = 0; k + 1 < line.leftPoints.size() && k < line.leftOffsets.size(); ++k)
      pointLine(line.leftOffsets[k], line.leftPoints[k].z);
    // The first right point is skipped even without a left side, as the axis row has already taken
    // its place. Three points on either side give 1 + 2 + 2 point lines.
    for (size_t k = 1; k < line.rightPoints.size() && k < line.rightOffsets.size(); ++k)
      pointLine(line.rightOffsets[k], line.rightPoints[k].z);
    out.AppendFormat(L"</P%d>\n", static_cast<int>(i + 1));
  }
  out += L"</Profilen>\n</Bericht>";
  return out;
}

}  // namespace report
