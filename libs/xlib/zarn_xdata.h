// ZarnXdata: the extended data of one drawing object, by registered application name.
//
// An application's data on the object is (1001, name) followed by its values. Values
// are written under fixed codes: text 1000, 16-bit integer 1070, 32-bit integer 1071,
// real 1040, handle 1005 (its hexadecimal text), point 1011, vector 1012. They are read
// by result type, not by code: a read for a type sees every value whose code maps to
// that type (RtDataType), counted from 0. A value of another type is never converted:
// a 16-bit integer is not found by an int read, nor the reverse. Points and vectors
// share one type, so their positions count both; a 2D point read takes x and y of them.
//
// The object is either lent by the caller (the constructor or Open with a pointer:
// never closed here) or opened by this instance by id or entity name (owned: closed by
// Close, by the next Open and by the destructor). Writing needs an object that is open
// for write. Without an object every read and write fails (false or 0). Failures are
// told by the result only; nothing is printed or thrown.
//
// The key map (application name -> that application's values, brace items taken out)
// is filled by GetAllValues (also inside HasValue and the chain and array forms of
// GetValue) and emptied by ReleaseAllValues, Open, Close and the destructor; the map
// owns its chains, and a chain taken from it stays valid until the map is next filled
// or emptied. Single-value reads and writes, GetKeys and RemoveKey work on the object
// directly.
#pragma once

#include "libs/xlib/xlib_api.h"
#include "mfc/coll.h"
#include "mfc/cstring.h"
#include "pwsdk/db/db_id.h"
#include "pwsdk/db/db_status.h"
#include "pwsdk/db/ge_types.h"
#include "pwsdk/db/rb_chain.h"

class PwDbObject;

class GWX_VELMXLIB_API ZarnXdata {
 public:
  using IntArray = CArray<int, const int&>;
  using DoubleArray = CArray<double, const double&>;
  using KeyMap = CTypedPtrMap<CMapStringToPtr, CString, resbuf*>;

  ZarnXdata();
  ZarnXdata(const PwDbObjectId& id, PwDb::OpenMode mode);
  explicit ZarnXdata(PwDbObject* object);
  ZarnXdata(long long* const entity, PwDb::OpenMode mode);
  // An instance may own an open object: it is not copied.
  ZarnXdata(const ZarnXdata&) = delete;
  ZarnXdata& operator=(const ZarnXdata&) = delete;
  virtual ~ZarnXdata();

  // Each form first empties the key map and closes an object this instance owns.
  // By id: opens the object (not an erased one) and owns it, also when the open fails
  // (then there is no object).
  void Open(const PwDbObjectId& id, PwDb::OpenMode mode);
  // Lent: the caller's object, never closed here.
  void Open(PwDbObject* object);
  // By the host's entity name (two 64-bit words); no object when it names none.
  void Open(long long* const entity, PwDb::OpenMode mode);
  // Empties the key map and closes an owned object; afterwards there is no object.
  void Close();
  bool IsValid() const { return m_pObject != nullptr; }
  PwDbObject* Object() const { return m_pObject; }

  // Replace the application's data by the value (registering the application in the
  // object's drawing). The array forms write all elements as one write; an empty array
  // writes nothing and returns true.
  bool SetValue(const wchar_t* application, const wchar_t* text);
  bool SetValue(const wchar_t* application, short value);
  bool SetValue(const wchar_t* application, int value);
  bool SetValue(const wchar_t* application, double value);
  bool SetValue(const wchar_t* application, PwDbHandle handle);
  bool SetValue(const wchar_t* application, const PwGePoint3d& point);
  bool SetValue(const wchar_t* application, const PwGeVector3d& vector);
  bool SetValue(const wchar_t* application, const CStringArray& texts);
  bool SetValue(const wchar_t* application, const IntArray& values);
  bool SetValue(const wchar_t* application, const DoubleArray& values);

  // Append the value after the application's last value (as SetValue when the
  // application has no data yet).
  bool AddValue(const wchar_t* application, const wchar_t* text);
  bool AddValue(const wchar_t* application, short value);
  bool AddValue(const wchar_t* application, int value);
  bool AddValue(const wchar_t* application, double value);
  bool AddValue(const wchar_t* application, PwDbHandle handle);
  bool AddValue(const wchar_t* application, const PwGePoint3d& point);

  // The n-th value (from 0) of the out type in the application's data; false and *out
  // untouched when there is none. out may be null: the call then only tests.
  bool GetValue(const wchar_t* application, short* out, int n);
  bool GetValue(const wchar_t* application, int* out, int n);
  bool GetValue(const wchar_t* application, double* out, int n);
  bool GetValue(const wchar_t* application, CString* out, int n);
  bool GetValue(const wchar_t* application, PwDbHandle* out, int n);
  bool GetValue(const wchar_t* application, PwGePoint2d* out, int n);
  bool GetValue(const wchar_t* application, PwGePoint3d* out, int n);
  bool GetValue(const wchar_t* application, PwGeVector3d* out, int n);
  // Appends the leading run of values of the array's type (up to the first value of
  // another type); the array is not emptied first. True when the array is not empty
  // afterwards.
  bool GetValue(const wchar_t* application, IntArray& values);
  bool GetValue(const wchar_t* application, DoubleArray& values);
  bool GetValue(const wchar_t* application, CStringArray& texts);
  // Reloads the key map; chain gets the application's values (owned by the map).
  bool GetValue(const CString& application, resbuf*& chain);

  // Reloads the key map; true when the application has data on the object.
  bool HasValue(const CString& application);
  // Empties names (when given) and appends the name of every application with data on
  // the object, in the object's order; returns their number.
  int GetKeys(CStringArray* names);
  // Removes the application's data; the other applications' data stay.
  bool RemoveKey(const wchar_t* application);

  // Fills the key map from the object; the number of applications.
  long long GetAllValues();
  // Frees the map's chains and empties it; the number of entries it had.
  long long ReleaseAllValues();
  // Iteration over the key map; the start position is null when the map is empty.
  POSITION GetStartPosition() const { return m_keys.GetStartPosition(); }
  void GetNextAssoc(POSITION* position, CString* application, resbuf** chain) const;

 protected:
  // The n-th value of the result type in the application's data, with the rest of the
  // data behind it, for the caller to free; null when there is none.
  resbuf* GetXdata(const wchar_t* application, int type, int n);
  // Writes values (taken over and always freed) as the application's data: appended to
  // its data when append is set and it has data, otherwise replacing them.
  bool SetXdata(const wchar_t* application, resbuf* values, bool append);
  // Result type of a group code (RTREAL, RTSHORT, RTLONG, RTSTR, RT3DPOINT, ...; 1005
  // for handles; 0 for 1001 and 1002; RTNONE for codes that hold no readable value).
  // The types follow the value types of the host's group-code ranges. extended, when
  // given, is set to 1 for the extended-data value codes 1000 to 4999 other than 1001,
  // 1002 and 1005, else 0. context 7, or 3 with a code up to 15, gives points under 10
  // to 19 the 2D type.
  static int RtDataType(int code, int context, int* extended);

 private:
  template <typename T>
  bool getNth(const wchar_t* application, int type, T* out, int n);
  template <typename Array, typename T>
  bool getRun(const wchar_t* application, int type, Array& values);
  template <typename Array, typename Make>
  bool setArray(const wchar_t* application, const Array& values, Make makeItem);
  void releaseObject();

  PwDbObject* m_pObject = nullptr;
  PwDbObjectId m_id;
  bool m_bOwned = false;
  PwDb::OpenMode m_mode = PwDb::kForRead;
  KeyMap m_keys;
};
