/*
 * Turns typed lines and stored selections into entity ids, filters them, and keeps the resulting
 * sets under numeric names that callers hold in a pw_name. A prompt's answer is resolved to ids by
 * handle or by nearest drawn entity, and a selection then passes through the filter before newSet
 * stores it. One process-wide state holds the numbered sets, the previous selection and the
 * pick-first selection; the last two are plain id lists, so they live on independently of any set.
 * Stored lists can outlast their entities, so they are checked again when a request reuses them.
 */
#include "pwsdk/ed/ed_select.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "mfc/cstring.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/ed_parse.h"
#include "pwsdk/ed/ed_prompt.h"
#include "pwsdk/ed/ed_sysvar.h"
#include "win/console.h"

namespace {

// ERRNO after a pick that found nothing, and after an empty answer.
constexpr short kErrnoNothingPicked = 7;
constexpr short kErrnoNullInput = 52;

using IdList = std::vector<PwDbObjectId>;

// A selection set: its entities in the order they joined, a hash index for membership,
// and a Fenwick tree over the live slots so that the i-th entity is found in log time
// after removals (programs often take entity 0 and delete it until the set is empty).
class SelectionSet {
 public:
  // Goes through add, so duplicate ids collapse to their first occurrence and the slots start
  // without holes.
  explicit SelectionSet(const IdList& ids = {}) {
    for (const auto& id : ids) add(id);
  }

  // Counts live entities only; m_slots.size() also counts the holes left by remove.
  size_t size() const { return m_slotOf.size(); }
  bool contains(PwDbObjectId id) const { return m_slotOf.contains(id); }

  // False when the entity is in the set already.
  bool add(PwDbObjectId id) {
    // The new slot number is the current slot count, so emplace must run before the push_back
    // below.
    if (!m_slotOf.emplace(id, m_slots.size()).second) return false;
    m_slots.push_back(id);
    const size_t k = m_slots.size();
    long count = 1;
    // Tree node k (counted from 1) holds the live count of the lowbit(k) slots ending at k. A new
    // node is built from the smaller nodes it covers: for k = 4 that is 1 + m_tree[2] + m_tree[1],
    // the loop visiting j = 3 and j = 2 and stopping at 0.
    for (size_t j = k - 1; j > k - lowbit(k); j -= lowbit(j)) count += m_tree[j - 1];
    m_tree.push_back(count);
    return true;
  }

  // False when the entity is not in the set.
  bool remove(PwDbObjectId id) {
    const auto it = m_slotOf.find(id);
    if (it == m_slotOf.end()) return false;
    const size_t slot = it->second;
    m_slotOf.erase(it);
    // The slot is blanked rather than erased, so the slot numbers stored in m_slotOf for later
    // entities stay right.
    m_slots[slot] = PwDbObjectId();
    // Every node whose span includes the slot loses one. Removing slot 2 of 8 changes nodes 3, 4
    // and 8.
    for (size_t k = slot + 1; k <= m_tree.size(); k += lowbit(k)) --m_tree[k - 1];
    // Holes are squeezed out once fewer than half the slots are live, so repeated removal stays
    // cheap: with 100 slots this happens when 49 entities are left. Slot numbers change here, but
    // the order and the positions seen through at do not.
    if (m_slots.size() > 64 && size() < m_slots.size() / 2) compact();
    return true;
  }

  // The entity at a position among those still in the set; index < size().
  PwDbObjectId at(size_t index) const {
    // Without holes, position and slot are the same and the tree is not needed.
    if (m_slots.size() == size()) return m_slots[index];
    size_t pos = 0;
    long remaining = static_cast<long>(index) + 1;
    size_t step = 1;
    while (step * 2 <= m_tree.size()) step *= 2;
    // Walks down the tree to the longest run of slots holding fewer than index + 1 live entities;
    // the slot after that run is the answer. With slots A, null, C, D the tree is 1, 1, 1, 3. For
    // index 1, remaining is 2: step 4 is refused (3), step 2 is taken (pos 2, remaining 1), step 1
    // is refused, and slot 2 gives C.
    for (; step > 0; step /= 2) {
      if (pos + step <= m_tree.size() && m_tree[pos + step - 1] < remaining) {
        pos += step;
        remaining -= m_tree[pos - 1];
      }
    }
    return m_slots[pos];
  }

