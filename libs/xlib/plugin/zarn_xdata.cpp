// ZarnXdata: extended data of one drawing object by registered application.
#include "libs/xlib/zarn_xdata.h"

#include "libs/xlib/plugin/rb_values.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_object.h"

namespace {

// Group codes the class writes.
constexpr int kAppCode = 1001;
constexpr int kBraceCode = 1002;
constexpr int kTextCode = 1000;
constexpr int kShortCode = 1070;
constexpr int kLongCode = 1071;
constexpr int kRealCode = 1040;
constexpr int kHandleCode = 1005;
constexpr int kPointCode = 1011;
constexpr int kVectorCode = 1012;

// Result type of handles: their own code.
constexpr int kHandleType = 1005;
// The context in which the reads ask for types.
constexpr int kReadContext = 1;

bool sameApplication(const CString& a, const wchar_t* b) { return a.CompareNoCase(b) == 0; }

}  // namespace

// An instance joins one drawing object with a key map of value chains. Single-value reads and the
// writes go straight to the object; the array reads, HasValue and the chain form of GetValue
// rebuild the map first, which releases the chains handed out before.
ZarnXdata::ZarnXdata() = default;

ZarnXdata::ZarnXdata(const PwDbObjectId& id, PwDb::OpenMode mode) { Open(id, mode); }

ZarnXdata::ZarnXdata(PwDbObject* object) { Open(object); }

ZarnXdata::ZarnXdata(long long* const entity, PwDb::OpenMode mode) { Open(entity, mode); }

ZarnXdata::~ZarnXdata() { releaseObject(); }

// Runs before an Open, at Close and in the destructor, so the key map does not outlive the object
// it was read from. Only an object opened here by id is closed; clearing pointer and flag leaves
// nothing for a second call to do.
void ZarnXdata::releaseObject() {
  ReleaseAllValues();
  if (m_bOwned && m_pObject) m_pObject->close();
  m_pObject = nullptr;
  m_bOwned = false;
}

// A failed open is not reported: m_pObject stays null, and later reads and writes return false,
// zero or null.
void ZarnXdata::Open(const PwDbObjectId& id, PwDb::OpenMode mode) {
  releaseObject();
  m_id = id;
  m_mode = mode;
  m_bOwned = true;
  if (pwdbOpenObject(m_pObject, id, mode) != Pwdb::eOk) m_pObject = nullptr;
}

// The caller keeps the object: releaseObject has left m_bOwned false, so Close and the destructor
// drop the pointer without closing it. The object must stay open while this instance uses it.
void ZarnXdata::Open(PwDbObject* object) {
  releaseObject();
  m_id = PwDbObjectId();
  m_pObject = object;
}

void ZarnXdata::Open(long long* const entity, PwDb::OpenMode mode) {
  releaseObject();
  PwDbObjectId id;
  if (entity == nullptr || pwdbGetObjectId(id, entity) != Pwdb::eOk) return;
  Open(id, mode);
}

void ZarnXdata::Close() { releaseObject(); }

// ---- types ----

int ZarnXdata::RtDataType(int code, int context, int* extended) {
  if (extended)
    *extended = code >= 1000 && code <= 4999 && code != kAppCode && code != kBraceCode && code != kHandleCode ? 1 : 0;
  if (code == kAppCode || code == kBraceCode) return 0;
  if (code == kHandleCode) return kHandleType;
  if (code >= 5000) return code;
  // The host's ranges decide what an item holds; reading it as anything else would
  // read the wrong member of its value.
  switch (pwutRbType(code)) {
    case PwRbType::kText:
      return RTSTR;
    case PwRbType::kPoint:
      // Context 7 makes codes 10 to 19 two-dimensional, context 3 only 10 to 15: code 17 gives
      // RT3DPOINT in context 3 and RTPOINT in context 7. The reads here pass context 1 and so ask
      // for RT3DPOINT.
      if (code >= 10 && code <= 19 && (context == 7 || (context == 3 && code <= 15))) return RTPOINT;
      return RT3DPOINT;
    case PwRbType::kReal:
      return code >= 50 && code <= 59 ? RTANG : RTREAL;
    case PwRbType::kInt16:
    case PwRbType::kBool:
      return RTSHORT;
    case PwRbType::kInt32:
      return RTLONG;
    case PwRbType::kHandle:
      return kHandleType;
    case PwRbType::kObjectId:
      return RTENAME;
    case PwRbType::kInt64:
    case PwRbType::kBinary:
    case PwRbType::kNone:
      break;
  }
  return RTNONE;
}

