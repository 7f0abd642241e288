// The one field layer of every REB record of the system.
//
// A REB file is a sequence of fixed-column text records. Columns count from 1. Every
// character with a code up to 32 is a blank when a field is examined (a NUL never
// reaches a field: the line reader refuses the line that holds it). Number fields
// without a decimal point carry implied decimals; a field with a point is taken as
// written. A record is a table of Fields: readers take each field by its columns,
// writers place each at its columns with RecordLine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/core/reb_file.h"
#include "mfc/cstring.h"

// Characters after the decimal point of a number text: an optional sign, then digits
// and at most one point. No point, or a point at the end, gives 0; so do the empty
// text and a lone sign. -1 when the text is not a number.
int numberDecimals(const CString& text);

// Rewrites text in place: leading blanks dropped, each run of blanks between tokens
// made one blank, exactly one blank after the last token. A text without a token
// becomes empty. Returns the number of tokens; *length receives the new length.
int normalizeBlanks(CString& text, int* length = nullptr);

// Writes text to an open file in the default code page, byte for byte (no format
// interpretation, no line end). Returns the number of characters of the text.
int writeTextLine(FILE* file, const CString& text);

namespace reb {

constexpr int kDefaultImpliedDecimals = 3;
// A record that ends the data of a file.
constexpr int kEndRecordType = 99;

// One field of a record: 1-based columns, inclusive. Number fields carry the decimals
// they are written with (and implied on reading); text fields carry -1. A reader that
// takes other columns than are written (the volume control values) reads readFirst to
// readLast (0: the written ones).
struct Field {
  const wchar_t* name;
  int first;
  int last;
  int decimals = -1;
  int readFirst = 0;
  int readLast = 0;
  bool blankWhenZero = false;  // a value of exactly 0 is written as blanks
  constexpr int width() const { return last - first + 1; }
  constexpr int readStart() const { return readFirst > 0 ? readFirst : first; }
  constexpr int readEnd() const { return readLast > 0 ? readLast : last; }
};

// Room for the digits and sign of any 64-bit integer.
constexpr size_t kIntegerDigits = 24;

// Writes the digits of an integer backwards from end; returns where they start.
// Two digits a step: coordinates have ten of them.
template <class C>
C* integerDigits(long long value, C* end) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  C* p = end;
  unsigned long long u = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  while (u >= 100) {
    const auto pair = static_cast<size_t>(u % 100) * 2;
    u /= 100;
    *--p = static_cast<C>(kPairs[pair + 1]);
    *--p = static_cast<C>(kPairs[pair]);
  }
  if (u >= 10) {
    *--p = static_cast<C>(kPairs[u * 2 + 1]);
    *--p = static_cast<C>(kPairs[u * 2]);
  } else {
    *--p = static_cast<C>('0' + u);
  }
  if (value < 0) *--p = C('-');
  return p;
}

// ---- reading ---------------------------------------------------------------

constexpr bool isBlankCode(wchar_t c) { return c >= 0 && c <= 32; }

// The rules below come for wide lines and for the bytes of a line that is plain ASCII
// (the readers of large files parse such lines where they lie).

// Columns first..last of a line; shorter when the line ends inside them (a line whose
// trailing blanks were trimmed reads its missing fields as blank).
std::wstring_view columns(std::wstring_view line, int first, int last);
std::string_view columns(std::string_view line, int first, int last);
// The columns a reader takes for a field.
inline std::wstring_view columns(std::wstring_view line, const Field& f) {
  return columns(line, f.readStart(), f.readEnd());
}
inline std::string_view columns(std::string_view line, const Field& f) {
  return columns(line, f.readStart(), f.readEnd());
}
// From column first to the end of the line.
std::wstring_view columnsFrom(std::wstring_view line, int first);
std::string_view columnsFrom(std::string_view line, int first);

// Number of blank-separated tokens of a field; *token receives the first one.
int countTokens(std::wstring_view field, std::wstring_view* token = nullptr);
int countTokens(std::string_view field, std::string_view* token);