  IdList ids() const {
    IdList out;
    out.reserve(size());
    for (const auto& id : m_slots)
      if (!id.isNull()) out.push_back(id);
    return out;
  }

 private:
  // The value of the lowest set bit: 12 (binary 1100) gives 4. It must not be used to step from 0,
  // where it gives 0.
  static size_t lowbit(size_t k) { return k & (~k + 1); }

  // The temporary set is complete before the assignment, so ids() still reads the old slots.
  void compact() { *this = SelectionSet(ids()); }

  IdList m_slots;  // null where an entity was removed
  std::vector<long> m_tree;
  std::unordered_map<PwDbObjectId, size_t> m_slotOf;
};

// Names count up from 1 and are not reused after a free, so a stale name finds nothing rather than
// a newer set. The map keeps its elements in place, so a pointer from setOf stays valid while
// other sets come and go, until that set itself is erased.
struct SelectionState {
  std::map<long long, SelectionSet> sets;
  long long nextName = 1;
  IdList previous;
  IdList pickFirst;
};

SelectionState& state() {
  static SelectionState s;
  return s;
}

PwDbDatabase* working() { return pwdbHostApplicationServices()->workingDatabase(); }

void setErrno(short value) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = value;
  pwedSetVar(L"ERRNO", &rb);
}

std::wstring handleText(std::uint64_t h) { return PwDbHandle(h).text(); }

// The entity of model space with the handle, or why there is none.
std::optional<PwDbObjectId> entityOfHandle(std::uint64_t handle, std::wstring& problem) {
  PwDbDatabase* db = working();
  if (db == nullptr) {
    problem = L"no drawing is open";
    return std::nullopt;
  }
  PwDbObjectId id;
  if (db->getPwDbObjectId(id, false, PwDbHandle(handle)) != Pwdb::eOk) {
    problem = L"no object has the handle " + handleText(handle);
    return std::nullopt;
  }
  PwDbEntity* entity = nullptr;
  const Pwdb::Status es = pwdbOpenObject(entity, id, PwDb::kForRead);
  if (es == Pwdb::eWasErased) {
    problem = L"the entity " + handleText(handle) + L" is erased";
    return std::nullopt;
  }
  if (es == Pwdb::eNotThatKindOfClass) {
    problem = L"the object " + handleText(handle) + L" is not an entity (" + id.className() + L")";
    return std::nullopt;
  }
  if (es != Pwdb::eOk) {
    problem = L"the entity " + handleText(handle) + L" cannot be read (" + Pwdb::statusName(es) + L")";
    return std::nullopt;
  }
  // Must be read before close, since the entity pointer is not to be used afterwards.
  const bool inModelSpace = entity->blockId() == db->modelSpaceId();
  entity->close();
  if (!inModelSpace) {
    problem = L"the entity " + handleText(handle) + L" is not in model space";
    return std::nullopt;
  }
  return id;
}

// The ids `read` takes from model space of the working drawing, opened for the read.
template <class Read>
IdList fromModelSpace(Read read) {
  PwDbDatabase* db = working();
  if (db == nullptr) return {};
  PwDbBlockTableRecord* space = nullptr;
  if (pwdbOpenObject(space, db->modelSpaceId(), PwDb::kForRead) != Pwdb::eOk) return {};
  // The ids are taken while the record is open and copied out after it is closed. A drawing or
  // record that cannot be had gives the same empty list as an empty model space.
  const PwDbObjectIdArray ids = read(*space);
  space->close();
  return IdList(ids.begin(), ids.end());
}

IdList modelSpaceEntities() {
  return fromModelSpace([](const PwDbBlockTableRecord& space) { return space.entityIds(); });
}

// What the entity draws, or nothing when it cannot be opened.
std::optional<PwDbPlotContext> drawingOf(PwDbObjectId id) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) return std::nullopt;
  PwDbPlotContext context;
  pwdbPlotEntity(context, entity);
  entity->close();
  return context;
}

// The entities of model space that may draw within the aperture of a point, in draw order.
IdList modelSpaceEntitiesNear(const PwGePoint2d& point) {
  return fromModelSpace([&](const PwDbBlockTableRecord& space) { return space.entitiesNear(point, kPickAperture); });
}