// ---- writing ----

bool ZarnXdata::SetXdata(const wchar_t* application, resbuf* values, bool append) {
  // Takes over the values at once, so they are released on every early return too, and callers can
  // pass a freshly made item without testing it for null.
  xlib::RbChain items(values);
  if (m_pObject == nullptr || application == nullptr || *application == 0 || items.get() == nullptr) return false;
  xlib::RbChain data(m_pObject->xData(application));
  if (data.get() && append) {
    // The chain read back starts with the application's name item, so the new items go behind its
    // last value and the whole chain is written again.
    data.append(items.release());
  } else {
    // Registered in the object's own drawing, which need not be the working one.
    if (PwDbDatabase* db = m_pObject->database())
      db->registerApplication(application);
    else
      pwdbRegApp(application);
    // Without append, or with nothing stored yet, a new chain is begun. The name item must come
    // first, as it says which application the values behind it belong to.
    data.reset(xlib::textItem(kAppCode, application));
    if (data.get() == nullptr) return false;
    data.append(items.release());
  }
  return m_pObject->setXData(data.get()) == Pwdb::eOk;
}

bool ZarnXdata::SetValue(const wchar_t* app, const wchar_t* text) {
  return SetXdata(app, xlib::textItem(kTextCode, text), false);
}
bool ZarnXdata::SetValue(const wchar_t* app, short value) {
  return SetXdata(app, xlib::intItem(kShortCode, value), false);
}
bool ZarnXdata::SetValue(const wchar_t* app, int value) {
  return SetXdata(app, xlib::intItem(kLongCode, value), false);
}
bool ZarnXdata::SetValue(const wchar_t* app, double value) {
  return SetXdata(app, xlib::realItem(kRealCode, value), false);
}
bool ZarnXdata::SetValue(const wchar_t* app, PwDbHandle handle) {
  wchar_t text[17];
  handle.getIntoAsciiBuffer(text, 17);
  return SetXdata(app, xlib::textItem(kHandleCode, text), false);
}
bool ZarnXdata::SetValue(const wchar_t* app, const PwGePoint3d& point) {
  return SetXdata(app, xlib::pointItem(kPointCode, point), false);
}
bool ZarnXdata::SetValue(const wchar_t* app, const PwGeVector3d& vector) {
  return SetXdata(app, xlib::pointItem(kVectorCode, PwGePoint3d(vector.x, vector.y, vector.z)), false);
}

// An empty array succeeds without a write and leaves the stored values as they were. When an item
// cannot be made, the ones built so far are released with the chain and nothing is written.
template <typename Array, typename Make>
bool ZarnXdata::setArray(const wchar_t* application, const Array& values, Make makeItem) {
  if (values.IsEmpty()) return true;
  // One write for the whole array, so a refused write never leaves half an array.
  xlib::RbChain chain;
  for (const auto& value : values) {
    resbuf* item = makeItem(value);
    if (item == nullptr) return false;
    chain.append(item);
  }
  return SetXdata(application, chain.release(), false);
}

bool ZarnXdata::SetValue(const wchar_t* app, const CStringArray& texts) {
  return setArray(app, texts, [](const CString& t) { return xlib::textItem(kTextCode, t); });
}
bool ZarnXdata::SetValue(const wchar_t* app, const IntArray& values) {
  return setArray(app, values, [](int v) { return xlib::intItem(kLongCode, v); });
}
bool ZarnXdata::SetValue(const wchar_t* app, const DoubleArray& values) {
  return setArray(app, values, [](double v) { return xlib::realItem(kRealCode, v); });
}

// The Add forms differ from the Set forms only in the append flag; an application without data
// simply gets its first value.
bool ZarnXdata::AddValue(const wchar_t* app, const wchar_t* text) {
  return SetXdata(app, xlib::textItem(kTextCode, text), true);
}
bool ZarnXdata::AddValue(const wchar_t* app, short value) {
  return SetXdata(app, xlib::intItem(kShortCode, value), true);
}
bool ZarnXdata::AddValue(const wchar_t* app, int value) { return SetXdata(app, xlib::intItem(kLongCode, value), true); }
bool ZarnXdata::AddValue(const wchar_t* app, double value) {
  return SetXdata(app, xlib::realItem(kRealCode, value), true);
}
bool ZarnXdata::AddValue(const wchar_t* app, PwDbHandle handle) {
  wchar_t text[17];
  handle.getIntoAsciiBuffer(text, 17);
  return SetXdata(app, xlib::textItem(kHandleCode, text), true);
}
bool ZarnXdata::AddValue(const wchar_t* app, const PwGePoint3d& point) {
  return SetXdata(app, xlib::pointItem(kPointCode, point), true);
}

