#include "common/core/reb_fields.h"

#include <charconv>
#include <cmath>
#include <string>

int numberDecimals(const CString& text) {
  const int n = text.GetLength();
  int i = 0;
  if (i < n && (text[i] == L'+' || text[i] == L'-')) ++i;
  int point = -1;
  for (; i < n; ++i) {
    const wchar_t c = text[i];
    if (c == L'.') {
      if (point >= 0) return -1;
      point = i;
    } else if (c < L'0' || c > L'9') {
      return -1;
    }
  }
  return point < 0 ? 0 : n - point - 1;
}

int normalizeBlanks(CString& text, int* length) {
  std::wstring out;
  out.reserve(static_cast<size_t>(text.GetLength()) + 1);
  int tokens = 0;
  bool inToken = false;
  for (wchar_t c : text.str()) {
    if (reb::isBlank(c) || c == 0) {
      inToken = false;
      continue;
    }
    if (!inToken) {
      if (tokens > 0) out += L' ';
      ++tokens;
      inToken = true;
    }
    out += c;
  }
  if (tokens > 0) out += L' ';
  text = CString(std::move(out));
  if (length) *length = text.GetLength();
  return tokens;
}

int writeTextLine(FILE* file, const CString& text) {
  const std::string bytes = WideToAnsi(text.str());
  if (file && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  return text.GetLength();
}

namespace reb {

CString fieldText(const CString& line, int first, int last) {
  if (first < 1 || last < first) return CString();
  return line.Mid(first - 1, last - first + 1);
}

bool isBlankPrefix(const CString& line, int n) {
  const int end = std::min(n, line.GetLength());
  for (int i = 0; i < end; ++i) {
    if (line[i] > 32) return false;
  }
  return true;
}

int recordType(const CString& line, int width) {
  CString head = line.Left(width);
  head.Trim();
  if (head.IsEmpty()) return -1;
  int value = 0;
  const std::string digits = WideToAnsi(head.str());
  const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || ptr == digits.data()) return -1;
  return value;
}

bool parseNumberToken(const CString& field, int impliedDecimals, double& value) {
  CString token(field);
  if (normalizeBlanks(token) != 1) return false;
  token.TrimRight();
  if (numberDecimals(token) < 0) return false;
  std::string text = WideToAnsi(token.str());
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  if (text.empty() || text == "-" || text == "." || text == "-.") return false;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) {
    // from_chars refuses a trailing point ("12."): read the digits before it.
    if (!text.empty() && text.back() == '.') {
      text.pop_back();
      const auto [p2, e2] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (e2 != std::errc() || p2 != text.data() + text.size()) return false;
    } else {
      return false;
    }
  }
  if (token.Find(L'.') < 0) v /= std::pow(10.0, impliedDecimals);
  value = v;
  return true;
}

bool readNumberField(const CString& line, int first, int last, int impliedDecimals, double& value) {
  return parseNumberToken(fieldText(line, first, last), impliedDecimals, value);
}

bool readTokenField(const CString& line, int first, int last, CString& token) {
  CString field = fieldText(line, first, last);
  if (normalizeBlanks(field) != 1) return false;
  field.TrimRight();
  token = field;
  return true;
}

bool formatNumberField(double value, int decimals, int width, CString& text) {
  if (!std::isfinite(value)) return false;
  CString digits;
  digits.Format(L"%.*f", decimals, value);
  digits.Remove(L'.');
  const bool negative = digits.GetLength() > 0 && digits[0] == L'-';
  CString body = negative ? digits.Mid(1) : digits;
  body.TrimLeft(L'0');
  if (body.IsEmpty()) body = L"0";
  // "-0.0001" rounds to zero: no minus sign in front of a zero.
  const CString result = (negative && body != L"0") ? L"-" + body : body;
  return padField(result, width, true, text);
}

bool padField(const CString& value, int width, bool rightJustify, CString& text) {
  if (value.GetLength() > width) return false;
  const CString fill(L' ', width - value.GetLength());
  text = rightJustify ? fill + value : value + fill;
  return true;
}

}  // namespace reb
