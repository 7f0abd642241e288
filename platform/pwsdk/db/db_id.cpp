// Handles as hexadecimal text, and the id side of entity names.
#include "pwsdk/db/db_id.h"

#include <cwchar>

#include "pwsdk/db/db_database.h"
#include "text/encoding.h"

namespace {

// Converts handles to and from hexadecimal text, and answers questions about object ids by looking
// them up in their database. Both text constructors go through PwDbHandle::parse and turn its
// failure into the null handle. The id queries ask PwDbDatabase::fromId for the database first and
// only then for the slot or object, so an id that does not resolve gives a null, false or empty
// answer.
int hexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

constexpr int kMaxHandleDigits = 16;

}  // namespace

bool PwDbHandle::parse(const wchar_t* hexText, PwDbHandle& out) {
  if (hexText == nullptr || *hexText == 0) return false;
  // Leading zeros do not count against the 16 digits.
  while (hexText[0] == L'0' && hexText[1] != 0) ++hexText;
  std::uint64_t value = 0;
  int digits = 0;
  for (const wchar_t* p = hexText; *p; ++p) {
    const int d = hexDigit(*p);
    // Sixteen digits of four bits fill the 64-bit value exactly, so the shift below cannot push
    // out a set bit. "1F" goes 1, then 1 * 16 + 15 = 31.
    if (d < 0 || ++digits > kMaxHandleDigits) return false;
    value = (value << 4) | static_cast<std::uint64_t>(d);
  }
  // Written only after the whole text has passed, which keeps out unchanged on failure.
  out = PwDbHandle(value);
  return true;
}

PwDbHandle::PwDbHandle(const wchar_t* hexText) {
  PwDbHandle h;
  if (parse(hexText, h)) m_value = h.m_value;
}

PwDbHandle::PwDbHandle(const char* hexText) {
  if (hexText == nullptr) return;
  const std::wstring wide = AnsiToWide(hexText);
  PwDbHandle h;
  if (parse(wide.c_str(), h)) m_value = h.m_value;
}

std::wstring PwDbHandle::text() const {
  static const wchar_t kDigits[] = L"0123456789ABCDEF";
  if (m_value == 0) return L"0";
  std::wstring out;
  // Takes the lowest four bits each round and puts the digit in front: 31 gives "F", then "1F".
  // Zero would give no digits, hence the early return.
  for (std::uint64_t v = m_value; v != 0; v >>= 4) out.insert(out.begin(), kDigits[v & 0xF]);
  return out;
}

bool PwDbHandle::getIntoAsciiBuffer(wchar_t* buffer, size_t bufferLength) const {
  if (buffer == nullptr || bufferLength == 0) return false;
  const std::wstring t = text();
  // The extra one is the terminator: a 16-digit handle needs 17 characters.
  if (t.size() + 1 > bufferLength) {
    buffer[0] = 0;
    return false;
  }
  std::wmemcpy(buffer, t.c_str(), t.size() + 1);
  return true;
}

bool PwDbObjectId::isValid() const { return PwDbDatabase::fromId(*this) != nullptr; }

// False also covers an id that does not resolve, so it is no proof that the object exists.
bool PwDbObjectId::isErased() const {
  PwDbDatabase* db = PwDbDatabase::fromId(*this);
  PwDbObject* obj = db ? db->objectAt(*this) : nullptr;
  return obj != nullptr && obj->isErased();
}

PwDbDatabase* PwDbObjectId::database() const { return PwDbDatabase::fromId(*this); }

PwDbHandle PwDbObjectId::handle() const {
  PwDbDatabase* db = PwDbDatabase::fromId(*this);
  if (db == nullptr) return PwDbHandle();
  const PwDbDatabase::Slot* slot = db->slotOf(*this);
  return slot ? slot->handle : PwDbHandle();
}

std::wstring PwDbObjectId::className() const {
  PwDbDatabase* db = PwDbDatabase::fromId(*this);
  PwDbObject* obj = db ? db->objectAt(*this) : nullptr;
  return obj ? std::wstring(obj->isA()->name()) : std::wstring();
}

Pwdb::Status pwdbGetObjectId(PwDbObjectId& id, const pw_name name) {
  // Cleared first, so that no failure leaves the caller's earlier id in place.
  id = PwDbObjectId();
  if (name == nullptr) return Pwdb::eInvalidInput;
  PwDbObjectId candidate;
  candidate.setFromOldId(name[0]);
  PwDbDatabase* db = PwDbDatabase::fromId(candidate);
  // A live database is not enough, as a slot may have no object filed under it yet.
  if (db == nullptr || db->objectAt(candidate) == nullptr) return Pwdb::eInvalidInput;
  id = candidate;
  return Pwdb::eOk;
}

Pwdb::Status pwdbGetPwName(pw_name name, PwDbObjectId id) {
  if (name == nullptr) return Pwdb::eInvalidInput;
  name[0] = id.asOldId();
  name[1] = 0;
  // For the null id both words have been set to 0 by now, so the name is usable despite the
  // status.
  return id.isNull() ? Pwdb::eNullObjectId : Pwdb::eOk;
}
