/*
 * Stand-alone operations on the working drawing and the session around it: view, highlighting,
 * layers, blocks, text styles, handles and extended data, plus a registry reader. They share no
 * state of their own; the drawing ones ask working() again on each call instead of holding a
 * database. Table lookups open the table for reading, take out an id, close the table and answer a
 * null id when a step fails. FindOrInsertBlock looks through GetBlockExtents before it reads a
 * file, pickEntityClass ends in entityClassName, and the three extended data writers run through
 * setXdataItems.
 */
#include "legend/plugin/drawing_helpers.h"

#include <cmath>
#include <memory>

#include "common/plugin/ensure_layer.h"
#include "common/plugin/search_path.h"
#include "legend/plugin/legend_insert.h"
#include "pwsdk/ed/docman.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_sysvar.h"
#include "pwsdk/ed/ed_view.h"

namespace legend {
namespace {

PwDbDatabase* working() { return pwdbHostApplicationServices()->workingDatabase(); }

// Wraps a coordinate system code as the short item pwedTrans expects: 0 is world, 1 the user
// system, 2 the display.
resbuf system(short which) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = which;
  return rb;
}

// A variable that cannot be read gives 0.0, which a caller cannot tell from a real zero.
double realVariable(const wchar_t* name) {
  resbuf rb{};
  return pwedGetVar(name, &rb) == RTNORM ? rb.resval.rreal : 0.0;
}

// The value sits in a different union member for long and short variables, so the returned type
// decides which one is read.
int intVariable(const wchar_t* name) {
  resbuf rb{};
  if (pwedGetVar(name, &rb) != RTNORM) return 0;
  return rb.restype == RTLONG ? rb.resval.rlong : rb.resval.rint;
}

// On failure `point` is left untouched, so the defaults a caller put there stay in force.
bool pointVariable(const wchar_t* name, double* point) {
  resbuf rb{};
  if (pwedGetVar(name, &rb) != RTNORM) return false;
  for (int i = 0; i < 3; ++i) point[i] = rb.resval.rpoint[i];
  return true;
}

// Builds the chain from the last value to the first, because items can only be put in front. With
// count 3, fill runs for 2, 1, 0 and the chain reads 0, 1, 2. A null from fill leaves that value
// out: the chain so far is kept and the count does not grow.
template <typename Fill>
int setXdataItems(PwDbObject* object, const wchar_t* application, int count, Fill fill) {
  resbuf* chain = nullptr;
  int written = 0;
  for (int i = count; i-- > 0;) {
    if (resbuf* item = fill(i, chain)) {
      chain = item;
      ++written;
    }
  }
  // Passing true hands the chain over; setEntityXdata releases it, so it must not be touched
  // afterwards.
  setEntityXdata(object, application, chain, true);
  return written;
}

}  // namespace

