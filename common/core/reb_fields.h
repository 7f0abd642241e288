// Field rules shared by every REB reader and writer of the system.
//
// A REB file is a sequence of fixed-column text records in the default code page.
// Columns count from 1. Every character with a code from 1 to 32 is a blank when a
// field is examined. Number fields without a decimal point carry implied decimals
// (three unless a data type says otherwise); a field with a point is taken as written.
#pragma once

#include <cstdio>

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

inline bool isBlank(wchar_t c) { return c >= 1 && c <= 32; }

// The text of columns first..last (1-based, inclusive); shorter when the line ends
// inside them, empty when it ends before.
CString fieldText(const CString& line, int first, int last);

// True when the first n characters of the line hold nothing above blank.
bool isBlankPrefix(const CString& line, int n);

// The data type of a record: its first `width` characters as an integer (leading
// blanks tolerated). -1 when they hold no number.
int recordType(const CString& line, int width);

// Reads a required number field: exactly one token that is a number. Without a
// decimal point the value is divided by 10^impliedDecimals. False when the field is
// empty, holds two tokens or is not a number.
bool readNumberField(const CString& line, int first, int last, int impliedDecimals, double& value);

// Same rule on a text already cut out of its line.
bool parseNumberToken(const CString& field, int impliedDecimals, double& value);

// The single blank-free token of an identifier field; false when the field holds none
// or more than one.
bool readTokenField(const CString& line, int first, int last, CString& token);

// A number as the files write it: fixed decimals, the point removed, leading zeros
// dropped, right-justified to width ("12.3456", 3, 10 -> "     12346"; -0.5 -> "      -500").
// False (and text unchanged) when the digits do not fit the width.
bool formatNumberField(double value, int decimals, int width, CString& text);

// Text right- or left-justified to width; false when it is longer than the width.
bool padField(const CString& value, int width, bool rightJustify, CString& text);

}  // namespace reb
