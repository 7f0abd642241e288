/*
 * Writes the vertices of a chosen profile to a file, with a dialog that may be left and shown
 * again for picking in the drawing. Sites with their alignments and profiles are collected once
 * after connecting; dialog and pick both work on that list. The chosen names go to
 * readProfileVertices, whose records go to writeReb021. The list has to outlive the dialog, which
 * holds a pointer to it.
 */
#include "reb/commands/reb021_export.h"

#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
#include "reb/plugin/civil_objects.h"
#include "reb/plugin/profile_vertices.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "common/plugin/object_tree.h"
#include "reb/ui/write_reb021_dlg.h"

namespace reb {
namespace {

void pickProfile(reb021wDlg& dialog, const TrebsiteArray& sites) {
  // Held for the pick alone and released on return, before the dialog is shown again.
  CurrentDocumentLock lock;
  if (!lock.locked()) return;
  pickWantedOrAlignment(
      L"GRDX_PROFILE", 127, 128,
      [&](std::int64_t id) {
        // A profile that is not a layout profile matches nothing.
        forEachAlignment(sites, [&](const trebsite& site, const trebalignment& alignment) {
          for (INT_PTR p = 0; p < alignment.profiles.GetSize(); ++p) {
            const trebprofile& profile = *alignment.profiles[p];
            // Both tests must hold: the object is the picked one and it is a layout profile.
            // Otherwise the dialog keeps its entries.
            if (profile.layoutFlag != 1 || profile.objectId != id) continue;
            dialog.m_site = site.name;
            dialog.m_alignment = alignment.name;
            dialog.m_profile = profile.name;
          }
        });
      },
      [&](std::int64_t id) {
        forEachAlignment(sites, [&](const trebsite& site, const trebalignment& alignment) {
          if (alignment.objectId != id) return;
          dialog.m_site = site.name;
          dialog.m_alignment = alignment.name;
          // An alignment does not say which profile is meant, so an earlier choice, perhaps from
          // another alignment, is cleared.
          dialog.m_profile.Empty();
        });
      });
}

}  // namespace

void runReb021Export() {
  if (connectLandApplication() != 1) return;
  TrebsiteArray sites;
  collectSites(sites);
  dropSitesWithoutAlignments(sites);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb021wDlg dialog(&sites, CString(), CString(), CString(), CWnd::FromHandle(pwsw_pwhostMainWnd()));
    TvertRebArray vertices;
    // A pick leaves another action in the dialog, so it opens again; a run ends the loop whether
    // or not the file was written.
    while (dialog.m_action != reb021wDlg::kActionRun) {
      if (dialog.DoModal() != IDOK) {
        dialog.m_action = reb021wDlg::kActionRun;
        break;
      }
      if (dialog.m_action == reb021wDlg::kActionRun) {
        int layout = 0;
        if (readProfileVertices(dialog.m_site, dialog.m_alignment, dialog.m_profile, layout, vertices) < 1) {
          AfxMessageBox(getMessageTableText(122), MB_OK | MB_ICONERROR);
        } else if (CString error; writeReb021(dialog.m_file, vertices, 0, &error) < 0) {
          AfxMessageBox(getMessageTableText(157) + dialog.m_file, MB_OK | MB_ICONERROR);
          // Which value did not fit, or why the file could not be written.
          if (!error.IsEmpty()) pwutPrintf(L"%ls\n", error.GetString());
        }
        // Frees the records after success and failure alike.
        deleteRecords<tvertREB>(vertices);
      } else if (dialog.m_action == reb021wDlg::kActionPick) {
        pickProfile(dialog, sites);
      }
    }
  }
  // The inner block has ended, so the dialog no longer uses the sites when they are cleared.
  releaseLandApplication();
  clearSites(sites);
}

}  // namespace reb
