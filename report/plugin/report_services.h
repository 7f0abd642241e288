// What the three report commands share: the catalogue, the host release for the
// headers, the roadway connection, the alignment tree of the dialogs and the look-up of
// an alignment by site and name.
#pragma once

#include <vector>

#include "com/comptr.h"
#include "grdx/automation/alignment_interfaces.h"
#include "grdx/automation/land_interfaces.h"
#include "mfc/cstring.h"
#include "report/core/report_texts.h"

namespace report {

inline constexpr wchar_t kCatalogueFile[] = L"GWX_VELMREPORT.txt";
inline constexpr wchar_t kCommandGroup[] = L"gwx_";

// The text of a numbered message of "GWX_VELMREPORT.txt" (read on first use).
CString getMessageText(int number);
ReportTexts catalogueTexts();
// Drops the catalogue (the plug-in's unload).
void releaseMessageTexts();

// The host release as a year, from the current user's registry; empty when not found.
CString hostRelease();
// The header of a report file being written now.
ReportHeader makeHeader(int titleMessage, const CString& fileName);

// The roadway application and its document, held once for the plug-in: a call while
// they are held only hands them out. False, after an error box (message 3 and where the
// chain stopped), when they cannot be had.
bool connectRoadwayApplication();
IGrdxRoadwayDocument* roadwayDocument();
// Drops them (the plug-in's unload); false when nothing was held.
bool releaseRoadwayApplication();

struct tslgroup {
  int reserved = 0;
  CString name;
  CString description;
  CString handle;
};

struct talignment2 {
  int reserved = 0;
  CString name;
  CString description;
  CString handle;
  std::vector<tslgroup> groups;
};

// Every alignment of the drawing with its sample-line groups: those of no site first,
// then site by site.
void buildAlignmentTree(IGrdxDocument* document, IGrdxDatabase* database, std::vector<talignment2>& tree);

// The alignment of that name: among those of no site when the site name is empty, else
// in the first site of that name (a site whose name begins with "*" is a site like any
// other). Null when there is none.
CComPtr<IGrdxAlignment> findAlignment(IGrdxDocument* document, IGrdxDatabase* database, const CString& site,
                                      const CString& alignment);

// The drawing handle of an object id as hexadecimal text; empty when it cannot be opened.
CString handleOfObject(long long objectId);

// The text of a string the automation handed out, which it frees.
CString takeText(BSTR value);
// The text an automation object's property getter hands out (get_Name, get_Handle, ...);
// empty without an object or when the getter fails.
template <typename T, typename Getter>
CString textOf(T* object, Getter getter) {
  BSTR text = nullptr;
  if (object) (object->*getter)(&text);
  return takeText(text);
}
// The name of an automation object that has one.
template <typename T>
CString nameOf(T* object) {
  return textOf(object, &T::get_Name);
}

// The doubles of a one-dimensional array variant; false for any other shape.
bool readDoubleArray(const VARIANT& value, std::vector<double>& doubles);

}  // namespace report
