/*
 * Carries lanes and design-standard values between the drawing's records, the text columns of
 * LaneList and the arrays of talignment. Every alignment has a dictionary named after its handle,
 * and the readers and writers go through it; the design speed is the exception and belongs to the
 * alignment object. collectSitesAndAlignments ties this together: it fetches the sites, has
 * syncAlignmentRecords match the dictionaries to the present handles, and then fills each
 * alignment. The matching must come first, since it can move a dictionary to a new handle.
 */
#include "lanes/plugin/alignment_store.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "lanes/plugin/lane_helpers.h"
#include "lanes/plugin/record_access.h"
#include "lanes/plugin/messages.h"
#include "libs/civil/gwx_velmlib.h"
#include "pwsdk/database.h"
#include "text/decimal_text.h"

namespace lanes {
namespace {

constexpr wchar_t kLanesKey[] = L"LANES";

// The stored keys of the design-standard fields, in the order they are read and written.
struct StandardKey {
  const wchar_t* key;
  int field;
};
constexpr StandardKey kStandardKeys[] = {
    {L"STD_VER", 6},         {L"ROAD_CATEGORY", 0},   {L"TERRAIN_TYPE", 1}, {L"ROAD_TYPE", 2},
    {L"CLIMATIC_ZONE", 3},   {L"CROSSSLOPE_TYPE", 4}, {L"PROJECT_SPEED", 7}, {L"NUM_LANES", 5},
};
// Kept out of the table above because this value is read from and written to the alignment object,
// not the dictionary.
constexpr int kDesignSpeedField = 8;

std::wstring intText(long long v) { return std::to_wstring(v); }

}  // namespace

std::wstring realText(double value) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%f", value);
  return buffer;
}

LaneList laneListOf(const talignment& alignment) {
  LaneList list;
  for (INT_PTR i = 0; i < alignment.lanes[0].GetSize(); ++i) {
    auto at = [&](int column) {
      // The first column sets the number of lanes; a shorter column supplies empty text, so the
      // four lists stay equally long.
      return i < alignment.lanes[column].GetSize() ? std::wstring(alignment.lanes[column][i].GetString())
                                                   : std::wstring();
    };
    list.append(at(0), at(1), at(2), at(3));
  }
  return list;
}

void setLaneArrays(talignment& alignment, const LaneList& lanes) {
  for (auto& column : alignment.lanes) column.RemoveAll();
  for (size_t i = 0; i < lanes.count(); ++i) {
    alignment.lanes[0].Add(CString(lanes.numbers[i].c_str()));
    alignment.lanes[1].Add(CString(lanes.labels[i].c_str()));
    alignment.lanes[2].Add(CString(lanes.widths[i].c_str()));
    alignment.lanes[3].Add(CString(lanes.driving[i].c_str()));
  }
}

int readAlignmentLanes(const CString& handle, LaneList& lanes) {
  std::vector<PwRbItem> items;
  const int rc = readRecordItems(alignmentDictionary(handle), kLanesKey, items);
  if (rc < 0) return rc;
  int read = 0, malformed = 0;
  size_t i = 0;
  while (i < items.size()) {
    // A lane is four items in a row: label (1), width (40), number (70) and driving flag (70). The
    // length test comes first so that no index runs past the end.
    const bool complete = i + 3 < items.size() && items[i].code == 1 && items[i + 1].code == 40 &&
                          items[i + 2].code == 70 && items[i + 3].code == 70;
    if (!complete) {
      ++malformed;
      // Steps on before searching, because the broken group may itself begin with code 1 and would
      // otherwise be found again forever.
      ++i;
      while (i < items.size() && items[i].code != 1) ++i;
      continue;
    }
    const long long number = items[i + 2].integer;
    // Finds the place that keeps the lanes sorted by number: stored as 2, 1, 3 they come out as 1,
    // 2, 3, and equal numbers keep their stored order. It is found once, before the inserts, so
    // the four columns stay in step.
    size_t at = 0;
    while (at < lanes.count() && std::wcstol(lanes.numbers[at].c_str(), nullptr, 10) <= number) ++at;
    const auto pos = [&](std::vector<std::wstring>& column) { return column.begin() + long(at); };
    lanes.numbers.insert(pos(lanes.numbers), intText(number));
    lanes.labels.insert(pos(lanes.labels), items[i].text);
    lanes.widths.insert(pos(lanes.widths), realText(items[i + 1].real()));
    lanes.driving.insert(pos(lanes.driving), intText(items[i + 3].integer));
    ++read;
    i += 4;
  }
  // One broken group is enough for the error code, yet the lanes that could be read are in the
  // list by then.
  return malformed ? kLanesMalformed : read;
}

int writeAlignmentLanes(const CString& handle, const LaneList& lanes) {
  std::vector<PwRbItem> items;
  for (size_t i = 0; i < lanes.count(); ++i) {
    // The order of the four items must match what readAlignmentLanes expects, since both integers
    // share code 70 and are told apart by position alone.
    items.push_back(PwRbItem::makeText(1, lanes.labels[i]));
    items.push_back(PwRbItem::makeReal(40, parseDecimal(lanes.widths[i])));
    items.push_back(PwRbItem::makeInt(70, std::wcstol(lanes.numbers[i].c_str(), nullptr, 10)));
    items.push_back(PwRbItem::makeInt(70, std::wcstol(lanes.driving[i].c_str(), nullptr, 10)));
  }
  const int rc = storeRecord(alignmentDictionary(handle), kLanesKey, items, false);
  return rc == 1 ? int(lanes.count()) : rc;
}

