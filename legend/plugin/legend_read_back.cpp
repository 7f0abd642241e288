/*
 * Goes from a picked object to a filled legend definition. ReadLegendFromEntity takes the group
 * name from the object's extended data, ReadDictionaryXrecord fetches the record chain stored
 * under that name, and legendFromRecord walks the chain into the legend. The walk goes by
 * position: mark, frame handle, snap corner, text style, then texts in groups of four.
 */
#include "legend/plugin/legend_read_back.h"

#include "legend/plugin/legend_insert.h"
#include "pwsdk/ed/ed_select.h"

namespace legend {
namespace {

// Each test accepts the extended-data code and the plain RT code of its kind, and answers false
// for null, so a chain that ended can be passed in.
bool isText(const resbuf* item) { return item && (item->restype == 1000 || item->restype == RTSTR); }
bool isHandle(const resbuf* item) { return item && (item->restype == 1005 || isText(item)); }
bool isReal(const resbuf* item) { return item && (item->restype == 1040 || item->restype == RTREAL); }
bool isShort(const resbuf* item) { return item && (item->restype == 1070 || item->restype == RTSHORT); }
bool isLong(const resbuf* item) { return item && (item->restype == 1071 || item->restype == RTLONG); }

}  // namespace

resbuf* ReadDictionaryXrecord(const wchar_t* dictionaryName, const wchar_t* recordKey) {
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbDictionary* named = nullptr;
  if (db == nullptr || db->getNamedObjectsDictionary(named, PwDb::kForRead) != Pwdb::eOk) return nullptr;
  PwDbObjectCloser closeNamed(named);
  PwDbObject* entry = nullptr;
  if (named->getAt(dictionaryName, entry, PwDb::kForRead) != Pwdb::eOk) return nullptr;
  PwDbObjectCloser closeEntry(entry);
  auto* dictionary = PwDbDictionary::cast(entry);
  if (dictionary == nullptr) return nullptr;
  PwDbObject* recordObject = nullptr;
  if (dictionary->getAt(recordKey, recordObject, PwDb::kForRead) != Pwdb::eOk) return nullptr;
  PwDbObjectCloser closeRecord(recordObject);
  auto* record = PwDbXrecord::cast(recordObject);
  resbuf* chain = nullptr;
  if (record == nullptr || record->rbChain(&chain) != Pwdb::eOk) return nullptr;
  return chain;
}

bool legendFromRecord(const resbuf* record, LegendDefinition& legend) {
  if (record == nullptr) return false;
  // A wrong first item only makes the result false; reading goes on and still fills the legend.
  bool result = isReal(record);
  const resbuf* item = record->rbnext;
  if (isHandle(item)) {
    PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
    PwDbObjectId frameId;
    if (db && item->resval.rstring &&
        db->getPwDbObjectId(frameId, false, PwDbHandle(item->resval.rstring)) == Pwdb::eOk) {
      PwDbEntity* frame = nullptr;
      if (pwdbOpenObject(frame, frameId, PwDb::kForRead) == Pwdb::eOk) {
        PwDbExtents extents;
        // The extents are only probed, not kept. A handle that finds no object leaves the result
        // as it is.
        if (frame->getGeomExtents(extents) != Pwdb::eOk) result = false;
        frame->close();
      }
    }
  }
  item = item ? item->rbnext : nullptr;
  // A chain that ends before the corner is incomplete; one that ends after it keeps the result so
  // far.
  if (item == nullptr) return false;
  if (isShort(item))
    legend.snapCorner = item->resval.rint;
  else if (isLong(item))
    legend.snapCorner = item->resval.rlong;
  else
    result = false;
  item = item->rbnext;
  if (item == nullptr) return result;
  if (isText(item)) legend.textStyle = item->resval.rstring ? item->resval.rstring : L"";
  item = item->rbnext;
  if (item == nullptr) return result;
  // Old rows go only once something follows the text style, so a shorter record leaves them
  // standing.
  legend.clearRows();
  std::vector<std::wstring>* columns[] = {&legend.blockNames, &legend.layerNames, &legend.descriptions,
                                          &legend.spacings};
  size_t column = 0;
  for (; item; item = item->rbnext) {
    // A skipped item does not advance the column, so the texts around it stay in step.
    if (!isText(item)) continue;
    columns[column]->push_back(item->resval.rstring ? item->resval.rstring : L"");
    column = (column + 1) % 4;
  }
  return result;
}

bool ReadLegendFromEntity(LegendDefinition& legend) {
  pw_name entity;
  pw_point point;
  if (pwedEntSel(nullptr, entity, point) != RTNORM) return false;
  PwDbObjectId id;
  if (pwdbGetObjectId(id, entity) != Pwdb::eOk) return false;
  PwDbObject* object = nullptr;
  if (pwdbOpenObject(object, id, PwDb::kForRead) != Pwdb::eOk) return false;
  resbuf* xdata = object->xData(kLegendApplication);
  object->close();
  if (xdata == nullptr) return false;
  resbuf* record = nullptr;
  if (isText(xdata->rbnext) && xdata->rbnext->resval.rstring)
    record = ReadDictionaryXrecord(kLegendDictionary, xdata->rbnext->resval.rstring);
  // Released only after the lookup, because the record key points into this chain.
  pwutRelRb(xdata);
  if (record == nullptr) return false;
  const bool result = legendFromRecord(record, legend);
  pwutRelRb(record);
  return result;
}

}  // namespace legend