// The corners are turned into display coordinates, since the centre, height and width of a view
// are measured there. If (0,0) and (10,4) come out unchanged, the centre is (5,2), the height 4
// and the width 10. Lens, twist, clipping and target are copied from the current system variables,
// so the new view differs in its window and keeps the rest.
bool ZoomToWindow(double x1, double y1, double x2, double y2) {
  const resbuf ucs = system(1), wcs = system(0), dcs = system(2);
  double direction[3] = {0, 0, 1}, viewDir[3];
  pointVariable(L"VIEWDIR", direction);
  pwedTrans(direction, &ucs, &wcs, 0, viewDir);
  const double c1[3] = {x1, y1, 0}, c2[3] = {x2, y2, 0};
  double d1[3], d2[3];
  pwedTrans(c1, &ucs, &dcs, 0, d1);
  pwedTrans(c2, &ucs, &dcs, 0, d2);

  PwDbViewTableRecord view;
  view.setCenterPoint(PwGePoint2d((d1[0] + d2[0]) / 2, (d1[1] + d2[1]) / 2));
  // The absolute differences let the two corners come in any order.
  view.setHeight(std::fabs(d1[1] - d2[1]));
  view.setWidth(std::fabs(d1[0] - d2[0]));
  view.setViewDirection(PwGeVector3d(viewDir[0], viewDir[1], viewDir[2]));
  view.setLensLength(realVariable(L"LENSLENGTH"));
  view.setViewTwist(realVariable(L"VIEWTWIST"));
  // VIEWMODE is a bit set: 1 perspective, 2 front clipping, 4 back clipping, 16 front clip not at
  // the eye. A mode of 17 therefore gives perspective, no clipping, and the front clip away from
  // the eye.
  const int mode = intVariable(L"VIEWMODE");
  view.setPerspectiveEnabled(mode & 1);
  view.setFrontClipEnabled(mode & 2);
  view.setBackClipEnabled(mode & 4);
  view.setFrontClipAtEye(!(mode & 16));
  // TILEMODE 0 with CVPORT 1 means paper space itself is current, not a model viewport on the
  // layout; the clip distances are then zero.
  if (intVariable(L"TILEMODE") == 0 && intVariable(L"CVPORT") == 1) {
    view.setIsPaperspaceView(true);
    view.setFrontClipDistance(0);
    view.setBackClipDistance(0);
  } else {
    view.setIsPaperspaceView(false);
    view.setFrontClipDistance(realVariable(L"FRONTZ"));
    view.setBackClipDistance(realVariable(L"BACKZ"));
  }
  double target[3] = {0, 0, 0}, worldTarget[3];
  pointVariable(L"TARGET", target);
  pwedTrans(target, &ucs, &wcs, 0, worldTarget);
  view.setTarget(PwGePoint3d(worldTarget[0], worldTarget[1], worldTarget[2]));
  return pwedSetCurrentView(&view, nullptr) == Pwdb::eOk;
}

Pwdb::Status highlightEntities(const PwDbObjectIdArray& ids, bool on) {
  PwApDocManager* manager = pwDocManagerPtr();
  PwApDocument* document = manager ? manager->curDocument() : nullptr;
  if (document == nullptr) return Pwdb::eNotApplicable;
  if (manager->lockDocument(document, PwAp::kWrite) == Pwdb::eOk) {
    for (int i = 0; i < ids.length(); ++i) {
      PwDbEntity* entity = nullptr;
      // An id that does not open as an entity is passed over, and the rest are still handled.
      if (pwdbOpenObject(entity, ids[i], PwDb::kForWrite) != Pwdb::eOk) continue;
      if (on)
        entity->highlight();
      else
        entity->unhighlight();
      entity->close();
    }
  }
  return manager->unlockDocument(document);
}

bool ensureLayer(const wchar_t* name, bool create) {
  if (name == nullptr) return false;
  PwDbLayerTable* layers = nullptr;
  if (working() == nullptr || working()->getLayerTable(layers, PwDb::kForRead) != Pwdb::eOk) return false;
  const bool exists = layers->has(name);
  // Closed before the creation below, which has to work on the same table.
  layers->close();
  if (exists || !create) return exists;
  // The leading :: matters: inside this namespace a plain ensureLayer(name, 7) would find this
  // very function, turn 7 into true and call itself again.
  return ::ensureLayer(name, 7);
}

// Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts drop the higher bits.
// 0x00FF8000 gives 255, 128, 0.
void ensureLayerWithColour(const wchar_t* name, unsigned long packedRgb) {
  if (name == nullptr) return;
  ::ensureLayer(name, PwCmEntityColor(static_cast<std::uint8_t>(packedRgb >> 16), static_cast<std::uint8_t>(packedRgb >> 8),
                                      static_cast<std::uint8_t>(packedRgb)));
}

// A null array gives 0. An object that opens but refuses to be erased is closed and not counted.
int eraseEntities(const PwDbObjectId* ids, int count) {
  int erased = 0;
  for (int i = 0; ids && i < count; ++i) {
    PwDbObject* object = nullptr;
    if (pwdbOpenObject(object, ids[i], PwDb::kForWrite) != Pwdb::eOk) continue;
    if (object->erase() == Pwdb::eOk) ++erased;
    object->close();
  }
  return erased;
}

