// ZarnXrecord: typed values in an xrecord of a named sub-dictionary.
#include "libs/xlib/zarn_xrecord.h"

#include "libs/xlib/plugin/named_objects.h"
#include "libs/xlib/plugin/rb_values.h"
#include "pwsdk/db/db_database.h"
#include "pwsdk/db/db_dictionary.h"
#include "pwsdk/db/db_xrecord.h"

namespace {

using xlib::openNamedObjects;
using xlib::orEmpty;

// Builds a chain of one item per element with makeItem; null (and nothing left over)
// when an element cannot be made.
template <typename Array, typename Make>
resbuf* chainOf(const Array& values, Make makeItem) {
  // An empty array gives null as well, which writeItems refuses: setting an empty array returns
  // false and the stored chain stays.
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const auto& value : values) {
    resbuf* item = makeItem(value);
    if (item == nullptr) {
      pwutRelRb(head);
      return nullptr;
    }
    (tail ? tail->rbnext : head) = item;
    tail = item;
  }
  return head;
}

}  // namespace

// The two names are what lasts from call to call. A call opens what it needs through OpenDict and
// OpenXrec and closes it before returning; the mode given to a constructor or to Open is ignored,
// as each call chooses its own.
ZarnXrecord::ZarnXrecord() = default;

ZarnXrecord::ZarnXrecord(const wchar_t* dictionary, PwDb::OpenMode) : m_dictName(orEmpty(dictionary)) {}

ZarnXrecord::ZarnXrecord(const wchar_t* dictionary, const wchar_t* xrecord, PwDb::OpenMode)
    : m_dictName(orEmpty(dictionary)), m_xrecName(orEmpty(xrecord)) {}

// Copies names only: the open pointers belong to the call that set them, and two instances holding
// the same pointer would both close it.
ZarnXrecord::ZarnXrecord(const ZarnXrecord& other) : m_dictName(other.m_dictName), m_xrecName(other.m_xrecName) {}

ZarnXrecord& ZarnXrecord::operator=(const ZarnXrecord& other) {
  if (this != &other) {
    m_dictName = other.m_dictName;
    m_xrecName = other.m_xrecName;
  }
  return *this;
}

ZarnXrecord::~ZarnXrecord() {
  m_dictName.Empty();
  m_xrecName.Empty();
  CloseDict();
  CloseXrec();
}

// Without an xrecord name, only the keyed forms and the sub-dictionary calls have something to
// work on.
void ZarnXrecord::Open(const wchar_t* dictionary, PwDb::OpenMode) {
  m_dictName = orEmpty(dictionary);
  m_xrecName.Empty();
}

void ZarnXrecord::Open(const wchar_t* dictionary, const wchar_t* xrecord, PwDb::OpenMode) {
  m_dictName = orEmpty(dictionary);
  m_xrecName = orEmpty(xrecord);
}

void ZarnXrecord::Close() {
  m_dictName.Empty();
  m_xrecName.Empty();
}

// ---- the steps of every call ----

bool ZarnXrecord::OpenDict(const wchar_t* name, PwDb::OpenMode mode) {
  // Finds the sub-dictionary in the named-objects dictionary and leaves it in m_pDict. A missing
  // one is created only in write mode, so a read adds nothing to the drawing; an error other than
  // eKeyNotFound creates nothing either.
  CloseDict();
  if (name == nullptr || *name == 0) return false;
  PwDbDictionary* named = openNamedObjects(PwDb::kForRead);
  if (named == nullptr) return false;

  PwDbObjectId id;
  Pwdb::Status es = named->getAt(name, id);
  if (es == Pwdb::eOk) {
    // The sub-dictionary is always held for read; a writing call upgrades it only to
    // add a new xrecord.
    if (pwdbOpenObject(m_pDict, id, PwDb::kForRead) != Pwdb::eOk) m_pDict = nullptr;
  } else if (es == Pwdb::eKeyNotFound && mode == PwDb::kForWrite) {
    if (named->upgradeOpen() == Pwdb::eOk) {
      auto* created = new PwDbDictionary();
      PwDbObjectId createdId;
      if (named->setAt(name, created, createdId) == Pwdb::eOk) {
        // After setAt the new dictionary is still open for write. It is closed and opened again so
        // that m_pDict is held for read, just as when the dictionary existed before.
        created->close();
        if (named->getAt(name, id) != Pwdb::eOk || pwdbOpenObject(m_pDict, id, PwDb::kForRead) != Pwdb::eOk)
          m_pDict = nullptr;
      } else {
        delete created;  // not added: still ours
      }
      named->downgradeOpen();
    }
  }
  named->close();
  return m_pDict != nullptr;
}

