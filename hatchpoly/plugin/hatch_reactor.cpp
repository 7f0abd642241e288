/*
 * Keeps hatches in step with their edges through a persistent reactor. A change or erasure of an
 * edge arrives with the edge's handle, the numbered records are searched for that handle under the
 * three holder keys, and each hatch found is made again from its record by way of the working
 * record. g_reactorGuard is shared by the notifications and the attaching: it is false while they
 * work, so that their own changes to the drawing do not start another round.
 */
#include "hatchpoly/plugin/hatch_reactor.h"

#include <vector>

#include "common/plugin/extension_reactors.h"
#include "hatchpoly/plugin/hatch_poly.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "hatchpoly/plugin/hatch_instance.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"

namespace hatchpoly {

// Starts false, so notifications do nothing until it is turned on; the functions below only switch
// it off for a while and put it back.
bool g_reactorGuard = false;

namespace {

constexpr wchar_t kNotifier[] = L"GWX_HATCHPOLY_NOTIFIER";
constexpr wchar_t kSubclass[] = L"ZARNGWX_HatchPolyReactor";
const wchar_t* const kHolderKeys[] = {L"HOLDER_HANDLES_EDGES_UP", L"HOLDER_HANDLES_EDGES_DOWN",
                                      L"HOLDER_HANDLE_4BOUNDING_POINTS"};

class ZARNGWX_HatchPolyReactor : public CountedReactor {
 public:
  static PwRxClass* s_class;
  static PwRxObject* make() { return new ZARNGWX_HatchPolyReactor(); }
  // Before registration and after removal there is no class of its own to return, so the base
  // class stands in.
  PwRxClass* isA() const override { return s_class ? s_class : PwDbObject::desc(); }

  void modified(const PwDbObject* edge) override {
    // An erased edge is dealt with in erased(), and changes made by an undo start no regeneration.
    if (!g_reactorGuard || edge->isErased() || edge->isUndoing()) return;
    g_reactorGuard = false;
    regenerateHatchPolys(CString(edge->objectId().handle().text().c_str()));
    g_reactorGuard = true;
  }
  void erased(const PwDbObject* edge, bool erasing) override {
    if (!g_reactorGuard) return;
    g_reactorGuard = false;
    if (erasing) dropErasedEdge(CString(edge->objectId().handle().text().c_str()));
    // The count follows the edges: attach adds one, an erasure takes one off and an unerase adds
    // it again. An unerase does not bring a hatch back.
    addUser(erasing ? -1 : 1);
    g_reactorGuard = true;
  }

