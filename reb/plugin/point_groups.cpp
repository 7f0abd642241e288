/*
 * Moves points between the drawing and plain records through the civil host. Reading turns every
 * point of the drawing into a record and then keeps those whose numbers the group lists, in the
 * group's order. Writing goes the other way: points are added one by one, the numbers the host
 * gives them are collected, and the finished list is handed to the group last. The record arrays
 * own their entries through plain pointers, so they must be emptied with the clear functions here.
 * Without an open land connection, listing, reading and creating return 0.
 */
#include "reb/plugin/point_groups.h"

#include <deque>
#include <memory>
#include <unordered_map>

#include "com/com.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/point_interfaces.h"
#include "pwsdk/ed/ed_progress.h"
#include "common/plugin/automation_values.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "reb/plugin/tin_surfaces.h"

namespace reb {
namespace {

CString textOf(const CComBSTR& value) { return CString(value ? static_cast<BSTR>(value) : L""); }

CComPtr<IGrdxPointGroups> pointGroups() {
  CComPtr<IGrdxPointGroups> groups;
  IGrdxDatabase* database = civilDatabase();
  if (database == nullptr || FAILED(database->get_PointGroups(&groups))) groups.Release();
  return groups;
}

// The first group of exactly that name, walking the collection by position.
CComPtr<IGrdxPointGroup> groupNamed(IGrdxPointGroups* groups, const CString& name) {
  LONG count = 0;
  if (groups == nullptr || FAILED(groups->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxPointGroup> group;
    CComBSTR groupName;
    if (SUCCEEDED(groups->Item(CComVariant(i), &group)) && group && SUCCEEDED(group->get_Name(&groupName)) &&
        textOf(groupName) == name)
      return group;
  }
  return {};
}

}  // namespace

void clearPointGroups(TpointgroupArray& groups) {
  for (int i = 0; i < groups.GetSize(); ++i) delete groups[i];
  groups.RemoveAll();
}

// Null entries are allowed, since deleting null does nothing; readPointGroupPoints relies on this
// after it has moved records out.
void clearPoints(TpointArray& points) {
  for (int i = 0; i < points.GetSize(); ++i) delete points[i];
  points.RemoveAll();
}

// The caller owns the record. Its index is the point's position in the host's collection, which is
// separate from the point number.
tpoint* pointRecord(IGrdxPoint* point, int index) {
  auto* p = new tpoint;
  p->index = index;
  LONG number = 0;
  point->get_Number(&number);
  p->number = number;
  CComBSTR name, description;
  point->get_Name(&name);
  point->get_RawDescription(&description);
  p->name = textOf(name);
  p->description = textOf(description);
  // Easting goes to Y and northing to X: a point at easting 1000, northing 2000 becomes Y = 1000,
  // X = 2000. createPointGroup swaps them back by passing Y first, so the two places must change
  // together.
  point->get_Easting(&p->Y);
  point->get_Northing(&p->X);
  point->get_Elevation(&p->Z);
  return p;
}

int listPointGroups(TpointgroupArray& groups) {
  clearPointGroups(groups);
  CComPtr<IGrdxPointGroups> collection = pointGroups();
  LONG count = 0;
  if (!collection || FAILED(collection->get_Count(&count))) return 0;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxPointGroup> group;
    // A group that cannot be fetched gets no record, so a place in the array need not match the
    // position in the host's collection.
    if (FAILED(collection->Item(CComVariant(i), &group)) || !group) continue;
    CComBSTR name, description;
    group->get_Name(&name);
    group->get_Description(&description);
    auto* entry = new tpointgroup;
    entry->name = textOf(name);
    entry->description = textOf(description);
    groups.Add(entry);
  }
  return static_cast<int>(count);
}

int readPointGroupPoints(const CString& groupName, TpointArray& points) {
  clearPoints(points);
  // The collection returned by pointGroups is a temporary that lives until the end of this
  // statement, long enough for the search; the group found holds its own reference.
  CComPtr<IGrdxPointGroup> group = groupNamed(pointGroups(), groupName);
  IGrdxDatabase* database = civilDatabase();
  CComPtr<IGrdxPoints> all;
  LONG count = 0;
  if (!group || !database || FAILED(database->get_Points(&all)) || !all || FAILED(all->get_Count(&count))) return 0;

  TpointArray working;
  pwedSetStatusBarProgressMeter(getMessageTableText(kMsgGettingPoints), 0, count);
  for (LONG i = 0; i < count; ++i) {
    if (i % kProgressStep == 0) pwedSetStatusBarProgressMeterPos(i);
    CComPtr<IGrdxPoint> point;
    // Points that cannot be fetched are left out, so a place in working can differ from the
    // collection position i, which the record keeps as its index.
    if (SUCCEEDED(all->Item(i, &point)) && point) working.Add(pointRecord(point, i));
  }
  pwedSetStatusBarProgressMeterPos(count);

  CComVariant numbers;
  std::vector<long long> listed;
  // If the numbers cannot be read, listed stays empty: no record is moved, working is still
  // cleared and the result is 0.
  if (SUCCEEDED(group->GetPointNumbers(&numbers))) readIntegerArray(numbers, listed);
  // Each listed number takes the first record of that number not taken yet.
  std::unordered_map<long long, std::deque<int>> byNumber;
  // Positions are queued in reading order. With numbers 7, 9, 7 in working, the entry for 7 holds
  // 0 and 2; a group listing 7 three times gets records 0 and 2, and the third 7 is passed over.
  for (int k = 0; k < working.GetSize(); ++k) byNumber[working[k]->number].push_back(k);
  for (long long number : listed) {
    auto it = byNumber.find(number);
    if (it == byNumber.end() || it->second.empty()) continue;
    const int k = it->second.front();
    it->second.pop_front();
    points.Add(working[k]);
    // The record now belongs to points. Without this null, clearing working below would delete it
    // while points still refers to it.
    working[k] = nullptr;
  }
  clearPoints(working);
  pwedRestoreStatusBar();
  return static_cast<int>(points.GetSize());
}

int createPointGroup(const CString& groupName, const CString& labelStyle, const CString& pointStyle,
                     const TpointArray& points, const wchar_t* pointsLayer) {
  if (points.GetSize() == 0) return 0;
  IGrdxDatabase* database = civilDatabase();
  CComPtr<IGrdxPoints> collection;
  if (!database || FAILED(database->get_Points(&collection)) || !collection) return 0;
  if (pointsLayer) ensureLayer(pointsLayer, kDefaultLayerColor);

  CComPtr<IGrdxPointGroup> group;
  if (!groupName.IsEmpty()) {
    CComPtr<IGrdxPointGroups> groups = pointGroups();
    group = groupNamed(groups, groupName);
    // A group of that name already in the drawing is used again; a new one is added only when none
    // is found.
    if (!group && groups) groups->Add(CComBSTR(groupName.GetString()), &group);
  }

  const int total = static_cast<int>(points.GetSize());
  pwedSetStatusBarProgressMeter(getMessageTableText(kMsgPlacingPoints), 0, total);
  CString numbers;
  int created = 0;
  for (int i = 0; i < total; ++i) {
    if (i % kProgressStep == 0) pwedSetStatusBarProgressMeterPos(i);
    const tpoint& input = *points[i];
    CComPtr<IGrdxPoint> point;
    // A point the civil host refuses is left out and not counted.
    if (FAILED(collection->Add(pointVariant(input.Y, input.X, input.Z), &point)) || !point) continue;
    // The name falls back to the description and then to the place in the input, counted from 1:
    // the third point with neither is named 3, even if an earlier one was refused.
    CString name = !input.name.IsEmpty() ? input.name : input.description;
    if (name.IsEmpty()) name.Format(L"%d", i + 1);
    point->put_Name(CComBSTR(name.GetString()));
    point->put_RawDescription(CComBSTR(input.description.GetString()));
    LONG number = 0;
    // The host assigns the number when the point is added, so it has to be read back. The numbers
    // build a text such as "12, 13, 14" for the group.
    point->get_Number(&number);
    CString item;
    item.Format(L"%d", number);
    if (!numbers.IsEmpty()) numbers += L", ";
    numbers += item;
    // Without a group the styles and the layer are set on each point; with one, the styles are set
    // once on the group after the loop.
    if (groupName.IsEmpty()) {
      point->put_StyleName(CComBSTR(pointStyle.GetString()));
      point->put_LabelStyleName(CComBSTR(labelStyle.GetString()));
      if (pointsLayer) point->put_Layer(CComBSTR(pointsLayer));
    }
    ++created;
  }
  pwedSetStatusBarProgressMeterPos(created);
  // Done after the loop because the number list is complete only then. The two overrides are
  // switched on so that the group's styles apply in place of the points' own.
  if (group) {
    group->put_IncludeNumbers(CComBSTR(numbers.GetString()));
    group->put_OverridePointStyle(VARIANT_TRUE);
    group->put_OverrideLabelStyle(VARIANT_TRUE);
    group->put_LabelStyleName(CComBSTR(labelStyle.GetString()));
    group->put_PointStyleName(CComBSTR(pointStyle.GetString()));
  }
  pwedRestoreStatusBar();
  return created;
}

}  // namespace reb
