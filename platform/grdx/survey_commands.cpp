/*
 * Provides the COGOPOINTS command, which adds the points of a text file to the drawing and gathers
 * them in a new point group. The whole file is parsed into rows before a group or point is made,
 * so one bad line stops the command with nothing added. The group comes next, then the points, and
 * last the list of their numbers that ties them to the group.
 */
#include "grdx/survey_commands.h"

#include <sstream>
#include <string>
#include <vector>

#include "com/comptr.h"
#include "grdx/automation/com_objects.h"
#include "grdx/command_helpers.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/point_interfaces.h"
#include "mfc/cstring.h"
#include "pwsdk/editor.h"
#include "win/file_read.h"

namespace grdx {
namespace {

void cogoPointsBody() {
  CComPtr<IGrdxDocument> document;
  std::wstring typed, groupName;
  if (FAILED(makeDocument(&document)) || !document) return;
  if (!askText(L"Point file: ", &typed) || !askText(L"Point group: ", &groupName)) return;
  const std::wstring path = locateFile(typed);
  std::string text;
  std::wstring reason;
  if (!pwin::readWholeFile(WideToUtf8(path), text, reason)) {
    pwedCommandFailed((L"The file " + path + L" cannot be read: " + reason + L".").c_str());
    return;
  }
  std::istringstream in(text);
  struct Row {
    double x, y, z;
    std::wstring name, description;
  };
  std::vector<Row> rows;
  std::string bytes;
  // Blank and comment lines are counted too, so the number in a message is the line's number in
  // the file.
  for (int lineNumber = 1; std::getline(in, bytes); ++lineNumber) {
    // The text is split at line feeds, so lines ending in CR LF still carry the CR.
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    std::wstring line = Utf8ToWide(bytes);
    // A # starts a comment anywhere in the line, even inside a description.
    if (const size_t hash = line.find(L'#'); hash != std::wstring::npos) line.erase(hash);
    std::wistringstream words(line);
    Row row{};
    if (!(words >> row.x)) {
      // No number at the start is fine if the line is blank or held just a comment; anything else
      // is an error.
      if (line.find_first_not_of(L" \t") == std::wstring::npos) continue;
      pwedCommandFailed((path + L", line " + std::to_wstring(lineNumber) +
                         L": easting, northing and elevation expected.").c_str());
      return;
    }
    if (!(words >> row.y >> row.z)) {
      pwedCommandFailed((path + L", line " + std::to_wstring(lineNumber) +
                         L": easting, northing and elevation expected.").c_str());
      return;
    }
    // Both are optional and stay empty when missing. After the coordinates, "P1 edge of road"
    // gives the name P1 and the description "edge of road".
    words >> row.name;
    std::getline(words >> std::ws, row.description);
    rows.push_back(row);
  }
  if (rows.empty()) {
    pwedCommandFailed((L"The file " + path + L" holds no points.").c_str());
    return;
  }
  CComPtr<IGrdxPointGroups> groups;
  CComPtr<IGrdxPointGroup> group;
  // Made before the points, so a group name that is refused leaves no stray points behind.
  if (FAILED(document->get_PointGroups(&groups)) || !groups ||
      FAILED(groups->Add(CComBSTR(groupName.c_str()), &group)) || !group) {
    pwedCommandFailed((L"No point group " + groupName + L" was made: the name is in use or empty.").c_str());
    return;
  }
  CComPtr<IGrdxPoints> points;
  document->get_Points(&points);
  std::wstring numbers;
  for (const Row& row : rows) {
    CComPtr<IGrdxPoint> point;
    CComVariant location;
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, 3);
    double* data = nullptr;
    SafeArrayAccessData(array, reinterpret_cast<void**>(&data));
    data[0] = row.x;
    data[1] = row.y;
    data[2] = row.z;
    SafeArrayUnaccessData(array);
    // From here the variant owns the array and frees it when it goes out of scope, so the array
    // must not be destroyed separately.
    location.vt = VT_ARRAY | VT_R8;
    location.parray = array;
    if (!points || FAILED(points->Add(location, &point)) || !point) continue;
    point->put_Name(CComBSTR(row.name.c_str()));
    point->put_RawDescription(CComBSTR(row.description.c_str()));
    LONG number = 0;
    point->get_Number(&number);
    // Builds a list such as 101,102,103 from the numbers the points report after being added.
    numbers += (numbers.empty() ? L"" : L",") + std::to_wstring(number);
  }
  if (!numbers.empty()) group->put_IncludeNumbers(CComBSTR(numbers.c_str()));
  sayLine(L"Point group " + groupName + L": " + std::to_wstring(rows.size()) + L" points.");
}

void cogoPointsCommand() { guardedCommand(cogoPointsBody); }

}  // namespace

void registerSurveyCommands() {
  PwEdCommandStack* stack = pwedCommandStack();
  if (!stack) return;
  stack->addCommand(kSurveyCommandGroup, L"COGOPOINTS", L"COGOPOINTS", PWRX_CMD_MODAL, &cogoPointsCommand);
}

void removeSurveyCommands() {
  // Removes the whole command group at once, so a command added to it later needs no line here.
  if (PwEdCommandStack* stack = pwedCommandStack()) stack->removeGroup(kSurveyCommandGroup);
}

}  // namespace grdx
