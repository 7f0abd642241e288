#include "grdx/survey_commands.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "com/comptr.h"
#include "grdx/alignment_interfaces.h"
#include "grdx/com_objects.h"
#include "grdx/command_helpers.h"
#include "grdx/land_interfaces.h"
#include "grdx/point_interfaces.h"
#include "grdx/sampleline_interfaces.h"
#include "grdx/site_interfaces.h"
#include "mfc/cstring.h"
#include "pwsdk/editor.h"

namespace grdx {
namespace {

// Sample lines one group may take, so a slip of the spacing cannot flood the drawing.
constexpr int kMaxSampleLines = 10000;

std::wstring nameOf(IGrdxAlignment* alignment) {
  BSTR name = nullptr;
  alignment->get_Name(&name);
  std::wstring text = name ? name : L"";
  SysFreeString(name);
  return text;
}

CComPtr<IGrdxAlignment> namedIn(IGrdxAlignments* alignments, const std::wstring& name) {
  LONG count = 0;
  if (!alignments || FAILED(alignments->get_Count(&count))) return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxAlignment> a;
    if (SUCCEEDED(alignments->Item(CComVariant(static_cast<int>(i)), &a)) && a && nameOf(a) == name) return a;
  }
  return {};
}

// The first alignment of that name: of no site, then site by site.
CComPtr<IGrdxAlignment> alignmentNamed(IGrdxDocument* document, const std::wstring& name) {
  CComPtr<IGrdxAlignments> siteless;
  if (SUCCEEDED(document->get_AlignmentsSiteless(&siteless)))
    if (CComPtr<IGrdxAlignment> a = namedIn(siteless, name)) return a;
  CComPtr<IGrdxDatabase> database;
  CComPtr<IGrdxSites> sites;
  LONG count = 0;
  if (FAILED(document->get_Database(&database)) || !database || FAILED(database->get_Sites(&sites)) || !sites ||
      FAILED(sites->get_Count(&count)))
    return {};
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxAlignments> alignments;
    if (SUCCEEDED(sites->Item(CComVariant(static_cast<int>(i)), &site)) && site &&
        SUCCEEDED(site->get_Alignments(&alignments)))
      if (CComPtr<IGrdxAlignment> a = namedIn(alignments, name)) return a;
  }
  return {};
}

bool askNumber(const wchar_t* prompt, double* value) {
  std::wstring typed;
  if (!askText(prompt, &typed)) return false;
  std::wistringstream in(typed);
  in >> *value;
  return !in.fail() && std::isfinite(*value);
}

void sampleLinesBody() {
  CComPtr<IGrdxDocument> document;
  std::wstring alignmentName, groupName;
  double first = 0, last = 0, spacing = 0, left = 0, right = 0;
  if (FAILED(makeDocument(&document)) || !document) return;
  if (!askText(L"Alignment: ", &alignmentName) || !askText(L"Sample line group: ", &groupName) ||
      !askNumber(L"First station: ", &first) || !askNumber(L"Last station: ", &last) ||
      !askNumber(L"Spacing: ", &spacing) || !askNumber(L"Width to the left: ", &left) ||
      !askNumber(L"Width to the right: ", &right))
    return;
  CComPtr<IGrdxAlignment> alignment = alignmentNamed(document, alignmentName);
  if (!alignment) {
    sayLine(L"*** No alignment is named " + alignmentName + L".");
    return;
  }
  if (spacing <= 0 || last < first || (last - first) / spacing >= kMaxSampleLines) {
    sayLine(L"*** The stations and the spacing give no sample lines.");
    return;
  }
  CComPtr<IGrdxSampleLineGroups> groups;
  CComPtr<IGrdxSampleLineGroup> group;
  if (FAILED(alignment->get_SampleLineGroups(&groups)) || !groups ||
      FAILED(groups->Add(CComBSTR(groupName.c_str()), nullptr, nullptr, nullptr, nullptr, &group)) || !group) {
    sayLine(L"*** No sample line group " + groupName + L" was made: the name is in use or empty.");
    return;
  }
  CComPtr<IGrdxSampleLines> lines;
  group->get_SampleLines(&lines);
  int made = 0;
  const int steps = static_cast<int>(std::floor((last - first) / spacing + 1e-9));
  for (int i = 0; i <= steps && lines; ++i) {
    const double station = first + i * spacing;
    CComPtr<IGrdxSampleLine> line;
    const std::wstring name = groupName + L" " + std::to_wstring(i + 1);
    if (SUCCEEDED(lines->AddByStation(CComBSTR(name.c_str()), station, left, right, &line))) ++made;
  }
  sayLine(L"Sample line group " + groupName + L": " + std::to_wstring(made) + L" sample lines.");
}

