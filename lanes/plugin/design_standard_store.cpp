/*
 * Moves the design-standard fields between a record and the drawing. The text fields go through
 * one xrecord dictionary per alignment, named by prefix and handle, while the design speed goes
 * through the civil automation object found from the same handle. Reading and writing share one
 * key table, so both sides agree on which field belongs to which key. The site collection runs the
 * reader over each alignment of the tree, which needs the civil connection to be open for the
 * speeds.
 */
#include "lanes/plugin/design_standard_store.h"

#include <cmath>

#include "com/comptr.h"
#include "com/variant.h"
#include "grdx/alignment_interfaces.h"
#include "lanes/plugin/lanes_messages.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/xlib/zarn_xrecord.h"
#include "pwsdk/db_database.h"

namespace lanes {

namespace {

// Reader and writer must use the same group code, or stored texts would no longer be found.
constexpr int kTextCode = 1;

// Keys in the order they are read and written, with their field.
constexpr std::pair<const wchar_t*, int> kKeys[] = {
    {L"STD_VER", kStdVer},         {L"ROAD_CATEGORY", kRoadCategory}, {L"TERRAIN_TYPE", kTerrainType},
    {L"ROAD_TYPE", kRoadType},     {L"CLIMATIC_ZONE", kClimaticZone}, {L"CROSSSLOPE_TYPE", kCrossSlopeType},
    {L"PROJECT_SPEED", kProjectSpeed}, {L"NUM_LANES", kNumLanes},
};

}  // namespace

// Goes from handle to object id, from there to the automation object, and then asks that for the
// alignment interface. The callers here take the result with Attach, which adopts the reference
// instead of adding a second one.
IGrdxAlignment* alignmentOfHandle(const CString& handle) {
  IGrdxDocument* document = nullptr;
  if (handle.IsEmpty() || zarn_gwx_grdxObject(&document, nullptr) < 1 || !document) return nullptr;
  PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
  PwDbObjectId id;
  if (!db || db->getPwDbObjectId(id, false, PwDbHandle(handle.GetString())) != Pwdb::eOk) return nullptr;
  CComPtr<IDispatch> object;
  if (FAILED(document->ObjectIdToObject(id.asOldId(), &object)) || !object) return nullptr;
  IGrdxAlignment* alignment = nullptr;
  if (FAILED(object->QueryInterface(IGrdxAlignment::kIid, reinterpret_cast<void**>(&alignment)))) return nullptr;
  return alignment;
}

double getDesignSpeed(IGrdxAlignment* alignment) {
  CComPtr<IGrdxDesignSpeeds> speeds;
  LONG count = 0;
  if (!alignment || FAILED(alignment->get_DesignSpeeds(&speeds)) || FAILED(speeds->get_Count(&count)) || count < 1)
    return -1.0;
  CComPtr<IGrdxDesignSpeed> first;
  // Keeps -1 when the first entry cannot be fetched, the same answer as for an alignment without
  // entries.
  double value = -1.0;
  if (SUCCEEDED(speeds->Item(0, &first))) first->get_Value(&value);
  return value;
}

void setAlignmentDesignSpeed(IGrdxAlignment* alignment, double speed) {
  CComPtr<IGrdxDesignSpeeds> speeds;
  double reference = 0.0;
  LONG count = 0;
  if (!alignment || FAILED(alignment->get_ReferencePointStation(&reference)) ||
      FAILED(alignment->get_DesignSpeeds(&speeds)) || FAILED(speeds->get_Count(&count)))
    return;
  // A single entry is replaced only if it sits within 0.001 of the reference station. With a
  // reference of 100, an entry at 100.0005 is replaced, while one at 250 makes the function return
  // without a change.
  if (count == 1) {
    CComPtr<IGrdxDesignSpeed> only;
    double station = 0.0;
    if (FAILED(speeds->Item(0, &only)) || FAILED(only->get_Station(&station)) || std::fabs(station - reference) > 0.001)
      return;
  } else if (count != 0) {
    return;
  }
  CComPtr<IGrdxDesignSpeed> added;
  // The new entry is added before the old one is removed, so a failed Add leaves the existing
  // speed in place.
  if (FAILED(speeds->Add(reference, &added)) || !added) return;
  added->put_Value(speed);
  if (count == 1) speeds->Remove(CComVariant(0));
}

void readAlignmentStandard(const CString& handle, tdesignstd& record) {
  CComPtr<IGrdxAlignment> alignment;
  alignment.Attach(alignmentOfHandle(handle));
  record[kDesignSpeed] = trimmedNumber(alignment ? getDesignSpeed(alignment) : 0.0, 3);
  ZarnXrecord store(CString(kAlignmentDictionaryPrefix) + handle);
  for (const auto& [key, field] : kKeys) {
    CString value;
    // Get failing means the key is missing; the record field is overwritten in that case too, so
    // no value from an earlier alignment survives.
    if (!store.Get(key, kTextCode, &value, 0)) value = field == kStdVer ? L"0" : L"";
    record[field] = value;
  }
}

int writeAlignmentStandard(const CString& handle, const tdesignstd& record) {
  if (!record[kDesignSpeed].IsEmpty()) {
    CComPtr<IGrdxAlignment> alignment;
    alignment.Attach(alignmentOfHandle(handle));
    if (alignment) setAlignmentDesignSpeed(alignment, recordNumber(record[kDesignSpeed]));
  }
  ZarnXrecord store(CString(kAlignmentDictionaryPrefix) + handle);
  // Because empty fields are skipped, a stored text can be replaced through this function but not
  // cleared.
  for (const auto& [key, field] : kKeys)
    if (!record[field].IsEmpty()) store.Set(key, kTextCode, record[field]);
  return 0;
}

int collectSitesAndAlignments(CPtrArray& sites) {
  const int count = zarn_gwx_getsites(&sites);
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    tsite* site = static_cast<tsite*>(sites[s]);
    if (site->name.IsEmpty()) site->name = getMessageText(9003);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      talignment* alignment = site->alignments[a];
      // The record starts from the alignment's present values, so fields the reader does not fill
      // go back unchanged.
      tdesignstd record = designRecordOf(*alignment);
      readAlignmentStandard(alignment->handle, record);
      storeDesignRecord(*alignment, record);
    }
  }
  return count;
}

}  // namespace lanes
