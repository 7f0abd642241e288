/*
 * Creates a profile and its view from a vertex file. Layers, styles and drawing defaults are
 * gathered first and offered in a dialog, which is shown again after each pick in the drawing. The
 * file's records then go to createProfile together with the chosen names. The document stays
 * locked for the whole command, and the site list must outlive the dialog that points to it.
 */
#include "reb/commands/reb021_import.h"

#include "grdx/model/grdx_types.h"
#include "mfc/resource_module.h"
#include "pwsdk/ed/ed_host.h"
#include "reb/core/da021.h"
#include "reb/plugin/civil_objects.h"
#include "reb/plugin/profile_creation.h"
#include "common/plugin/drawing_helpers.h"
#include "common/plugin/land_connection.h"
#include "common/plugin/object_tree.h"
#include "reb/ui/read_reb021_dlg.h"

namespace reb {
namespace {

// Fallbacks for a drawing that has no default layers of its own for profiles and profile views.
constexpr wchar_t kProfileLayerDefault[] = L"C-Längsschnittlinie";
constexpr wchar_t kViewLayerDefault[] = L"C-Höhenplan Ausstattung - Bänder";

void pickProfileView(reb021Dlg& dialog, const TrebsiteArray& sites) {
  pickWantedOrAlignment(
      L"GRDX_PROFILE_VIEW", 127, 129,
      [&](std::int64_t id) {
        forEachAlignment(sites, [&](const trebsite& site, const trebalignment& alignment) {
          for (INT_PTR v = 0; v < alignment.profileViews.GetSize(); ++v) {
            if (alignment.profileViews[v]->objectId != id) continue;
            dialog.m_site = site.name;
            dialog.m_alignment = alignment.name;
            dialog.m_profileView = alignment.profileViews[v]->name;
          }
        });
      },
      [&](std::int64_t id) {
        forEachAlignment(sites, [&](const trebsite& site, const trebalignment& alignment) {
          if (alignment.objectId != id) return;
          dialog.m_site = site.name;
          dialog.m_alignment = alignment.name;
          // Picking just an alignment clears the view, so one belonging to another alignment
          // cannot stay selected.
          dialog.m_profileView.Empty();
        });
      });
}

}  // namespace

void runReb021Import() {
  CString profileLayer = kProfileLayerDefault;
  CStringArray layers;
  listLayerNames(&layers);
  // Taken before the connection, so failing here leaves nothing to release. It also covers the
  // picks, which take no lock themselves.
  CurrentDocumentLock lock;
  if (!lock.locked()) return;
  if (connectLandApplication() != 1) return;

  CStringArray viewStyles, bandSets, profileStyles;
  toArray(styleNames(kGrdxProfileViewStyles), viewStyles);
  toArray(styleNames(kGrdxProfileViewBandSets), bandSets);
  toArray(styleNames(kGrdxProfileStyles), profileStyles);
  const CString viewStyle = defaultSetting(kGrdxDefaultProfileViewStyle, L"Standard");
  const CString bandSet = defaultSetting(kGrdxDefaultProfileViewBandSet, L"Standard");
  const CString profileStyle = defaultSetting(kGrdxDefaultProfileStyle, L"Standard");
  // Needs the connection, like the style names above. It is only the preset: the dialog's choice
  // replaces it before the profile is made, while the view layer is not offered there and stays as
  // read.
  profileLayer = defaultSetting(kGrdxDefaultProfileLayer, kProfileLayerDefault);
  const CString viewLayer = defaultSetting(kGrdxDefaultProfileViewLayer, kViewLayerDefault);

  TrebsiteArray sites;
  collectSites(sites);
  dropSitesWithoutAlignments(sites);
  {
    CResourceModuleScope ownResources(pwin::thisModule());
    reb021Dlg dialog(&sites, CString(), CString(), CString(), CString(), viewStyles, viewStyle, bandSets, bandSet,
                     profileStyles, profileStyle, layers, profileLayer, reb021Dlg::kSymmetricParabola,
                     CWnd::FromHandle(pwsw_pwhostMainWnd()));
    TvertRebArray records;
    while (dialog.m_action != reb021Dlg::kActionRun) {
      if (dialog.DoModal() != IDOK) {
        dialog.m_action = reb021Dlg::kActionRun;
        break;
      }
      if (dialog.m_action == reb021Dlg::kActionRun) {
        profileLayer = dialog.m_layer;
        const LineNumber read = readReb021(dialog.m_file, records);
        // Fewer than two vertices make no profile, whatever stopped the reading.
        if (!reportReadFailure(records.GetSize() < 2 ? 0 : read, dialog.m_file)) {
          const ProfileCreation made =
              createProfile(dialog.m_site, dialog.m_alignment, dialog.m_profileView, dialog.m_profile,
                            dialog.m_viewStyle, dialog.m_bandSet, dialog.m_profileStyle, 1, dialog.m_curveType,
                            records, profileLayer, viewLayer);
          // Vertices at one station only: no data for a profile.
          if (made == ProfileCreation::kTooFewVertices) reportReadFailure(0, dialog.m_file);
        }
        // Runs after a refused file too, since the reader may have stored records before it
        // stopped.
        deleteRecords<tvertREB>(records);
      } else if (dialog.m_action == reb021Dlg::kActionPick) {
        pickProfileView(dialog, sites);
      }
    }
  }
  // Also reached after a cancel, which leaves the loop by break and not by return.
  releaseLandApplication();
  clearSites(sites);
}

}  // namespace reb
