/*
 * Exports one profile of the drawing to a REB 021 file. runReb021Export collects the sites, shows
 * the dialog and, between its showings, lets pickProfile fill in the names from an object picked
 * in the drawing. When the user asks for the run, readProfileVertices turns the profile's PVIs
 * into records and writeReb021 writes them. The land connection stays open from the collecting of
 * the sites until the dialog is done.
 */
#include "reb/plugin/reb021_export.h"

#include "grdx/model/grdx_types.h"
#include "mfc/afx_message_box.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "pwsdk/ed/ut_printf.h"
#include "reb/plugin/civil_objects.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/message_table.h"
#include "common/plugin/object_tree.h"
#include "reb/ui/write_reb021_dlg.h"

namespace reb {
namespace {

// Circular and parabolic curves both deliver a radius; a vertex without a curve, or whose radius
// cannot be read, gets 0, which stands for a plain vertex.
double curveRadius(IGrdxPVI* pvi, LONG index) {
  CComPtr<IGrdxVerticalCurve> curve;
  if (FAILED(pvi->get_VerticalCurve(&curve)) || !curve) return 0.0;
  LONG kind = kGrdxCurveNone;
  curve->get_Type(&kind);
  double radius = 0.0;
  if (kind == kGrdxCurveCircular || kind == kGrdxCurveParabolic) {
    if (FAILED(curve->get_Radius(&radius))) radius = 0.0;
  } else if (kind != kGrdxCurveNone) {
    pwutPrintf(L"Unknown curve type in vertex %d!\n", static_cast<int>(index));
  }
  return radius;
}

// Fills the dialog's site, alignment and profile from a picked object by comparing its id with
// those in the collected sites. Without the document lock, or without a match, the dialog keeps
// its names.
void pickProfile(reb021wDlg& dialog, const TrebsiteArray& sites) {
  CurrentDocumentLock lock;
  if (!lock.locked()) return;
  pickWantedOrAlignment(
      L"GRDX_PROFILE", 127, 128,
      [&](std::int64_t id) {
        // A profile that is not a layout profile matches nothing.
        forEachAlignment(sites, [&](const trebsite& site, const trebalignment& alignment) {
          for (INT_PTR p = 0; p < alignment.profiles.GetSize(); ++p) {
            const trebprofile& profile = *alignment.profiles[p];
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
          // Only the alignment was picked, so a profile name left from an earlier choice must not
          // stay beside it.
          dialog.m_profile.Empty();
        });
      });
}

}  // namespace

int readProfileVertices(const CString& site, const CString& alignmentName, const CString& profileName, int& layout,
                        TvertRebArray& vertices) {
  // Emptied before the lookups, so a result of 0 from a failed one goes with an empty list.
  deleteRecords<tvertREB>(vertices);
  const CComPtr<IGrdxAlignment> alignment = findAlignment(site, alignmentName);
  if (!alignment) return 0;
  const CComPtr<IGrdxProfile> profile = findProfile(alignment, profileName);
  if (!profile) return 0;
  LONG type = 0;
  profile->get_Type(&type);
  // Written only once the profile is known; the returns above leave the caller's value alone.
  layout = type == kGrdxProfileLayout ? 1 : 0;
  CComPtr<IGrdxPVIs> pvis;
  LONG count = 0;
  if (FAILED(profile->get_PVIs(&pvis)) || !pvis || FAILED(pvis->get_Count(&count))) return 0;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IGrdxPVI> pvi;
    if (FAILED(pvis->Item(i, &pvi)) || !pvi) continue;
    auto* v = new tvertREB;
    // Marks the ends by the host's index: with five PVIs, 0 and 4 get -1 and those between 0.
    v->endflag = (i == 0 || i == count - 1) ? -1 : 0;
    pvi->get_Station(&v->x);
    pvi->get_Elevation(&v->y);
    v->vradius = curveRadius(pvi, i);
    vertices.Add(v);
  }
  return static_cast<int>(vertices.GetSize());
}

void runReb021Export() {
  if (connectLandApplication() != 1) return;
  TrebsiteArray sites;
  collectSites(sites);
  dropSitesWithoutAlignments(sites);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb021wDlg dialog(&sites, CString(), CString(), CString(), CWnd::FromHandle(pwsw_pwhostMainWnd()));
    TvertRebArray vertices;
    // A pick closes the dialog and the loop shows it again with the new names. A run ends the loop
    // whether or not the file was written.
    while (dialog.m_action != reb021wDlg::kActionRun) {
      if (dialog.DoModal() != IDOK) {
        // Cancelling sets the run action merely to meet the loop's end condition; nothing is
        // exported.
        dialog.m_action = reb021wDlg::kActionRun;
        break;
      }
      if (dialog.m_action == reb021wDlg::kActionRun) {
        int layout = 0;
        // No vertices means nothing is written; this covers a profile that was not found as well
        // as one without PVIs.
        if (readProfileVertices(dialog.m_site, dialog.m_alignment, dialog.m_profile, layout, vertices) < 1) {
          AfxMessageBox(getMessageTableText(122), MB_OK | MB_ICONERROR);
        } else if (CString error; writeReb021(dialog.m_file, vertices, 0, &error) < 0) {
          AfxMessageBox(getMessageTableText(157) + dialog.m_file, MB_OK | MB_ICONERROR);
          // Which value did not fit, or why the file could not be written.
          if (!error.IsEmpty()) pwutPrintf(L"%ls\n", error.GetString());
        }
        deleteRecords<tvertREB>(vertices);
      } else if (dialog.m_action == reb021wDlg::kActionPick) {
        pickProfile(dialog, sites);
      }
    }
  }
  releaseLandApplication();
  // The dialog holds a pointer to the sites, so they are cleared only after its block has ended.
  clearSites(sites);
}

}  // namespace reb
