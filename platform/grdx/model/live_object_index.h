// The live objects of one class among a list of object ids, in list order, with their
// names: kept between calls and brought up to date from the drawing's change journal,
// so that going through a long list by position or by name costs what the changes
// since the last call cost, not the whole list each time.
//
// An object is live when it opens for read as an object of the class (erased objects,
// objects of another class and objects the drawing keeps unread are not). An object
// that cannot be opened for another reason (open for write just now, an open refused)
// is left out of this call's answer and tried again at the next.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "pwsdk/database.h"

namespace grdx {

template <typename T>
class LiveObjectIndex {
 public:
  // Brings the index up to a list of ids of one database. The list may grow at its end
  // between calls; a list that changed otherwise is indexed afresh.
  void update(PwDbDatabase* database, const std::vector<PwDbObjectId>& ids);
  // After update: the live objects in list order, and the first live one of a name.
  const std::vector<PwDbObjectId>& live() const { return m_live; }
  PwDbObjectId named(const std::wstring& name) const;
  void clear() { *this = LiveObjectIndex(); }

 private:
  enum class State { Live, Gone, Unknown };
  struct Entry {
    State state = State::Unknown;
    std::wstring name;
  };

  // Reads one entry again; true when the live list changes with it.
  bool reread(std::size_t position);
  void rebuildLive();

  PwDbDatabase* m_database = nullptr;
  std::uint64_t m_stamp = 0;
  std::vector<PwDbObjectId> m_ids;
  std::vector<Entry> m_entries;
  std::unordered_multimap<PwDbObjectId, std::size_t> m_positions;
  std::set<std::size_t> m_unknown;  // positions to try again
  std::vector<PwDbObjectId> m_live;
  std::unordered_map<std::wstring, std::set<std::size_t>> m_byName;  // positions of live entries
};

template <typename T>
void LiveObjectIndex<T>::update(PwDbDatabase* database, const std::vector<PwDbObjectId>& ids) {
  std::vector<PwDbObjectId> changed;
  const bool extends = database != nullptr && database == m_database && ids.size() >= m_ids.size() &&
                       (m_ids.empty() || ids[m_ids.size() - 1] == m_ids.back());
  if (!extends || !database->changedSince(m_stamp, &changed)) {
    clear();
    m_database = database;
    changed.clear();
  }
  bool liveChanged = false;
  for (PwDbObjectId id : changed) {
    const auto [first, last] = m_positions.equal_range(id);
    for (auto it = first; it != last; ++it) liveChanged = reread(it->second) || liveChanged;
  }
  const std::set<std::size_t> retry = std::move(m_unknown);
  m_unknown.clear();
  for (std::size_t position : retry) liveChanged = reread(position) || liveChanged;
  for (std::size_t position = m_ids.size(); position < ids.size(); ++position) {
    m_ids.push_back(ids[position]);
    m_entries.emplace_back();
    m_positions.emplace(ids[position], position);
    reread(position);
    if (!liveChanged && m_entries[position].state == State::Live) m_live.push_back(ids[position]);
  }
  if (liveChanged) rebuildLive();
  if (database) m_stamp = database->changeStamp();
}

template <typename T>
bool LiveObjectIndex<T>::reread(std::size_t position) {
  Entry& entry = m_entries[position];
  const bool wasLive = entry.state == State::Live;
  if (wasLive) {
    const auto named = m_byName.find(entry.name);
    named->second.erase(position);
    if (named->second.empty()) m_byName.erase(named);
  }
  T* object = nullptr;
  const Pwdb::Status es = pwdbOpenObject(object, m_ids[position], PwDb::kForRead);
  if (es == Pwdb::eOk) {
    entry.state = State::Live;
    entry.name = object->name();
    object->close();
    m_byName[entry.name].insert(position);
  } else {
    const bool gone = es == Pwdb::eWasErased || es == Pwdb::eNullObjectId || es == Pwdb::eNotThatKindOfClass;
    entry.state = gone ? State::Gone : State::Unknown;
    entry.name.clear();
    if (!gone) m_unknown.insert(position);
  }
  return wasLive != (entry.state == State::Live);
}

template <typename T>
void LiveObjectIndex<T>::rebuildLive() {
  m_live.clear();
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].state == State::Live) m_live.push_back(m_ids[i]);
}

template <typename T>
PwDbObjectId LiveObjectIndex<T>::named(const std::wstring& name) const {
  const auto it = m_byName.find(name);
  return it == m_byName.end() ? PwDbObjectId() : m_ids[*it->second.begin()];
}

}  // namespace grdx
