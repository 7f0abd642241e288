#include "hatchpoly/plugin/hatch_pick.h"

#include "hatchpoly/plugin/hatch_poly.h"
#include "hatchpoly/plugin/messages.h"
#include "hatchpoly/plugin/record_lookup.h"
#include "pwsdk/database.h"
#include "pwsdk/editor.h"

namespace hatchpoly {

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

void dropHatch(int number) {
  const CString prefix = kHatchPolyKey;
  CStringArray list;
  getRecordHandles(prefix, number, list);
  removeRecord(prefix, number);
  eraseByHandles(list);
}

}  // namespace hatchpoly
