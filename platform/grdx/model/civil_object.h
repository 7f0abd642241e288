// What the civil drawing objects share: the write check around a member, the ids worth
// filing, and the name and description most of them carry.
#pragma once

#include <string>
#include <vector>

#include "grdx/model/group_reader.h"
#include "pwsdk/db/db_object.h"
#include "pwsdk/db/dump.h"

namespace grdx {

// Sets a member of an object that is open for write; otherwise returns the object's
// status and changes nothing.
template <typename T>
Pwdb::Status setChecked(PwDbObject& object, T& member, const T& value) {
  const Pwdb::Status es = object.assertWriteEnabled();
  if (es == Pwdb::eOk) member = value;
  return es;
}

// The ids that still name an object of the drawing; null and erased ones are not filed.
std::vector<PwDbObjectId> liveIds(const std::vector<PwDbObjectId>& ids);
PwDbObjectId liveOrNull(PwDbObjectId id);

// A name and a description: filed as groups 300 and 301, dumped as "name" and
// "description".
struct NameAndDescription {
  std::wstring name;
  std::wstring description;

  void write(PwDbDxfFiler* filer) const;
  bool read(GroupReader& reader);
  void dump(PwDbDumper& dumper) const;
};

// A drawing object (Base: PwDbObject or PwDbEntity) with a name and a description,
// both changed only while it is open for write.
template <typename Base>
class NamedObject : public Base {
 public:
  const std::wstring& name() const { return m_named.name; }
  Pwdb::Status setName(const std::wstring& name) { return setChecked(*this, m_named.name, name); }
  const std::wstring& description() const { return m_named.description; }
  Pwdb::Status setDescription(const std::wstring& description) {
    return setChecked(*this, m_named.description, description);
  }

 protected:
  NameAndDescription m_named;
};

}  // namespace grdx