// ---- reading ----

resbuf* ZarnXdata::GetXdata(const wchar_t* application, int type, int n) {
  // n counts only items of the asked type, from 0: for a text, a real and a text behind the name,
  // the second text has n = 1, because the real never reaches count++.
  if (m_pObject == nullptr || application == nullptr || n < 0) return nullptr;
  resbuf* data = m_pObject->xData(application);
  resbuf* before = nullptr;
  int count = 0;
  for (resbuf* rb = data; rb; before = rb, rb = rb->rbnext) {
    if (RtDataType(rb->restype, kReadContext, nullptr) != type || count++ != n) continue;
    // The link is cut first, or releasing the items before the match would free the match as well.
    // The returned item still carries its successors, and the caller must release them all.
    if (before) {
      before->rbnext = nullptr;
      pwutRelRb(data);
    }
    return rb;
  }
  pwutRelRb(data);
  return nullptr;
}

// When the type or the conversion does not fit, *out keeps its value. A null out merely tests for
// the value.
template <typename T>
bool ZarnXdata::getNth(const wchar_t* application, int type, T* out, int n) {
  xlib::RbChain found(GetXdata(application, type, n));
  T value{};
  if (found.get() == nullptr || !xlib::valueOf(*found.get(), value)) return false;
  if (out) *out = value;
  return true;
}

bool ZarnXdata::GetValue(const wchar_t* app, short* out, int n) { return getNth(app, RTSHORT, out, n); }
bool ZarnXdata::GetValue(const wchar_t* app, int* out, int n) { return getNth(app, RTLONG, out, n); }
bool ZarnXdata::GetValue(const wchar_t* app, double* out, int n) { return getNth(app, RTREAL, out, n); }
bool ZarnXdata::GetValue(const wchar_t* app, CString* out, int n) { return getNth(app, RTSTR, out, n); }

bool ZarnXdata::GetValue(const wchar_t* app, PwDbHandle* out, int n) {
  CString text;
  if (!getNth(app, kHandleType, &text, n)) return false;
  if (out) *out = PwDbHandle(text.GetString());
  return true;
}

bool ZarnXdata::GetValue(const wchar_t* app, PwGePoint2d* out, int n) {
  PwGePoint3d point;
  if (!getNth(app, RT3DPOINT, &point, n)) return false;
  if (out) *out = point.convert2d();
  return true;
}

bool ZarnXdata::GetValue(const wchar_t* app, PwGePoint3d* out, int n) { return getNth(app, RT3DPOINT, out, n); }

// Points and vectors are both read as RT3DPOINT, so n counts all items of that type, whatever code
// they were written under.
bool ZarnXdata::GetValue(const wchar_t* app, PwGeVector3d* out, int n) {
  PwGePoint3d point;
  if (!getNth(app, RT3DPOINT, &point, n)) return false;
  if (out) *out = point.asVector();
  return true;
}

namespace {

// The key map's entry of the application, whatever the case of its letters (the host
// compares application names so); false when there is none.
bool findEntry(const ZarnXdata::KeyMap& keys, const wchar_t* application, resbuf*& chain) {
  if (application == nullptr) return false;
  for (POSITION pos = keys.GetStartPosition(); pos;) {
    CString name;
    resbuf* values = nullptr;
    keys.GetNextAssoc(pos, name, values);
    if (sameApplication(name, application)) {
      chain = values;
      return true;
    }
  }
  return false;
}

}  // namespace

// Rebuilds the key map, then appends values from the application's first item until one has
// another type or does not convert: from the RTLONG items 4 and 5, a real and the RTLONG item 6 it
// adds 4 and 5. Braces do not end the run, as the map leaves them out.
template <typename Array, typename T>
bool ZarnXdata::getRun(const wchar_t* application, int type, Array& values) {
  resbuf* chain = nullptr;
  if (GetAllValues() == 0 || !findEntry(m_keys, application, chain)) return false;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    T value{};
    if (RtDataType(rb->restype, kReadContext, nullptr) != type || !xlib::valueOf(*rb, value)) break;
    values.Add(value);
  }
  return !values.IsEmpty();
}