void readAlignmentStandard(const CString& handle, CString (&record)[kStandardValueCount]) {
  double speed = 0;
  if (zarn_gwx_grdxObject(nullptr, nullptr)) {
    if (CComPtr<IGrdxAlignment> alignment = alignmentFromHandle(handle)) speed = getDesignSpeed(alignment);
  }
  record[kDesignSpeedField] = DecimalText(speed, 3).c_str();
  const CString dict = alignmentDictionary(handle);
  for (const StandardKey& k : kStandardKeys) {
    CString value = readRecordText(dict, k.key);
    if (value.IsEmpty() && k.field == 6) value = L"0";
    record[k.field] = value;
  }
}

int writeAlignmentStandard(const CString& handle, const CString (&record)[kStandardValueCount]) {
  if (!record[kDesignSpeedField].IsEmpty() && zarn_gwx_grdxObject(nullptr, nullptr)) {
    if (CComPtr<IGrdxAlignment> alignment = alignmentFromHandle(handle))
      setAlignmentDesignSpeed(alignment, parseDecimal(record[kDesignSpeedField].GetString()));
  }
  const CString dict = alignmentDictionary(handle);
  // An empty field leaves the stored text as it is, so this function cannot be used to clear a
  // value.
  for (const StandardKey& k : kStandardKeys)
    if (!record[k.field].IsEmpty()) writeRecordText(dict, k.key, record[k.field]);
  return 0;
}

int collectSitesAndAlignments(CPtrArray& sites) {
  const int result = zarn_gwx_getsites(&sites);
  syncAlignmentRecords(sites);
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    auto* site = static_cast<tsite*>(sites[s]);
    // Filled in after the matching, which treats an empty name as having no site; set earlier, the
    // substitute text would be compared and stored as a site name.
    if (site->name.IsEmpty()) site->name = getMessageText(9003);
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      talignment* alignment = site->alignments[a];
      const CString dict = alignmentDictionary(alignment->handle);
      CString predefined;
      predefined = readRecordText(dict, L"PREDEF_LANES");
      if (!predefined.IsEmpty()) alignment->predeflanes = predefined;
      LaneList lanes;
      // The result is not checked: after a failed read the list is empty or partial, and the
      // arrays are set from whatever it holds.
      readAlignmentLanes(alignment->handle, lanes);
      setLaneArrays(*alignment, lanes);
      readAlignmentStandard(alignment->handle, alignment->standard);
    }
  }
  return result;
}

int syncAlignmentRecords(const CPtrArray& sites) {
  // Starts with the handles of all stored dictionaries. Those that an alignment claims are taken
  // out along the way, and what is left at the end belongs to none.
  CStringArray keys;
  listDictionaryKeys(kAlignmentDictPrefix, keys);
  const auto removeAll = [&](const CString& h, bool erase) {
    // Runs backwards because RemoveAt shifts the later entries down.
    for (INT_PTR i = keys.GetSize() - 1; i >= 0; --i) {
      if (keys[i] != h) continue;
      if (erase) removeDictionaryEntry(alignmentDictionary(h), nullptr);
      keys.RemoveAt(i);
    }
  };
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    const auto* site = static_cast<const tsite*>(sites[s]);
    const CString siteName = site->name;
    const bool noSite = siteName.IsEmpty() || siteName[0] == L'*';
    for (INT_PTR a = 0; a < site->alignments.GetSize(); ++a) {
      const talignment* alignment = site->alignments[a];
      const CString& h = alignment->handle;
      const CString& n = alignment->name;
      const CString stored = readRecordText(alignmentDictionary(h), L"NAME");
      if (!stored.IsEmpty() && stored == n) {
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
          if (keys[i] == h) {
            keys.RemoveAt(i);
            break;
          }
        continue;
      }
      INT_PTR match = -1;
      for (INT_PTR i = 0; i < keys.GetSize() && match < 0; ++i) {
        const CString k = keys[i];
        if (k == h) continue;
        const CString kName = readRecordText(alignmentDictionary(k), L"NAME");
        if (kName.IsEmpty() || kName != n) continue;
        const CString kSite = readRecordText(alignmentDictionary(k), L"SITE");
        // A record without a site fits just an alignment without one; otherwise the names must be
        // equal.
        if (kSite.IsEmpty() ? noSite : kSite == siteName) match = i;
      }
      if (match >= 0) {
        // Copied before removeAll, which can shift the list and make the index point elsewhere.
        const CString k = keys[match];
        // The name has to be free before the rename. If an alignment's handle changed from 2F to
        // 3C, any dictionary under 3C is erased and the one under 2F is renamed to it, so its
        // lanes and standard values go along.
        removeAll(h, true);
        PwDbDatabase* db = pwdbHostApplicationServices()->workingDatabase();
        PwDbDictionary* named = nullptr;
        if (db && pwdbOpenObject(named, db->namedObjectsDictionaryId(), PwDb::kForWrite) == Pwdb::eOk) {
          named->setName(alignmentDictionary(k).GetString(), alignmentDictionary(h).GetString());
          named->close();
        }
        removeAll(k, false);
        continue;
      }
      // No record fits, so the alignment is new or was renamed: site and name are stored under its
      // handle for the next matching, and other entries already there are left alone.
      writeRecordText(alignmentDictionary(h), L"SITE", noSite ? CString() : siteName);
      writeRecordText(alignmentDictionary(h), L"NAME", n);
      removeAll(h, false);
    }
  }
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) removeDictionaryEntry(alignmentDictionary(keys[i]), nullptr);
  return 0;
}

}  // namespace lanes
