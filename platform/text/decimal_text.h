// A number as decimal text without trailing zeros: the form of values stored as text
// and shown in fields ("2.5", "80", "0.125").
#pragma once

#include <string>

enum class WholeNumbers {
  kBare,       // "2"
  kPointZero,  // "2.0": the text still reads as a real
};

// `value` rounded to `decimals` places (0 to 17), with a point whatever the locale, then
// the trailing zeros (and a bare point) dropped. A value that rounds to zero is "0"
// without a sign. Infinities and NaN read "inf", "-inf" and "nan".
std::wstring DecimalText(double value, int decimals, WholeNumbers whole = WholeNumbers::kBare);
