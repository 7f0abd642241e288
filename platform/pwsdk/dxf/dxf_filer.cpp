// PwDbDxfFiler: groups of one object in memory.
#include "pwsdk/dxf/dxf_filer.h"

#include <algorithm>

// Holds the groups of one object in a vector: writes append to it through add, reads move m_pos
// along it, so groups come back in the order they were written. The typed writes build an item and
// pass it to add, which compares the item's type with the one its group code calls for. The first
// error sticks: later writes return it and store nothing until resetFilerStatus. Reading neither
// looks at that status nor sets it; it reports its result only by its return value.
PwDbDxfFiler::PwDbDxfFiler(PwDbDatabase* database) : m_database(database) {}

PwDbDxfFiler::PwDbDxfFiler(PwDbDatabase* database, std::vector<PwRbItem> items)
    : m_database(database), m_items(std::move(items)) {}

void PwDbDxfFiler::setError(Pwdb::Status status, const std::wstring& message) {
  if (m_status != Pwdb::eOk) return;
  m_status = status;
  m_error = message;
}

Pwdb::Status PwDbDxfFiler::readItem(PwRbItem& item) {
  if (m_pos >= m_items.size()) return Pwdb::eEndOfObject;
  item = m_items[m_pos++];
  return Pwdb::eOk;
}

Pwdb::Status PwDbDxfFiler::readItem(resbuf* rb) {
  if (rb == nullptr) return Pwdb::eNullObjectPointer;
  PwRbItem item;
  Pwdb::Status es = readItem(item);
  if (es != Pwdb::eOk) return es;
  rb->rbnext = nullptr;
  rb->restype = static_cast<short>(item.code);
  auto& v = rb->resval;
  switch (item.type) {
    case PwRbType::kText:
      // The resbuf must not point into the local item, which is gone on return, so it points into
      // the filer's own copy. The next text or handle group read this way overwrites that copy.
      m_lastText = item.text;
      v.rstring = m_lastText.data();
      break;
    case PwRbType::kHandle:
      m_lastText = item.handle.text();
      v.rstring = m_lastText.data();
      break;
    case PwRbType::kPoint: for (int i = 0; i < 3; ++i) v.rpoint[i] = item.v[i]; break;
    case PwRbType::kReal: v.rreal = item.v[0]; break;
    case PwRbType::kInt16: case PwRbType::kBool: v.rint = static_cast<short>(item.integer); break;
    case PwRbType::kInt32: v.rlong = static_cast<int>(item.integer); break;
    case PwRbType::kInt64: v.rint64 = item.integer; break;
    case PwRbType::kObjectId: pwdbGetPwName(v.rlname, item.id); break;
    case PwRbType::kBinary:
      m_lastBytes = item.bytes;
      // The length is capped at 32767 so that the cast to short cannot turn it negative; of a
      // longer chunk only that much is announced.
      v.rbinary.clen = static_cast<short>(std::min<size_t>(m_lastBytes.size(), 0x7fff));
      v.rbinary.buf = m_lastBytes.data();
      break;
    case PwRbType::kNone: break;
  }
  return Pwdb::eOk;
}

// Only moves the position, so repeated calls step back further, as far as the first group.
Pwdb::Status PwDbDxfFiler::pushBackItem() {
  if (m_pos == 0) return Pwdb::eInvalidIndex;
  --m_pos;
  return Pwdb::eOk;
}

const PwRbItem* PwDbDxfFiler::peekItem() const { return m_pos < m_items.size() ? &m_items[m_pos] : nullptr; }

// On a mismatch the position stays where it is, so the caller can try another name or leave the
// marker to whoever reads next.
bool PwDbDxfFiler::atSubclassData(const wchar_t* subclassName) {
  const PwRbItem* next = peekItem();
  if (next == nullptr || next->code != 100 || subclassName == nullptr || next->text != subclassName) return false;
  ++m_pos;
  return true;
}

bool PwDbDxfFiler::atSubclassBoundary() const {
  const PwRbItem* next = peekItem();
  return next == nullptr || next->code == 100;
}

Pwdb::Status PwDbDxfFiler::add(PwRbItem item) {
  if (m_status != Pwdb::eOk) return m_status;
  // Groups of codes without a type travel as their text (kept from files of others).
  const PwRbType expected = pwutRbType(item.code);
  const bool raw = expected == PwRbType::kNone && item.type == PwRbType::kText;
  if (!raw && (item.type == PwRbType::kNone || item.type != expected)) {
    setError(Pwdb::eInvalidDxfCode, L"Group code " + std::to_wstring(item.code) + L" cannot hold this value.");
    return m_status;
  }
  m_items.push_back(std::move(item));
  return m_status;
}

Pwdb::Status PwDbDxfFiler::writeItem(const PwRbItem& item) { return add(item); }

Pwdb::Status PwDbDxfFiler::writeItem(const resbuf& rb) {
  // The copy is cut from its chain so that the conversion sees this one group and not those linked
  // behind it; the caller's resbuf is left as it was.
  resbuf copy = rb;
  copy.rbnext = nullptr;
  std::vector<PwRbItem> items;
  if (pwrbItemsFromChain(&copy, items) != Pwdb::eOk || items.empty()) {
    setError(Pwdb::eInvalidDxfCode, L"Group code " + std::to_wstring(rb.restype) + L" cannot be filed.");
    return m_status;
  }
  return add(std::move(items.front()));
}

Pwdb::Status PwDbDxfFiler::writeString(int code, const wchar_t* text) {
  return add(PwRbItem::makeText(code, text ? text : L""));
}

// The value is cut to 16 bits before it is filed: 70000 becomes 4464.
Pwdb::Status PwDbDxfFiler::writeInt16(int code, int value) { return add(PwRbItem::makeInt(code, static_cast<short>(value))); }
Pwdb::Status PwDbDxfFiler::writeInt32(int code, int value) { return add(PwRbItem::makeInt(code, value)); }
Pwdb::Status PwDbDxfFiler::writeInt64(int code, long long value) { return add(PwRbItem::makeInt(code, value)); }
Pwdb::Status PwDbDxfFiler::writeBool(int code, bool value) { return add(PwRbItem::makeInt(code, value ? 1 : 0)); }
Pwdb::Status PwDbDxfFiler::writeDouble(int code, double value) { return add(PwRbItem::makeReal(code, value)); }
Pwdb::Status PwDbDxfFiler::writePoint2d(int code, const PwGePoint2d& p) { return add(PwRbItem::makePoint2d(code, p)); }
Pwdb::Status PwDbDxfFiler::writePoint3d(int code, const PwGePoint3d& p) { return add(PwRbItem::makePoint(code, p)); }
Pwdb::Status PwDbDxfFiler::writeVector3d(int code, const PwGeVector3d& v) {
  return add(PwRbItem::makePoint(code, PwGePoint3d(v.x, v.y, v.z)));
}
Pwdb::Status PwDbDxfFiler::writeObjectId(int code, PwDbObjectId id) { return add(PwRbItem::makeId(code, id)); }
Pwdb::Status PwDbDxfFiler::writeHandle(int code, PwDbHandle handle) { return add(PwRbItem::makeHandle(code, handle)); }

Pwdb::Status PwDbDxfFiler::writeBinaryChunk(int code, const unsigned char* data, size_t length) {
  PwRbItem item;
  item.code = code;
  item.type = PwRbType::kBinary;
  // Null data or a zero length gives an empty chunk, not an error of its own.
  if (data && length) item.bytes.assign(data, data + length);
  return add(std::move(item));
}