// Needs a successful OpenDict first, as it looks in m_pDict. Any mode other than kForWrite counts
// as kForRead.
bool ZarnXrecord::OpenXrec(const wchar_t* name, PwDb::OpenMode mode) {
  CloseXrec();
  if (m_pDict == nullptr || name == nullptr || *name == 0) return false;
  const PwDb::OpenMode openMode = mode == PwDb::kForWrite ? PwDb::kForWrite : PwDb::kForRead;

  PwDbObjectId id;
  Pwdb::Status es = m_pDict->getAt(name, id);
  if (es == Pwdb::eOk) {
    if (pwdbOpenObject(m_pXrec, id, openMode) != Pwdb::eOk) m_pXrec = nullptr;
  } else if (es == Pwdb::eKeyNotFound && openMode == PwDb::kForWrite) {
    // Adding an entry changes the sub-dictionary, which OpenDict holds for read, hence the upgrade
    // around setAt. Rewriting an existing xrecord does not need it.
    if (m_pDict->upgradeOpen() == Pwdb::eOk) {
      auto* created = new PwDbXrecord();
      PwDbObjectId createdId;
      if (m_pDict->setAt(name, created, createdId) == Pwdb::eOk) {
        m_pXrec = created;  // added open for write; it stays open for the call
      } else {
        delete created;
      }
      m_pDict->downgradeOpen();
    }
  }
  return m_pXrec != nullptr;
}

void ZarnXrecord::CloseDict() {
  if (m_pDict) m_pDict->close();
  m_pDict = nullptr;
}

void ZarnXrecord::CloseXrec() {
  if (m_pXrec) m_pXrec->close();
  m_pXrec = nullptr;
}

// The common path of the typed writes. It takes over the items, so they are released also when
// nothing is written. Append and insert read the present chain, change it in memory and store it
// whole again.
bool ZarnXrecord::writeItems(resbuf* items, WriteKind kind, int position) {
  xlib::RbChain owned(items);
  // Tested before the opens, because opening for write would create the sub-dictionary and an
  // empty xrecord even with nothing to store.
  if (!namesSet() || owned.get() == nullptr) return false;
  bool written = false;
  if (OpenDict(m_dictName, PwDb::kForWrite) && OpenXrec(m_xrecName, PwDb::kForWrite)) {
    if (kind == WriteKind::kReplace) {
      written = m_pXrec->setFromRbChain(owned.get()) == Pwdb::eOk;
    } else {
      resbuf* current = nullptr;
      m_pXrec->rbChain(&current);
      xlib::RbChain chain(current);
      // release moves the items from owned into chain; without it both would free them.
      if (kind == WriteKind::kAppend)
        chain.append(owned.release());
      else
        chain.insert(owned.release(), position);
      written = m_pXrec->setFromRbChain(chain.get()) == Pwdb::eOk;
    }
  }
  // Reached after failed opens too. The xrecord is closed before the dictionary that holds it, and
  // both pointers are null again for the next call.
  CloseXrec();
  CloseDict();
  return written;
}

// True means that the xrecord could be opened, even when it holds no items. The caller owns the
// chain, which stays usable after both objects are closed.
bool ZarnXrecord::readChain(resbuf*& chain) {
  chain = nullptr;
  bool found = false;
  if (namesSet() && OpenDict(m_dictName, PwDb::kForRead) && OpenXrec(m_xrecName, PwDb::kForRead)) {
    found = true;
    m_pXrec->rbChain(&chain);
  }
  CloseXrec();
  CloseDict();
  return found;
}