// Returns a null id and leaves `extents` alone when the block is not found. A found block without
// measurable geometry gives a valid id and the inverted box, with minimum 1e20 above maximum
// -1e20, so a caller has to test the box before using it.
PwDbObjectId GetBlockExtents(const wchar_t* name, PwDbExtents* extents) {
  PwDbBlockTable* blocks = nullptr;
  if (name == nullptr || working() == nullptr || working()->getBlockTable(blocks, PwDb::kForRead) != Pwdb::eOk)
    return PwDbObjectId();
  PwDbObjectId id;
  const bool found = blocks->getAt(name, id) == Pwdb::eOk;
  blocks->close();
  if (!found) return PwDbObjectId();
  if (extents) {
    *extents = PwDbExtents(PwGePoint3d(1e20, 1e20, 1e20), PwGePoint3d(-1e20, -1e20, -1e20));
    PwDbBlockTableRecord* block = nullptr;
    if (pwdbOpenObject(block, id, PwDb::kForRead) == Pwdb::eOk) {
      // Measured into a local box, so that a failed call cannot disturb the empty box already
      // stored.
      PwDbExtents drawn;
      if (block->getGeomExtents(drawn) == Pwdb::eOk) *extents = drawn;
      block->close();
    }
  }
  return id;
}

// A definition already in the drawing wins over the file. Otherwise "Valve" is looked for as
// "Valve.dxf", read into a temporary database and inserted under the plain name.
PwDbObjectId FindOrInsertBlock(const wchar_t* name) {
  if (name == nullptr) return PwDbObjectId();
  const PwDbObjectId existing = GetBlockExtents(name, nullptr);
  if (!existing.isNull()) return existing;
  const auto found = findFileOnSearchPath(std::wstring(name) + L".dxf", 2048);
  if (!found) return PwDbObjectId();
  PwDbDatabase side(false, true);
  if (side.readDxfFile(found->c_str()) != Pwdb::eOk) return PwDbObjectId();
  PwDbObjectId id;
  if (working()->insert(id, name, &side, true) != Pwdb::eOk) return PwDbObjectId();
  return id;
}

PwDbObjectId GetTextStyleId(const wchar_t* name) {
  PwDbTextStyleTable* styles = nullptr;
  if (name == nullptr || working() == nullptr || working()->getTextStyleTable(styles, PwDb::kForRead) != Pwdb::eOk)
    return PwDbObjectId();
  PwDbObjectId id;
  // Whatever a failed lookup left in the id is replaced by a null one.
  if (styles->getAt(name, id) != Pwdb::eOk) id = PwDbObjectId();
  styles->close();
  return id;
}

// The id comes back even when the entity does not open; only the class name is empty then.
PwDbObjectId entityClassName(const pw_name entity, CString& className) {
  className.Empty();
  PwDbObjectId id;
  if (pwdbGetObjectId(id, entity) != Pwdb::eOk) return PwDbObjectId();
  PwDbEntity* object = nullptr;
  if (pwdbOpenObject(object, id, PwDb::kForRead) == Pwdb::eOk) {
    className = object->isA()->dxfName();
    object->close();
  }
  return id;
}

PwDbObjectId pickEntityClass(const wchar_t* prompt, CString& className) {
  className.Empty();
  pw_name entity;
  pw_point point;
  if (pwedEntSel(prompt, entity, point) != RTNORM) return PwDbObjectId();
  return entityClassName(entity, className);
}

// Replaces what `names` held. A record that does not open is skipped, as `continue` still steps
// the iterator.
int collectLayerNames(std::vector<CString>& names) {
  names.clear();
  PwDbLayerTable* layers = nullptr;
  if (working() == nullptr || working()->getLayerTable(layers, PwDb::kForRead) != Pwdb::eOk) return 0;
  std::unique_ptr<PwDbSymbolTableIterator> it(layers->newIterator());
  for (; !it->done(); it->step()) {
    PwDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record, PwDb::kForRead) != Pwdb::eOk) continue;
    names.emplace_back(record->name().c_str());
    record->close();
  }
  layers->close();
  return static_cast<int>(names.size());
}

