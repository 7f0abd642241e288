// Element records drawn as the entities of an alignment: fixed where a record does not
// continue its predecessor tangentially, floating (attached to the entity before) else.
#include <vector>

#include "common/plugin/alignment_drawing.h"
#include "common/plugin/export_guard.h"
#include "libs/civil/gwx_velmlib.h"
#include "libs/civil/plugin/creation_rules.h"

namespace velmlib {
namespace {

int drawElements(const wchar_t* siteName, const wchar_t* alignmentName, double startStation, CPtrArray* elements,
                 const wchar_t* styleName, const wchar_t* labelStyleSetName, const wchar_t* layerName) {
  const CComPtr<IGrdxAlignment> alignment =
      targetAlignment(siteName, alignmentName, alignmentSettings(styleName, labelStyleSetName, layerName));
  if (!alignment) return 0;
  std::vector<const taxel*> records;
  for (INT_PTR i = 0; elements && i < elements->GetSize(); ++i)
    records.push_back(static_cast<const taxel*>(elements->GetAt(i)));
  return velm::drawElementsFloating(alignment, records, startStation);
}

}  // namespace
}  // namespace velmlib

int zarn_gwx_drawhelem(const wchar_t* siteName, const wchar_t* alignmentName, double startStation, CPtrArray* elements,
                       const wchar_t* styleName, const wchar_t* labelStyleSetName, const wchar_t* layerName) {
  return guardExport(0, [&] {
    return velmlib::drawElements(siteName, alignmentName, startStation, elements, styleName, labelStyleSetName,
                                 layerName);
  });
}
