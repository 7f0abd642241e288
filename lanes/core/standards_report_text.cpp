/*
 * Converts the record's texts to numbers, collects the report text, and derives an element's type
 * label and clothoid parameter. Spans are flat triples of start, end and colour that count
 * characters of the text so far, so text may only be added at the end; an insertion further up
 * would shift the later spans.
 */
#include "lanes/core/standards_report_text.h"

#include <cmath>

#include "lanes/core/standards_tables.h"

namespace lanes {

ReportValues ReportValues::of(const tdesignstd& record, Country country, int flags) {
  ReportValues v;
  v.roadCategory = recordInteger(record[kRoadCategory]);
  v.roadType = recordInteger(record[kRoadType]);
  v.stdVer = record[kStdVer];
  v.designSpeed = recordNumber(record[kDesignSpeed]);
  v.Rmin = recordNumber(record[kRmin]);
  v.Amin = recordNumber(record[kAmin]);
  v.Lmin = recordNumber(record[kLmin]);
  v.Lrmin = recordNumber(record[kLrmin]);
  v.Llmin = recordNumber(record[kLlmin]);
  v.Llmax = recordNumber(record[kLlmax]);
  v.Smax = recordNumber(record[kSmax]);
  v.Smin = recordNumber(record[kSmin]);
  v.Rminconv = recordNumber(record[kRminconv]);
  v.Rminconc = recordNumber(record[kRminconc]);
  v.country = country;
  v.flags = flags;
  return v;
}

CString ReportText::join(std::initializer_list<Piece> pieces) const {
  CString s;
  for (const Piece& p : pieces) s += p.number != 0 ? msg(p.number) : p.literal;
  return s;
}

void ReportText::addSpan(const CString& text, std::uint32_t colour) {
  // The start must be read before the text is added: at length 10, adding "720" stores 10, 13 and
  // the colour.
  const auto start = static_cast<std::uint32_t>(m_text.GetLength());
  m_text += text;
  m_spans.insert(m_spans.end(), {start, static_cast<std::uint32_t>(m_text.GetLength()), colour});
}

void ReportText::checkHeading(const CString& formula, const CString& parameter) {
  add(msg(17664) + L" " + formula + L", ");
  addSpan(parameter, kColourValue);
  add(L":");
  newline();
}

void ReportText::plainHeading(const CString& formula) { line(msg(17664) + L" " + formula + L":"); }

void ReportText::notDefinedLine(const CString& formula, const CString& separator, int parameterName) {
  line(msg(17664) + L" " + formula + separator + msg(parameterName) + L" " + msg(17665) + L".");
  // line() has already ended the sentence; this second break is the closing empty line that
  // result() adds for a defined parameter.
  newline();
}

void ReportText::line(const CString& text) {
  add(text);
  newline();
}

void ReportText::result(const std::vector<CString>& findings) {
  if (findings.empty()) {
    addSpan(msg(17666), kColourFulfilled);
    newline();
  } else {
    // No break follows the block because each finding brings its own; without it the closing empty
    // line would be lost.
    CString block = msg(17681) + L"\n";
    for (const CString& f : findings) block += f;
    addSpan(block, kColourFindings);
  }
  newline();
}

CString paddedField(const CString& text, int width) {
  CString s = text;
  while (s.GetLength() < width) s += L' ';
  return s + L" ";
}

int elementTypeMessage(const taxel& element) {
  switch (element.kind) {
    case kElementLine:
      return 19504;
    case kElementArc:
      return 19502;
    default:
      return std::fabs(element.radius2) < 0.001 ? 19503 : 19501;
  }
}

double clothoidParameter(const taxel& element) {
  if (element.kind != kElementSpiralIn && element.kind != kElementSpiralOut) return 0.0;
  const double r = std::fabs(element.radius), r2 = std::fabs(element.radius2), l = element.length;
  if (r <= 0.0 || l <= 0.0) return 0.0;
  // A second radius of zero means a straight end, where A² = r * l. It must be caught before the
  // comparison below, which would return 0. With r 200 and l 50 the result is 100.
  if (r2 < 0.001) return std::sqrt(r * l);
  // A flatter end sharper than the sharp end makes no clothoid.
  if (r2 <= r) return 0.0;
  // Follows from A² = l / (1/r - 1/r2): r 100, r2 200 and l 50 give 5000 / 0.5, so A is 100. Equal
  // radii, which would divide by zero, have already returned.
  return std::sqrt(r * l / (1.0 - r / r2));
}

}  // namespace lanes
