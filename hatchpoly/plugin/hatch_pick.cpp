/*
 * Turns user picks into record numbers, handle lists and points. Hatches are found by looking up
 * the picked entity's handle in the numbered records, and edges are passed on as text joined by
 * ";", the form in which the records keep them. Objects opened or drawn along the way are closed
 * or erased again before the functions return.
 */
#include "hatchpoly/plugin/hatch_pick.h"

#include <memory>
#include <vector>

#include "common/plugin/drawing_helpers.h"
#include "common/plugin/model_space.h"
#include "hatchpoly/plugin/hatch_poly.h"
#include "hatchpoly/plugin/messages.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"

namespace hatchpoly {

// Only a cancel ends the loop without a hit. A pick that misses, or an entity that no record lists
// under HANDLES, brings the prompt up again.
bool pickHatch(int& number) {
  const CString prefix = kHatchPolyKey;
  for (;;) {
    pw_name ent = {0, 0};
    pw_point pt;
    const int status = pwedEntSel(getMessageText(10025), ent, pt);
    if (status == RTCAN) return false;
    PwDbObjectId id;
    if (status != RTNORM || pwdbGetObjectId(id, ent) != Pwdb::eOk) continue;
    CStringArray list;
    if (findHatchPolyRecord(prefix, 1, L"HANDLES", handleToString(id), list, number)) return true;
  }
}

// The handles are read first because removing the record loses them. The record goes before the
// entities, so that the reactor, told of an erased holder polyline, finds no record to make the
// hatch again from.
void dropHatch(int number) {
  const CString prefix = kHatchPolyKey;
  CStringArray list;
  getRecordHandles(prefix, number, list);
  removeRecord(prefix, number);
  eraseByHandles(list);
}

long selectEdgeHandles(const CString& prompt, CString& handles) {
  handles.Empty();
  // The prompt goes as it is, however long the catalogue text.
  const wchar_t* prompts[2] = {prompt.GetString(), prompt.GetString()};
  // The -4 entries group the types so that one match is enough. The list is released below whether
  // or not the selection succeeds, the set only when there is one.
  resbuf* filter = pwutBuildList(-4, L"<OR", RTDXF0, L"LINE", RTDXF0, L"ARC", RTDXF0, L"POLYLINE", RTDXF0,
                                 L"LWPOLYLINE", RTDXF0, L"GRDX_ALIGNMENT", RTDXF0, L"GRDX_FEATURE_LINE", -4,
                                 L"OR>", 0);
  pw_name set = {0, 0};
  long n = 0;
  if (pwedSSGet(L":$", prompts, nullptr, filter, set) == RTNORM) {
    pwedSSLength(set, &n);
    for (long i = 0; i < n; ++i) {
      pw_name ent = {0, 0};
      PwDbObjectId eid;
      if (pwedSSName(set, i, ent) != RTNORM || pwdbGetObjectId(eid, ent) != Pwdb::eOk) continue;
      PwDbObject* obj = nullptr;
      if (pwdbOpenObject(obj, eid, PwDb::kForRead) != Pwdb::eOk) continue;
      // The object was opened only to see whether it can be.
      obj->close();
      handles += handleToString(eid) + L";";
    }
    pwedSSFree(set);
  }
  if (!handles.IsEmpty()) handles.Delete(handles.GetLength() - 1);
  pwutRelRb(filter);
  return n;
}

// If the user cancels at the third prompt, the result is 2, the one temporary line is erased and
// points keeps its old contents.
int pickFourPoints(PwGePoint3dArray& points) {
  double p[4][3];
  std::vector<PwDbObjectId> temporary;
  int reached = 0;
  for (; reached < 4; ++reached) {
    const int k = reached;
    if (pwedGetPoint(k == 0 ? nullptr : p[k - 1], getMessageText(10021 + k), p[k]) != RTNORM) break;
    if (k > 0) {
      std::unique_ptr<PwDbEntity> line = std::make_unique<PwDbLine>(PwGePoint3d(p[k - 1][0], p[k - 1][1], 0),
                                                                    PwGePoint3d(p[k][0], p[k][1], 0));
      PwDbObjectId id;
      if (appendToModelSpace(id, line)) temporary.push_back(id);
    }
  }
  if (reached == 4) {
    points.removeAll();
    for (auto& q : p) points.append(PwGePoint3d(q[0], q[1], 0));
  }
  for (PwDbObjectId id : temporary) reb::eraseObject(id);
  return reached;
}

// Handles are compared as text: "1A;2B" and "2B;3C" share 2B and give true.
bool edgeOnBothSides(const CString& upper, const CString& lower) {
  CStringArray up, down;
  splitList(upper, L";", up);
  splitList(lower, L";", down);
  for (int i = 0; i < up.GetSize(); ++i)
    for (int k = 0; k < down.GetSize(); ++k)
      if (up[i] == down[k]) return true;
  return false;
}

}  // namespace hatchpoly
