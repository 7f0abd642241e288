/*
 * Prints a double in fixed notation through std::to_chars, which ignores the locale, and then
 * trims the characters: 2.50 ends as 2.5, 80.00 as 80.
 */
#include "text/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::wstring DecimalText(double value, int decimals, WholeNumbers whole) {
  if (std::isnan(value)) return L"nan";
  if (std::isinf(value)) return value < 0 ? L"-inf" : L"inf";
  decimals = std::clamp(decimals, 0, 17);
  char buffer[400];  // the longest fixed form of a double with 17 decimals fits
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
  if (text.find('.') != std::string::npos) {
    // Only reached with a point present, so the zero of a bare 80 survives.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // -0.001 at two decimals prints as -0.00 and is trimmed to -0.
  if (text == "-0") text = "0";
  if (whole == WholeNumbers::kPointZero && text.find('.') == std::string::npos) text += ".0";
  return std::wstring(text.begin(), text.end());
}
