// Object ids, handles and entity names of the drawing database.
//
// PwDbHandle: the object's persistent name in its drawing, a 64-bit number written as
// upper-case hexadecimal text without leading zeros ("1F"). 0 is the null handle.
//
// PwDbObjectId: the object's identity in a session, 64 bits. It names the database
// and the object's slot in that database's object table; ids of a database that was
// destroyed or cleared stop resolving (opening them fails) instead of dangling.
// The null id is 0. Ids compare and sort by their 64-bit value.
//
// pw_name: the entity name of the selection and input functions, two 64-bit words.
// Word 0 holds the object id's value, word 1 is 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "pwsdk/db/db_status.h"
#include "pwsdk/db/ge_array.h"

using pw_name = long long[2];
using pw_point = double[3];

class PwDbDatabase;
class PwDbObject;

class PwDbHandle {
 public:
  constexpr PwDbHandle() = default;
  constexpr PwDbHandle(std::uint64_t value) : m_value(value) {}  // NOLINT: a handle is a number
  // From hexadecimal text; text that is not a handle (empty, other characters, more
  // than 16 digits) gives the null handle.
  explicit PwDbHandle(const wchar_t* hexText);
  explicit PwDbHandle(const char* hexText);

  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  std::uint64_t value() const { return m_value; }
  // Hexadecimal text into a buffer of at least 17 characters; false (and an empty
  // text when room allows) when the buffer is too small.
  bool getIntoAsciiBuffer(wchar_t* buffer, size_t bufferLength = 17) const;
  std::wstring text() const;
  // Parses hexadecimal text; false (and this handle unchanged) when it is not one.
  static bool parse(const wchar_t* hexText, PwDbHandle& out);

  PwDbHandle& operator++() { ++m_value; return *this; }
  PwDbHandle operator+(std::uint64_t n) const { return PwDbHandle(m_value + n); }
  friend bool operator==(PwDbHandle a, PwDbHandle b) { return a.m_value == b.m_value; }
  friend bool operator!=(PwDbHandle a, PwDbHandle b) { return a.m_value != b.m_value; }
  friend bool operator<(PwDbHandle a, PwDbHandle b) { return a.m_value < b.m_value; }
  friend bool operator>(PwDbHandle a, PwDbHandle b) { return a.m_value > b.m_value; }

 private:
  std::uint64_t m_value = 0;
};

class PwDbObjectId {
 public:
  constexpr PwDbObjectId() = default;
  static const PwDbObjectId kNull;

  bool isNull() const { return m_value == 0; }
  void setNull() { m_value = 0; }
  // True when the id names an object table slot of a live database (whether or not an
  // object has been filed under it yet).
  bool isValid() const;
  // True when the object exists and is erased.
  bool isErased() const;
  // The database the id belongs to; null for the null id or a stale id.
  PwDbDatabase* database() const;
  // The object's handle; null for the null id or a stale id.
  PwDbHandle handle() const;
  // The object's run-time class name, for messages; empty when the id does not resolve.
  std::wstring className() const;

  // The 64-bit value, as the civil automation hands ids around, and back.
  long long asOldId() const { return static_cast<long long>(m_value); }
  PwDbObjectId& setFromOldId(long long value) { m_value = static_cast<std::uint64_t>(value); return *this; }
  std::uint64_t value() const { return m_value; }

  friend bool operator==(PwDbObjectId a, PwDbObjectId b) { return a.m_value == b.m_value; }
  friend bool operator!=(PwDbObjectId a, PwDbObjectId b) { return a.m_value != b.m_value; }
  friend bool operator<(PwDbObjectId a, PwDbObjectId b) { return a.m_value < b.m_value; }
  friend bool operator>(PwDbObjectId a, PwDbObjectId b) { return a.m_value > b.m_value; }

 private:
  friend class PwDbDatabase;
  explicit constexpr PwDbObjectId(std::uint64_t value) : m_value(value) {}
  std::uint64_t m_value = 0;
};

inline constexpr PwDbObjectId PwDbObjectId::kNull{};

using PwDbObjectIdArray = PwArray<PwDbObjectId>;

template <>
struct std::hash<PwDbObjectId> {
  size_t operator()(const PwDbObjectId& id) const noexcept { return std::hash<std::uint64_t>()(id.value()); }
};
template <>
struct std::hash<PwDbHandle> {
  size_t operator()(const PwDbHandle& h) const noexcept { return std::hash<std::uint64_t>()(h.value()); }
};

// Entity name to object id: eOk when the name names an object of a live database
// (erased objects included), eInvalidInput otherwise (id set to null).
Pwdb::Status pwdbGetObjectId(PwDbObjectId& id, const pw_name name);
// Object id to entity name: eNullObjectId for the null id.
Pwdb::Status pwdbGetPwName(pw_name name, PwDbObjectId id);
