// SAMPLELINES: a group of straight sample lines across an alignment at a regular
// interval, as the civil host's sample-line tool makes them.
#include "grdx/terrain_commands.h"

#include <cwchar>
#include <string>

#include "com/bstr.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/com_objects.h"
#include "grdx/command_helpers.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/sampleline_interfaces.h"
#include "grdx/automation/site_interfaces.h"
#include "grdx/model/civil_access.h"
#include "grdx/model/corridor_model.h"
#include "pwsdk/editor.h"

namespace grdx {
namespace {

// The alignment of that name, of no site or of any site.
CComPtr<IGrdxAlignment> alignmentNamed(const std::wstring& name) {
  // Tries the alignments of no site first, so such an alignment wins over one of the same name in
  // a site. An empty pointer comes back when nothing matches or a collection can't be had.
  CComPtr<IGrdxAlignment> found;
  CComPtr<IGrdxDocument> document;
  if (FAILED(makeDocument(&document)) || !document) return found;
  const CComVariant key(name.c_str());
  CComPtr<IGrdxAlignments> siteless;
  if (SUCCEEDED(document->get_AlignmentsSiteless(&siteless)) && siteless && SUCCEEDED(siteless->Item(key, &found)) &&
      found)
    return found;
  // The lookup above may have failed after all; emptying the pointer keeps a leftover from ending
  // the loop below, which runs only while nothing is found.
  found.Release();
  CComPtr<IGrdxDatabase> database;
  CComPtr<IGrdxSites> sites;
  LONG count = 0;
  if (FAILED(document->get_Database(&database)) || !database || FAILED(database->get_Sites(&sites)) || !sites ||
      FAILED(sites->get_Count(&count)))
    return found;
  for (LONG i = 0; i < count && !found; ++i) {
    CComPtr<IGrdxSite> site;
    CComPtr<IGrdxAlignments> alignments;
    // The site is fetched by its number, the alignment in it by its name.
    if (SUCCEEDED(sites->Item(CComVariant(static_cast<long>(i)), &site)) && site &&
        SUCCEEDED(site->get_Alignments(&alignments)) && alignments && FAILED(alignments->Item(key, &found)))
      found.Release();
  }
  return found;
}

bool askNumber(const wchar_t* prompt, double* value) {
  std::wstring typed;
  if (!askText(prompt, &typed)) return false;
  wchar_t* end = nullptr;
  *value = std::wcstod(typed.c_str(), &end);
  // wcstod gives 0 both for a typed 0 and for text that is no number; only an end pointer still at
  // the start tells the two apart.
  if (end == typed.c_str()) {
    pwedCommandFailed((L"Not a number: " + typed).c_str());
    return false;
  }
  return true;
}

void sampleLinesBody() {
  std::wstring alignmentName, groupName;
  double first = 0, last = 0, interval = 0, left = 0, right = 0;
  // All answers are taken before anything is made, so breaking off at any prompt leaves the
  // drawing as it was.
  if (!askText(L"Alignment: ", &alignmentName) || !askText(L"Sample-line group: ", &groupName) ||
      !askNumber(L"First station: ", &first) || !askNumber(L"Last station: ", &last) ||
      !askNumber(L"Interval: ", &interval) || !askNumber(L"Width left: ", &left) ||
      !askNumber(L"Width right: ", &right))
    return;
  // An interval of 0 would keep every station at the first one and the loop below would never end.
  // Equal first and last stations are allowed and give one line.
  if (interval <= 0 || last < first) {
    pwedCommandFailed(L"The interval must be positive and the last station not before the first.");
    return;
  }
  CComPtr<IGrdxAlignment> alignment = alignmentNamed(alignmentName);
  CComPtr<IGrdxSampleLineGroups> groups;
  // Comes before the general message, so that an alignment kept as damaged is reported with its
  // own reason.
  if (!alignment && alignmentKeptDamaged(activeDatabase(), alignmentName)) {
    pwedCommandFailed(
        (L"No sample lines were made: " + noAlignmentReason(activeDatabase(), alignmentName) + L".").c_str());
    return;
  }
  if (!alignment || FAILED(alignment->get_SampleLineGroups(&groups)) || !groups) {
    pwedCommandFailed((L"The drawing has no alignment named " + alignmentName + L".").c_str());
    return;
  }
  CComPtr<IGrdxSampleLineGroup> group;
  CComPtr<IGrdxSampleLines> lines;
  if (FAILED(groups->Add(CComBSTR(groupName.c_str()), nullptr, nullptr, nullptr, nullptr, &group)) || !group ||
      FAILED(group->get_SampleLines(&lines)) || !lines) {
    pwedCommandFailed((L"No sample-line group named " + groupName + L" could be made.").c_str());
    return;
  }
  int made = 0;
  // Stations are counted from the first, so rounding never adds or loses a line.
  for (int i = 0;; ++i) {
    const double station = first + i * interval;
    // The margin keeps a last station that rounding has pushed slightly too far: from 0 to 0.3 by
    // 0.1, the fourth station comes out as 0.30000000000000004 and still gets its line.
    if (station > last + 1e-9) break;
    wchar_t name[32];
    // The number follows the station, not the lines made: if the second station fails, the names
    // run SL 1, SL 3.
    std::swprintf(name, 32, L"SL %d", i + 1);
    CComPtr<IGrdxSampleLine> line;
    if (FAILED(lines->AddByStation(CComBSTR(name), station, left, right, &line))) {
      // Each missing line is told; the first is the command's failure.
      const std::wstring missing = L"No sample line at station " + fixed3(station) + L".";
      sayLine(L"*** " + missing);
      pwedCommandFailedAsShown(missing.c_str());
      continue;
    }
    ++made;
  }
  sayLine(L"Sample-line group " + groupName + L": " + std::to_wstring(made) + L" sample lines.");
}

}  // namespace

void sampleLinesCommand() { guardedCommand(sampleLinesBody); }

}  // namespace grdx
