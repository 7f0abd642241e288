#include "common/core/station_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "text/split.h"

CString formatStation(double station) {
  // Round through the text, as the station is shown, so 999.9996 is 1+000.000.
  CString rounded;
  rounded.Format(L"%.3f", station);
  const std::string digits = WideToAnsi(rounded.str());
  double a = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), a);
  const double k = std::trunc(a / 1000.0);
  CString m;
  m.Format(L"%.3f", std::fabs(a - 1000.0 * k));
  while (m.GetLength() < 7) m.Insert(0, L'0');
  CString text;
  // -0.0 (a station that rounds to zero from below) counts as not negative.
  if (a >= 0) {
    text.Format(L"%d+%s", static_cast<int>(k), m.GetString());
  } else {
    text.Format(L"-%d-%s", static_cast<int>(std::fabs(k)), m.GetString());
  }
  return text;
}

void splitString(const CString& text, const wchar_t* delimiters, std::vector<CString>& parts) {
  parts.clear();
  for (const std::wstring& item : SplitText(text.view(), delimiters, EmptyItems::kKeep, ItemSpace::kTrim))
    parts.emplace_back(item);
}

CString formatNumberColumn(double value, int width) {
  CString s;
  // A value that rounds to zero is written without a sign ("-0.000" reads as a fault).
  s.Format(L"%.3f", std::fabs(value) < 0.0005 ? 0.0 : value);
  const int p = s.Find(L'.');
  if (p >= 0 && p + 4 <= width) s.Insert(0, CString(L' ', width - p - 3));
  return s;
}
