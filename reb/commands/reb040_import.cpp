/*
 * Reads the axes of a 040 or 050 file and creates alignments in the drawing for the chosen ones.
 * Styles, layers and sites are collected first to fill the dialog; once it is confirmed, a first
 * pass over the axes gathers a text for each chosen one without elements, and a second pass names
 * and draws. The collected site records double as the register of names in use: a new name is
 * entered there before drawing, so later axes avoid it. Document lock and land connection are held
 * while reading and drawing.
 */
#include "reb/commands/reb040_import.h"

#include <vector>

#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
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

// A second radius other than 0 on one element is enough; runReb040Import then gives up drawing by
// tangent polygon.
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

// Finds the record to enter a new alignment under, or adds one, so there is always a record to
// return. Names that mean no site share the record whose name is empty. The array holds a record
// added here until clearSites at the end of the command.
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

// An axis that came out of the file without an element: a single 040 line only starts
// one (a file whose lines ran together reads as one line), and elements of no length
// are dropped. Drawn from floating entities it still becomes an alignment, an empty one;
// by its tangent polygon it becomes none. Either way the user is told where it came from.
CString noElementText(const CString& file, LineNumber line, const CString& axis, int format, bool floating) {
  CString text;
  text.Format(L"%ls, line %lld: the axis \"%ls\" holds no element (%ls); %ls",
              file.GetString(), static_cast<long long>(line), axis.GetString(),
              format == 0 ? L"a 040 line alone only starts an element, the next line of the axis ends it"
                          : L"an element of no length, and a spiral that ends the axis, are left out",
              floating ? L"its alignment is made without elements." : L"no alignment is made for it.");
  return text;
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
      // Reading and drawing no longer run on this module's resources; the dialog object stays
      // alive because its members are read below.
      ownResources.Restore();
      layer = dialog.m_layer;
      ThalignArray axes;
      std::vector<LineNumber> firstLines;
      const LineNumber read = format == 0 ? readReb040(dialog.m_file, axes, &firstLines)
                                          : readReb050(dialog.m_file, axes, &firstLines);
      // With one axis in the file its name is not matched against the chosen list, and the
      // dialog's alignment name replaces the one from the file.
      const bool single = axes.GetSize() == 1;
      const bool floating = dialog.m_drawMode != reb040Dlg::kByPi;
      std::vector<CString> empty;
      bool anyElement = false;
      for (INT_PTR i = 0; read > 0 && i < axes.GetSize(); ++i) {
        if (!single && !chosen(dialog.m_chosenAxes, axes[i]->name)) continue;
        if (axes[i]->elements.GetSize() > 0)
          anyElement = true;
        else
          empty.push_back(
              noElementText(dialog.m_file, firstLines[static_cast<size_t>(i)], axes[i]->name, format, floating));
      }
      if (read > 0 && !floating && !anyElement && !empty.empty()) {
        // Nothing to draw at all: the command fails with the first reason.
        AfxMessageBox(empty.front(), MB_OK | MB_ICONERROR);
      } else if (!reportReadFailure(read, dialog.m_file)) {
        for (const CString& text : empty) pwutPrintf(L"%ls\n", text.GetString());
        int drawMode = dialog.m_drawMode;
        TvertRebArray pis;
        for (INT_PTR i = 0; i < axes.GetSize(); ++i) {
          const thalign& axis = *axes[i];
          if (!single && !chosen(dialog.m_chosenAxes, axis.name)) continue;
          // Tests the mode chosen in the dialog, not drawMode: after a switch to floating an empty
          // axis is still passed over, as its printed text says.
          if (!floating && axis.elements.GetSize() == 0) continue;
          // The suffix is added until the name is free: with "1" and "1-(1)" taken, a further "1"
          // becomes "1-(1)-(1)".
          CString name = single ? dialog.m_alignment : axis.name;
          while (nameTaken(sites, name)) name += kTakenSuffix;
          // Entered before the drawing and whether or not it succeeds, so two axes of the same
          // name in one file get different names.
          auto* record = new trebalignment;
          record->name = name;
          siteRecord(sites, dialog.m_site).alignments.Add(record);
          // The switch lasts for the rest of the loop: with a compound spiral in the second of
          // three axes, the first is drawn by tangent polygon, the second and third floating, and
          // the warning comes once.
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
          // pis serves the next axis too, so its records go before the loop turns.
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