// The entity nearest to the point within the aperture; on top when two are as near.
std::optional<PwDbObjectId> entityAt(double x, double y) {
  std::optional<PwDbObjectId> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const auto& id : modelSpaceEntitiesNear(PwGePoint2d(x, y))) {
    const auto drawing = drawingOf(id);
    if (!drawing) continue;
    const double d = drawing->distanceTo(PwGePoint2d(x, y));
    // Candidates come in draw order and an equal distance replaces the earlier one, so of two
    // entities at 0.2 the later drawn wins. The aperture is inclusive: exactly 0.5 still counts.
    if (d <= kPickAperture && d <= bestDistance) {
      bestDistance = d;
      best = id;
    }
  }
  return best;
}

// Falls back to the origin when the entity cannot be opened or draws no points; z is 0 in each
// case because the drawing is plan only.
PwGePoint3d firstDrawnPoint(PwDbObjectId id) {
  const auto drawing = drawingOf(id);
  if (!drawing) return {};
  for (const auto& primitive : drawing->primitives())
    if (!primitive.points.empty()) return {primitive.points.front().x, primitive.points.front().y, 0.0};
  return {};
}

std::wstring entityType(const PwDbEntity* entity) {
  if (const auto* proxy = PwDbProxyEntity::cast(entity)) return proxy->originalDxfName();
  return entity->isA()->dxfName();
}

// Evaluates a filter chain against one entity.
class FilterTest {
 public:
  // One object serves one run: m_ok is cleared by the first malformed item and is not set again.
  // The entity must stay open for as long as the test runs.
  explicit FilterTest(const PwDbEntity* entity) : m_entity(entity) {}

  // Items up to the end of the chain: all must hold.
  bool run(const resbuf* filter) {
    const resbuf* rb = filter;
    bool all = true;
    while (rb && m_ok) {
      // item moves rb forward itself, so this loop has no step of its own. It goes on after a
      // failed test and ends with the chain or with a malformed item.
      if (!item(rb)) all = false;
    }
    return m_ok && all;
  }

 private:
  static bool isOperator(const resbuf* rb, const wchar_t* text) {
    return rb && rb->restype == -4 && rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(text) == 0;
  }

  // One item or group; rb moves past it. A malformed filter clears m_ok.
  bool item(const resbuf*& rb) {
    if (rb->restype == -4) return group(rb);
    switch (rb->restype) {
      case 0:
      case RTDXF0: {
        const bool match = textMatches(rb, entityType(m_entity));
        rb = rb->rbnext;
        return match;
      }
      case 8: {
        const bool match = textMatches(rb, m_entity->layerName());
        rb = rb->rbnext;
        return match;
      }
      case 62: {
        const bool match = rb->resval.rint == m_entity->colorIndex();
        rb = rb->rbnext;
        return match;
      }
      // Takes the 1001 items that directly follow, and all of their patterns must match some
      // application. With none following, the test holds. A 1001 item without a leading -3 reaches
      // the default case.
      case -3: {
        rb = rb->rbnext;
        bool all = true;
        while (rb && rb->restype == 1001) {
          if (!hasApplication(rb->resval.rstring)) all = false;
          rb = rb->rbnext;
        }
        return all;
      }
      default:
        // rb is not moved here; the loops over items end because they check m_ok. Clearing it
        // fails the whole filter, which a plain false would not do inside a NOT group.
        m_ok = false;
        return false;
    }
  }

  bool group(const resbuf*& rb) {
    const std::wstring op = rb->resval.rstring ? rb->resval.rstring : L"";
    const std::wstring name = CString(op).MakeUpper().GetString();
    // Also refuses a closer that has no opener, such as a stray "AND>", because it does not begin
    // with '<'.
    if (name.size() < 2 || name.front() != L'<') {
      m_ok = false;
      return false;
    }
    const std::wstring kind = name.substr(1);
    // The opener "<AND" gives the kind "AND" and the closer "AND>". Nested groups consume their
    // own closers through item, so groups of the same kind can be nested.
    const std::wstring closer = kind + L">";
    rb = rb->rbnext;
    std::vector<bool> results;
    while (rb && !isOperator(rb, closer.c_str()) && m_ok) results.push_back(item(rb));
    if (!rb || !m_ok) {
      m_ok = false;
      return false;
    }
    rb = rb->rbnext;  // past the closer
    // Every member has been evaluated by now, because rb has to get past all of them; only the
    // count of true results matters. An empty AND holds, while an empty OR, NOT or XOR does not.
    // NOT holds when at least one member fails, and XOR needs exactly one true member, however
    // many there are.
    const auto trues = std::count(results.begin(), results.end(), true);
    const auto n = static_cast<long>(results.size());
    if (kind == L"AND") return trues == n;
    if (kind == L"OR") return trues > 0;
    if (kind == L"NOT") return trues != n;
    if (kind == L"XOR") return trues == 1;
    m_ok = false;
    return false;
  }

