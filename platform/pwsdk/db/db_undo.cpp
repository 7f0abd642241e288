// Undo: the state of each object a command changes, kept from its first write open, and
// put back by replacing the object with one read from that state. A dictionary keeps
// its entries (those of erased objects too) and gets them back in place.
#include <algorithm>

#include "pwsdk/database.h"
#include "pwsdk/db/db_internal.h"

namespace {

// Commands whose changes can be undone, oldest dropped first.
constexpr size_t kUndoLevels = 20;

// Objects whose whole state is their filed data. Containers keep lists of other
// objects outside their filing and are left as they are.
bool undoable(const PwDbObject& object) {
  if (PwDbHeavyPolyline::cast(&object)) return false;
  if (PwDbEntity::cast(&object) || PwDbXrecord::cast(&object)) return true;
  const PwRxClass* cls = object.isA();
  return cls != nullptr && !cls->isBuiltIn();
}

}  // namespace

bool PwDbDatabase::changesSomething(const UndoMark& mark) const {
  // A dictionary opened for write to look up or add nothing is no change.
  return std::any_of(mark.records.begin(), mark.records.end(), [&](const UndoRecord& r) {
    if (!r.dictionary) return true;
    const auto* dictionary = PwDbDictionary::cast(objectAt(r.id));
    if (dictionary == nullptr || dictionary->isErased() != r.erased) return true;
    return !std::equal(r.entries.begin(), r.entries.end(), dictionary->m_entries.begin(), dictionary->m_entries.end(),
                       [](const auto& a, const auto& b) {
                         return a.first == b.first && a.second.key == b.second.key && a.second.id == b.second.id;
                       });
  });
}

void PwDbDatabase::startUndoMark(const std::wstring& name) {
  if (m_undoing) return;
  // A command that changed nothing leaves nothing to undo.
  if (!m_undoMarks.empty() && !changesSomething(m_undoMarks.back())) m_undoMarks.pop_back();
  if (m_undoMarks.size() >= kUndoLevels) m_undoMarks.erase(m_undoMarks.begin());
  m_undoMarks.push_back({name, {}, {}});
}

bool PwDbDatabase::hasUndo() const {
  return std::any_of(m_undoMarks.begin(), m_undoMarks.end(), [&](const UndoMark& m) { return changesSomething(m); });
}

void PwDbDatabase::noteWriteOpen(PwDbObject* object) {
  if (m_undoing || m_undoRecordingDisabled || m_undoMarks.empty() || object == nullptr) return;
  const auto* dictionary = PwDbDictionary::cast(object);
  if (dictionary == nullptr && !undoable(*object)) return;
  UndoMark& mark = m_undoMarks.back();
  if (!mark.recorded.insert(object->m_id).second) return;
  UndoRecord record;
  record.id = object->m_id;
  if (dictionary != nullptr) {
    record.dictionary = true;
    record.entries = dictionary->m_entries;
    record.erased = object->m_erased;
    mark.records.push_back(std::move(record));
    return;
  }
  PwDbDxfFiler out(this);
  object->dxfOutFields(&out);
  record.items = out.takeItems();
  record.xdata = PwDbObjectAccess::xdataItems(*object);
  record.reactors = object->m_reactors;
  record.erased = object->m_erased;
  mark.records.push_back(std::move(record));
}

void PwDbDatabase::noteCreated(PwDbObject* object) {
  if (m_undoing || m_undoRecordingDisabled || m_undoMarks.empty() || object == nullptr) return;
  UndoMark& mark = m_undoMarks.back();
  if (!mark.recorded.insert(object->m_id).second) return;
  UndoRecord record;
  record.id = object->m_id;
  record.created = true;
  mark.records.push_back(std::move(record));
}

void PwDbDatabase::restoreDictionary(const UndoRecord& record) {
  PwDbDictionary* dictionary = nullptr;
  if (pwdbOpenObject(dictionary, record.id, PwDb::kForWrite, true) != Pwdb::eOk) return;
  dictionary->m_entries = record.entries;
  // An entry taken out left its object without an owner.
  for (const auto& [folded, entry] : record.entries) {
    if (PwDbObject* object = objectAt(entry.id)) PwDbObjectAccess::setOwner(*object, record.id);
  }
  if (dictionary->isErased() != record.erased) dictionary->erase(record.erased);
  // Closing the write tells the dictionary's reactors, as for any restored object.
  dictionary->m_modified = true;
  dictionary->close();
}

Pwdb::Status PwDbDatabase::undo(std::wstring* undoneName) {
  while (!m_undoMarks.empty() && !changesSomething(m_undoMarks.back())) m_undoMarks.pop_back();
  if (m_undoMarks.empty() || m_undoing) return Pwdb::eNotApplicable;
  UndoMark mark = std::move(m_undoMarks.back());
  m_undoMarks.pop_back();
  if (undoneName) *undoneName = mark.name;
  m_undoing = true;
  for (auto it = mark.records.rbegin(); it != mark.records.rend(); ++it) {
    PwDbObject* current = objectAt(it->id);
    if (current == nullptr || PwDbObjectAccess::isOpen(*current)) continue;
    if (it->created) {
      PwDbObject* made = nullptr;
      if (pwdbOpenObject(made, it->id, PwDb::kForWrite) != Pwdb::eOk) continue;
      made->erase();
      made->close();
      continue;
    }
    if (it->dictionary) {
      restoreDictionary(*it);
      continue;
    }
    std::unique_ptr<PwRxObject> blank(current->isA()->create());
    auto* restored = PwDbObject::cast(blank.get());
    if (restored == nullptr) continue;
    blank.release();
    std::unique_ptr<PwDbObject> owned(restored);
    const bool erasedBefore = current->m_erased;
    PwDbObjectAccess::moveBase(*current, *restored);
    PwDbObjectAccess::beginRead(*restored);
    PwDbDxfFiler in(this, it->items);
    if (restored->dxfInFields(&in) != Pwdb::eOk) {
      PwDbObjectAccess::moveBase(*restored, *current);
      continue;
    }
    PwDbObjectAccess::setXdataItems(*restored, it->xdata);
    restored->m_reactors = it->reactors;
    restored->m_erased = it->erased;
    // Close the restoring write like any other, so the reactors hear of it.
    restored->m_writeOpen = true;
    restored->m_modified = true;
    restored->m_erasedAtOpen = erasedBefore;
    replaceObject(it->id, std::move(owned));
    restored->close();
  }
  m_undoing = false;
  return Pwdb::eOk;
}
