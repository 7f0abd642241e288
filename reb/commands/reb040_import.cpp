#include "reb/commands/reb040_import.h"

#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "reb/core/da040.h"
#include "common/core/da050.h"
#include "reb/plugin/alignment_creation.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "common/plugin/object_tree.h"
#include "reb/ui/read_reb040_dlg.h"

namespace reb {
namespace {

constexpr wchar_t kAlignmentLayerDefault[] = L"C-Achse";
constexpr wchar_t kTakenSuffix[] = L"-(1)";

bool hasCompoundSpiral(const thalign& axis) {
  for (INT_PTR i = 0; i < axis.elements.GetSize(); ++i)
    if (axis.elements[i]->radius2 != 0.0) return true;
  return false;
}

bool nameTaken(const TrebsiteArray& sites, const CString& name) {
  bool taken = false;
  forEachAlignment(sites, [&](const trebsite&, const trebalignment& a) { taken = taken || a.name == name; });
  return taken;
}

trebsite& siteRecord(TrebsiteArray& sites, const CString& name) {
  trebsite* found = nullptr;
  for (INT_PTR s = 0; s < sites.GetSize(); ++s) {
    const CString& own = sites[s]->name;
    if ((own.IsEmpty() && meansNoSite(name)) || own == name) found = sites[s];
  }
  if (found) return *found;
  auto* site = new trebsite;
  site->name = meansNoSite(name) ? CString() : name;
  sites.Add(site);
  return *site;
}

bool chosen(const CStringArray& names, const CString& axis) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    if (names[i] == axis) return true;
  return false;
}

}  // namespace

void runReb040Import(int format) {
  CStringArray layers;
  listLayerNames(&layers);
  CurrentDocumentLock lock;
  if (!lock.locked()) return;
  if (connectLandApplication() != 1) return;

  CStringArray styles, labelSets;
  toArray(styleNames(kGrdxAlignmentStyles), styles);
  toArray(styleNames(kGrdxAlignmentLabelStyleSets), labelSets);
  const CString style = defaultSetting(kGrdxDefaultAlignmentStyle, L"Standard");
  const CString labelSet = defaultSetting(kGrdxDefaultAlignmentLabelStyleSet, L"Standard");
  CString layer = defaultSetting(kGrdxDefaultAlignmentLayer, kAlignmentLayerDefault);

  TrebsiteArray sites;
  collectSites(sites);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb040Dlg dialog(format, &sites, CString(), CString(), styles, style, labelSets, labelSet, layers, layer,
                     CWnd::FromHandle(pwsw_pwhostMainWnd()));
    if (dialog.DoModal() == IDOK) {
      ownResources.Restore();
      layer = dialog.m_layer;
      ThalignArray axes;
      const int read = format == 0 ? readReb040(dialog.m_file, axes) : readReb050(dialog.m_file, axes);
      if (!reportReadFailure(read, dialog.m_file)) {
        const bool single = axes.GetSize() == 1;
        int drawMode = dialog.m_drawMode;
        TvertRebArray pis;
        for (INT_PTR i = 0; i < axes.GetSize(); ++i) {
          const thalign& axis = *axes[i];
          if (!single && !chosen(dialog.m_chosenAxes, axis.name)) continue;
          CString name = single ? dialog.m_alignment : axis.name;
          while (nameTaken(sites, name)) name += kTakenSuffix;
          auto* record = new trebalignment;
          record->name = name;
          siteRecord(sites, dialog.m_site).alignments.Add(record);
          if (drawMode == reb040Dlg::kByPi && hasCompoundSpiral(axis)) {
            drawMode = reb040Dlg::kFloating;
            AfxMessageBox(getMessageTableText(106), MB_OK | MB_ICONWARNING);
          }
          if (drawMode != reb040Dlg::kByPi) {
            createAlignmentFloating(dialog.m_site, name, dialog.m_style, dialog.m_labelSet, axis.station,
                                    axis.elements, layer);
          } else if (buildTangentPolygon(axis.elements, pis) > 1) {
            createAlignmentByPi(dialog.m_site, name, dialog.m_style, dialog.m_labelSet, axis.station, pis, layer);
          }
          deleteRecords<tvertREB>(pis);
        }
      }
      deleteAxes(axes);
    }
  }
  releaseLandApplication();
  clearSites(sites);
}

}  // namespace reb
