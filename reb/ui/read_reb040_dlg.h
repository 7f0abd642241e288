// reb040Dlg: the dialog of the axis import. The user chooses the axis file and which of
// its axes to import, the site, the name (for a file of one axis), the alignment style,
// the label style set, the layer and the draw mode (by PI or floating entities).
#pragma once

#include "mfc/coll.h"
#include "mfc/dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/tooltip_ctrl.h"
#include "common/plugin/object_tree.h"

namespace reb {
inline constexpr UINT kReadReb040Template = 200;
}

class reb040Dlg : public CDialog {
 public:
  enum : int { kByPi = 0, kFloating = 1 };

  reb040Dlg(int format, TrebsiteArray* sites, const CString& site, const CString& alignment,
            const CStringArray& styles, const CString& style, const CStringArray& labelSets, const CString& labelSet,
            const CStringArray& layers, const CString& layer, CWnd* parent = nullptr);

  int m_format;  // 0 data type 040, 1 data type 050
  int m_drawMode = kByPi;
  TrebsiteArray* m_sites;
  CString m_file;
  CString m_site;  // empty for no site
  CString m_alignment;
  CString m_style;
  CString m_labelSet;
  CString m_layer;
  CStringArray m_styles;
  CStringArray m_labelSets;
  CStringArray m_layers;
  CStringArray m_chosenAxes;  // the Kennzahlen selected, top to bottom

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowse();
  void OnFileDone();
  void OnView();
  void OnHelp();
  void OnSiteChange();
  void OnStyleChange();
  void OnLabelSetChange();
  void OnLayerChange();
  DECLARE_MESSAGE_MAP()

 private:
  // Fills the axis list from the file and enables the name (fewer than two axes; one
  // axis gives its Kennzahl as the name when browsed or when no name is typed) or the
  // list.
  void loadAxes(const CString& path, bool browsed);

  CString m_loadedFrom;  // the file the axis list shows
  CBitmap m_bitmaps[7];
  CToolTipCtrl m_tooltip;
};
