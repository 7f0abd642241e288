#include "report/plugin/corridor_list.h"

#include "com/com.h"
#include "grdx/automation/corridor_interfaces.h"
#include "report/plugin/report_services.h"

namespace report {

void listCorridors(IGrdxRoadwayDocument* document, std::vector<tcorridor>& corridors) {
  corridors.clear();
  CComPtr<IGrdxCorridors> all;
  LONG count = 0;
  if (!document || FAILED(document->get_Corridors(&all)) || !all || FAILED(all->get_Count(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxCorridor> corridor;
    if (FAILED(all->Item(CComVariant(static_cast<int>(i)), &corridor)) || !corridor) continue;
    tcorridor entry;
    BSTR text = nullptr;
    corridor->get_Name(&text);
    entry.name = takeText(text);
    text = nullptr;
    corridor->get_Description(&text);
    entry.description = takeText(text);
    text = nullptr;
    corridor->get_Handle(&text);
    entry.handle = takeText(text);
    CComPtr<IGrdxBaselines> baselines;
    LONG baselineCount = 0;
    if (SUCCEEDED(corridor->get_Baselines(&baselines)) && baselines &&
        SUCCEEDED(baselines->get_Count(&baselineCount))) {
      for (LONG b = 0; b < baselineCount; ++b) {
        CComPtr<IGrdxBaseline> baseline;
        CComPtr<IGrdxAlignment> alignment;
        if (FAILED(baselines->Item(CComVariant(static_cast<int>(b)), &baseline)) || !baseline) continue;
        tbaseline line;
        if (SUCCEEDED(baseline->get_Alignment(&alignment)) && alignment) {
          BSTR handle = nullptr;
          alignment->get_Handle(&handle);
          line.alignmentHandle = takeText(handle);
        }
        entry.baselines.push_back(line);
      }
    }
    corridors.push_back(std::move(entry));
  }
}

}  // namespace report
