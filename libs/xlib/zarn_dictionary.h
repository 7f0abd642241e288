// ZarnDictionary: one text per key in a named sub-dictionary of the working drawing's
// named-objects dictionary, on top of ZarnXrecord.
//
// Stored form: sub-dictionary <dictionary name>, in it one xrecord per key, named by the
// key, whose chain is the single item (1, text). Integers are stored as their decimal
// text ("%d"); reals with six decimals and a point, trailing zeros dropped but one kept
// after the point (2.5, 3.0, 100.0, 0.123457, -1.25).
//
// Every call goes through a ZarnXrecord that lives for that call: nothing of the drawing
// stays open between calls, and no document lock is taken. The writing calls report
// nothing: an empty dictionary name, or a creation or write that the host refuses,
// leaves the drawing unchanged. The open modes are accepted and not used.
#pragma once

#include "libs/xlib/xlib_api.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_status.h"

class GWX_VELMXLIB_API ZarnDictionary {
 public:
  ZarnDictionary();
  ZarnDictionary(const wchar_t* dictionary, PwDb::OpenMode mode = PwDb::kForRead);
  ZarnDictionary(const ZarnDictionary& other);
  ZarnDictionary& operator=(const ZarnDictionary& other);
  virtual ~ZarnDictionary();

  void Open(const wchar_t* dictionary, PwDb::OpenMode mode = PwDb::kForRead);
  void Close();
  const CString& DictionaryName() const { return m_dictName; }

  // The key's xrecord holds the text (or the number's text) alone afterwards; the
  // sub-dictionary and the xrecord are created when missing.
  void SetString(const wchar_t* key, const wchar_t* text);
  void SetString(const wchar_t* key, int value);
  void SetString(const wchar_t* key, double value);
  static void SetString(const wchar_t* dictionary, const wchar_t* key, const wchar_t* text);
  static void SetString(const wchar_t* dictionary, const wchar_t* key, int value);
  static void SetString(const wchar_t* dictionary, const wchar_t* key, double value);

  // The first code-1 text of the key's xrecord; empty for every kind of absence.
  CString GetString(const wchar_t* key);
  static CString GetString(const wchar_t* dictionary, const wchar_t* key);

  // Number of keys of the sub-dictionary, appended to *keys (not emptied first) in the
  // dictionary's order when keys is given; 0 when the name is empty or the
  // sub-dictionary is missing.
  int GetKeys(CStringArray* keys);
  // The same for the named sub-dictionary; with an empty name, the entries of the
  // named-objects dictionary.
  static int GetKeys(const wchar_t* dictionary, CStringArray* keys);
  // Entries of the named-objects dictionary with a non-empty name, appended to *names
  // when given; 0 when the dictionary cannot be opened.
  static int GetDictionaryNames(CStringArray* names);
  // Erases one key of the sub-dictionary, or the whole sub-dictionary when key is null.
  // 1 when something was erased, 0 when the dictionary, the sub-dictionary or the key
  // cannot be opened.
  static int EraseDict(const wchar_t* dictionary, const wchar_t* key);

 private:
  CString m_dictName;
};
