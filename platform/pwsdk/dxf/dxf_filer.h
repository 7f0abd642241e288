// PwDbDxfFiler: the groups of one object on their way to or from a drawing file.
//
// An object's dxfOutFields writes its groups into the filer in order; dxfInFields
// reads them back in the same order. Values keep their full precision; object ids
// travel as ids (the file holds their handles). The filer is also how extensions file
// their own classes: write a subclass marker (group 100 with the class's name) and
// then the fields; read with atSubclassData(name) and readItem until eEndOfObject.
#pragma once

#include <string>
#include <vector>

#include "pwsdk/db/db_id.h"
#include "pwsdk/db/ge_types.h"
#include "pwsdk/db/rb_chain.h"
#include "pwsdk/db/rb_item.h"

class PwDbDxfFiler {
 public:
  // A filer to write into.
  explicit PwDbDxfFiler(PwDbDatabase* database);
  // A filer to read the given groups from.
  PwDbDxfFiler(PwDbDatabase* database, std::vector<PwRbItem> items);

  PwDbDatabase* database() const { return m_database; }
  Pwdb::Status filerStatus() const { return m_status; }
  const std::wstring& errorMessage() const { return m_error; }
  // Records the first error; later errors keep the first.
  void setError(Pwdb::Status status, const std::wstring& message);
  void resetFilerStatus() { m_status = Pwdb::eOk; m_error.clear(); }

  // Reading. readItem gives the next group; eEndOfObject when none is left. The text of
  // a resbuf filled by readItem belongs to the filer and stays valid until the next read.
  Pwdb::Status readItem(PwRbItem& item);
  Pwdb::Status readItem(resbuf* item);
  Pwdb::Status readResBuf(resbuf* item) { return readItem(item); }
  // Steps back over the group just read.
  Pwdb::Status pushBackItem();
  // The next group without reading it; null at the end.
  const PwRbItem* peekItem() const;
  bool atEOF() const { return m_pos >= m_items.size(); }
  // Groups not read yet: the most elements a count read from a file can stand for.
  size_t itemsLeft() const { return m_pos < m_items.size() ? m_items.size() - m_pos : 0; }
  // True, and the marker read, when the next group is the subclass marker (100, name).
  bool atSubclassData(const wchar_t* subclassName);
  // True when the next group is a subclass marker (any name) or there is none.
  bool atSubclassBoundary() const;

  // Writing. Every write returns the filer status.
  Pwdb::Status writeItem(const PwRbItem& item);
  Pwdb::Status writeItem(const resbuf& item);
  Pwdb::Status writeResBuf(const resbuf& item) { return writeItem(item); }
  Pwdb::Status writeString(int code, const wchar_t* text);
  Pwdb::Status writeString(int code, const std::wstring& text) { return writeString(code, text.c_str()); }
  Pwdb::Status writeSubclassMarker(const wchar_t* name) { return writeString(100, name); }
  Pwdb::Status writeInt16(int code, int value);
  Pwdb::Status writeInt32(int code, int value);
  Pwdb::Status writeInt64(int code, long long value);
  Pwdb::Status writeBool(int code, bool value);
  Pwdb::Status writeDouble(int code, double value);
  Pwdb::Status writePoint2d(int code, const PwGePoint2d& p);
  Pwdb::Status writePoint3d(int code, const PwGePoint3d& p);
  Pwdb::Status writeVector3d(int code, const PwGeVector3d& v);
  Pwdb::Status writeObjectId(int code, PwDbObjectId id);
  Pwdb::Status writeHandle(int code, PwDbHandle handle);
  Pwdb::Status writeBinaryChunk(int code, const unsigned char* data, size_t length);

  const std::vector<PwRbItem>& items() const { return m_items; }
  std::vector<PwRbItem> takeItems() { return std::move(m_items); }

 private:
  Pwdb::Status add(PwRbItem item);

  PwDbDatabase* m_database;
  std::vector<PwRbItem> m_items;
  size_t m_pos = 0;
  Pwdb::Status m_status = Pwdb::eOk;
  std::wstring m_error;
  std::wstring m_lastText;
  std::vector<unsigned char> m_lastBytes;
};
