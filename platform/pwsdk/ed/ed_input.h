// User input at the host's prompts, read from the session's input stream.
//
// Each request echoes its prompt and takes one line (see win/console.h):
//   pwedGetPoint   "x,y" or "x,y,z"; "@dx,dy[,dz]" relative to the base point (or, with
//                  none, to the last point entered)
//   pwedGetReal    a number ("12.5", "-3", "1e-3"); pwedGetInt a whole number from -32768
//                  to 32767
//   pwedGetString  the line as typed (blanks around it removed); without allowBlanks a
//                  line with blanks inside does not fit
//   pwedGetKword   one of the keywords set by pwedInitGet
// A keyword set by pwedInitGet may also answer pwedGetPoint, pwedGetReal and pwedGetInt
// (result RTKWORD; pwedGetInput gives the keyword). A keyword is matched ignoring case,
// also by a beginning that fits no other keyword.
//
// Results: RTNORM for an answer; RTNONE for an empty line (Enter), unless pwedInitGet
// asked for RSG_NONULL (pwedGetString answers an empty line with RTNORM and an empty
// text); RTCAN for "cancel", for the end of the input and once the run was stopped.
// A line that does not fit is a mismatch: a script run stops there (the request gives
// RTCAN), on the terminal the prompt is asked again.
//
// pwedInitGet applies to the next request only. Buffers are given with their length
// (in characters, with the terminator); an answer that does not fit is a mismatch.
#pragma once

#include <cstddef>

// Bits of pwedInitGet.
inline constexpr int RSG_NONULL = 1;   // an empty line does not fit
inline constexpr int RSG_NOZERO = 2;   // a number must not be 0
inline constexpr int RSG_NONEG = 4;    // a number must not be negative
inline constexpr int RSG_NOLIM = 8;    // accepted; this host checks no drawing limits
inline constexpr int RSG_OTHER = 128;  // any answer that does not fit gives RTKWORD

int pwedInitGet(int flags, const wchar_t* keywords);

// basePoint may be null. result gets the point in world coordinates; z is 0 when not typed.
int pwedGetPoint(const double* basePoint, const wchar_t* prompt, double* result);
int pwedGetReal(const wchar_t* prompt, double* result);
int pwedGetInt(const wchar_t* prompt, int* result);
int pwedGetString(int allowBlanks, const wchar_t* prompt, wchar_t* result, size_t resultLength);
int pwedGetKword(const wchar_t* prompt, wchar_t* result, size_t resultLength);
// The keyword (or, with RSG_OTHER, the text) of the last RTKWORD result.
int pwedGetInput(wchar_t* result, size_t resultLength);

template <size_t N>
int pwedGetString(int allowBlanks, const wchar_t* prompt, wchar_t (&result)[N]) {
  return pwedGetString(allowBlanks, prompt, result, N);
}
template <size_t N>
int pwedGetKword(const wchar_t* prompt, wchar_t (&result)[N]) {
  return pwedGetKword(prompt, result, N);
}
template <size_t N>
int pwedGetInput(wchar_t (&result)[N]) {
  return pwedGetInput(result, N);
}
