// The database dump: every object (or one) in a stable text form, for the host's DUMP
// command and for tests that compare drawings.
//
// One object reads:
//   1F LINE owner 1A
//     layer "Roads"
//     (10 1 2 0)
//     reactors 2A
//     extension dictionary 3C
//     xdata "APP"
//       (1000 . "text")
// Objects come in handle order; erased objects are left out. Reals are written in
// their shortest exact form, so equal dumps mean equal values.
#pragma once

#include <string>

#include "pwsdk/db/db_id.h"
#include "pwsdk/db/rb_item.h"

class PwDbDumper {
 public:
  // A named line: "  name value".
  void field(const wchar_t* name, const std::wstring& value);
  void field(const wchar_t* name, const wchar_t* value) { field(name, std::wstring(value)); }
  void field(const wchar_t* name, double value);
  void field(const wchar_t* name, long long value);
  void field(const wchar_t* name, int value) { field(name, static_cast<long long>(value)); }
  void field(const wchar_t* name, PwDbObjectId id);
  // One group as "(code value)".
  void item(const PwRbItem& item);
  void line(const std::wstring& text);

  void indent() { m_indent += 2; }
  void outdent() { if (m_indent >= 2) m_indent -= 2; }
  const std::wstring& text() const { return m_text; }

  static std::wstring formatReal(double value);
  static std::wstring formatItem(const PwRbItem& item);
  static std::wstring quote(const std::wstring& text);

 private:
  std::wstring m_text;
  int m_indent = 2;
};

class PwDbDatabase;

std::wstring pwdbDumpDatabase(PwDbDatabase* database);
// One object by handle; a line saying so when the handle names no object.
std::wstring pwdbDumpObject(PwDbDatabase* database, PwDbHandle handle);