  bool textMatches(const resbuf* rb, const std::wstring& text) {
    if (rb->resval.rstring == nullptr) {
      m_ok = false;
      return false;
    }
    return pwed::matchWildcard(rb->resval.rstring, text);
  }

  bool hasApplication(const wchar_t* pattern) const {
    if (pattern == nullptr) return false;
    for (const auto& app : m_entity->xDataApplications())
      if (pwed::matchWildcard(pattern, app)) return true;
    return false;
  }

  const PwDbEntity* m_entity;
  bool m_ok = true;
};

// Matches one alternative from pattern position p against the text from t, and succeeds only when
// both are used up. Commas and a leading '~' are dealt with by matchWildcard beforehand.
bool singleMatch(std::wstring_view pattern, size_t p, std::wstring_view text, size_t t) {
  while (p < pattern.size()) {
    const wchar_t c = pattern[p];
    if (c == L'*') {
      for (size_t k = t; k <= text.size(); ++k)
        if (singleMatch(pattern, p + 1, text, k)) return true;
      return false;
    }
    if (t >= text.size()) return false;
    const wchar_t ch = text[t];
    bool ok = false;
    // A backtick at the very end of the pattern has nothing to escape and is compared as an
    // ordinary character.
    if (c == L'`' && p + 1 < pattern.size()) {
      ++p;
      ok = FoldUpper(pattern[p]) == FoldUpper(ch);
    } else if (c == L'?') {
      ok = true;
    } else if (c == L'#') {
      ok = ch >= L'0' && ch <= L'9';
    } else if (c == L'@') {
      // A character counts as a letter when its upper and lower case forms differ, so a letter
      // without case does not match.
      ok = FoldUpper(ch) != FoldLower(ch);
    } else {
      ok = FoldUpper(c) == FoldUpper(ch);
    }
    if (!ok) return false;
    ++p;
    ++t;
  }
  return t == text.size();
}

long long newSet(IdList ids) {
  SelectionState& s = state();
  const long long name = s.nextName++;
  s.sets.insert_or_assign(name, SelectionSet(ids));
  return name;
}

// Only the first number of the name is looked up. The result is null both for a null name and for
// a set that was freed.
SelectionSet* setOf(const pw_name set) {
  if (set == nullptr) return nullptr;
  const auto it = state().sets.find(set[0]);
  return it == state().sets.end() ? nullptr : &it->second;
}

std::optional<PwDbObjectId> idOfName(const pw_name entity) {
  if (entity == nullptr) return std::nullopt;
  PwDbObjectId id;
  if (pwdbGetObjectId(id, entity) != Pwdb::eOk || id.isNull()) return std::nullopt;
  return id;
}

// Keeps the order of the ids. An entity that cannot be opened is dropped even when the filter is
// null.
IdList filtered(const IdList& ids, const resbuf* filter) {
  IdList out;
  for (const auto& id : ids)
    if (pwed::entityPassesFilter(id, filter)) out.push_back(id);
  return out;
}

// Drops ids whose entities were erased or can no longer be opened since the list was stored.
IdList stillThere(const IdList& ids) {
  IdList out;
  for (const auto& id : ids) {
    PwDbEntity* entity = nullptr;
    if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) continue;
    entity->close();
    out.push_back(id);
  }
  return out;
}