// True when the field holds exactly one token, which goes to token.
inline bool singleToken(std::wstring_view field, std::wstring_view& token) {
  return countTokens(field, &token) == 1;
}
inline bool singleToken(std::string_view field, std::string_view& token) {
  // Inline: the readers of large files ask this of every field.
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p < end && isBlankCode(*p)) ++p;
  if (p == end) return false;
  const char* const start = p;
  while (p < end && !isBlankCode(*p)) ++p;
  token = std::string_view(start, static_cast<size_t>(p - start));
  while (p < end && isBlankCode(*p)) ++p;
  return p == end;
}

// The single token of a field; false when the field holds none or several.
bool readToken(std::wstring_view line, const Field& f, CString& token);

// A number token: optional sign, digits, at most one point. Without a point the value
// is divided by 10^impliedDecimals. False for anything else (also "", "-", ".").
bool parseNumber(std::wstring_view token, int impliedDecimals, double& value);
bool parseNumber(std::string_view token, int impliedDecimals, double& value);

// A required number field: exactly one token that is a number (decimals of the field).
bool readNumber(std::wstring_view line, const Field& f, double& value);
bool readNumber(std::string_view line, const Field& f, double& value);
// An optional number field: its value, or 0 when it holds none.
double readNumberOr0(std::wstring_view line, const Field& f);

// The integer that a token starts with: optional sign, leading digits; 0 without digits.
int leadingInteger(std::wstring_view token);
int leadingInteger(std::string_view token);

// A whole integer token (optional sign, digits only) that fits 32 bits.
bool parseInteger(std::wstring_view token, int& value);
bool parseInteger(std::string_view token, int& value);

// The data type of a line: its first `width` characters as an integer, leading
// blanks tolerated; -1 without digits.
int recordTypeOf(std::wstring_view line, int width);
int recordTypeOf(std::string_view line, int width);

// True when the first n characters hold nothing above blank.
bool isBlankStart(std::wstring_view line, int n);
bool isBlankStart(std::string_view line, int n);

enum class RecordResult { kSkipped, kRead, kBad };

// Walks the lines of a REB file: skips empty lines and lines whose first blankWidth
// characters are blank, stops at a "99" record, and hands every other line with its
// data type (first typeWidth characters) to onRecord(type, line, lineNumber).
// onRecord answers kSkipped for another data type, kRead for a good record of its
// own, kBad for a bad one. Returns the number of records read, or minus the line
// number of the first bad record (or of a line the source refused), after which no
// line is read.
template <typename OnRecord>
int scanRecords(LineSource& in, int typeWidth, int blankWidth, OnRecord&& onRecord) {
  CString line;
  int count = 0;
  while (in.next(line)) {
    const std::wstring_view v = line.view();
    if (v.empty() || isBlankStart(v, blankWidth)) continue;
    if (recordTypeOf(v, 2) == kEndRecordType) break;
    switch (onRecord(recordTypeOf(v, typeWidth), v, in.lineNumber())) {
      case RecordResult::kSkipped: break;
      case RecordResult::kRead: ++count; break;
      case RecordResult::kBad: return -in.lineNumber();
    }
  }
  if (in.failedLine() > 0) return -in.failedLine();
  return count;
}

// True when every byte is plain ASCII.
inline bool isAscii(std::string_view bytes) {
  // Eight bytes a step: every line of a large file passes here.
  std::uint64_t high = 0;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, bytes.data() + i, 8);
    high |= chunk;
  }
  for (; i < bytes.size(); ++i) high |= static_cast<unsigned char>(bytes[i]);
  return (high & 0x8080808080808080ULL) == 0;
}

// A field's text as a string of the system.
inline CString textOf(std::wstring_view text) { return CString(text); }
inline CString textOf(std::string_view ascii) { return CString(ascii.data(), static_cast<int>(ascii.size())); }

