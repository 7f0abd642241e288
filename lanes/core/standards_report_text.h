// The text of a standards report while it is built: the wide text with its coloured
// spans, the values of the design record as the checks read them, and the layout that
// every check shares (heading, result block, "not defined" line, finding fields).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "lanes/core/country_standard.h"
#include "lanes/core/standards_record.h"

namespace lanes {

// Catalogue text by number; a number without text comes back as "*number*".
using MessageText = std::function<CString(int)>;

// Colour codes of the report's spans.
enum ReportColour : std::uint32_t { kColourValue = 1, kColourFindings = 2, kColourFulfilled = 4 };

// A parameter takes part in a check only above this value.
constexpr double kDefinedParameter = 0.001;

// The design record converted once: numbers of empty or non-numeric texts are 0.
struct ReportValues {
  int roadCategory = 0;
  int roadType = 0;
  CString stdVer;
  double designSpeed = 0;
  double Rmin = 0, Amin = 0, Lmin = 0, Lrmin = 0, Llmin = 0, Llmax = 0, Smax = 0, Smin = 0, Rminconv = 0,
         Rminconc = 0;
  Country country = Country::kGermany;
  int flags = 0;

  static ReportValues of(const tdesignstd& record, Country country, int flags);
  static bool defined(double v) { return v > kDefinedParameter; }
};

class ReportText {
 public:
  explicit ReportText(MessageText messages) : m_messages(std::move(messages)) {}

  CString msg(int number) const { return m_messages(number); }
  // Message texts and literal pieces joined: a piece is either a number or a text.
  struct Piece {
    Piece(int n) : number(n) {}                 // NOLINT: pieces read like the formula
    Piece(const wchar_t* t) : literal(t) {}     // NOLINT
    Piece(const CString& t) : literal(t) {}     // NOLINT
    int number = 0;
    CString literal;
  };
  CString join(std::initializer_list<Piece> pieces) const;

  void add(const CString& text) { m_text += text; }
  void addSpan(const CString& text, std::uint32_t colour);
  void newline() { m_text += L'\n'; }

  // Heading of a check whose parameter is defined: 17664, formula, ", ", the
  // parameter as a value span, ":".
  void checkHeading(const CString& formula, const CString& parameter);
  // Heading of a check without a parameter.
  void plainHeading(const CString& formula);
  // The line that replaces heading and result when the parameter is not defined.
  void notDefinedLine(const CString& formula, const CString& separator, int parameterName);
  // A line written as given (no spans), ending with a line break.
  void line(const CString& text);
  // Result block: fulfilled, or the findings (each a full line) in one red span; then
  // the empty line that closes every check.
  void result(const std::vector<CString>& findings);

  const CString& text() const { return m_text; }
  const std::vector<std::uint32_t>& spans() const { return m_spans; }

 private:
  MessageText m_messages;
  CString m_text;
  std::vector<std::uint32_t> m_spans;
};

// A text padded with blanks on the right to a width, then one blank; longer text is
// kept whole.
CString paddedField(const CString& text, int width);

// Message number of an element's type label.
int elementTypeMessage(const taxel& element);

// Clothoid parameter of a spiral element (0 for elements without a finite one).
double clothoidParameter(const taxel& element);

}  // namespace lanes