PwDbObjectId idFromHandle(const wchar_t* handle) {
  PwDbObjectId id;
  // The false argument asks for a lookup only; a handle without an object is not given a new id.
  if (handle == nullptr || working() == nullptr ||
      working()->getPwDbObjectId(id, false, PwDbHandle(handle)) != Pwdb::eOk)
    return PwDbObjectId();
  return id;
}

// The caller has to close the entity. An object that is not an entity gives null as well.
PwDbEntity* openEntity(PwDbObjectId id, PwDb::OpenMode mode) {
  PwDbEntity* entity = nullptr;
  if (pwdbOpenObject(entity, id, mode) != Pwdb::eOk) return nullptr;
  return entity;
}

// On a null result the entity still belongs to the caller, neither closed nor deleted. On success
// the drawing owns it, and with `close` false the caller still has to close it.
PwDbObjectId addEntityToModelSpace(PwDbEntity* entity, bool close) {
  if (entity == nullptr || working() == nullptr) return PwDbObjectId();
  PwDbBlockTableRecord* space = nullptr;
  if (pwdbOpenObject(space, working()->modelSpaceId(), PwDb::kForWrite) != Pwdb::eOk) return PwDbObjectId();
  PwDbObjectId id;
  if (space->appendPwDbEntity(id, entity) != Pwdb::eOk) id = PwDbObjectId();
  space->close();
  if (close && !id.isNull()) entity->close();
  return id;
}

// Null ids and ids without a handle are left out, so the result can be below `count`.
int setXdataHandles(PwDbObject* object, const wchar_t* application, const PwDbObjectId* ids, int count) {
  return setXdataItems(object, application, count, [&](int i, resbuf* chain) -> resbuf* {
    if (ids[i].isNull() || ids[i].handle().isNull()) return nullptr;
    return prependHandleItem(ids[i].handle(), chain);
  });
}

int setXdataInt32s(PwDbObject* object, const wchar_t* application, const int* values, int count) {
  return setXdataItems(object, application, count,
                       [&](int i, resbuf* chain) { return prependInt32Item(values[i], chain); });
}

int setXdataReals(PwDbObject* object, const wchar_t* application, const double* values, int count) {
  return setXdataItems(object, application, count,
                       [&](int i, resbuf* chain) { return prependRealItem(values[i], chain); });
}

// Each value is enumerated twice, first for its data size and then for the data. The vectors are
// appended to, not cleared, and stay in step: names[k] belongs to data[k]. The result counts
// values of other types too, so it can exceed the number of entries added.
int readRegistryValues(HKEY root, const wchar_t* subKey, std::vector<CString>& names, std::vector<CString>& data) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return -1;
  int enumerated = 0;
  for (DWORD index = 0;; ++index) {
    std::vector<wchar_t> name(16383);
    DWORD nameChars = static_cast<DWORD>(name.size());
    DWORD type = 0, size = 0;
    if (RegEnumValue(key, index, name.data(), &nameChars, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
    ++enumerated;
    // Registry text need not end in a NUL, so one zeroed character is added: 6 bytes of data get
    // an 8-byte buffer.
    std::vector<BYTE> value(size + sizeof(wchar_t), 0);
    // The first call overwrote this with the name's length, so the full buffer size is set again.
    nameChars = static_cast<DWORD>(name.size());
    if (RegEnumValue(key, index, name.data(), &nameChars, nullptr, &type, value.data(), &size) != ERROR_SUCCESS)
      continue;
    if (type != REG_SZ) continue;
    names.emplace_back(name.data());
    data.emplace_back(reinterpret_cast<const wchar_t*>(value.data()));
  }
  RegCloseKey(key);
  return enumerated;
}

}  // namespace legend
