/*
 * Gets the id of one TIN surface, from a pick in the drawing or from a list dialog. The pick runs
 * first and its status decides: a hit returns at once, RTERROR opens the list, and any other
 * status gives a null id. The list is filled from the civil document's surfaces, and the chosen
 * position is looked up there again.
 */
#include "tintools/ui/surface_chooser.h"

#include "com/com.h"
#include "grdx/automation/civil_applications.h"
#include "grdx/automation/land_interfaces.h"
#include "grdx/automation/surface_interfaces.h"
#include "mfc/resource_module.h"
#include "win/module.h"
#include "pwsdk/editor.h"
#include "tintools/plugin/selection_helpers.h"
#include "tintools/plugin/surface_access.h"
#include "tintools/ui/dtm_choose_dlg.h"

namespace tintools {
namespace {

constexpr LONG kTinSurfaceKind = 2;

// A null BSTR stands for an empty string, so it is replaced before the CString is built.
CString text(const CComBSTR& b) { return CString(b.m_str ? b.m_str : L""); }

PwDbObjectId chooseFromList() {
  CComPtr<IGrdxDocument> document = civilDocument();
  CComPtr<IGrdxSurfaces> surfaces;
  CDTMChooseDlg dialog;
  if (document && SUCCEEDED(document->get_Surfaces(&surfaces))) {
    LONG count = 0;
    surfaces->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGrdxSurface> surface;
      LONG kind = 0;
      CComBSTR name, description;
      if (FAILED(surfaces->Item(CComVariant(long(i)), &surface)) || FAILED(surface->get_Kind(&kind)) ||
          kind != kTinSurfaceKind)
        continue;
      surface->get_Name(&name);
      surface->get_Description(&description);
      // The collection index is stored, not the row count: with TIN surfaces at 0 and 2, the
      // entries carry 0 and 2.
      dialog.addEntry(int(i), text(name), text(description));
    }
  }
  if (dialog.DoModal() != IDOK || dialog.chosen() == -1 || !surfaces) return {};
  CComPtr<IGrdxSurface> chosen;
  if (FAILED(surfaces->Item(CComVariant(long(dialog.chosen())), &chosen))) return {};
  CComQIPtr<IGrdxTinSurface> tin(chosen);
  if (!tin) return {};
  CComBSTR name;
  LONGLONG id = 0;
  tin->get_Name(&name);
  tin->get_ObjectId(&id);
  pwutPrintf(L"\nselected: %ls", name.m_str ? name.m_str : L"");
  return PwDbObjectId().setFromOldId(id);
}

}  // namespace

PwDbObjectId chooseTinSurface(const wchar_t* selectPrompt, const wchar_t* removePrompt) {
  // While this object lives, dialog resources are looked up in this module.
  CResourceModuleScope useOwnResources(pwin::thisModule());
  PwDbObjectId id;
  const int rc = selectSingleEntityStatus(L"GRDX_TIN_SURFACE", selectPrompt, removePrompt, id);
  if (rc == RTNORM) return id;
  if (rc == RTERROR) return chooseFromList();
  return {};
}

}  // namespace tintools