// Puts the given name into m_xrecName for one call and restores the instance's own name
// afterwards, so the keyed forms can reuse the plain ones unchanged. With no dictionary name the
// call does not run and failure is returned.
template <typename Call>
auto ZarnXrecord::keyed(const wchar_t* xrecord, Call call, decltype(call()) failure) -> decltype(call()) {
  if (m_dictName.IsEmpty()) return failure;
  const CString own = m_xrecName;
  m_xrecName = orEmpty(xrecord);
  auto result = call();
  m_xrecName = own;
  return result;
}

// ---- Set ----

bool ZarnXrecord::Set(int code, const CString& text) {
  return writeItems(xlib::textItem(code, text), WriteKind::kReplace);
}
bool ZarnXrecord::Set(int code, int value) { return writeItems(xlib::intItem(code, value), WriteKind::kReplace); }
bool ZarnXrecord::Set(int code, double value) { return writeItems(xlib::realItem(code, value), WriteKind::kReplace); }
bool ZarnXrecord::Set(int code, const PwGePoint3d& point) {
  return writeItems(xlib::pointItem(code, point), WriteKind::kReplace);
}

bool ZarnXrecord::Set(int code, const CStringArray& texts) {
  return writeItems(chainOf(texts, [code](const CString& t) { return xlib::textItem(code, t); }), WriteKind::kReplace);
}
bool ZarnXrecord::Set(int code, const IntArray& values) {
  return writeItems(chainOf(values, [code](int v) { return xlib::intItem(code, v); }), WriteKind::kReplace);
}
bool ZarnXrecord::Set(int code, const DoubleArray& values) {
  return writeItems(chainOf(values, [code](double v) { return xlib::realItem(code, v); }), WriteKind::kReplace);
}
bool ZarnXrecord::Set(int code, const PointArray& points) {
  return writeItems(chainOf(points, [code](const PwGePoint3d& p) { return xlib::pointItem(code, p); }),
                    WriteKind::kReplace);
}

// Unlike the typed forms, this one does not take over the chain, which stays the caller's to
// release. A null chain is not refused here but passed on, when the opens may already have created
// the xrecord.
bool ZarnXrecord::Set(resbuf* chain) {
  if (!namesSet()) return false;
  bool written = false;
  if (OpenDict(m_dictName, PwDb::kForWrite) && OpenXrec(m_xrecName, PwDb::kForWrite))
    written = m_pXrec->setFromRbChain(chain) == Pwdb::eOk;
  CloseXrec();
  CloseDict();
  return written;
}

// ---- Add and InsertAt ----

bool ZarnXrecord::Add(int code, const CString& text) {
  return writeItems(xlib::textItem(code, text), WriteKind::kAppend);
}
bool ZarnXrecord::Add(int code, int value) { return writeItems(xlib::intItem(code, value), WriteKind::kAppend); }
bool ZarnXrecord::Add(int code, double value) { return writeItems(xlib::realItem(code, value), WriteKind::kAppend); }
bool ZarnXrecord::Add(int code, PwGePoint3d point) {
  return writeItems(xlib::pointItem(code, point), WriteKind::kAppend);
}

bool ZarnXrecord::InsertAt(int code, const CString& text, int position) {
  return writeItems(xlib::textItem(code, text), WriteKind::kInsert, position);
}

// ---- Get ----

namespace {

// Finds the n-th item with the code; null when there is none.
const resbuf* nthWithCode(const resbuf* chain, int code, int n) {
  // A negative n would not count down to 0, hence the guard. Otherwise n drops by one per item
  // with the code: for codes 1, 40, 1 and n = 1 the first item takes n to 0, the 40 leaves it
  // alone, and the third is returned.
  if (n < 0) return nullptr;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == code && n-- == 0) return rb;
  }
  return nullptr;
}

