// Fixed-column record layouts: the field table type, the walk over the records of a
// file, fast field reading on line views and the composing of written lines.
//
// The rules are those of common/core/reb_fields.h (blanks are the codes 0 to 32, a
// number field without a point carries implied decimals, a written number has its
// point removed and is right-justified). They are repeated here on string views
// because the readers run over millions of lines; the tests hold both to the same
// cases.
#pragma once

#include <string>
#include <string_view>

#include "common/core/reb_file.h"
#include "mfc/cstring.h"

namespace reb {

// A record that ends the data of a file.
constexpr int kEndRecordType = 99;

// One field of a record layout: 1-based columns, inclusive. Number fields carry the
// decimals they are written with (and implied on reading); text fields carry -1.
struct Field {
  const wchar_t* name;
  int first;
  int last;
  int decimals = -1;
  constexpr int width() const { return last - first + 1; }
};

// ---- reading ---------------------------------------------------------------

constexpr bool isBlankCode(wchar_t c) { return c >= 0 && c <= 32; }

// Columns first..last of a line; shorter when the line ends inside them.
std::wstring_view columns(std::wstring_view line, int first, int last);
inline std::wstring_view columns(std::wstring_view line, const Field& f) {
  return columns(line, f.first, f.last);
}
// From column first to the end of the line.
std::wstring_view columnsFrom(std::wstring_view line, int first);

// Number of blank-separated tokens of a field; *token receives the first one.
int countTokens(std::wstring_view field, std::wstring_view* token = nullptr);

// True when the field holds exactly one token, which goes to token.
inline bool singleToken(std::wstring_view field, std::wstring_view& token) {
  return countTokens(field, &token) == 1;
}

// A number token: optional sign, digits, at most one point. Without a point the value
// is divided by 10^impliedDecimals. False for anything else (also "", "-", ".").
bool parseNumber(std::wstring_view token, int impliedDecimals, double& value);

// A required number field: exactly one token that is a number (decimals of the field).
bool readNumber(std::wstring_view line, const Field& f, double& value);

// The integer that a token starts with: optional sign, leading digits; 0 without digits.
int leadingInteger(std::wstring_view token);

// A whole integer token (optional sign, digits only) that fits 32 bits.
bool parseInteger(std::wstring_view token, int& value);

// The data type of a line: its first `width` characters as an integer, leading
// blanks tolerated; -1 without digits.
int recordTypeOf(std::wstring_view line, int width);

// True when the first n characters hold nothing above blank.
bool isBlankStart(std::wstring_view line, int n);

enum class RecordResult { kSkipped, kRead, kBad };

// Walks the lines of a REB file: skips empty lines and lines whose first blankWidth
// characters are blank, stops at a "99" record, and hands every other line with its
// data type (first typeWidth characters) to onRecord(type, line, lineNumber).
// onRecord answers kSkipped for another data type, kRead for a good record of its
// own, kBad for a bad one. Returns the number of records read, or minus the line
// number of the first bad record, after which no line is read.
template <typename OnRecord>
int scanRecords(RebLineReader& in, int typeWidth, int blankWidth, OnRecord&& onRecord) {
  CString line;
  int count = 0;
  while (in.next(line)) {
    const std::wstring_view v = line.view();
    if (v.empty() || v[0] == 0 || isBlankStart(v, blankWidth)) continue;
    if (recordTypeOf(v, 2) == kEndRecordType) break;
    switch (onRecord(recordTypeOf(v, typeWidth), v, in.lineNumber())) {
      case RecordResult::kSkipped: break;
      case RecordResult::kRead: ++count; break;
      case RecordResult::kBad: return -in.lineNumber();
    }
  }
  return count;
}

// ---- writing ---------------------------------------------------------------

// Composes one record line field by field. Each field is placed at its first column
// (blanks fill any gap before it); a value that does not fit its columns, or holds a
// character the file's code page (ISO 8859-1) cannot hold, is refused, and error()
// then names the field, the value and the columns.
class RecordLine {
 public:
  RecordLine() { m_text.reserve(96); }

  // Starts a new line.
  void clear();
  // Text at a field's columns, right- or left-justified.
  bool text(const Field& f, std::wstring_view value, bool rightJustify = true);
  // An identifier: one token without blanks, right-justified (the readers read it as
  // the single token of its columns).
  bool word(const Field& f, std::wstring_view value);
  // A number written with the field's decimals, point removed, right-justified.
  bool number(const Field& f, double value);

  const std::wstring& line() const { return m_text; }
  const CString& error() const { return m_error; }

 private:
  bool place(const Field& f, std::wstring_view value, bool rightJustify);
  bool refuse(const Field& f, std::wstring_view value, const wchar_t* why);
  std::wstring m_text;
  std::wstring m_digits;
  CString m_error;
};

// The digits the files write for a number: fixed decimals, point removed, leading zeros
// dropped, no minus in front of a zero. False for a value that is not finite.
bool numberDigits(double value, int decimals, std::wstring& digits);

// Writer failures: set *error (when given) and return -1.
int cannotWrite(const CString& file, CString* error);
int refused(const CString& record, const RecordLine& line, CString* error);
int refused(const CString& record, const CString& detail, CString* error);

}  // namespace reb
