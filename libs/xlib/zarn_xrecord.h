// ZarnXrecord: typed values in the working drawing, kept in an xrecord that lives in a
// named sub-dictionary of the named-objects dictionary.
//
// Storage path: working database -> named-objects dictionary -> entry <dictionary
// name> (a dictionary) -> entry <xrecord name> (an xrecord) -> its chain of items, each
// a group code and one value. The group code is stored as given and decides the value
// type (see pwutRbType): texts under 1, points under 10, reals under 40, 16-bit integers
// under 70, 32-bit integers under 90 and so on. A value whose type does not fit the
// code is refused (false) and nothing is written; an integer is refused by a 16-bit
// code when it does not fit 16 bits.
//
// An instance holds two names and nothing else between calls: every call opens the
// sub-dictionary and the xrecord it needs, works, and closes both (the xrecord first)
// before it returns, so two instances on the same names see each other's writes at
// once. Writing calls create a missing sub-dictionary and xrecord; reading calls,
// HasValue, GetKeys and RemoveKey never create anything. An entry of the right name
// but the wrong kind (a dictionary where an xrecord is expected) is never replaced:
// the call fails.
//
// Keyed forms take an xrecord name first and work on that xrecord; the instance's own
// xrecord name is the same afterwards, whatever the call returned. They need the
// dictionary name; the plain forms need both names.
//
// Failures are told by the result only (false, 0 or null); nothing is printed and
// nothing is thrown. A write that fails leaves the stored chain as it was: array
// writes are one write, never half an array. The open modes of the constructors
// and of Open are accepted and not used: reading calls open for read, writing calls
// for write. No document lock is taken; a caller writing from outside a command locks
// the document itself.
//
// Chains handed out by Get() belong to the caller, who frees them with pwutRelRb; a
// chain handed to Set(resbuf*) stays the caller's.
#pragma once

#include "libs/xlib/xlib_api.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_status.h"
#include "pwsdk/db/ge_array.h"
#include "pwsdk/db/ge_types.h"
#include "pwsdk/db/rb_chain.h"

class PwDbDictionary;
class PwDbXrecord;

class GWX_VELMXLIB_API ZarnXrecord {
 public:
  using IntArray = CArray<int, const int&>;
  using DoubleArray = CArray<double, const double&>;
  using PointArray = PwArray<PwGePoint3d, PwArrayMemCopyReallocator<PwGePoint3d>>;

  ZarnXrecord();
  ZarnXrecord(const wchar_t* dictionary, PwDb::OpenMode mode = PwDb::kForRead);
  ZarnXrecord(const wchar_t* dictionary, const wchar_t* xrecord, PwDb::OpenMode mode = PwDb::kForRead);
  // The copy has the same two names; nothing is open between calls to share.
  ZarnXrecord(const ZarnXrecord& other);
  ZarnXrecord& operator=(const ZarnXrecord& other);
  virtual ~ZarnXrecord();

  // Sets the dictionary name and empties the xrecord name.
  void Open(const wchar_t* dictionary, PwDb::OpenMode mode = PwDb::kForRead);
  void Open(const wchar_t* dictionary, const wchar_t* xrecord, PwDb::OpenMode mode = PwDb::kForRead);
  // Empties both names; opens and closes nothing.
  void Close();

  const CString& DictionaryName() const { return m_dictName; }
  const CString& XrecordName() const { return m_xrecName; }

  // Replace the xrecord's whole chain by the value, or by the array's elements in
  // order under the one code. An empty array writes nothing and returns false.
  bool Set(int code, const CString& text);
  bool Set(int code, int value);
  bool Set(int code, double value);
  bool Set(int code, const PwGePoint3d& point);
  bool Set(int code, const CStringArray& texts);
  bool Set(int code, const IntArray& values);
  bool Set(int code, const DoubleArray& values);
  bool Set(int code, const PointArray& points);
  // Replaces the chain by a copy of the caller's chain (null empties it); false when the
  // host refuses an item of it.
  bool Set(resbuf* chain);

  // Append one item at the end of the chain.
  bool Add(int code, const CString& text);
  bool Add(int code, int value);
  bool Add(int code, double value);
  bool Add(int code, PwGePoint3d point);