// The value of the n-th item with the code into *out (cleared when there is none).
template <typename T>
bool readNth(const resbuf* chain, int code, T* out, int n) {
  T value{};
  const resbuf* item = nthWithCode(chain, code, n);
  // An item that does not convert counts as not found; the next item with the code is not tried.
  const bool found = item != nullptr && xlib::valueOf(*item, value);
  if (out) *out = found ? value : T{};
  return found;
}

}  // namespace

// An absent xrecord returns before readNth, so *out keeps its value; a present one without a
// fitting item clears it. This holds for the other single-value forms too.
bool ZarnXrecord::Get(int code, int* out, int n) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  return readNth(owned.get(), code, out, n);
}

bool ZarnXrecord::Get(int code, double* out, int n) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  return readNth(owned.get(), code, out, n);
}

bool ZarnXrecord::Get(int code, CString* out, int n) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  return readNth(owned.get(), code, out, n);
}

bool ZarnXrecord::Get(int code, PwGePoint3d* out, int n) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  return readNth(owned.get(), code, out, n);
}

namespace {

// Appends the values of the items with the code up to the first that does not convert.
template <typename Array, typename T>
bool appendAll(const resbuf* chain, int code, Array& values) {
  // Tells whether this call added something, not whether the array holds anything, as earlier
  // contents stay. Items with other codes are stepped over: codes 40, 1, 40 asked for 40 can give
  // two values.
  bool appended = false;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype != code) continue;
    T value{};
    if (!xlib::valueOf(*rb, value)) break;
    values.Add(value);
    appended = true;
  }
  return appended;
}

}  // namespace

bool ZarnXrecord::Get(int code, CStringArray& texts) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  return appendAll<CStringArray, CString>(owned.get(), code, texts);
}

bool ZarnXrecord::Get(int code, IntArray& values) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  return appendAll<IntArray, int>(owned.get(), code, values);
}

bool ZarnXrecord::Get(int code, DoubleArray& values) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  return appendAll<DoubleArray, double>(owned.get(), code, values);
}

bool ZarnXrecord::Get(int code, PointArray& points) {
  resbuf* chain = nullptr;
  if (!readChain(chain)) return false;
  xlib::RbChain owned(chain);
  // The same loop as in appendAll, written out because this array is filled through append, where
  // appendAll calls Add.
  bool appended = false;
  for (const resbuf* rb = owned.get(); rb; rb = rb->rbnext) {
    if (rb->restype != code) continue;
    PwGePoint3d point;
    if (!xlib::valueOf(*rb, point)) break;
    points.append(point);
    appended = true;
  }
  return appended;
}

// The caller must release the chain. Null stands for an absent xrecord and for one without items
// alike.
resbuf* ZarnXrecord::Get() {
  resbuf* chain = nullptr;
  readChain(chain);
  return chain;
}

// ---- keyed twins ----

