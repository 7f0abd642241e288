/*
 * Copies corridor data out of the automation collections into plain records, so callers need no
 * automation pointers once the call returns. An item that cannot be fetched is skipped and the
 * walk goes on.
 */
#include "report/plugin/corridor_list.h"

#include "com/com.h"
#include "grdx/automation/corridor_interfaces.h"
#include "report/plugin/report_services.h"

namespace report {

void listCorridors(IGrdxRoadwayDocument* document, std::vector<tcorridor>& corridors) {
  corridors.clear();
  CComPtr<IGrdxCorridors> all;
  LONG count = 0;
  // The list is already empty here, so a null document or a failed read leaves no entries from an
  // earlier call.
  if (!document || FAILED(document->get_Corridors(&all)) || !all || FAILED(all->get_Count(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxCorridor> corridor;
    if (FAILED(all->Item(CComVariant(static_cast<int>(i)), &corridor)) || !corridor) continue;
    tcorridor entry;
    entry.name = textOf(corridor.p, &IGrdxCorridor::get_Name);
    entry.description = textOf(corridor.p, &IGrdxCorridor::get_Description);
    entry.handle = textOf(corridor.p, &IGrdxCorridor::get_Handle);
    CComPtr<IGrdxBaselines> baselines;
    LONG baselineCount = 0;
    if (SUCCEEDED(corridor->get_Baselines(&baselines)) && baselines &&
        SUCCEEDED(baselines->get_Count(&baselineCount))) {
      for (LONG b = 0; b < baselineCount; ++b) {
        CComPtr<IGrdxBaseline> baseline;
        CComPtr<IGrdxAlignment> alignment;
        if (FAILED(baselines->Item(CComVariant(static_cast<int>(b)), &baseline)) || !baseline) continue;
        tbaseline line;
        if (SUCCEEDED(baseline->get_Alignment(&alignment)) && alignment)
          line.alignmentHandle = textOf(alignment.p, &IGrdxAlignment::get_Handle);
        // A baseline whose alignment cannot be read is still added, with an empty handle. One that
        // could not be fetched is left out, so positions here can differ from the collection's
        // indexes.
        entry.baselines.push_back(line);
      }
    }
    corridors.push_back(std::move(entry));
  }
}

}  // namespace report