void cogoPointsBody() {
  CComPtr<IGrdxDocument> document;
  std::wstring typed, groupName;
  if (FAILED(makeDocument(&document)) || !document) return;
  if (!askText(L"Point file: ", &typed) || !askText(L"Point group: ", &groupName)) return;
  const std::wstring path = locateFile(typed);
  std::ifstream in(WideToUtf8(path), std::ios::binary);
  if (!in) {
    sayLine(L"*** The file " + path + L" cannot be read.");
    return;
  }
  struct Row {
    double x, y, z;
    std::wstring name, description;
  };
  std::vector<Row> rows;
  std::string bytes;
  for (int lineNumber = 1; std::getline(in, bytes); ++lineNumber) {
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    std::wstring line = Utf8ToWide(bytes);
    if (const size_t hash = line.find(L'#'); hash != std::wstring::npos) line.erase(hash);
    std::wistringstream words(line);
    Row row{};
    if (!(words >> row.x)) {
      if (line.find_first_not_of(L" \t") == std::wstring::npos) continue;
      sayLine(L"*** " + path + L", line " + std::to_wstring(lineNumber) +
              L": easting, northing and elevation expected.");
      return;
    }
    if (!(words >> row.y >> row.z)) {
      sayLine(L"*** " + path + L", line " + std::to_wstring(lineNumber) +
              L": easting, northing and elevation expected.");
      return;
    }
    words >> row.name;
    std::getline(words >> std::ws, row.description);
    rows.push_back(row);
  }
  CComPtr<IGrdxPointGroups> groups;
  CComPtr<IGrdxPointGroup> group;
  if (FAILED(document->get_PointGroups(&groups)) || !groups ||
      FAILED(groups->Add(CComBSTR(groupName.c_str()), &group)) || !group) {
    sayLine(L"*** No point group " + groupName + L" was made: the name is in use or empty.");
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
    location.vt = VT_ARRAY | VT_R8;
    location.parray = array;
    if (!points || FAILED(points->Add(location, &point)) || !point) continue;
    point->put_Name(CComBSTR(row.name.c_str()));
    point->put_RawDescription(CComBSTR(row.description.c_str()));
    LONG number = 0;
    point->get_Number(&number);
    numbers += (numbers.empty() ? L"" : L",") + std::to_wstring(number);
  }
  if (!numbers.empty()) group->put_IncludeNumbers(CComBSTR(numbers.c_str()));
  sayLine(L"Point group " + groupName + L": " + std::to_wstring(rows.size()) + L" points.");
}

void sampleLinesCommand() { guardedCommand(sampleLinesBody); }
void cogoPointsCommand() { guardedCommand(cogoPointsBody); }

}  // namespace

void registerSurveyCommands() {
  PwEdCommandStack* stack = pwedCommandStack();
  if (!stack) return;
  stack->addCommand(kSurveyCommandGroup, L"SAMPLELINES", L"SAMPLELINES", PWRX_CMD_MODAL, &sampleLinesCommand);
  stack->addCommand(kSurveyCommandGroup, L"COGOPOINTS", L"COGOPOINTS", PWRX_CMD_MODAL, &cogoPointsCommand);
}

void removeSurveyCommands() {
  if (PwEdCommandStack* stack = pwedCommandStack()) stack->removeGroup(kSurveyCommandGroup);
}

}  // namespace grdx