// Entities of a "select" line's targets; problem set when one names no entity.
std::optional<IdList> resolveTargets(std::wstring_view targetsText, std::wstring& problem) {
  const auto targets = pwed::parseSelectionTargets(targetsText);
  if (!targets) {
    problem = L"expected select followed by handles or points x,y";
    return std::nullopt;
  }
  IdList ids;
  std::unordered_set<PwDbObjectId> seen;
  for (const auto& t : *targets) {
    std::optional<PwDbObjectId> id;
    // A handle of 0 marks a target given as a point. A handle without a usable entity rejects the
    // whole line, whereas a point that hits nothing is only reported and skipped, so the returned
    // list may be empty.
    if (t.handle != 0) {
      id = entityOfHandle(t.handle, problem);
      if (!id) return std::nullopt;
    } else {
      id = entityAt(t.x, t.y);
      if (!id) {
        pwin::Console::instance().writeLine(L"Nothing found at " + PwDbDumper::formatReal(t.x) + L"," +
                                            PwDbDumper::formatReal(t.y) + L".");
        continue;
      }
    }
    if (seen.insert(*id).second) ids.push_back(*id);
  }
  return ids;
}

// The part of a selection line after the word "remove" (any case), which takes its
// targets out again; npos when there is none.
size_t removePart(std::wstring_view targets) {
  // Compares whole words, so a longer word containing "remove" does not count. In " 2A 2B remove
  // 2B" the result is 7, the offset of the word itself.
  for (size_t at = 0; (at = targets.find_first_not_of(L" \t", at)) != std::wstring_view::npos;) {
    const size_t end = std::min(targets.find_first_of(L" \t", at), targets.size());
    if (CString(std::wstring(targets.substr(at, end - at)).c_str()).CompareNoCase(L"remove") == 0) return at;
    at = end;
  }
  return std::wstring_view::npos;
}

int interactiveSelection(const wchar_t* prompt, const wchar_t* removePrompt, const resbuf* filter, IdList& out) {
  IdList picked;
  const int status = pwed::askAnswer(prompt, pwed::InitGetState{}, [&](std::wstring_view answer) -> std::wstring {
    const auto rest = pwed::afterKeyword(answer, L"select");
    if (!rest) return L"expected select followed by handles or points x,y";
    const size_t cut = removePart(*rest);
    std::wstring problem;
    // Without a "remove" word cut is npos, and substr then takes the whole rest of the line.
    const auto ids = resolveTargets(rest->substr(0, cut), problem);
    // The problem text must not be empty here, since askAnswer reads an empty text as an accepted
    // answer. resolveTargets fills it on each path that returns nothing.
    if (!ids) return problem;
    std::unordered_set<PwDbObjectId> removed;
    if (cut != std::wstring_view::npos) {
      // Skips the six letters of "remove". What follows is resolved like any selection, so a point
      // there takes the nearest entity of model space, whether or not it was among those selected.
      const std::wstring_view away = Trimmed(rest->substr(cut + 6));
      pwin::Console::instance().writeLine(std::wstring(removePrompt) + std::wstring(away));
      const auto gone = resolveTargets(away, problem);
      if (!gone) return problem;
      removed.insert(gone->begin(), gone->end());
    }
    // Reached only when both parts of the line were resolved, so a rejected line leaves no partial
    // pick behind.
    picked.clear();
    for (const PwDbObjectId& id : *ids)
      if (!removed.contains(id)) picked.push_back(id);
    return {};
  });
  if (status == RTCAN) return RTCAN;
  if (status != RTNORM) {
    setErrno(kErrnoNullInput);
    return RTERROR;
  }
  // The filter runs once the line is accepted, so filtered entities do not cause a new prompt.
  // With 3 picked and 1 refused the note reads "3 found, 1 left out by the filter"; with all
  // refused the result is RTERROR.
  out = filtered(picked, filter);
  std::wstring note = std::to_wstring(picked.size()) + L" found";
  if (out.size() != picked.size())
    note += L", " + std::to_wstring(picked.size() - out.size()) + L" left out by the filter";
  pwin::Console::instance().writeLine(note);
  return out.empty() ? RTERROR : RTNORM;
}

}  // namespace