  Pwdb::Status dxfOutFields(PwDbDxfFiler* filer) const override { return fileOut(filer, kSubclass); }
  Pwdb::Status dxfInFields(PwDbDxfFiler* filer) override { return fileIn(filer, kSubclass); }
};
PwRxClass* ZARNGWX_HatchPolyReactor::s_class = nullptr;

// The edge must be open for writing. The shared object is created on first use, and its user count
// goes up on each call, also for an edge that has the reactor already.
bool attach(PwDbObject* edge) {
  PwDbObjectId id = sharedReactorObject(kNotifier, [] { return static_cast<PwDbObject*>(new ZARNGWX_HatchPolyReactor()); });
  if (id.isNull()) return false;
  PwDbObject* obj = nullptr;
  if (pwdbOpenObject(obj, id, PwDb::kForWrite) == Pwdb::eOk) {
    if (auto* r = dynamic_cast<ZARNGWX_HatchPolyReactor*>(obj)) r->addUser(1);
    obj->close();
  }
  // One reactor per edge, however often it is attached.
  const PwDbObjectIdArray existing = edge->getPersistentReactors();
  // The list is a copy, so removing reactors from the edge does not disturb the loop.
  for (int i = 0; i < existing.length(); ++i) {
    PwDbObject* other = nullptr;
    bool ours = false;
    if (pwdbOpenObject(other, existing[i], PwDb::kForRead) == Pwdb::eOk) {
      // Told by class name and not by id, so another object of this class is replaced by the
      // shared one too.
      ours = std::wstring(other->isA()->dxfName()) == kNotifier;
      other->close();
    }
    if (ours) edge->removePersistentReactor(existing[i]);
  }
  edge->addPersistentReactor(id);
  return true;
}

// Only a stored "0" turns it off; a missing entry means on.
bool automationOn() {
  ZarnXrecord sw(L"ZARN_WQ");
  CString v;
  return !(sw.Get(L"AUTOMATION_REACTOR", 1, &v, 0) && v == L"0");
}

}  // namespace

bool registerHatchPolyReactorClass() {
  PwRxClass* cls = newPwRxClass(L"ZARN_REACTOR_CLASS_NAME_HATCHPOLY1", L"PwDbObject", 33, 377, 0,
                                &ZARNGWX_HatchPolyReactor::make, kNotifier, L"RotateMoveEraseReactor");
  if (ZARNGWX_HatchPolyReactor::s_class != nullptr && cls != ZARNGWX_HatchPolyReactor::s_class)
    pwrx_abort(L"Class mismatch");
  ZARNGWX_HatchPolyReactor::s_class = cls;
  return cls != nullptr;
}

void removeHatchPolyReactorClass() {
  if (ZARNGWX_HatchPolyReactor::s_class) deletePwRxClass(ZARNGWX_HatchPolyReactor::s_class);
  ZARNGWX_HatchPolyReactor::s_class = nullptr;
}

// Attaching changes the edge, so the guard is off until the edge is closed. It then gets back its
// earlier value and not simply true, as the caller may have it switched off.
bool attachHatchPolyReactorByHandle(const CString& handle) {
  PwDbObjectId id = idFromHandle(handle);
  PwDbObject* edge = nullptr;
  if (id.isNull() || pwdbOpenObject(edge, id, PwDb::kForWrite) != Pwdb::eOk) return false;
  const bool guard = g_reactorGuard;
  g_reactorGuard = false;
  bool ok = attach(edge);
  edge->close();
  g_reactorGuard = guard;
  return ok;
}

// The working record is overwritten for each hatch and afterwards holds the last one made again.
void regenerateHatchPolys(const CString& handle) {
  if (!automationOn()) return;
  const CString prefix = kHatchPolyKey;
  for (const wchar_t* key : kHolderKeys) {
    // The records of the edge as they stand now: a hatch just made again is not made twice.
    std::vector<int> numbers;
    CStringArray list;
    int n = -1;
    // Each search starts after the last hit; n is -1 when nothing is found, and the loop ends.
    for (int from = 1; findHatchPolyRecord(prefix, from, key, handle, list, n); from = n + 1) numbers.push_back(n);
    for (int number : numbers) {
      CStringArray old;
      getRecordHandles(prefix, number, old);
      copyRecordToLDD(prefix, number);
      // The new hatch is recorded before the old one goes. With records 1 and 2 listing the edge,
      // 1 is made again as 3 and removed, then 2 is made again as 1. If nothing was drawn, the old
      // entities and record stay.
      if (remakeHatchPolyFromWorkingRecord() == 0) {
        eraseByHandles(old);
        removeRecord(prefix, number);
      }
    }
  }
  pwedUpdateDisplay();
  pwedRedraw(nullptr, 1);
}

// The regenerated records still list the erased edge, as the edge lists are copied unchanged, so
// it is taken out only after regenerating. With automation off nothing is made again, but the edge
// is still removed.
void dropErasedEdge(const CString& handle) {
  regenerateHatchPolys(handle);
  const CString prefix = kHatchPolyKey;
  for (const wchar_t* key : kHolderKeys) {
    CStringArray list;
    int n = -1;
    // The dictionary is read afresh in each search, so removing record n does not upset the loop.
    for (int from = 1; findHatchPolyRecord(prefix, from, key, handle, list, n); from = n + 1) {
      CString rest;
      for (int i = 0; i < list.GetSize(); ++i)
        if (list[i] != handle) {
          if (!rest.IsEmpty()) rest += L";";
          rest += list[i];
        }
      if (!rest.IsEmpty()) {
        // From "1A;2B" without 1A, "2B" is left and only this entry is rewritten.
        ZarnXrecord(recordName(prefix, n)).Set(key, 1, rest);
      } else {
        CStringArray entities;
        getRecordHandles(prefix, n, entities);
        eraseByHandles(entities);
        removeRecord(prefix, n);
      }
    }
  }
}

}  // namespace hatchpoly
