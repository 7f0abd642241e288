/*
 * Keeps lanes and lane hatches in step with edits of the drawing through persistent reactors. The
 * init functions must run before anything is attached, because attachSharedReactor creates the
 * shared object from the class descriptor they cache. Both erased and modified first test
 * lanesReactorEnabled and then hold a ReactorPause, so that their own changes to the drawing start
 * no further work. modified also asks the automation switch before it hands over to buildLanes or
 * rebuildLaneHatch.
 */
#include "lanes/plugin/reactors.h"

#include "lanes/plugin/alignment_store.h"
#include "lanes/plugin/build_lanes.h"
#include "lanes/plugin/lane_hatch.h"
#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/record_access.h"
#include "lanes/plugin/module_state.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/xlib/zarn_xdata.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/database.h"
#include "pwsdk/ed/rx_entry.h"

namespace lanes {
namespace {

// Both stay null until their init function has run; attaching fails with false until then.
PwRxClass* g_alignmentClass = nullptr;
PwRxClass* g_hatchClass = nullptr;

PwRxClass* registerClass(PwRxClass*& cached, const wchar_t* name, PwRxPseudoConstructor make,
                         const wchar_t* dxfName) {
  PwRxClass* cls = newPwRxClass(name, L"PwDbObject", 33, 377, 0, make, dxfName, L"RotateMoveEraseReactor");
  // The first registration accepts whatever class comes back; a later one must return the same
  // descriptor.
  if (cached != nullptr && cls != cached) pwrx_abort(L"Class mismatch");
  cached = cls;
  return cls;
}

}  // namespace

PwRxClass* ZARNGWX_HAlignmentReactor::desc() { return g_alignmentClass; }
// Before registration the object reports itself as a plain PwDbObject, so isA does not return null
// for want of a descriptor.
PwRxClass* ZARNGWX_HAlignmentReactor::isA() const { return g_alignmentClass ? g_alignmentClass : PwDbObject::desc(); }
Pwdb::Status ZARNGWX_HAlignmentReactor::dxfInFields(PwDbDxfFiler* filer) {
  return fileIn(filer, L"ZARNGWX_HAlignmentReactor");
}
Pwdb::Status ZARNGWX_HAlignmentReactor::dxfOutFields(PwDbDxfFiler* filer) const {
  return fileOut(filer, L"ZARNGWX_HAlignmentReactor");
}

PwRxClass* GWX_LaneHatchReactor::desc() { return g_hatchClass; }
PwRxClass* GWX_LaneHatchReactor::isA() const { return g_hatchClass ? g_hatchClass : PwDbObject::desc(); }
Pwdb::Status GWX_LaneHatchReactor::dxfInFields(PwDbDxfFiler* filer) { return fileIn(filer, L"GWX_LaneHatchReactor"); }
Pwdb::Status GWX_LaneHatchReactor::dxfOutFields(PwDbDxfFiler* filer) const {
  return fileOut(filer, L"GWX_LaneHatchReactor");
}

void initHAlignmentReactorClass() {
  registerClass(g_alignmentClass, L"ZARN_REACTOR_CLASS_NAME_LANES1", &ZARNGWX_HAlignmentReactor::make,
                kAlignmentReactorDxfName);
}

void initLaneHatchReactorClass() {
  registerClass(g_hatchClass, L"GWX_LaneHatchReactor", &GWX_LaneHatchReactor::make, kHatchReactorDxfName);
}

bool automationReactorOn() {
  ZarnXrecord record(L"ZARN_AK", L"AUTOMATION_REACTOR");
  CString text;
  // Only the exact text "0" switches the reactors off; a missing record, an unreadable value or
  // "1" leaves them on.
  return !(record.Get(1, &text, 0) && text == L"0");
}

void ZARNGWX_HAlignmentReactor::erased(const PwDbObject* object, bool erasing) {
  if (!lanesReactorEnabled) return;
  ReactorPause pause;
  if (erasing) {
    if (zarn_gwx_getGrdxObject(nullptr, nullptr) > 0) {
      const CString handle(object->handle().text().c_str());
      // eraseLaneEntities depends on the NAME in the alignment's record set, so the dictionary is
      // removed only after it has run.
      eraseLaneEntities(handle);
      removeDictionaryEntry(alignmentDictionary(handle), nullptr);
      CPtrArray sites;
      collectSitesAndAlignments(sites);
      zarn_gwx_relsites(&sites);
      zarn_gwx_releaseGrdxObject();
    }
    // The count follows the erasure even when no civil connection was to be had; an unerase adds
    // the user back.
    m_users -= 1;
  } else {
    m_users += 1;
  }
}

void ZARNGWX_HAlignmentReactor::modified(const PwDbObject* object) {
  if (!lanesReactorEnabled || object->isErased() || object->isUndoing()) return;
  if (!automationReactorOn()) return;
  ReactorPause pause;
  if (zarn_gwx_getGrdxObject(nullptr, nullptr) < 1) return;
  CPtrArray sites;
  collectSitesAndAlignments(sites);
  CComPtr<IGrdxAlignment> alignment = alignmentFromId(object->objectId());
  const CString handle(object->handle().text().c_str());
  ZarnXrecord enabled(reactorDictionary(handle).GetString(), L"REACTOR_ENABLED");
  int flag = 1;
  // A missing flag counts as enabled; a stored value other than 1 suppresses the rebuild.
  if (!enabled.Get(90, &flag, 0)) flag = 1;
  zarn_gwx_releaseGrdxObject();
  zarn_gwx_relsites(&sites);
  // The alignment pointer holds its own reference, so it can still be used after the connection
  // and the sites were released above.
  if (alignment && flag == 1) buildLanes(alignment, nullptr, kBuildReactor);
}

void GWX_LaneHatchReactor::erased(const PwDbObject*, bool erasing) {
  if (!lanesReactorEnabled) return;
  ReactorPause pause;
  m_users += erasing ? -1 : 1;
}

void GWX_LaneHatchReactor::modified(const PwDbObject* object) {
  if (!lanesReactorEnabled || object->isErased() || object->isUndoing()) return;
  if (!automationReactorOn()) return;
  ReactorPause pause;
  CString handle;
  int lane = 0;
  {
    // The block ends the access to the edge's extended data before the hatch is rebuilt.
    ZarnXdata xdata(const_cast<PwDbObject*>(object));
    if (!xdata.GetValue(L"ALIGNMENT_HANDLE", &handle, 0)) handle.Empty();
    if (!xdata.GetValue(L"GWX_LANE", &lane, 0)) lane = 0;
  }
  // Lane 0 means no readable lane number, so the entity is not treated as a lane edge.
  if (lane == 0) return;
  rebuildLaneHatch(handle);
}

bool attachSharedReactor(PwDbObject* target, const wchar_t* key, PwRxClass* cls, const wchar_t* dxfName) {
  PwDbDatabase* db = target ? target->database() : nullptr;
  PwDbDictionary* named = nullptr;
  if (db == nullptr || cls == nullptr ||
      pwdbOpenObject(named, db->namedObjectsDictionaryId(), PwDb::kForWrite) != Pwdb::eOk)
    return false;
  PwDbObjectId dictId;
  if (named->getAt(kReactorDictionary, dictId) != Pwdb::eOk) {
    auto* made = new PwDbDictionary();
    if (named->setAt(kReactorDictionary, made, dictId) != Pwdb::eOk) {
      // A failed setAt leaves the new object with this function, which must delete it; after
      // success the drawing owns it and it is only closed.
      delete made;
      named->close();
      return false;
    }
    made->close();
  }
  named->close();
  PwDbDictionary* dict = nullptr;
  if (pwdbOpenObject(dict, dictId, PwDb::kForWrite) != Pwdb::eOk) return false;
  PwDbObjectId reactorId;
  if (dict->getAt(key, reactorId) != Pwdb::eOk) {
    auto* made = static_cast<PwDbObject*>(cls->create());
    if (made == nullptr || dict->setAt(key, made, reactorId) != Pwdb::eOk) {
      delete made;
      dict->close();
      return false;
    }
    made->close();
  }
  dict->close();
  PwDbObject* reactor = nullptr;
  if (pwdbOpenObject(reactor, reactorId, PwDb::kForWrite) != Pwdb::eOk) return false;
  // The object stored under the key may be of another class, so it is counted only when its class
  // matches.
  if (auto* counted = dynamic_cast<CountedReactor*>(reactor); counted && reactor->isA() == cls) counted->addUser(1);
  reactor->close();
  // One reactor of the class per entity.
  const PwDbObjectIdArray attached = target->getPersistentReactors();
  // The loop runs over a local copy of the list, so removing a reactor does not shift the indexes.
  // Reactors that cannot be opened are left attached.
  for (int i = 0; i < attached.length(); ++i) {
    PwDbObject* other = nullptr;
    if (pwdbOpenObject(other, attached[i], PwDb::kForRead) != Pwdb::eOk) continue;
    const bool same = std::wstring(other->isA()->dxfName()) == dxfName;
    other->close();
    if (same) target->removePersistentReactor(attached[i]);
  }
  target->addPersistentReactor(reactorId);
  return true;
}

bool addLanesReactor(PwDbObject* alignment) {
  return attachSharedReactor(alignment, kAlignmentReactorKey, g_alignmentClass, kAlignmentReactorDxfName);
}

bool attachLaneHatchReactor(PwDbObject* edge) {
  return attachSharedReactor(edge, kHatchReactorKey, g_hatchClass, kHatchReactorDxfName);
}

}  // namespace lanes