namespace pwed {

// The leading '~' negates the whole list of alternatives: "~LINE,ARC" is false for both LINE and
// ARC.
bool matchWildcard(std::wstring_view pattern, std::wstring_view text) {
  bool negate = false;
  if (!pattern.empty() && pattern.front() == L'~') {
    negate = true;
    pattern.remove_prefix(1);
  }
  bool match = false;
  size_t start = 0;
  // The bound is inclusive so that an empty pattern is still tried once and matches an empty text.
  while (start <= pattern.size() && !match) {
    // Alternatives are separated by commas that are not escaped.
    size_t end = start;
    while (end < pattern.size() && pattern[end] != L',') end += pattern[end] == L'`' ? 2 : 1;
    // An escape as the last character steps two places and can overshoot the end. Escapes keep
    // their comma in the alternative: "A`,B" is a single one that matches "A,B".
    end = std::min(end, pattern.size());
    match = singleMatch(pattern.substr(start, end - start), 0, text, 0);
    start = end + 1;
  }
  return match != negate;
}

bool entityPassesFilter(PwDbObjectId id, const resbuf* filter) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, PwDb::kForRead) != Pwdb::eOk) return false;
  const bool passes = filter == nullptr || FilterTest(entity).run(filter);
  entity->close();
  return passes;
}

}  // namespace pwed

int pwedEntSel(const wchar_t* prompt, pw_name entity, pw_point point) {
  // Taken before the arguments are checked, so the flags and keywords are used up even when the
  // call fails at once.
  const pwed::InitGetState init = pwed::takeInitGet();
  if (entity == nullptr || point == nullptr) return RTERROR;
  std::optional<PwDbObjectId> picked;
  PwGePoint3d at;
  bool missed = false;
  const int status = pwed::askAnswer(prompt ? prompt : L"\nSelect object: ", init,
                                     [&](std::wstring_view answer) -> std::wstring {
    const auto rest = pwed::afterKeyword(answer, L"pick");
    const auto target = rest ? pwed::parsePickTarget(*rest) : std::nullopt;
    if (!target) return L"expected pick HANDLE or pick x,y";
    if (target->handle != 0) {
      std::wstring problem;
      picked = entityOfHandle(target->handle, problem);
      if (!picked) return problem;
      at = firstDrawnPoint(*picked);
    } else {
      picked = entityAt(target->x, target->y);
      at = PwGePoint3d(target->x, target->y, 0.0);
      // A point that finds nothing is still an accepted answer: the prompt ends and the miss is
      // reported below with its own ERRNO. An unusable handle returns a problem text instead and
      // is asked for again.
      missed = !picked;
    }
    return {};
  });
  if (status == RTNONE) {
    setErrno(kErrnoNullInput);
    return RTERROR;
  }
  // Keyword and cancel results go straight to the caller, with entity and point left unwritten.
  if (status != RTNORM) return status;
  if (missed) {
    pwin::Console::instance().writeLine(L"Nothing found at that point.");
    setErrno(kErrnoNothingPicked);
    return RTERROR;
  }
  pwdbGetPwName(entity, *picked);
  point[0] = at.x;
  point[1] = at.y;
  point[2] = at.z;
  return RTNORM;
}

int pwedSSGet(const wchar_t* mode, const void* pt1, const void*, const resbuf* filter, pw_name set) {
  if (set == nullptr) return RTERROR;
  std::wstring m = mode ? mode : L"";
  if (!m.empty() && m.front() == L'_') m.erase(0, 1);
  m = CString(m).MakeUpper().GetString();
  IdList ids;
  int status = RTNORM;
  if (m == L"X") {
    ids = filtered(modelSpaceEntities(), filter);
    if (ids.empty()) status = RTERROR;
  } else if (m == L"I") {
    ids = filtered(stillThere(state().pickFirst), filter);
    if (ids.empty()) status = RTERROR;
  } else if (m == L"P") {
    ids = filtered(stillThere(state().previous), filter);
    if (ids.empty()) status = RTERROR;
  } else if (m == L"L") {
    // Only the very last entity is tested. When the filter refuses it, the request fails rather
    // than trying the one before.
    const IdList all = modelSpaceEntities();
    if (!all.empty()) ids = filtered({all.back()}, filter);
    if (ids.empty()) status = RTERROR;
  } else if (m.empty() || m.front() == L':') {
    const wchar_t* prompt = L"Select objects: ";
    const wchar_t* removePrompt = L"Remove objects: ";
    if (m.find(L'$') != std::wstring::npos) {
      // pt1 is read as an array of two texts only when the mode contains '$'. A null array or a
      // null entry keeps the default prompt.
      const auto* prompts = static_cast<const wchar_t* const*>(pt1);
      if (prompts && prompts[0]) prompt = prompts[0];
      if (prompts && prompts[1]) removePrompt = prompts[1];
    }
    status = interactiveSelection(prompt, removePrompt, filter, ids);
  } else {
    return RTERROR;
  }
  if (status != RTNORM) return status;
  // Copied before ids is moved into the new set. A request that fails has already returned, so it
  // leaves the previous selection as it was.
  state().previous = ids;
  set[0] = newSet(std::move(ids));
  set[1] = 0;
  return RTNORM;
}