// scanRecords for the readers of large files: a line of plain ASCII goes to onRecord as
// its bytes (std::string_view), where it lies in the reader's buffer; any other line as
// wide text. onRecord takes either.
template <typename OnRecord>
int scanRecordBytes(RebLineReader& in, int typeWidth, int blankWidth, OnRecord&& onRecord) {
  std::string_view bytes;
  CString wide;
  int count = 0;
  const auto walk = [&](auto line) -> int {
    if (line.empty() || isBlankStart(line, blankWidth)) return 0;
    const int type = recordTypeOf(line, typeWidth);
    if ((typeWidth == 2 ? type : recordTypeOf(line, 2)) == kEndRecordType) return 1;
    switch (onRecord(type, line, in.lineNumber())) {
      case RecordResult::kSkipped: return 0;
      case RecordResult::kRead: ++count; return 0;
      case RecordResult::kBad: return 2;
    }
    return 0;
  };
  while (in.nextBytes(bytes)) {
    int stop = 0;
    if (isAscii(bytes)) {
      stop = walk(bytes);
    } else {
      decodeLine(bytes, wide);
      stop = walk(wide.view());
    }
    if (stop == 1) break;
    if (stop == 2) return -in.lineNumber();
  }
  if (in.failedLine() > 0) return -in.failedLine();
  return count;
}

// ---- writing ---------------------------------------------------------------

// The file's rounding of a number: value x 10^decimals rounded half away from zero
// (1.0005 with three decimals is 1001). False for a value that is not finite.
bool scaledInteger(double value, int decimals, long long& scaled);

// The digits the files write for a number: the scaled integer, no minus in front of a
// zero. False for a value that is not finite.
bool numberDigits(double value, int decimals, std::wstring& digits);

// Composes one record line field by field. Each field is placed at its first column
// (blanks fill any gap before it); a value that does not fit its columns, or holds a
// character the file's code page (ISO 8859-1) cannot hold, is refused, and error()
// then names the field, the value and the columns; refusedField() and refusedValue()
// give them to callers that word their own message. The line is kept as the bytes the
// file holds, so that writers of millions of lines convert nothing.
class RecordLine {
 public:
  RecordLine() : m_text(96, ' ') {}

  // Starts a new line.
  void clear();
  // Text at a field's columns, right- or left-justified.
  bool text(const Field& f, std::wstring_view value, bool rightJustify = true);
  // An identifier: one token without blanks, right-justified (the readers read it as
  // the single token of its columns).
  bool word(const Field& f, std::wstring_view value);
  // A number written with the field's decimals, point removed, right-justified; a
  // field that writes zero as blanks gets blanks for exactly 0.
  bool number(const Field& f, double value);
  // The fields of a table with their values, in order; false at the first refusal.
  template <size_t N>
  bool numbers(const Field (&fields)[N], const double (&values)[N]) {
    for (size_t i = 0; i < N; ++i)
      if (!number(fields[i], values[i])) return false;
    return true;
  }
  // Blanks up to column `last` (a line that must reach that column).
  void padTo(int last);

  // The line as text, and as the bytes of the file (ISO 8859-1).
  std::wstring line() const { return AnsiToWide(bytes()); }
  std::string_view bytes() const { return std::string_view(m_text.data(), m_length); }
  const CString& error() const { return m_error; }
  const Field& refusedField() const { return m_refused; }
  const CString& refusedValue() const { return m_refusedValue; }

 private:
  bool place(const Field& f, std::wstring_view value, bool rightJustify);
  // Makes the field's columns the end of the line (blanks before it); returns its first.
  char* openField(const Field& f);
  // Bytes known to be ISO 8859-1 and to fit the field.
  void placeBytes(const Field& f, std::string_view value, bool rightJustify);
  bool refuse(const Field& f, std::wstring_view value, const wchar_t* why);
  std::string m_text;  // the line's bytes, then room to grow
  size_t m_length = 0;
  CString m_error;
  Field m_refused{L"", 0, 0};
  CString m_refusedValue;
};

// "first-last" of a field, for messages.
CString columnsText(const Field& f);

// Writer failures: set *error (when given) and return -1. The reason, when known, is
// the operating system's ("No space left on device").
int cannotWrite(const CString& file, CString* error, const std::wstring& reason = {});
int refused(const CString& record, const RecordLine& line, CString* error);
int refused(const CString& record, const CString& detail, CString* error);

}  // namespace reb