bool ZarnXdata::GetValue(const wchar_t* app, IntArray& values) { return getRun<IntArray, int>(app, RTLONG, values); }
bool ZarnXdata::GetValue(const wchar_t* app, DoubleArray& values) {
  return getRun<DoubleArray, double>(app, RTREAL, values);
}
bool ZarnXdata::GetValue(const wchar_t* app, CStringArray& texts) {
  return getRun<CStringArray, CString>(app, RTSTR, texts);
}

// The chain still belongs to the key map: the caller must not release it, and it ends with the
// next rebuild or release of the map. It can be null although the result is true, for an
// application with a name but no values.
bool ZarnXdata::GetValue(const CString& application, resbuf*& chain) {
  GetAllValues();
  return findEntry(m_keys, application, chain);
}

bool ZarnXdata::HasValue(const CString& application) {
  resbuf* chain = nullptr;
  GetAllValues();
  return findEntry(m_keys, application, chain);
}

int ZarnXdata::GetKeys(CStringArray* names) {
  if (names) names->RemoveAll();
  if (m_pObject == nullptr) return 0;
  xlib::RbChain all(m_pObject->xData());
  int count = 0;
  for (const resbuf* rb = all.get(); rb; rb = rb->rbnext) {
    if (rb->restype != kAppCode) continue;
    ++count;
    if (names) names->Add(CString(rb->resval.rstring ? rb->resval.rstring : L""));
  }
  return count;
}

bool ZarnXdata::RemoveKey(const wchar_t* application) {
  if (m_pObject == nullptr || application == nullptr || *application == 0) return false;
  resbuf* data = m_pObject->xData(application);
  if (data == nullptr) return false;
  // The name item alone tells the host to drop the application's data.
  pwutRelRb(data->rbnext);
  data->rbnext = nullptr;
  xlib::RbChain nameOnly(data);
  return m_pObject->setXData(nameOnly.get()) == Pwdb::eOk;
}

// ---- the key map ----

long long ZarnXdata::GetAllValues() {
  ReleaseAllValues();
  if (m_pObject == nullptr) return 0;
  // Every (1001, name) item starts an application's data: a brace left open in one
  // application's data must not swallow the applications after it.
  resbuf* next = nullptr;
  CString current;
  resbuf* tail = nullptr;
  for (resbuf* rb = m_pObject->xData(); rb; rb = next) {
    next = rb->rbnext;
    // Each item is unlinked before it is dealt with, because pwutRelRb releases an item together
    // with all that follow it.
    rb->rbnext = nullptr;
    if (rb->restype == kAppCode) {
      current = rb->resval.rstring ? rb->resval.rstring : L"";
      tail = nullptr;
      if (!current.IsEmpty()) {
        resbuf* earlier = nullptr;
        // A name that comes twice starts over: the earlier chain is released and the entry reset,
        // so the last data under that name wins.
        if (m_keys.Lookup(current, earlier)) pwutRelRb(earlier);
        m_keys.SetAt(current, nullptr);
      }
      pwutRelRb(rb);
    } else if (rb->restype == kBraceCode || current.IsEmpty()) {
      // Drops braces and items with no application name before them. The text x, an open brace and
      // the number 5 thus end as the chain x, 5.
      pwutRelRb(rb);
    } else {
      if (tail)
        tail->rbnext = rb;
      else
        m_keys.SetAt(current, rb);
      tail = rb;
    }
  }
  return m_keys.GetCount();
}

// Chain pointers obtained from GetValue or GetNextAssoc are dead after this. The result is the
// number of entries released.
long long ZarnXdata::ReleaseAllValues() {
  const long long count = m_keys.GetCount();
  for (POSITION pos = m_keys.GetStartPosition(); pos;) {
    CString name;
    resbuf* chain = nullptr;
    m_keys.GetNextAssoc(pos, name, chain);
    pwutRelRb(chain);
  }
  m_keys.RemoveAll();
  return count;
}

// Walks the map as the last GetAllValues left it. With a null position nothing is written, so a
// caller must watch the position and not the outputs. The chain stays the map's property.
void ZarnXdata::GetNextAssoc(POSITION* position, CString* application, resbuf** chain) const {
  if (position == nullptr || *position == nullptr) return;
  CString name;
  resbuf* values = nullptr;
  m_keys.GetNextAssoc(*position, name, values);
  if (application) *application = name;
  if (chain) *chain = values;
}
