// The text form of groups in an ASCII drawing file: a code line and a value line.
//
// Texts are written in the Windows-1252 code page that the header declares; other
// characters (and a backslash that would start such a sequence) as \U+XXXX,
// characters beyond 16 bits as two such sequences. Reading
// decodes them again, from files in the Windows-1252 code page (versions before
// AC1021) or in UTF-8 (later versions). Reals are written in their shortest exact
// form. Not for extensions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pwsdk/db/rb_item.h"

class PwDbDxfTextWriter {
 public:
  explicit PwDbDxfTextWriter(size_t reserve = 0) { m_out.reserve(reserve); }
  void group(int code, std::string_view value);
  void text(int code, const std::wstring& value);
  void integer(int code, long long value);
  void real(int code, double value);
  void handle(int code, PwDbHandle handle);
  // One item; object ids are written as the handles of their objects.
  void item(const PwRbItem& item);
  std::string& str() { return m_out; }

  static std::string encodeText(const std::wstring& value);
  static std::string formatReal(double value);

 private:
  std::string m_out;
};

struct PwDbDxfRawTag {
  int code;
  std::string_view value;
  int line;  // of the code line, from 1
};

class PwDbDxfTextReader {
 public:
  // Splits the content into groups; false (error names the line) for a code line that
  // is not a number or a missing value line.
  bool tokenize(std::string_view content, std::vector<PwDbDxfRawTag>& tags, std::wstring& error);

  // Decodes a text value (code page or UTF-8, then \U+XXXX sequences).
  std::wstring decodeText(std::string_view value) const;
  void setUtf8(bool utf8) { m_utf8 = utf8; }

  // Turns the tags from index i on into one item (a point takes its y and z tags too)
  // and advances i. Object ids are reserved in the database under their handles.
  // False (error names the line) for a value that does not fit its code.
  bool item(const std::vector<PwDbDxfRawTag>& tags, size_t& i, PwDbDatabase& database, PwRbItem& out,
            std::wstring& error) const;

 private:
  bool m_utf8 = false;
};

// An integer, or a real without a fractional part; false for a value outside 64 bits.
bool pwdbParseInteger(std::string_view text, long long& value);
// Whether the value fits the integer type of its group.
bool pwdbIntegerFits(PwRbType type, long long value);
bool pwdbParseReal(std::string_view text, double& value);