  // The value of the n-th item (from 0) with exactly this code; items of other codes are
  // not counted. On a missing sub-dictionary or xrecord: false and *out untouched.
  // Otherwise *out is cleared first (empty text, 0, 0.0, origin) and false is returned
  // when there is no such item or its value is not of the out type. An integer is taken
  // at the width of its code (16 bits signed under 70, 32 bits under 90). out may be
  // null: the call then only tests.
  bool Get(int code, int* out, int n);
  bool Get(int code, double* out, int n);
  bool Get(int code, CString* out, int n);
  bool Get(int code, PwGePoint3d* out, int n);
  // Appends the values of all items with this code, in chain order, up to the first one
  // of another type; the array is not emptied first. True when one was appended.
  bool Get(int code, CStringArray& texts);
  bool Get(int code, IntArray& values);
  bool Get(int code, DoubleArray& values);
  bool Get(int code, PointArray& points);
  // A copy of the whole chain for the caller to free; null when there is none.
  resbuf* Get();

  // Places one text item before the item at position (counted from 0 over all items);
  // a position at or past the end appends, a negative one puts it first.
  bool InsertAt(int code, const CString& text, int position);

  // Keyed twins: the same on the xrecord of that name in the sub-dictionary.
  bool Set(const wchar_t* xrecord, int code, const CString& text);
  bool Set(const wchar_t* xrecord, int code, int value);
  bool Set(const wchar_t* xrecord, int code, double value);
  bool Set(const wchar_t* xrecord, int code, const PwGePoint3d& point);
  bool Set(const wchar_t* xrecord, int code, const CStringArray& texts);
  bool Set(const wchar_t* xrecord, int code, const IntArray& values);
  bool Set(const wchar_t* xrecord, int code, const DoubleArray& values);
  bool Set(const wchar_t* xrecord, int code, const PointArray& points);
  bool Set(const wchar_t* xrecord, resbuf* chain);
  bool Add(const wchar_t* xrecord, int code, const CString& text);
  bool Add(const wchar_t* xrecord, int code, int value);
  bool Add(const wchar_t* xrecord, int code, double value);
  bool Add(const wchar_t* xrecord, int code, PwGePoint3d point);
  bool Get(const wchar_t* xrecord, int code, int* out, int n);
  bool Get(const wchar_t* xrecord, int code, double* out, int n);
  bool Get(const wchar_t* xrecord, int code, CString* out, int n);
  bool Get(const wchar_t* xrecord, int code, PwGePoint3d* out, int n);
  bool Get(const wchar_t* xrecord, int code, CStringArray& texts);
  bool Get(const wchar_t* xrecord, int code, IntArray& values);
  bool Get(const wchar_t* xrecord, int code, DoubleArray& values);
  bool Get(const wchar_t* xrecord, int code, PointArray& points);
  resbuf* Get(const wchar_t* xrecord);
  bool InsertAt(const wchar_t* xrecord, int code, const CString& text, int position);

  // Number of entries with a non-empty name in the sub-dictionary (in the named-objects
  // dictionary when the dictionary name is empty); their names are appended to *keys
  // in the dictionary's order when keys is given. 0 when the dictionary is missing.
  int GetKeys(CStringArray* keys);
  // True when the sub-dictionary has an entry of that name, of whatever kind.
  bool HasValue(const wchar_t* key);
  // Detaches the entry from the sub-dictionary (from the named-objects dictionary when
  // the dictionary name is empty); the object is not erased. True when it was removed.
  bool RemoveKey(const wchar_t* key);

 protected:
  // The steps of every call. OpenDict opens the sub-dictionary for read, creating it
  // when it is missing and mode is write; OpenXrec opens the xrecord in it with the
  // mode, creating it when it is missing and mode is write (a new xrecord stays open
  // for write). Each returns whether its object is open now.
  bool OpenDict(const wchar_t* name, PwDb::OpenMode mode);
  bool OpenXrec(const wchar_t* name, PwDb::OpenMode mode);
  void CloseDict();
  void CloseXrec();

 private:
  enum class WriteKind { kReplace, kAppend, kInsert };
  // Opens both for write, changes the chain by items (taken over and freed), closes.
  bool writeItems(resbuf* items, WriteKind kind, int position = 0);
  // Opens both for read and hands out a copy of the chain; false when either is missing.
  bool readChain(resbuf*& chain);
  bool namesSet() const { return !m_dictName.IsEmpty() && !m_xrecName.IsEmpty(); }

  // Runs a plain call on another xrecord name and restores the own name afterwards.
  template <typename Call>
  auto keyed(const wchar_t* xrecord, Call call, decltype(call()) failure) -> decltype(call());

  PwDbDictionary* m_pDict = nullptr;  // open only while a call runs
  PwDbXrecord* m_pXrec = nullptr;     // open only while a call runs
  CString m_dictName;
  CString m_xrecName;
};
