/*
 * Turns a drawing selection or a point group into report rows. Only point numbers pass from
 * selectPoints to collectPointRows, which looks each one up again in the document's points and
 * fills a row from what it finds. The two can therefore run at different times, and a number that
 * no longer finds a point yields no row.
 */
#include "report/plugin/point_rows.h"

#include "com/com.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/point_interfaces.h"
#include "mfc/afx_message_box.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ed_select.h"
#include "common/plugin/automation_values.h"
#include "report/plugin/report_services.h"

namespace report {

bool selectPoints(IGrdxDocument* document, std::vector<long>& numbers) {
  numbers.clear();
  const CString add = getMessageText(222), remove = getMessageText(223);
  const wchar_t* prompts[] = {add.GetString(), remove.GetString()};
  resbuf* filter = pwutBuildList(RTDXF0, L"GRDX_COGO_POINT", 0);
  pw_name set{};
  const int status = pwedSSGet(L":$", prompts, nullptr, filter, set);
  pwutRelRb(filter);
  // Any status but RTNORM counts as a selection without points: the result is true and the list
  // stays empty.
  if (status != RTNORM) return true;
  long length = 0;
  pwedSSLength(set, &length);
  bool complete = true;
  for (long i = 0; i < length && complete; ++i) {
    pw_name entity{};
    PwDbObjectId id;
    CComPtr<IDispatch> object;
    CComPtr<IGrdxPoint> point;
    // An entry without a readable name or id ends the loop. Numbers gathered before it stay in the
    // list although the result is false, so callers must test the result first.
    if (pwedSSName(set, i, entity) != RTNORM || pwdbGetObjectId(id, entity) != Pwdb::eOk) {
      complete = false;
      break;
    }
    // An object that does not answer to the point interface is passed over and does not make the
    // selection incomplete.
    if (document && SUCCEEDED(document->ObjectIdToObject(id.asOldId(), &object)) && object &&
        SUCCEEDED(object->QueryInterface(IGrdxPoint::kIid, reinterpret_cast<void**>(&point))) && point) {
      LONG number = 0;
      point->get_Number(&number);
      numbers.push_back(number);
    }
  }
  pwedSSFree(set);
  if (!complete) AfxMessageBox(getMessageText(230), MB_OK | MB_ICONERROR);
  return complete;
}

void collectPointRows(IGrdxDocument* document, IGrdxDatabase* database, const CString& siteName,
                      const CString& alignmentName, const CString& groupName, bool usePicked,
                      const std::vector<long>& picked, std::vector<tpointrow>& rows) {
  CComPtr<IGrdxAlignment> alignment = findAlignment(document, database, siteName, alignmentName);
  CComPtr<IGrdxPointGroups> groups;
  CComPtr<IGrdxPoints> points;
  if (!alignment || FAILED(document->get_PointGroups(&groups)) || FAILED(document->get_Points(&points)) || !points)
    return;
  std::vector<long> numbers = picked;
  if (!usePicked) {
    numbers.clear();
    CComPtr<IGrdxPointGroup> group;
    CComVariant array;
    std::vector<long long> read;
    // The group collection is tested for null only on this path, because picked numbers do not
    // need it.
    if (!groups || FAILED(groups->Item(CComVariant(groupName.GetString()), &group)) || !group ||
        FAILED(group->GetPointNumbers(&array)) || !reb::readIntegerArray(array, read))
      return;
    for (long long n : read) numbers.push_back(static_cast<long>(n));
  }
  for (long number : numbers) {
    CComPtr<IGrdxPoint> point;
    if (FAILED(points->Find(number, &point)) || !point) continue;
    tpointrow row;
    row.number = number;
    point->get_Easting(&row.easting);
    point->get_Northing(&row.northing);
    point->get_Elevation(&row.elevation);
    row.name = textOf(point.p, &IGrdxPoint::get_Name);
    row.rawDescription = textOf(point.p, &IGrdxPoint::get_RawDescription);
    row.fullDescription = textOf(point.p, &IGrdxPoint::get_FullDescription);
    row.alignment = alignmentName;
    // Needs the easting and northing read above, since station and offset are worked out from
    // them.
    alignment->StationOffset(row.easting, row.northing, &row.station, &row.offset);
    // Rows are appended and the vector is never cleared here, so several calls can fill one table.
    rows.push_back(row);
  }
}

}  // namespace report
