// Case folding: the one rule by which names, keys, keywords, paths and typed answers are
// compared and shown in upper or lower case, whatever the process's locale.
//
// A character folds by its simple case mapping (one character to one) for the scripts
// of European texts: Latin (ASCII, Latin-1, Latin Extended-A and -B, Latin Extended
// Additional), Greek, Cyrillic and the full-width Latin letters. Every other character
// is left as it is. Two exceptions keep texts where they are: nothing outside ASCII
// folds into ASCII (the dotless i, the long s and the Kelvin sign stay), and a Latin-1
// character folds only within Latin-1 ('ÿ' and 'µ' stay, so a folded Latin-1 text is
// written to a Latin-1 file unchanged). 'ß' has no capital of its own and stays; the
// capital 'ẞ' folds down to it.
#pragma once

#include <string>
#include <string_view>

wchar_t FoldUpper(wchar_t ch);
wchar_t FoldLower(wchar_t ch);
// The text with every character folded.
std::wstring FoldedUpper(std::wstring_view text);
std::wstring FoldedLower(std::wstring_view text);
// -1, 0 or 1 as a is before, equal to or after b with both folded to lower case; a
// shorter text that is the start of the other comes first.
int CompareTextNoCase(std::wstring_view a, std::wstring_view b);
// Whether a and b are the same text but for case.
inline bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && CompareTextNoCase(a, b) == 0;
}