int pwedSSFree(const pw_name set) {
  if (set == nullptr || state().sets.erase(set[0]) == 0) return RTERROR;
  return RTNORM;
}

int pwedSSLength(const pw_name set, int* length) {
  const SelectionSet* ids = setOf(set);
  if (ids == nullptr || length == nullptr) return RTERROR;
  *length = static_cast<int>(ids->size());
  return RTNORM;
}

int pwedSSLength(const pw_name set, long* length) {
  int n = 0;
  const int status = pwedSSLength(set, &n);
  if (status == RTNORM) *length = n;
  return status;
}

int pwedSSName(const pw_name set, long index, pw_name entity) {
  const SelectionSet* ids = setOf(set);
  // SelectionSet::at does no range check of its own, so the index has to be proved valid here.
  // Positions close up after a deletion: once entity 0 is deleted, the former entity 1 answers to
  // index 0.
  if (ids == nullptr || entity == nullptr || index < 0 || static_cast<size_t>(index) >= ids->size()) return RTERROR;
  pwdbGetPwName(entity, ids->at(static_cast<size_t>(index)));
  return RTNORM;
}

int pwedSSAdd(const pw_name entity, const pw_name set, pw_name result) {
  if (result == nullptr) return RTERROR;
  std::optional<PwDbObjectId> id;
  if (entity) {
    id = idOfName(entity);
    // A null entity is allowed and adds nothing, but a name that does not resolve is an error, and
    // no set is made for it.
    if (!id) return RTERROR;
  }
  if (set == nullptr) {
    result[0] = newSet(id ? IdList{*id} : IdList{});
    result[1] = 0;
    return RTNORM;
  }
  SelectionSet* ids = setOf(set);
  if (ids == nullptr) return RTERROR;
  // Adding an entity that is already a member changes nothing and still returns RTNORM.
  if (id) ids->add(*id);
  result[0] = set[0];
  result[1] = set[1];
  return RTNORM;
}

int pwedSSDel(const pw_name entity, const pw_name set) {
  SelectionSet* ids = setOf(set);
  const auto id = idOfName(entity);
  if (ids == nullptr || !id) return RTERROR;
  // Unlike adding a duplicate, deleting an entity that is not in the set is an error.
  return ids->remove(*id) ? RTNORM : RTERROR;
}

int pwedSSMemb(const pw_name entity, const pw_name set) {
  const SelectionSet* ids = setOf(set);
  const auto id = idOfName(entity);
  if (ids == nullptr || !id) return RTERROR;
  return ids->contains(*id) ? RTNORM : RTERROR;
}

int pwedSSSetFirst(const pw_name pickSet, const pw_name) {
  if (pickSet == nullptr) {
    state().pickFirst.clear();
    return RTNORM;
  }
  const SelectionSet* ids = setOf(pickSet);
  if (ids == nullptr) return RTERROR;
  // Stores a copy of the ids, so the caller may change or free the set afterwards.
  state().pickFirst = ids->ids();
  return RTNORM;
}

namespace pwhost {

// Refers to the live list, so its contents change with the next pick-first selection or clear;
// copy it to keep them.
const std::vector<PwDbObjectId>& pickFirst() { return state().pickFirst; }
void clearPickFirst() { state().pickFirst.clear(); }

bool selectPickFirst(std::wstring_view targets, std::wstring& problem) {
  const auto ids = resolveTargets(targets, problem);
  if (!ids) return false;
  // A failed line has returned by now and keeps the old selection. A line whose points all miss
  // succeeds and leaves the selection empty.
  state().pickFirst = *ids;
  pwin::Console::instance().writeLine(std::to_wstring(ids->size()) + L" found");
  return true;
}

int openSelectionSets() { return static_cast<int>(state().sets.size()); }

}  // namespace pwhost