bool ZarnXrecord::Set(const wchar_t* x, int code, const CString& text) {
  // The keyed forms share this shape: the lambda calls the plain overload while keyed has x in
  // place as the xrecord name. It may capture by reference, since keyed runs it before returning.
  return keyed(
      x, [&] { return Set(code, text); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, int code, int value) {
  return keyed(
      x, [&] { return Set(code, value); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, int code, double value) {
  return keyed(
      x, [&] { return Set(code, value); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, int code, const PwGePoint3d& p) {
  return keyed(
      x, [&] { return Set(code, p); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, int code, const CStringArray& a) {
  return keyed(
      x, [&] { return Set(code, a); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, int code, const IntArray& a) {
  return keyed(
      x, [&] { return Set(code, a); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, int code, const DoubleArray& a) {
  return keyed(
      x, [&] { return Set(code, a); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, int code, const PointArray& a) {
  return keyed(
      x, [&] { return Set(code, a); }, false);
}
bool ZarnXrecord::Set(const wchar_t* x, resbuf* chain) {
  return keyed(
      x, [&] { return Set(chain); }, false);
}
bool ZarnXrecord::Add(const wchar_t* x, int code, const CString& text) {
  return keyed(
      x, [&] { return Add(code, text); }, false);
}
bool ZarnXrecord::Add(const wchar_t* x, int code, int value) {
  return keyed(
      x, [&] { return Add(code, value); }, false);
}
bool ZarnXrecord::Add(const wchar_t* x, int code, double value) {
  return keyed(
      x, [&] { return Add(code, value); }, false);
}
bool ZarnXrecord::Add(const wchar_t* x, int code, PwGePoint3d p) {
  return keyed(
      x, [&] { return Add(code, p); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, int* out, int n) {
  return keyed(
      x, [&] { return Get(code, out, n); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, double* out, int n) {
  return keyed(
      x, [&] { return Get(code, out, n); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, CString* out, int n) {
  return keyed(
      x, [&] { return Get(code, out, n); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, PwGePoint3d* out, int n) {
  return keyed(
      x, [&] { return Get(code, out, n); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, CStringArray& a) {
  return keyed(
      x, [&] { return Get(code, a); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, IntArray& a) {
  return keyed(
      x, [&] { return Get(code, a); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, DoubleArray& a) {
  return keyed(
      x, [&] { return Get(code, a); }, false);
}
bool ZarnXrecord::Get(const wchar_t* x, int code, PointArray& a) {
  return keyed(
      x, [&] { return Get(code, a); }, false);
}
// The chain passes through keyed as a bare pointer, so the caller must release it as with the
// plain form.
resbuf* ZarnXrecord::Get(const wchar_t* x) {
  return keyed(
      x, [&] { return Get(); }, static_cast<resbuf*>(nullptr));
}
bool ZarnXrecord::InsertAt(const wchar_t* x, int code, const CString& text, int position) {
  return keyed(
      x, [&] { return InsertAt(code, text, position); }, false);
}

// ---- the sub-dictionary ----

int ZarnXrecord::GetKeys(CStringArray* keys) {
  // An empty dictionary name lists the named-objects dictionary. The own flag marks which close is
  // due: what OpenDict opened goes through CloseDict so that m_pDict is cleared, the other is
  // closed directly. Keys are appended, and a null array just counts.
  PwDbDictionary* dictionary = nullptr;
  bool own = false;
  if (m_dictName.IsEmpty()) {
    dictionary = openNamedObjects(PwDb::kForRead);
  } else if (OpenDict(m_dictName, PwDb::kForRead)) {
    dictionary = m_pDict;
    own = true;
  }
  int count = 0;
  if (dictionary) {
    for (const PwDbDictionary::Entry& entry : dictionary->entries()) {
      if (entry.key.empty()) continue;
      ++count;
      if (keys) keys->Add(CString(entry.key));
    }
    if (own)
      CloseDict();
    else
      dictionary->close();
  }
  return count;
}

// Asks whether the sub-dictionary has the key, not what is stored under it. With an empty
// dictionary name it returns false, whereas GetKeys and RemoveKey turn to the named-objects
// dictionary.
bool ZarnXrecord::HasValue(const wchar_t* key) {
  if (m_dictName.IsEmpty() || key == nullptr || *key == 0) return false;
  bool has = false;
  if (OpenDict(m_dictName, PwDb::kForRead)) has = m_pDict->has(key);
  CloseDict();
  return has;
}

// Detaches the entry without erasing its object, unlike ZarnDictionary::EraseDict. With an empty
// dictionary name the key is one of the named-objects dictionary, so a whole sub-dictionary can be
// detached.
bool ZarnXrecord::RemoveKey(const wchar_t* key) {
  if (key == nullptr || *key == 0) return false;
  bool removed = false;
  if (m_dictName.IsEmpty()) {
    if (PwDbDictionary* named = openNamedObjects(PwDb::kForWrite)) {
      removed = named->remove(key) == Pwdb::eOk;
      named->close();
    }
    return removed;
  }
  // Read mode keeps a missing sub-dictionary from being created just to remove a key from it; the
  // upgrade then permits the change.
  if (OpenDict(m_dictName, PwDb::kForRead)) {
    if (m_pDict->upgradeOpen() == Pwdb::eOk) {
      removed = m_pDict->remove(key) == Pwdb::eOk;
      m_pDict->downgradeOpen();
    }
  }
  CloseDict();
  return removed;
}
