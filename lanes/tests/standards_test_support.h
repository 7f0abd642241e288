// What the standards tests share: catalogue texts that show their numbers, records
// made from a few fields, and element and vertex lists written compactly.
#pragma once

#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include "lanes/core/standards_report_text.h"

// Readable failures: texts print as text.
inline void PrintTo(const CString& text, std::ostream* os) { *os << '"' << CStringA(text).GetString() << '"'; }

namespace lanes::test {

// Every message as "*number*", the form a catalogue without the text gives.
inline CString numberedMessage(int n) {
  CString s;
  s.Format(L"*%d*", n);
  return s;
}

inline tdesignstd recordWith(std::initializer_list<std::pair<int, const wchar_t*>> fields) {
  tdesignstd r;
  for (const auto& [f, v] : fields) r[f] = v;
  return r;
}

inline taxel line(double length) {
  taxel e;
  e.kind = kElementLine;
  e.length = length;
  return e;
}
inline taxel arc(double radius, double length) {
  taxel e;
  e.kind = kElementArc;
  e.radius = radius;
  e.length = length;
  return e;
}
// A spiral entering (kind 2) or leaving (kind 3) a curve; radius2 0 is straight.
inline taxel spiral(int kind, double radius, double length, double radius2 = 0) {
  taxel e;
  e.kind = kind;
  e.radius = radius;
  e.length = length;
  e.radius2 = radius2;
  return e;
}

inline tvert vertex(double station, double elevation, double radius = 0) {
  tvert v;
  v.x = station;
  v.y = elevation;
  v.vradius = radius;
  return v;
}

// The text of one check: from the line that starts with its heading word and formula
// up to the empty line that closes it.
inline CString checkBlock(const CString& report, const CString& headingStart) {
  const int at = report.Find(headingStart);
  if (at < 0) return CString();
  const int end = report.Find(L"\n\n", at);
  return end < 0 ? report.Mid(at) : report.Mid(at, end - at + 1);
}

}  // namespace lanes::test
