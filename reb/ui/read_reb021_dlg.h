// reb021Dlg: the dialog of the profile import. The user chooses the file, the site and
// alignment, the profile view (one of the alignment's or a new name), the new profile's
// name, the three styles, the profile's layer and the curve type; the pick button
// closes the dialog (action 2) so that the command can let the user pick a profile view
// or an alignment and show it again.
#pragma once

#include "mfc/coll.h"
#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/plugin/object_tree.h"

namespace reb {
inline constexpr UINT kReadReb021Template = 204;
}

class reb021Dlg : public CDialog {
 public:
  enum : int { kActionNone = 0, kActionRun = 1, kActionPick = 2 };
  // m_curveType
  enum : int { kCircularArc = 0, kSymmetricParabola = 1 };

  reb021Dlg(TrebsiteArray* sites, const CString& site, const CString& alignment, const CString& profileView,
            const CString& profile, const CStringArray& viewStyles, const CString& viewStyle,
            const CStringArray& bandSets, const CString& bandSet, const CStringArray& profileStyles,
            const CString& profileStyle, const CStringArray& layers, const CString& layer, int curveType,
            CWnd* parent = nullptr);

  TrebsiteArray* m_sites;
  CString m_site;
  CString m_alignment;
  CString m_profileView;
  CString m_profile;
  CString m_viewStyle;
  CString m_bandSet;
  CString m_profileStyle;
  CString m_layer;
  CString m_file;
  CStringArray m_viewStyles;
  CStringArray m_bandSets;
  CStringArray m_profileStyles;
  CStringArray m_layers;
  int m_curveType;
  int m_action = kActionNone;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSiteChange();
  void OnAlignmentChange();
  void OnViewChange();
  void OnStyleChange();
  void OnBandSetChange();
  void OnProfileStyleChange();
  void OnLayerChange();
  void OnBrowse();
  void OnView();
  void OnPick();
  void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  void storeEntries();
  trebsite* siteNamed(const CString& name) const;
  trebsite* selectedSite() const;
  trebalignment* selectedAlignment() const;
  void fillAlignments();
  void fillProfileViews();

  CBitmap m_bitmaps[11];
  CToolTipCtrl m_tooltip;
};
